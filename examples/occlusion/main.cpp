// Occlusion queries: asking the GPU whether a box would show any pixel, so
// that what hides behind a wall need not be drawn. One box stands behind the
// wall, one beside it; the squares at the top show each answer (green: some
// of it shows, grey: hidden).
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IOcclusion> queries;
uint32_t behind = 0, beside = 0;

void Square(float x, float y, float side) {
  gl->BeginPrimitive(VT_GL_QUADS);
  gl->Vertex2(x, y);
  gl->Vertex2(x + side, y);
  gl->Vertex2(x + side, y + side);
  gl->Vertex2(x, y + side);
  gl->EndPrimitive();
}

void Shows(uint32_t samples) {
  if (samples > 0)
    gl->Color3(0.1f, 0.9f, 0.1f);
  else
    gl->Color3(0.4f, 0.4f, 0.4f);
}

void VT_CALL Init() {
  // Minimum corner first, maximum second.
  const TBox behindWall = {{-0.5f, -0.5f, -11}, {0.5f, 0.5f, -10}};
  const TBox besideWall = {{5.5f, -0.5f, -11}, {6.5f, 0.5f, -10}};
  behind = queries->CreateQuery(behindWall, 0);
  beside = queries->CreateQuery(besideWall, 0);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin3D(0.1f, 100, 60, 640.0f / 480);
  // The wall, 5 units ahead, drawn first so that it fills the depth buffer.
  gl->Color3(0.6f, 0.3f, 0.1f);
  gl->BeginPrimitive(VT_GL_QUADS);
  gl->Vertex3(-2, -1.5f, -5);
  gl->Vertex3(2, -1.5f, -5);
  gl->Vertex3(2, 1.5f, -5);
  gl->Vertex3(-2, 1.5f, -5);
  gl->EndPrimitive();
  // The boxes are tested without touching the picture.
  queries->DisableWrites();
  queries->TestQueryGroup(0);
  queries->EnableWrites();
  uint32_t behindSamples = queries->GetResult(behind);  // waits for the GPU
  uint32_t besideSamples = queries->GetResult(beside);
  gl->Begin2D();
  Shows(behindSamples);
  Square(200, 20, 60);
  Shows(besideSamples);
  Square(380, 20, 60);
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { queries->DeleteQueryGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetOcclusion(queries.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
