// The demo's scene: a tiled floor inside brick walls, marble pillars and
// wooden crates, drawn in immediate mode through IOpenGL.
#ifndef VT_DEMO_SCENE_H
#define VT_DEMO_SCENE_H

#include <stdint.h>

#include "engine_parts.h"

namespace demo {

// OpenGL texture names from ITexture.LoadFromFile.
struct TSceneTextures {
  uint32_t Floor = TEXTURE_FAILED;
  uint32_t Bricks = TEXTURE_FAILED;
  uint32_t Crate = TEXTURE_FAILED;
  uint32_t Marble = TEXTURE_FAILED;
};

// How far the camera may walk from the centre in X and Z.
const float kWalkLimit = 18.5f;
// Eye height and the clear and fog colour.
const float kEyeHeight = 1.7f;
const float kSky[3] = {0.56f, 0.66f, 0.80f};

// Draws the lit, fogged, textured world into the current 3D projection and
// view. Spin turns the crate on the pedestal, in degrees.
void DrawScene(IOpenGL* gl, ITexture* tex, const TSceneTextures& t, float spin);

// The overlay: frames per second and the keys, in window pixels.
void DrawOverlay(IOpenGL* gl, ITexture* tex, int width, int fps);

}  // namespace demo

#endif
