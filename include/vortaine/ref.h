// A small owning pointer for interface references.
#ifndef VORTAINE_REF_H
#define VORTAINE_REF_H

#include "abi.h"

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

#endif
