// A 3D texture: a 2 x 2 x 2 volume, its two slices shown side by side by the
// third texture coordinate (r), the way a volume or an animated decal is
// sampled.
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture3D> volumes;
uint32_t volume = TEXTURE_FAILED;

// A quad of one colour of the volume: s and t stay at the centre of texel
// (0, 0) and r picks the slice.
void Slice(float r, float x) {
  gl->BeginPrimitive(VT_GL_QUADS);
  const float corners[4][2] = {{x, 140}, {x + 200, 140}, {x + 200, 340}, {x, 340}};
  for (const auto& c : corners) {
    gl->TexCoord3(0.25f, 0.25f, r);
    gl->Vertex2(c[0], c[1]);
  }
  gl->EndPrimitive();
}

void VT_CALL Init() {
  // Slice 0 purple, slice 1 teal; rows of 2 texels, 2 rows a slice.
  uint8_t texels[2 * 2 * 2 * 3];
  for (int i = 0; i < 8; ++i) {
    const uint8_t purple[3] = {160, 40, 200}, teal[3] = {20, 180, 160};
    const uint8_t* c = i < 4 ? purple : teal;
    for (int k = 0; k < 3; ++k) texels[i * 3 + k] = c[k];
  }
  volume = volumes->LoadFromMemory(texels, 2, 2, 2, VT_GL_RGB, 0, 1, TText("volume"), 0);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  volumes->Enable();
  volumes->Bind(volume);
  Slice(0.25f, 80);
  Slice(0.75f, 360);
  volumes->Disable();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { volumes->FreeGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture3D(volumes.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
