#include "scene/u_scene_gl.h"

namespace vt {

// Without an OpenGL device the scene units issue no GL calls.
TSceneGL DeviceSceneGL() { return TSceneGL{nullptr, nullptr, nullptr}; }

TSceneGL SceneGL = DeviceSceneGL();

}  // namespace vt
