// Shader programs: GLSL from a ".vsh" and a ".fsh" file, loose or packaged,
// compiled and linked in one call, and a uniform set by name. The example
// writes the two files itself.
#include <cstdio>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IVertexFragmentProgram> programs;
uint32_t stripes = 0;

void WriteText(const char* path, const char* text) {
  if (std::FILE* f = std::fopen(path, "wb")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

void VT_CALL Init() {
  WriteText("stripes.vsh",
            "varying vec2 place;\n"
            "void main() { place = gl_Vertex.xy; gl_Position = ftransform(); }\n");
  WriteText("stripes.fsh",
            "uniform vec4 tint;\n"
            "varying vec2 place;\n"
            "void main() { gl_FragColor = mod(place.x, 80.0) < 40.0 ? tint : vec4(0.1, 0.1, 0.1, 1.0); }\n");
  stripes = programs->LoadProgram(TText("stripes"), TText(""));  // stripes.vsh + stripes.fsh
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  programs->UseProgram(stripes);
  programs->SetUniform4f(stripes, "tint", 0.2f, 0.8f, 0.9f, 1);
  gl->BeginPrimitive(VT_GL_QUADS);
  gl->Vertex2(0, 120);
  gl->Vertex2(640, 120);
  gl->Vertex2(640, 360);
  gl->Vertex2(0, 360);
  gl->EndPrimitive();
  programs->UnuseProgram();  // back to the fixed-function pipeline
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { programs->FreeProgram(stripes); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetVertexFragmentProgram(programs.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
