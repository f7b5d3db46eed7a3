/*
 * Sets light 0's direction, which OpenGL transforms by the modelview matrix current at the call,
 * and the global ambient level.
 */
#include "sun.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

namespace demo {

void PlaceSun() {
  const GLfloat direction[4] = {0.35f, 0.8f, -0.5f, 0.0f};  // w = 0: a directional light
  const GLfloat ambient[4] = {0.38f, 0.38f, 0.42f, 1.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

}  // namespace demo
