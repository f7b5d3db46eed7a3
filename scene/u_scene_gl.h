// The OpenGL services the scene units use: reading back the current matrices
// for the frustum, and the projection and view set-up of the camera. They are
// reached through this small table so that the math can be checked against a
// recording stand-in as well as a real context.
#ifndef VT_SCENE_U_SCENE_GL_H
#define VT_SCENE_U_SCENE_GL_H

#include "vortaine/math.h"

namespace vt {

struct TSceneGL {
  // glGetFloatv of GL_MODELVIEW_MATRIX or GL_PROJECTION_MATRIX.
  void (*GetMatrix)(uint32_t which, TMatrix4* m);
  // The rendering interface's Begin3D: viewport, perspective, identity view.
  void (*Begin3D)(float zNear, float zFar, float fovY, float aspect);
  // gluLookAt.
  void (*LookAt)(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ, double upX,
                 double upY, double upZ);
};

// The table in use: the OpenGL device's, or a stand-in a test installs (an
// entry a stand-in leaves null is skipped).
extern TSceneGL SceneGL;

// The table backed by the OpenGL device; without a device it does nothing.
TSceneGL DeviceSceneGL();

}  // namespace vt

#endif
