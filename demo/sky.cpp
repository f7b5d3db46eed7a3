// The sky: a dome around the camera whose colour comes from a 1D texture,
// the sky's ramp from the haze at the horizon to the deep blue overhead.
// Without it the clear colour, the horizon's, fills the sky.
#include <cmath>

#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const float kRadius = 60;  // inside the far plane, beyond every wall
const int kSegments = 24, kRings = 9;

class TSky : public TEffect {
 public:
  TSky() : TEffect("Sky") {}

  bool Init(TShowcase& s) override {
    if (!s.Texture1D) {
      ShowcaseLog(s, "Sky off: no 1D textures");
      return false;
    }
    Ramp = s.Texture1D->LoadFromFile(TText(s.File("sky.tga")), 0, 1, kEffectGroup, TText());
    if (Ramp == TEXTURE_FAILED) {
      ShowcaseLog(s, "Sky off: the ramp did not load");
      return false;
    }
    return true;
  }

  // The monitor films the hall from above the far wall: it sees the dome too,
  // centred on the walker's camera.
  void Draw(TShowcase& s, TPass) override {
    IOpenGL* gl = s.GL;
    TVector3 eye = s.Camera->GetPosition();
    s.Texture1D->Enable();
    s.Texture1D->Bind(Ramp);
    gl->Color3(1, 1, 1);
    const float pi = 3.14159265f;
    // From a ring below the horizon (the ramp's first texel) up to the top.
    for (int r = -1; r < kRings; ++r) {
      float e0 = (r < 0 ? -0.35f : pi / 2 * r / kRings), e1 = pi / 2 * (r + 1) / kRings;
      gl->BeginPrimitive(GL_QUAD_STRIP);
      for (int i = 0; i <= kSegments; ++i) {
        float a = 2 * pi * i / kSegments;
        for (float e : {e1, e0}) {
          // Most of the ramp is spent on the first few degrees above the
          // horizon: those are what the hall's walls leave in view.
          gl->TexCoord1(e < 0 ? 0 : std::sqrt(e / (pi / 2)));
          gl->Vertex3(eye.X + kRadius * std::cos(e) * std::sin(a), eye.Y + kRadius * std::sin(e),
                      eye.Z + kRadius * std::cos(e) * std::cos(a));
        }
      }
      gl->EndPrimitive();
    }
    s.Texture1D->Disable();
  }

 private:
  uint32_t Ramp = TEXTURE_FAILED;
};

}  // namespace

std::unique_ptr<TEffect> MakeSky() { return std::unique_ptr<TEffect>(new TSky()); }

}  // namespace demo
