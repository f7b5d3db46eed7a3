// The replaceable allocation functions of the whole program, over malloc and
// free, with one allocation failing on request (failing_allocations.h).
#include "support/failing_allocations.h"

#include <stdlib.h>

#include <new>

namespace vt_test {

namespace {

int g_countdown = 0;  // allocations left before the one that fails; 0: none fails
bool g_failed = false;

// True when this allocation is the one that fails.
bool FailsNow() {
  if (g_countdown == 0) return false;
  if (--g_countdown > 0) return false;
  g_failed = true;
  return true;
}

void* Allocate(size_t size) {
  if (FailsNow()) return nullptr;
  return malloc(size ? size : 1);
}

void* AllocateOrThrow(size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void FailAllocation(int n) {
  g_countdown = n > 0 ? n : 0;
  g_failed = false;
}

bool AllocationFailed() { return g_failed; }

}  // namespace vt_test

void* operator new(size_t size) { return vt_test::AllocateOrThrow(size); }
void* operator new[](size_t size) { return vt_test::AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return vt_test::Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return vt_test::Allocate(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
