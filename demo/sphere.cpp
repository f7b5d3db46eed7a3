// A mirror ball on a marble plinth at the left: a sphere whose texture
// coordinates OpenGL generates as reflection vectors into a cube map of a
// sunset sky, made of six face images from the package.
#include <cmath>

#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const float kX = 3.0f, kY = 1.3f, kZ = 5.0f, kRadius = 0.55f;
const int kRings = 16, kSegments = 24;
const uint16_t GL_TRIANGLE_STRIP = 0x0005;

class TSphere : public TEffect {
 public:
  TSphere() : TEffect("Sphere") {}

  bool Init(TShowcase& s) override {
    Marble = s.Texture->FindByName(TText("marble.bmp"));
    // The pointer is tested first, so a missing cube map manager ends Init before any face is
    // loaded.
    if (!s.TextureQube || !s.GL->HasCubeMap()) {
      ShowcaseLog(s, "Sphere off: no cube maps on this device");
      return false;
    }
    const char* faces[6] = {"env_px.tga", "env_nx.tga", "env_py.tga", "env_ny.tga", "env_pz.tga", "env_nz.tga"};
    TText names[6];
    PText handles[6];
    for (int i = 0; i < 6; ++i) {
      names[i] = TText(s.File(faces[i]));
      // Each handle is taken from its entry in names, which stays in scope until the load below
      // has returned.
      handles[i] = names[i];
    }
    Map = s.TextureQube->LoadFromFiles(handles, 5, 1, 1, kEffectGroup, TText("sunset"));
    if (Map == TEXTURE_FAILED) {
      ShowcaseLog(s, "Sphere off: the cube map did not load");
      return false;
    }
    return true;
  }

  void Draw(TShowcase& s, TPass) override {
    IOpenGL* gl = s.GL;
    BeginLitWorld(gl);
    Surface(gl, s.Texture, Marble, 0.85f, 0.85f, 0.82f);
    // The plinth's top is at 1.3 - 0.55 + 0.05 = 0.80 and the ball's lowest point at 0.75, so the
    // ball sinks 0.05 into the marble and no gap shows.
    DrawBox(gl, {kX - 0.4f, 0, kZ - 0.4f}, {kX + 0.4f, kY - kRadius + 0.05f, kZ + 0.4f});
    s.Texture->Disable();
    EndLitWorld(gl);

    s.TextureQube->Enable();
    s.TextureQube->Bind(Map);
    s.TextureQube->TexGenOn(1);
    gl->Color3(1, 1, 1);
    const float pi = 3.14159265f;
    for (int r = 0; r < kRings; ++r) {
      gl->BeginPrimitive(GL_TRIANGLE_STRIP);
      // The inclusive bound repeats the first column at a full turn, closing the seam: 25 columns,
      // 50 vertices a strip.
      for (int i = 0; i <= kSegments; ++i) {
        float a = 2 * pi * i / kSegments;
        // Upper edge before lower makes the triangles counter-clockwise seen from outside.
        for (int k = 1; k >= 0; --k) {
          // Latitude from pole to pole: r = 0, k = 0 gives -pi/2, r = 8, k = 0 the equator, r =
          // 15, k = 1 gives pi/2.
          float b = pi * (r + k) / kRings - pi / 2;
          float nx = std::cos(b) * std::sin(a), ny = std::sin(b), nz = std::cos(b) * std::cos(a);
          // The normal must come before its vertex, since the reflection vector is computed from
          // the normal current at that moment.
          gl->Normal3(nx, ny, nz);
          gl->Vertex3(kX + kRadius * nx, kY + kRadius * ny, kZ + kRadius * nz);
        }
      }
      gl->EndPrimitive();
    }
    s.TextureQube->TexGenOff();
    s.TextureQube->Disable();
  }

  void Free(TShowcase& s) override { s.TextureQube->Delete(Map); }

 private:
  uint32_t Marble = TEXTURE_FAILED;
  uint32_t Map = TEXTURE_FAILED;
};

}  // namespace

std::unique_ptr<TEffect> MakeSphere() { return std::unique_ptr<TEffect>(new TSphere()); }

}  // namespace demo
