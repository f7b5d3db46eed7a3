// A cube map: six faces of one texel each, in the order +X, -X, +Y, -Y, +Z,
// -Z, sampled by a direction. Two quads look along +X and -X; a sky box or a
// reflection samples the same way with directions that vary per vertex.
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITextureQube> cubes;
uint32_t cube = TEXTURE_FAILED;

void Facing(float dx, float x) {
  gl->BeginPrimitive(VT_GL_QUADS);
  const float corners[4][2] = {{x, 140}, {x + 200, 140}, {x + 200, 340}, {x, 340}};
  for (const auto& c : corners) {
    gl->TexCoord3(dx, 0, 0);
    gl->Vertex2(c[0], c[1]);
  }
  gl->EndPrimitive();
}

void VT_CALL Init() {
  const uint8_t faces[6][3] = {{230, 30, 30},  {30, 30, 230},  {30, 230, 30},
                               {230, 230, 30}, {230, 30, 230}, {30, 230, 230}};
  const void* pointers[6];
  for (int i = 0; i < 6; ++i) pointers[i] = faces[i];
  // A list crosses as its first element and the index of its last one.
  cube = cubes->LoadFromMemory(pointers, 5, 1, 1, VT_GL_RGB, 0, 1, TText("faces"), 0);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  cubes->Enable();
  cubes->Bind(cube);
  Facing(1, 80);    // +X: red
  Facing(-1, 360);  // -X: blue
  cubes->Disable();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { cubes->FreeGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTextureQube(cubes.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
