// Calls an interface operation by its vtable slot number, the way a host that
// knows nothing but the slot order would.
#ifndef VT_TESTS_SLOTS_H
#define VT_TESTS_SLOTS_H

#include "vortaine/abi.h"

namespace vt_test {

template <class R, class... Args>
R CallSlot(void* object, int slot, Args... args) {
  typedef R(VT_CALL * Slot)(void*, Args...);
  Slot* table = *reinterpret_cast<Slot**>(object);
  return table[slot](object, args...);
}

}  // namespace vt_test

#endif
