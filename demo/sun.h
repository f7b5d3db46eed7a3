// The direction of the scene's light and its ambient level.
#ifndef VT_DEMO_SUN_H
#define VT_DEMO_SUN_H

namespace demo {

// IOpenGL switches light 0 on and off; where it shines from is plain OpenGL
// state, which the host sets on the engine's current context itself. Called
// with the camera's view in the modelview matrix, so the light stays fixed in
// the world: from high up behind the starting point, a little to the left.
void PlaceSun();

}  // namespace demo

#endif
