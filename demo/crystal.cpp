// A crystal turning above the pedestal: a cube whose corners carry 3D
// texture coordinates into a volume of coloured bands, so that each face
// shows the slice of the volume it cuts.
#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const float kX = 0, kY = 2.3f, kZ = 8, kSize = 0.8f;

class TCrystal : public TEffect {
 public:
  TCrystal() : TEffect("Crystal") {}

  bool Init(TShowcase& s) override {
    if (!s.Texture3D || !s.GL->HasTexture3D()) {
      ShowcaseLog(s, "Crystal off: no 3D textures on this device");
      return false;
    }
    Volume = s.Texture3D->LoadFromFile(TText(s.File("crystal.dds")), 0, 0, kEffectGroup, TText());
    if (Volume == TEXTURE_FAILED) {
      ShowcaseLog(s, "Crystal off: the volume did not load");
      return false;
    }
    return true;
  }

  void Draw(TShowcase& s, TPass) override {
    IOpenGL* gl = s.GL;
    s.Texture3D->Enable();
    s.Texture3D->Bind(Volume);
    gl->Color3(1, 1, 1);
    PushMatrix();
    gl->Translate(kX, kY + kSize / 2, kZ);
    gl->Rotate(static_cast<float>(s.Seconds * 40), 0.3f, 1, 0.2f);
    gl->Translate(-kSize / 2, -kSize / 2, -kSize / 2);
    // The six faces as corner numbers: bit 0 is x, bit 1 y, bit 2 z.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {2, 6, 7, 3}, {0, 1, 5, 4}};
    gl->BeginPrimitive(GL_QUADS);
    for (const auto& f : faces)
      for (int c : f) {
        float x = c & 1 ? 1.0f : 0.0f, y = c & 2 ? 1.0f : 0.0f, z = c & 4 ? 1.0f : 0.0f;
        gl->TexCoord3(x, y, z);
        gl->Vertex3(x * kSize, y * kSize, z * kSize);
      }
    gl->EndPrimitive();
    PopMatrix();
    s.Texture3D->Disable();
  }

 private:
  uint32_t Volume = TEXTURE_FAILED;
};

}  // namespace

std::unique_ptr<TEffect> MakeCrystal() { return std::unique_ptr<TEffect>(new TCrystal()); }

}  // namespace demo
