// The display-settings record the tests start from.
#ifndef VT_TESTS_DISPLAY_MODE_H
#define VT_TESTS_DISPLAY_MODE_H

#include <stdint.h>

#include "vortaine/engine.h"

namespace vt_test {

// A windowed mode of the given client size in 32-bit colour, with the
// system's refresh rate, no anti-aliasing (automatic sample count), no
// anisotropy and no vertical sync.
inline TDisplayMode WindowedMode(int32_t width, int32_t height) {
  return TDisplayMode{width, height, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
}

}  // namespace vt_test

#endif
