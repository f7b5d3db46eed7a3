// The pool in the front right of the hall: a grid of water drawn by the
// GLSL program water.vsh/water.fsh from the package, inside a marble rim.
#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const float kX0 = -5.0f, kX1 = -2.2f, kZ0 = -4.5f, kZ1 = -1.0f;  // the water's extent
const float kLevel = 0.12f;
const int kCells = 24;

class TWater : public TEffect {
 public:
  TWater() : TEffect("Water") {}

  bool Init(TShowcase& s) override {
    if (!s.Programs || !s.GL->HasGLSL()) {
      ShowcaseLog(s, "Water off: no GLSL programs on this device");
      return false;
    }
    Program = s.Programs->LoadProgram(TText(s.File("water")), TText("water"));
    if (!Program) {
      ShowcaseLog(s, "Water off: the program did not load");
      return false;
    }
    // Looked up once here, so that Draw can set the time each frame without a search by name.
    Time = s.Programs->GetUniformLocation(Program, "Time");
    return true;
  }

  void Draw(TShowcase& s, TPass) override {
    IOpenGL* gl = s.GL;
    BeginLitWorld(gl);
    // With texturing off, the rim takes its colour from the Color3 call below and the lighting.
    s.Texture->Disable();
    gl->Color3(0.85f, 0.85f, 0.82f);
    // The rim's top is at 0.12 + 0.06 = 0.18, a little above the water.
    const float r = 0.25f, h = kLevel + 0.06f;
    // The first two boxes run the full width, corners included; the other two fill only the
    // stretch between them, so no boxes overlap.
    DrawBox(gl, {kX0 - r, 0, kZ0 - r}, {kX1 + r, h, kZ0});
    DrawBox(gl, {kX0 - r, 0, kZ1}, {kX1 + r, h, kZ1 + r});
    DrawBox(gl, {kX0 - r, 0, kZ0}, {kX0, h, kZ1});
    DrawBox(gl, {kX1, 0, kZ0}, {kX1 + r, h, kZ1});
    EndLitWorld(gl);

    s.Programs->UseProgram(Program);
    // Set while the program is in use and before the primitive begins, as OpenGL allows no uniform
    // changes between begin and end.
    s.Programs->SetUniform1fAt(Program, Time, static_cast<float>(s.Seconds));
    gl->BeginPrimitive(GL_QUADS);
    // A cell is 2.8 / 24, about 0.117, by 3.5 / 24, about 0.146.
    float dx = (kX1 - kX0) / kCells, dz = (kZ1 - kZ0) / kCells;
    for (int i = 0; i < kCells; ++i)
      for (int j = 0; j < kCells; ++j) {
        float x = kX0 + i * dx, z = kZ0 + j * dz;
        // The corners go counter-clockwise seen from above, so the front faces look up.
        gl->Vertex3(x, kLevel, z);
        gl->Vertex3(x, kLevel, z + dz);
        gl->Vertex3(x + dx, kLevel, z + dz);
        gl->Vertex3(x + dx, kLevel, z);
      }
    gl->EndPrimitive();
    s.Programs->UnuseProgram();
  }

  void Free(TShowcase& s) override { s.Programs->FreeProgram(Program); }

 private:
  uint32_t Program = 0;
  int32_t Time = -1;
};

}  // namespace

std::unique_ptr<TEffect> MakeWater() { return std::unique_ptr<TEffect>(new TWater()); }

}  // namespace demo
