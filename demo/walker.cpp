// The walker: a figure converted at build time from the MD2 model the build
// writes, walking an oval in front of the pedestal. It steps through its
// eight frames twice a second and turns along its path.
#include <cmath>

#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const float kCentreX = 0, kCentreZ = 0.6f, kRadiusX = 1.2f, kRadiusZ = 0.6f;
const double kTurnsPerSecond = 0.08;
const double kFramesPerSecond = 16;

class TWalker : public TEffect {
 public:
  TWalker() : TEffect("Walker") {}

  bool Init(TShowcase& s) override {
    if (!s.Model) {
      ShowcaseLog(s, "Walker off: no model manager");
      return false;
    }
    Skin = s.Texture->LoadFromFile(TText(s.File("walker.tga")), 1, 0, kEffectGroup, TText());
    Id = s.Model->LoadModel(TText(s.File("walker.mdl")), kEffectGroup, 0, TText());
    if (Id == MODEL_NONE) {
      ShowcaseLog(s, "Walker off: the model did not load");
      return false;
    }
    return true;
  }

  void Draw(TShowcase& s, TPass) override {
    const double pi = 3.14159265358979;
    double a = 2 * pi * kTurnsPerSecond * s.Seconds;
    float x = kCentreX + kRadiusX * static_cast<float>(std::cos(a));
    float z = kCentreZ + kRadiusZ * static_cast<float>(std::sin(a));
    // The model faces +Z: turn it towards the direction of the path.
    double dx = -kRadiusX * std::sin(a), dz = kRadiusZ * std::cos(a);
    float heading = static_cast<float>(std::atan2(dx, dz) * 180 / pi);
    IOpenGL* gl = s.GL;
    Surface(gl, s.Texture, Skin, 0.6f, 0.2f, 0.7f);
    PushMatrix();
    gl->Translate(x, 0, z);
    gl->Rotate(heading, 0, 1, 0);
    s.Model->DrawModel(Id, static_cast<int32_t>(s.Seconds * kFramesPerSecond));
    PopMatrix();
    s.Texture->Disable();
  }

  void Free(TShowcase& s) override { s.Model->FreeModel(Id); }

 private:
  uint32_t Skin = TEXTURE_FAILED;
  int32_t Id = MODEL_NONE;
};

}  // namespace

std::unique_ptr<TEffect> MakeWalker() { return std::unique_ptr<TEffect>(new TWalker()); }

}  // namespace demo
