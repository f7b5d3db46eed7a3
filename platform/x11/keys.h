// X key symbols to Windows virtual-key codes. Private to platform/x11/.
#ifndef VT_PLATFORM_X11_KEYS_H
#define VT_PLATFORM_X11_KEYS_H

#include <X11/X.h>
#include <stdint.h>

namespace vt {
namespace platform {
namespace x11 {

// Virtual-key codes the translation needs by name.
const uint32_t kVkF4 = 0x73;
const uint32_t kVkF10 = 0x79;
const uint32_t kVkMenu = 0x12;  // Alt

// The Windows virtual-key code of an unshifted key symbol; 0 when there is none.
uint32_t VirtualKeyOf(KeySym symbol);

// The code Windows gives a key, from what the active layout puts on it
// unshifted and shifted, its X keycode (its position on an evdev keyboard)
// and NumLock: keypad digits with NumLock on, the key's own letter or
// symbol where the US table knows it, the digit of a number-row key whose
// digit is shifted (AZERTY), and otherwise the code of the US key at the
// same position (letters beyond ASCII, Cyrillic, dead keys). 0 for none.
uint32_t VirtualKeyOfKey(unsigned keycode, KeySym unshifted, KeySym shifted, bool numLock);

}  // namespace x11
}  // namespace platform
}  // namespace vt

#endif
