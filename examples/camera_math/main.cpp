// The camera and the math library: a first-person camera in a ring of four
// coloured posts, turned 90 degrees to the right (towards +X), and the view
// frustum deciding which posts are worth drawing. The camera's angles are
// degrees; IMath's are radians.
#include <cmath>
#include <cstdio>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ICamera> camera;
Ref<IMath> math;

struct Post {
  TVector3 at;
  float r, g, b;
};
// North (+Z) red, east (+X) green, south blue, west yellow, 6 units away.
const Post kPosts[4] = {{{0, 0, 6}, 0.9f, 0.1f, 0.1f},
                        {{6, 0, 0}, 0.1f, 0.9f, 0.1f},
                        {{0, 0, -6}, 0.1f, 0.1f, 0.9f},
                        {{-6, 0, 0}, 0.9f, 0.9f, 0.1f}};

void DrawPost(const Post& post) {
  // A flat square turned about Y to face the centre, then moved out to the
  // post's place. MatrixMultiply(A, B) is B·A: A acts first.
  TMatrix4 view;
  gl->GetModelViewMatrix(view);
  TMatrix4 turn = math->MatrixRotateY(std::atan2(post.at.X, post.at.Z));  // radians
  TMatrix4 place = math->MatrixMultiply(turn, math->MatrixTranslate(post.at));
  gl->SetModelViewMatrix(math->MatrixMultiply(place, view));
  gl->Color3(post.r, post.g, post.b);
  gl->BeginPrimitive(VT_GL_QUADS);
  gl->Vertex3(-1.5f, -1.5f, 0);
  gl->Vertex3(1.5f, -1.5f, 0);
  gl->Vertex3(1.5f, 1.5f, 0);
  gl->Vertex3(-1.5f, 1.5f, 0);
  gl->EndPrimitive();
  gl->SetModelViewMatrix(view);
}

void VT_CALL Init() {
  const TVector3 origin = {0, 0, 0}, turnedEast = {0, 90, 0};  // pitch, yaw, roll in degrees
  camera->SetPositionAngles(origin, turnedEast);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  camera->Update();  // angles and position to the view, after every change
  camera->Apply(60, 640.0f / 480, 0.1f, 100);
  math->FrustumFromGL();  // the planes of what the camera now sees
  int drawn = 0;
  for (const Post& post : kPosts) {
    const TBox bounds = {{post.at.X - 1.5f, -1.5f, post.at.Z - 1.5f}, {post.at.X + 1.5f, 1.5f, post.at.Z + 1.5f}};
    if (!math->BoxInFrustum(bounds)) continue;
    DrawPost(post);
    ++drawn;
  }
  gl->Begin2D();
  char line[32];
  std::snprintf(line, sizeof line, "%d of 4 posts drawn", drawn);
  gl->Color3(1, 1, 1);
  gl->PrintText(TText(line), gl->GetDefaultFont(), 20, 30);
  example::EndFrame(engine.Get());
}

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetCamera(camera.Out());
  engine->GetMath(math.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->Run(60);
  return 0;
}
