// The demo's scene: a tiled floor inside brick walls, marble pillars and
// wooden crates, drawn in immediate mode through IOpenGL.
#ifndef VT_DEMO_SCENE_H
#define VT_DEMO_SCENE_H

#include <stdint.h>

#include <string>
#include <vector>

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

struct TVec {
  float X, Y, Z;
};

// An axis-aligned box from lo to hi, every side but the bottom, each side
// showing the texture once, with normals; inside BeginPrimitive(GL_QUADS).
void BoxQuads(IOpenGL* gl, TVec lo, TVec hi);
void DrawBox(IOpenGL* gl, TVec lo, TVec hi);

// The light and the fog of the world, switched on and off around the parts
// drawn lit (the effects' own geometry included).
void BeginLitWorld(IOpenGL* gl);
void EndLitWorld(IOpenGL* gl);

// Draws the lit, fogged, textured world into the current 3D projection and
// view.
void DrawScene(IOpenGL* gl, ITexture* tex, const TSceneTextures& t);

// A lit, textured surface in the texture, or in the plain colour when the
// texture did not load.
void Surface(IOpenGL* gl, ITexture* tex, uint32_t id, float r, float g, float b);

// One line of the overlay: its text and colour.
struct TOverlayLine {
  std::string Text;
  float R, G, B;
};

// The overlay, in window pixels: the frame rate and the walking keys in the
// band at the top left, the effects' keys and states in the panel at the
// top right.
void DrawOverlay(IOpenGL* gl, ITexture* tex, int width, const std::vector<TOverlayLine>& left,
                 const std::vector<TOverlayLine>& right);

}  // namespace demo

#endif
