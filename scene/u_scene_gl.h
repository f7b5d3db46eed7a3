// The OpenGL services the scene units use: reading back the current matrices
// for the frustum, and the projection and view set-up of the camera. They are
// reached through this small table so that the math can be checked against a
// recording stand-in as well as a real context.
#ifndef VT_SCENE_U_SCENE_GL_H
#define VT_SCENE_U_SCENE_GL_H

#include "vortaine/math.h"

namespace vt {

// glGetFloatv targets.
const uint32_t kGLModelViewMatrix = 0x0BA6;
const uint32_t kGLProjectionMatrix = 0x0BA7;

struct TSceneGL {
  // glGetFloatv of one of the matrices above.
  void (*GetMatrix)(uint32_t which, TMatrix4* m);
  // The rendering interface's Begin3D: viewport, perspective, identity view.
  void (*Begin3D)(float zNear, float zFar, float fovY, float aspect);
  // gluLookAt.
  void (*LookAt)(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ, double upX,
                 double upY, double upZ);
};

// The table in use: the OpenGL device's, or a stand-in a test installs. An
// entry that is null (no device) does nothing.
extern TSceneGL SceneGL;

// The table backed by the OpenGL device.
TSceneGL DeviceSceneGL();

}  // namespace vt

#endif
