// Models: triangle meshes animated by whole frames, kept in GPU buffers. A
// host usually loads them from model files (`modelconv` turns OBJ, glTF,
// MD2 and other programs' files into them, and LoadModel reads them, loose
// or packaged); here the data comes from memory through CreateModel, in the
// layout the GPU draws: frame 0 as x, y, z, u, v for every corner, then
// x, y, z for every corner of each later frame.
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IModel> models;
int32_t flag = MODEL_NONE;

void VT_CALL Init() {
  // Two triangles making a square flag; in frame 1 its right edge has moved
  // forward, as if the wind blew.
  struct Frames {
    float first[6][5];   // x, y, z, u, v of each corner
    float second[6][3];  // x, y, z of each corner
  };
  const Frames frames = {
      {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, -1, 0, 0, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1}},
      {{-1, -1, 0}, {1, -1, 0.8f}, {1, 1, 0.8f}, {-1, -1, 0}, {1, 1, 0.8f}, {-1, 1, 0}}};
  const uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
  const TVector3 centre = {0, 0, 0};
  flag = models->CreateModel(4, 2, 4, 2, &frames, indices, 0, 0, TText("flag"), centre);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin3D(0.1f, 100, 60, 640.0f / 480);  // looking along -Z from the origin
  gl->Color3(0.9f, 0.8f, 0.2f);
  gl->Translate(-1.2f, 0, -5);
  models->DrawModel(flag, 0);
  gl->Translate(2.4f, 0, 0);
  models->DrawModel(flag, 1);  // frame numbers wrap around the frame count
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { models->FreeGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetModel(models.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
