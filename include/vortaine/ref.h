// A small owning pointer for interface references: vortaine::Ref<T>. It
// lives in a namespace so that it cannot meet a host's own Ref; a host that
// wants the short name writes `using vortaine::Ref;` (or defines
// VORTAINE_GLOBAL_REF before including the headers, as the engine's own
// code does).
#ifndef VORTAINE_REF_H
#define VORTAINE_REF_H

#include "abi.h"

namespace vortaine {

template <class T>
class Ref {
 public:
  Ref() : ptr_(0) {}
  // Takes over a reference the caller already owns.
  static Ref Adopt(T* p) {
    Ref r;
    r.ptr_ = p;
    return r;
  }
  // Adds a reference of its own: the way to keep a new engine object, whose
  // count starts at 0 (Ref<T>::Hold(new T(...))).
  static Ref Hold(T* p) {
    if (p) p->AddRef();
    return Adopt(p);
  }
  Ref(const Ref& other) : ptr_(other.ptr_) {
    if (ptr_) ptr_->AddRef();
  }
  Ref& operator=(const Ref& other) {
    if (other.ptr_) other.ptr_->AddRef();
    Reset();
    ptr_ = other.ptr_;
    return *this;
  }
  ~Ref() { Reset(); }

  void Reset() {
    T* old = ptr_;
    ptr_ = 0;
    if (old) old->Release();
  }
  // The address to pass as an engine operation's out argument. The engine
  // releases what the variable held before it stores the new reference.
  T** Out() { return &ptr_; }
  T* Get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != 0; }

 private:
  T* ptr_;
};

}  // namespace vortaine

#if defined(VORTAINE_GLOBAL_REF)
using vortaine::Ref;
#endif

#endif
