// Calls an interface operation by its vtable slot number, the way a host that
// knows nothing but the slot order would.
#ifndef VT_TESTS_SLOTS_H
#define VT_TESTS_SLOTS_H

#include <gtest/gtest.h>

#include "vortaine/abi.h"

namespace vt_test {

template <class R, class... Args>
R CallSlot(void* object, int slot, Args... args) {
  typedef R(VT_CALL * Slot)(void*, Args...);
  Slot* table = *reinterpret_cast<Slot**>(object);
  return table[slot](object, args...);
}

// A slot that returns a record. On Windows (32- and 64-bit) its call is COM's
// whatever the compiler: the result's address right after the object, handed
// back as the result. Elsewhere the record is the platform's plain result.
template <class R, class... Args>
R CallRecordSlot(void* object, int slot, Args... args) {
#if defined(_WIN32)
  R result;
  R* back = CallSlot<R*, R*, Args...>(object, slot, &result, args...);
  EXPECT_EQ(back, &result) << "slot " << slot << " hands back another address";
  return result;
#else
  return CallSlot<R, Args...>(object, slot, args...);
#endif
}

}  // namespace vt_test

#endif
