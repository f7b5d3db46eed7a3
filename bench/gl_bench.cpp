// The per-call cost of IOpenGL's one-to-one wrappers through the vtable,
// against calling the same GL entry point through the table directly, on a
// real context (Mesa under Xvfb).
#include <chrono>

#include "bench/gl_device.h"
#include "bench/ratio.h"
#include "gl/gl_api.h"

namespace {

IOpenGL* Device() { return vt_bench::BenchDevice(); }

// The host sees only the interface: keep the compiler from seeing through it.
IOpenGL* Opaque(benchmark::State& state) {
  IOpenGL* gl = Device();
  if (!gl) state.SkipWithError("no X display");
  benchmark::DoNotOptimize(gl);
  return gl;
}

// Vertices go between glBegin and glEnd, where the driver stores them; the
// clock runs only around the calls, not around the drawing in glEnd.
const int kBatch = 1000;

template <class Submit>
void VertexBatches(benchmark::State& state, Submit submit) {
  for (auto _ : state) {
    vt::GL.glBegin(vt::GL_POINTS);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) submit(static_cast<float>(i & 63));
    auto end = std::chrono::steady_clock::now();
    vt::GL.glEnd();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void DirectVertex3(benchmark::State& state) {
  if (!Opaque(state)) return;
  VertexBatches(state, [](float x) { vt::GL.glVertex3f(x, 0.5f, 0.75f); });
}

void WrapperVertex3(benchmark::State& state) {
  IOpenGL* gl = Opaque(state);
  if (!gl) return;
  VertexBatches(state, [gl](float x) { gl->Vertex3(x, 0.5f, 0.75f); });
}

void DirectColor4(benchmark::State& state) {
  if (!Opaque(state)) return;
  float r = 0.25f;
  for (auto _ : state) {
    vt::GL.glColor4f(r, 0.5f, 0.75f, 1);
    benchmark::DoNotOptimize(r);
  }
}

void WrapperColor4(benchmark::State& state) {
  IOpenGL* gl = Opaque(state);
  if (!gl) return;
  float r = 0.25f;
  for (auto _ : state) {
    gl->Color4(r, 0.5f, 0.75f, 1);
    benchmark::DoNotOptimize(r);
  }
}

void DirectTranslate(benchmark::State& state) {
  if (!Opaque(state)) return;
  float x = 0;
  for (auto _ : state) {
    vt::GL.glTranslatef(x, 0, 0);
    benchmark::DoNotOptimize(x);
  }
}

void WrapperTranslate(benchmark::State& state) {
  IOpenGL* gl = Opaque(state);
  if (!gl) return;
  float x = 0;
  for (auto _ : state) {
    gl->Translate(x, 0, 0);
    benchmark::DoNotOptimize(x);
  }
}

BENCHMARK(DirectVertex3)->UseManualTime();
BENCHMARK(WrapperVertex3)->UseManualTime();
BENCHMARK(DirectColor4);
BENCHMARK(WrapperColor4);
BENCHMARK(DirectTranslate);
BENCHMARK(WrapperTranslate);

VT_RATIO("WrapperVertex3/manual_time", "DirectVertex3/manual_time", 1.3);
VT_RATIO("WrapperColor4", "DirectColor4", 1.3);
VT_RATIO("WrapperTranslate", "DirectTranslate", 1.3);

}  // namespace

VT_RATIO_MAIN()
