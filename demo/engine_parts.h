// The engine's public interfaces the demo uses, and the few OpenGL
// constants it passes through IOpenGL.
#ifndef VT_DEMO_ENGINE_PARTS_H
#define VT_DEMO_ENGINE_PARTS_H

#include "vortaine/vortaine.h"

namespace demo {

const uint16_t GL_QUADS = 0x0007;
const uint16_t GL_QUAD_STRIP = 0x0008;
const uint32_t GL_COLOR_MATERIAL = 0x0B57;
const uint32_t GL_NORMALIZE = 0x0BA1;

}  // namespace demo

#endif
