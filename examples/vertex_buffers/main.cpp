// Vertex buffers: vertex data copied once into a GPU buffer and drawn from
// there every frame. One buffer holds a triangle's positions and colours
// interleaved; the pointers give each array's stride and byte offset.
#include <cstddef>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IVertexBufferObject> buffers;
uint32_t triangle = VBO_NO_BUFFER;

struct Vertex {
  float x, y;     // window pixels under Begin2D
  float r, g, b;  // colour
};

void VT_CALL Init() {
  const Vertex vertices[3] = {{320, 60, 1, 0.2f, 0.2f}, {560, 420, 0.2f, 1, 0.2f}, {80, 420, 0.2f, 0.2f, 1}};
  triangle = buffers->CreateBufferData(sizeof vertices, 0, vertices, TText("triangle"));
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  buffers->BindVertexBuffer(triangle);
  // Offsets are byte offsets into the bound buffer.
  buffers->VertexPointer(sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)), 2);
  buffers->ColorPointer(sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)), 3);
  buffers->EnableArray(VBO_ARRAY_VERTEX);
  buffers->EnableArray(VBO_ARRAY_COLOR);
  buffers->DrawArrays(VT_GL_TRIANGLES, 0, 3);
  buffers->DisableArray(VBO_ARRAY_COLOR);
  buffers->DisableArray(VBO_ARRAY_VERTEX);
  buffers->UnbindVertexBuffer();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { buffers->FreeBuffer(triangle); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetVertexBufferObject(buffers.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
