// Occlusion tests and uniform setters on a real context (Mesa under Xvfb).
//  - TestQuery over 10,000 boxes through IOcclusion against the same queries
//    and boxes issued with the GL calls themselves.
//  - SetUniform4f, which looks the location up by name on every call,
//    against SetUniform4fAt with the location known (reported, no target).
#include <vector>

#include "bench/ratio.h"
#include "geometry/sys_occlusion.h"
#include "geometry/sys_vfp.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "platform/gl_context.h"

namespace {

const int kBoxes = 10000;

// The device on a small window of its own, made once; null without a display.
bool Device() {
  static bool made = []() {
    static TDisplayMode mode = {64, 64, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
    vt::platform::DeviceContext dc = vt::platform::CreateGlSurfaceWindow(64, 64);
    if (!dc) return false;
    vt::TOpenGL* gl = new vt::TOpenGL({dc, &mode});
    gl->AddRef();
    vt::GL.glViewport(0, 0, 64, 64);
    vt::GL.glMatrixMode(vt::GL_PROJECTION);
    vt::GL.glLoadIdentity();
    vt::GL.gluPerspective(60, 1, 1, 100);
    vt::GL.glMatrixMode(vt::GL_MODELVIEW);
    vt::GL.glLoadIdentity();
    vt::GL.glEnable(vt::GL_DEPTH_TEST);
    return true;
  }();
  return made;
}

// 10,000 small boxes in front of the camera, each with its query.
struct Boxes {
  IOcclusion* occlusion = nullptr;
  std::vector<uint32_t> ids;
  std::vector<TBox> boxes;
};

const Boxes* TheBoxes(benchmark::State& state) {
  if (!Device() || !vt::GLCaps.HasOcclusionQuery) {
    state.SkipWithError("no X display or no occlusion queries");
    return nullptr;
  }
  static Boxes b = []() {
    Boxes made;
    vt::TOcclusion* occlusion = new vt::TOcclusion();
    occlusion->AddRef();
    made.occlusion = occlusion;
    for (int i = 0; i < kBoxes; ++i) {
      float x = static_cast<float>(i % 100) * 0.1f - 5, y = static_cast<float>(i / 100) * 0.1f - 5;
      TBox box = {{x, y, -20}, {x + 0.05f, y + 0.05f, -19.95f}};
      made.boxes.push_back(box);
      made.ids.push_back(occlusion->CreateQuery(box, 0));
    }
    // One pass first: the driver's first queries cost more than later ones.
    occlusion->TestQueryGroup(-1);
    vt::GL.glFinish();
    return made;
  }();
  benchmark::DoNotOptimize(b.occlusion);
  return &b;
}

void RawQueries(benchmark::State& state) {
  const Boxes* b = TheBoxes(state);
  if (!b) return;
  for (auto _ : state) {
    for (int i = 0; i < kBoxes; ++i) {
      vt::GL.glBeginQueryARB(vt::GL_SAMPLES_PASSED_ARB, b->ids[i]);
      vt::DrawBox(b->boxes[i]);
      vt::GL.glEndQueryARB(vt::GL_SAMPLES_PASSED_ARB);
    }
    vt::GL.glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

void TestQueryEach(benchmark::State& state) {
  const Boxes* b = TheBoxes(state);
  if (!b) return;
  for (auto _ : state) {
    for (int i = 0; i < kBoxes; ++i) b->occlusion->TestQuery(b->ids[i]);
    vt::GL.glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

// A linked program with a vec4 uniform, made with the GL calls themselves;
// it is current while the setters run.
struct Program {
  IVertexFragmentProgram* vfp = nullptr;
  uint32_t id = 0;
  int32_t tint = -1;
};

GLhandleARB CompiledShader(GLenum kind, const char* source) {
  GLhandleARB shader = vt::GL.glCreateShaderObjectARB(kind);
  vt::GL.glShaderSourceARB(shader, 1, &source, nullptr);
  vt::GL.glCompileShaderARB(shader);
  return shader;
}

const Program* TheProgram(benchmark::State& state) {
  if (!Device() || !vt::GLCaps.HasGLSL) {
    state.SkipWithError("no X display or no shader objects");
    return nullptr;
  }
  static Program p = []() {
    Program made;
    vt::TVertexFragmentProgram* vfp = new vt::TVertexFragmentProgram();
    vfp->AddRef();
    made.vfp = vfp;
    made.id = vfp->CreateProgram(TText("bench"));
    vt::GL.glAttachObjectARB(made.id,
                             CompiledShader(vt::GL_VERTEX_SHADER_ARB, "void main() { gl_Position = gl_Vertex; }"));
    vt::GL.glAttachObjectARB(
        made.id, CompiledShader(vt::GL_FRAGMENT_SHADER_ARB, "uniform vec4 tint; void main() { gl_FragColor = tint; }"));
    vt::GL.glLinkProgramARB(made.id);
    vfp->UseProgram(made.id);
    made.tint = vfp->GetUniformLocation(made.id, "tint");
    return made;
  }();
  benchmark::DoNotOptimize(p.vfp);
  return &p;
}

void UniformByLocation(benchmark::State& state) {
  const Program* p = TheProgram(state);
  if (!p) return;
  float r = 0.25f;
  for (auto _ : state) {
    p->vfp->SetUniform4fAt(p->id, p->tint, r, 0.5f, 0.75f, 1);
    benchmark::DoNotOptimize(r);
  }
}

void UniformByName(benchmark::State& state) {
  const Program* p = TheProgram(state);
  if (!p) return;
  float r = 0.25f;
  for (auto _ : state) {
    p->vfp->SetUniform4f(p->id, "tint", r, 0.5f, 0.75f, 1);
    benchmark::DoNotOptimize(r);
  }
}

}  // namespace

BENCHMARK(RawQueries)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(TestQueryEach)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(UniformByLocation);
BENCHMARK(UniformByName);

VT_RATIO("TestQueryEach/iterations:4", "RawQueries/iterations:4", 1.2);
VT_RATIO("UniformByName", "UniformByLocation", 0);  // reported, no target

VT_RATIO_MAIN()
