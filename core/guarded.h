// The boundary's rule for slots: nothing thrown leaves one. A slot whose work
// can throw (it grows a table, makes a stream, converts a path, builds a log
// line: any allocation) runs that work through Guarded, which turns whatever
// is thrown into the slot's failure value. A load passes what to do instead
// as well: log its "Failed" line. Slots that cannot throw need no guard.
#ifndef VT_CORE_GUARDED_H
#define VT_CORE_GUARDED_H

namespace vt {

// body() when it returns; failValue when it throws.
template <class R, class Body>
R Guarded(R failValue, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failValue;
  }
}

// The same when thrown work also has to be answered, by onFailure (which
// logs the load's "Failed" line, say); its own throw is dropped too.
template <class R, class Body, class OnFailure>
R Guarded(R failValue, Body&& body, OnFailure&& onFailure) noexcept {
  try {
    return body();
  } catch (...) {
  }
  try {
    onFailure();
  } catch (...) {
  }
  return failValue;
}

// For work without a result: whatever it throws ends here.
template <class Body>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// A host callback with its arguments: nothing happens without one, and
// whatever it throws ends here.
template <class Proc, class... Args>
void CallHost(Proc proc, Args... args) noexcept {
  if (proc) Guarded([&] { proc(args...); });
}

}  // namespace vt

#endif
