// The monitor on its stand at the front left: each frame the hall is drawn
// from a camera high above the far wall into a frame buffer, whose colour
// texture is the monitor's picture.
#include <vector>

#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const int kSize = 256;  // the picture's texture, square
const uint16_t GL_RGB = 0x1907;
// The screen, facing the start of the walk.
const float kX0 = 2.3f, kX1 = 4.1f, kY0 = 1.0f, kY1 = 2.2f, kZ = -3.0f;

class TMonitor : public TEffect {
 public:
  TMonitor() : TEffect("Monitor") {}

  bool Init(TShowcase& s) override {
    if (!s.FrameBuffer || !s.GL->HasFBO()) {
      ShowcaseLog(s, "Monitor off: no frame buffers on this device");
      return false;
    }
    // The texture starts black: its first picture comes with the first frame.
    std::vector<uint8_t> black(kSize * kSize * 3, 0);
    Picture = s.Texture->LoadFromMemory(black.data(), kSize, kSize, GL_RGB, 0, 1, TText("monitor"), kEffectGroup);
    if (Picture == TEXTURE_FAILED) {
      ShowcaseLog(s, "Monitor off: no texture for its picture");
      return false;
    }
    s.Texture->SetFilter(1, Picture);
    Target = s.FrameBuffer->CreateFBO(kSize, kSize, TText("monitor"), kEffectGroup, 1);
    if (!Target) {
      ShowcaseLog(s, "Monitor off: the frame buffer was not made");
      return false;
    }
    return true;
  }

  void PreRender(TShowcase& s) override {
    IOpenGL* gl = s.GL;
    s.FrameBuffer->BindFBO(Target, Picture, 0);
    gl->Begin3D(0.1f, 100, 55, 1);
    gl->SetViewport(0, 0, kSize, kSize);
    gl->Clear(1, 1);
    gl->LookAt(0, 9, 19, 0, 0, 1, 0, 1, 0);
    if (s.DrawWorld) s.DrawWorld(TPass::Monitor);
    s.FrameBuffer->UnbindFBO();
    gl->SetViewport(0, 0, s.Width, s.Height);
  }

  void Draw(TShowcase& s, TPass pass) override {
    if (pass == TPass::Monitor) return;  // it does not film itself
    IOpenGL* gl = s.GL;
    BeginLitWorld(gl);
    s.Texture->Disable();
    gl->Color3(0.12f, 0.12f, 0.14f);
    const float f = 0.08f, mid = (kX0 + kX1) / 2;
    DrawBox(gl, {kX0 - f, kY0 - f, kZ}, {kX1 + f, kY1 + f, kZ + 0.12f});           // the case
    DrawBox(gl, {mid - 0.06f, 0, kZ + 0.02f}, {mid + 0.06f, kY0 - f, kZ + 0.1f});  // the stand
    DrawBox(gl, {mid - 0.4f, 0, kZ - 0.2f}, {mid + 0.4f, 0.05f, kZ + 0.3f});       // its foot
    EndLitWorld(gl);
    // The picture glows on its own: unlit, unfogged, just in front of the case.
    s.Texture->Enable();
    s.Texture->Bind(Picture);
    gl->Color3(1, 1, 1);
    gl->BeginPrimitive(GL_QUADS);
    const float z = kZ - 0.01f;
    // +X is on the viewer's left: the picture's left edge is at kX1.
    gl->TexCoord2(0, 0);
    gl->Vertex3(kX1, kY0, z);
    gl->TexCoord2(1, 0);
    gl->Vertex3(kX0, kY0, z);
    gl->TexCoord2(1, 1);
    gl->Vertex3(kX0, kY1, z);
    gl->TexCoord2(0, 1);
    gl->Vertex3(kX1, kY1, z);
    gl->EndPrimitive();
    s.Texture->Disable();
  }

  void Free(TShowcase& s) override { s.FrameBuffer->DeleteFBO(Target); }

 private:
  uint32_t Picture = TEXTURE_FAILED;
  uint32_t Target = 0;
};

}  // namespace

std::unique_ptr<TEffect> MakeMonitor() { return std::unique_ptr<TEffect>(new TMonitor()); }

}  // namespace demo
