// Frame buffers: rendering into a texture, then drawing with that texture.
// Each frame draws a small scene (red on the left, green on the right) into a
// 64 x 64 texture and shows it stretched over most of the window.
#include <vector>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture> textures;
Ref<IFrameBufferObject> frameBuffers;
uint32_t target = TEXTURE_FAILED;
uint32_t frameBuffer = FBO_NOT_FOUND;
const int kSide = 64;

void Rectangle(float x, float y, float w, float h) {
  // The texture's first row (t = 0) is the bottom of what was drawn into it.
  const float corners[4][4] = {{0, 1, x, y}, {1, 1, x + w, y}, {1, 0, x + w, y + h}, {0, 0, x, y + h}};
  gl->BeginPrimitive(VT_GL_QUADS);
  for (const auto& c : corners) {
    gl->TexCoord2(c[0], c[1]);
    gl->Vertex2(c[2], c[3]);
  }
  gl->EndPrimitive();
}

void VT_CALL Init() {
  std::vector<uint8_t> black(kSide * kSide * 3, 0);
  target = textures->LoadFromMemory(black.data(), kSide, kSide, VT_GL_RGB, 0, 1, TText("target"), 0);
  frameBuffer = frameBuffers->CreateFBO(kSide, kSide, TText("offscreen"), 0, 1);
}

void VT_CALL Render() {
  // Into the texture: the viewport is the host's to set, after the projection.
  frameBuffers->BindFBO(frameBuffer, target, 0);
  gl->Begin2DEx(kSide, kSide);
  gl->SetViewport(0, 0, kSide, kSide);
  gl->SetClearColor(0, 0.8f, 0, 1);
  gl->Clear(1, 1);
  gl->Color3(0.8f, 0, 0);
  Rectangle(0, 0, kSide / 2, kSide);
  frameBuffers->UnbindFBO();
  // Onto the window.
  gl->SetClearColor(0, 0, 0, 1);
  gl->Clear(1, 1);
  gl->Begin2D();  // the viewport covers the window again
  gl->Color3(1, 1, 1);
  textures->Enable();
  textures->Bind(target);
  Rectangle(80, 60, 480, 360);
  textures->Disable();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() {
  frameBuffers->DeleteFBOGroup(-1);
  textures->FreeGroup(-1);
}

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture(textures.Out());
  engine->GetFrameBufferObject(frameBuffers.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
