// Vectors for large temporary data (a model's vertices while it loads), in
// blocks of the platform's block allocator rather than the C heap's, for the
// reason platform/blocks.h gives.
#ifndef VT_HOST_BLOCK_VECTOR_H
#define VT_HOST_BLOCK_VECTOR_H

#include <stddef.h>

#include <new>
#include <vector>

#include "platform/blocks.h"

namespace vt {

template <class T>
struct TBlockAllocator {
  typedef T value_type;
  TBlockAllocator() = default;
  template <class U>
  TBlockAllocator(const TBlockAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* p = platform::AllocateBlock(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { platform::FreeBlock(p); }
  template <class U>
  bool operator==(const TBlockAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const TBlockAllocator<U>&) const {
    return false;
  }
};

// The deleter of a block held by a std::unique_ptr.
struct TFreeBlock {
  void operator()(void* p) const { platform::FreeBlock(p); }
};

template <class T>
using TBlockVector = std::vector<T, TBlockAllocator<T>>;

}  // namespace vt

#endif
