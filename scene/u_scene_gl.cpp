#include "scene/u_scene_gl.h"

#include "engine/managers.h"
#include "gl/gl_api.h"
#include "gl/sys_gl.h"

namespace vt {

namespace {

// Without a device (or before its library is loaded) the scene units issue no
// GL calls, and a matrix read leaves the caller's record as it was.
void DeviceGetMatrix(uint32_t which, TMatrix4* m) {
  if (g.OpenGL && GL.glGetFloatv) GL.glGetFloatv(which, m->m);
}

void DeviceBegin3D(float zNear, float zFar, float fovY, float aspect) {
  if (g.OpenGL) g.OpenGL->Begin3D(zNear, zFar, fovY, aspect);
}

void DeviceLookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ, double upX,
                  double upY, double upZ) {
  if (g.OpenGL && GL.gluLookAt) GL.gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

}  // namespace

TSceneGL DeviceSceneGL() { return TSceneGL{DeviceGetMatrix, DeviceBegin3D, DeviceLookAt}; }

TSceneGL SceneGL = DeviceSceneGL();

}  // namespace vt
