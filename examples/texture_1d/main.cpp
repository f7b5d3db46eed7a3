// A 1D texture: a colour ramp of four texels stretched across the window,
// the way a sky's gradient or a heat scale is drawn.
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture1D> ramps;
uint32_t ramp = TEXTURE_FAILED;

void VT_CALL Init() {
  const uint8_t texels[4 * 3] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255};  // red, yellow, green, blue
  ramp = ramps->LoadFromMemory(texels, 4, VT_GL_RGB, 0, 1, TText("ramp"), 0);
  ramps->SetFilter(VT_FILTER_NEAREST, ramp);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  ramps->Enable();
  ramps->Bind(ramp);
  gl->BeginPrimitive(VT_GL_QUADS);
  const float corners[4][3] = {{0, 0, 140}, {1, 640, 140}, {1, 640, 340}, {0, 0, 340}};
  for (const auto& c : corners) {
    gl->TexCoord1(c[0]);
    gl->Vertex2(c[1], c[2]);
  }
  gl->EndPrimitive();
  ramps->Disable();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { ramps->FreeGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture1D(ramps.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
