#include "scene.h"

#include <cmath>
#include <string>

#include "sun.h"

namespace demo {

namespace {

const float kPi = 3.14159265f;
const float kRoom = 20.0f;       // the floor runs from -kRoom to kRoom in X and Z
const float kWallHeight = 3.0f;  // brick walls around it

}  // namespace

// Textures modulate the lit white; a texture that did not load leaves the
// surface in a plain colour of its own, so a missing file shows without
// breaking the view.
void Surface(IOpenGL* gl, ITexture* tex, uint32_t id, float r, float g, float b) {
  if (id == TEXTURE_FAILED) {
    tex->Disable();
    gl->Color3(r, g, b);
    return;
  }
  tex->Enable();
  tex->Bind(id);
  gl->Color3(1, 1, 1);
}

namespace {

// One quad with a normal; the texture repeats su times across and sv times
// up. Corners go counter-clockwise seen from the side the normal points to.
void Quad(IOpenGL* gl, TVec n, TVec a, TVec b, TVec c, TVec d, float su, float sv) {
  gl->Normal3(n.X, n.Y, n.Z);
  gl->TexCoord2(0, 0);
  gl->Vertex3(a.X, a.Y, a.Z);
  gl->TexCoord2(su, 0);
  gl->Vertex3(b.X, b.Y, b.Z);
  gl->TexCoord2(su, sv);
  gl->Vertex3(c.X, c.Y, c.Z);
  gl->TexCoord2(0, sv);
  gl->Vertex3(d.X, d.Y, d.Z);
}

// The floor in 2 x 2 unit quads, so that fog and lighting vary across it.
void Floor(IOpenGL* gl) {
  const float step = 2.0f;
  gl->BeginPrimitive(GL_QUADS);
  for (float z = -kRoom; z < kRoom; z += step)
    for (float x = -kRoom; x < kRoom; x += step)
      Quad(gl, {0, 1, 0}, {x, 0, z + step}, {x + step, 0, z + step}, {x + step, 0, z}, {x, 0, z}, 1, 1);
  gl->EndPrimitive();
}

// Four walls facing inwards, one brick texture every two units.
void Walls(IOpenGL* gl) {
  const float r = kRoom, h = kWallHeight, s = kRoom, v = kWallHeight / 2;
  gl->BeginPrimitive(GL_QUADS);
  for (float a = -r; a < r; a += 2 * s / 4) {
    float b = a + 2 * s / 4, rep = (b - a) / 2;
    Quad(gl, {0, 0, -1}, {b, 0, r}, {a, 0, r}, {a, h, r}, {b, h, r}, rep, v);
    Quad(gl, {0, 0, 1}, {a, 0, -r}, {b, 0, -r}, {b, h, -r}, {a, h, -r}, rep, v);
    Quad(gl, {-1, 0, 0}, {r, 0, a}, {r, 0, b}, {r, h, b}, {r, h, a}, rep, v);
    Quad(gl, {1, 0, 0}, {-r, 0, b}, {-r, 0, a}, {-r, h, a}, {-r, h, b}, rep, v);
  }
  gl->EndPrimitive();
}

}  // namespace

void BoxQuads(IOpenGL* gl, TVec lo, TVec hi) {
  Quad(gl, {0, 0, -1}, {hi.X, lo.Y, lo.Z}, {lo.X, lo.Y, lo.Z}, {lo.X, hi.Y, lo.Z}, {hi.X, hi.Y, lo.Z}, 1, 1);
  Quad(gl, {0, 0, 1}, {lo.X, lo.Y, hi.Z}, {hi.X, lo.Y, hi.Z}, {hi.X, hi.Y, hi.Z}, {lo.X, hi.Y, hi.Z}, 1, 1);
  Quad(gl, {-1, 0, 0}, {lo.X, lo.Y, lo.Z}, {lo.X, lo.Y, hi.Z}, {lo.X, hi.Y, hi.Z}, {lo.X, hi.Y, lo.Z}, 1, 1);
  Quad(gl, {1, 0, 0}, {hi.X, lo.Y, hi.Z}, {hi.X, lo.Y, lo.Z}, {hi.X, hi.Y, lo.Z}, {hi.X, hi.Y, hi.Z}, 1, 1);
  Quad(gl, {0, 1, 0}, {lo.X, hi.Y, hi.Z}, {hi.X, hi.Y, hi.Z}, {hi.X, hi.Y, lo.Z}, {lo.X, hi.Y, lo.Z}, 1, 1);
}

void DrawBox(IOpenGL* gl, TVec lo, TVec hi) {
  gl->BeginPrimitive(GL_QUADS);
  BoxQuads(gl, lo, hi);
  gl->EndPrimitive();
}

namespace {

void Box(IOpenGL* gl, TVec lo, TVec hi) { DrawBox(gl, lo, hi); }

void Crate(IOpenGL* gl, float x, float z, float size, float y = 0) {
  float h = size / 2;
  Box(gl, {x - h, y, z - h}, {x + h, y + size, z + h});
}

// A round pillar of 16 sides with a square base and capital.
void Pillar(IOpenGL* gl, float x, float z) {
  const int sides = 16;
  const float radius = 0.45f, top = 3.6f;
  gl->BeginPrimitive(GL_QUAD_STRIP);
  for (int i = 0; i <= sides; ++i) {
    float a = 2 * kPi * i / sides, nx = std::sin(a), nz = std::cos(a);
    gl->Normal3(nx, 0, nz);
    gl->TexCoord2(2.0f * i / sides, 3);
    gl->Vertex3(x + nx * radius, top, z + nz * radius);
    gl->TexCoord2(2.0f * i / sides, 0);
    gl->Vertex3(x + nx * radius, 0.3f, z + nz * radius);
  }
  gl->EndPrimitive();
  Box(gl, {x - 0.6f, 0, z - 0.6f}, {x + 0.6f, 0.3f, z + 0.6f});
  Box(gl, {x - 0.65f, top, z - 0.65f}, {x + 0.65f, top + 0.4f, z + 0.65f});
}

}  // namespace

void BeginLitWorld(IOpenGL* gl) {
  gl->Enable(GL_COLOR_MATERIAL);  // Color3 sets the lit material's ambient and diffuse colour
  gl->Enable(GL_NORMALIZE);
  gl->LightingOn();
  PlaceSun();
  gl->FogOn(0, kSky[0], kSky[1], kSky[2], 1, 0, 14, 48);
}

void EndLitWorld(IOpenGL* gl) {
  gl->FogOff();
  gl->LightingOff();
  gl->Disable(GL_COLOR_MATERIAL);
}

void DrawScene(IOpenGL* gl, ITexture* tex, const TSceneTextures& t) {
  BeginLitWorld(gl);

  Surface(gl, tex, t.Floor, 0.62f, 0.60f, 0.55f);
  Floor(gl);

  Surface(gl, tex, t.Bricks, 0.62f, 0.30f, 0.20f);
  Walls(gl);

  Surface(gl, tex, t.Marble, 0.85f, 0.85f, 0.82f);
  for (float z = 2; z <= 14; z += 6) {
    Pillar(gl, -4.5f, z);
    Pillar(gl, 4.5f, z);
  }

  Surface(gl, tex, t.Crate, 0.65f, 0.47f, 0.24f);
  Crate(gl, -9, 4, 1.5f);
  Crate(gl, -9, 5.6f, 1.0f);
  Crate(gl, -9, 4, 1.0f, 1.5f);
  Crate(gl, 8, -2, 1.2f);
  Crate(gl, 10, 12, 2.0f);
  Crate(gl, 11.5f, 10.2f, 1.0f);
  Crate(gl, -12, 15, 1.8f);

  // The marble pedestal in the middle of the hall, under the crystal.
  Surface(gl, tex, t.Marble, 0.85f, 0.85f, 0.82f);
  Box(gl, {-0.8f, 0, 7.2f}, {0.8f, 0.8f, 8.8f});

  tex->Disable();
  EndLitWorld(gl);
}

namespace {

void Panel(IOpenGL* gl, float x0, float y0, float x1, float y1) {
  gl->SetBlending(1);
  gl->Color4(0, 0, 0, 0.45f);
  gl->BeginPrimitive(GL_QUADS);
  gl->Vertex2(x0, y0);
  gl->Vertex2(x0, y1);
  gl->Vertex2(x1, y1);
  gl->Vertex2(x1, y0);
  gl->EndPrimitive();
  gl->SetBlending(0);
}

// The colour of bitmap text is the colour current when its raster position
// is set, so it comes first. The lines stay readable in a font 16 pixels
// wide, and with fonts whose space does not advance (Wine's).
void Lines(IOpenGL* gl, const std::vector<TOverlayLine>& lines, float x) {
  uint32_t font = gl->GetDefaultFont();
  float y = 20;
  for (const TOverlayLine& l : lines) {
    gl->Color3(l.R, l.G, l.B);
    gl->PrintText(TText(l.Text), font, x, y);
    y += 22;
  }
}

}  // namespace

void DrawOverlay(IOpenGL* gl, ITexture* tex, int width, const std::vector<TOverlayLine>& left,
                 const std::vector<TOverlayLine>& right) {
  const float panelWidth = 250, w = static_cast<float>(width);
  tex->Disable();
  gl->Begin2D();
  Panel(gl, 0, 0, w - panelWidth - 10, 8 + 22.0f * left.size());
  Panel(gl, w - panelWidth, 0, w, 8 + 22.0f * right.size());
  Lines(gl, left, 10);
  Lines(gl, right, w - panelWidth + 10);
}

}  // namespace demo
