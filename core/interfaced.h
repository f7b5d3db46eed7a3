// TInterfacedObject: the reference-counted base of every engine object.
#ifndef VT_CORE_INTERFACED_H
#define VT_CORE_INTERFACED_H

#include <atomic>

#include "vortaine/abi.h"

namespace vt {

// IUnknown's identifier: every object answers it as well.
inline const TGuid& UnknownIID() {
  static const TGuid id = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  return id;
}

// True when an object implementing I answers the identifier: I's own and
// those of the interfaces it extends.
template <class I>
struct InterfaceChain {
  static bool Answers(const TGuid& iid) { return iid == I::IID() || InterfaceChain<typename I::Base>::Answers(iid); }
};
template <>
struct InterfaceChain<IInterface> {
  static bool Answers(const TGuid& iid) { return iid == UnknownIID(); }
};

// A new object's count is 0; the Release that brings it back to 0 destroys it.
template <class I>
class TInterfacedObject : public I {
 public:
  typedef I Interface;

  int32_t VT_CALL QueryInterface(const TGuid& iid, void** out) override {
    if (!out) return VT_E_NOINTERFACE;
    if (!InterfaceChain<I>::Answers(iid)) {
      *out = nullptr;
      return VT_E_NOINTERFACE;
    }
    *out = static_cast<I*>(this);
    AddRef();
    return VT_S_OK;
  }
  uint32_t VT_CALL AddRef() override { return static_cast<uint32_t>(++refs_); }
  uint32_t VT_CALL Release() override {
    int32_t left = --refs_;
    if (left == 0) LastReleased();
    return static_cast<uint32_t>(left);
  }
  int32_t RefCount() const { return refs_; }

 protected:
  TInterfacedObject() = default;
  TInterfacedObject(const TInterfacedObject&) = delete;
  TInterfacedObject& operator=(const TInterfacedObject&) = delete;
  virtual ~TInterfacedObject() = default;
  // Runs when the count returns to 0: the object's end.
  virtual void LastReleased() { delete this; }

 private:
  std::atomic<int32_t> refs_{0};
};

// Stores obj in the caller's out variable: one reference added, and whatever
// the variable held before released. A missing object is handed out as
// HandOut<IThing>(out, nullptr).
template <class I>
void HandOut(I** out, I* obj) {
  if (!out) return;
  if (obj) obj->AddRef();
  I* old = *out;
  *out = obj;
  if (old) old->Release();
}

}  // namespace vt

#endif
