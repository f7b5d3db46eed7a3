// The particle systems through IParticleSystem against the same work written
// out here: updating a million live particles against a plain loop over the
// same records doing the same arithmetic, and drawing a hundred thousand
// against the same immediate-mode calls made directly, on a real context
// (Mesa under Xvfb).
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/gl_device.h"
#include "bench/ratio.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_utils.h"
#include "scene/sys_partsystem.h"

namespace {

int32_t g_now = 1000;
int32_t Now() { return g_now; }

// An interface pointer the compiler cannot see through, as a host holds it.
IParticleSystem* Opaque(vt::TParticleSystem* object) {
  IParticleSystem* ps = object;
  benchmark::DoNotOptimize(ps);
  return ps;
}

vt::TParticleSystem* NewManager() {
  vt::TParticleSystem* ps = new vt::TParticleSystem();
  ps->AddRef();
  return ps;
}

// The machine is shared: each iteration times a few runs of the work and
// keeps the fastest, which load from elsewhere can only slow down.
const int kRuns = 5;

template <class Work>
void FastestRuns(benchmark::State& state, int64_t items, Work work) {
  for (auto _ : state) {
    double fastest = 1e30;
    for (int i = 0; i < kRuns; ++i) {
      auto start = std::chrono::steady_clock::now();
      work();
      fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(fastest);
  }
  state.SetItemsProcessed(state.iterations() * items);
}

// Every particle alive for far longer than a run, spread in position and
// velocity, falling.
uint32_t LiveSystem(IParticleSystem* ps, int32_t count, TVector3 at) {
  vt::SetTimerSource(Now);
  uint32_t id = ps->CreateSystem({1, 0.5f, 0, 1}, {0, 0, 1, 0}, at, {0, 1, 0}, {0, -9.8f, 0}, 1, 0.5f, 0.1f, 1 << 30,
                                 1000, PARTICLE_BLEND_ADD, count, 4, {1, 0, 0}, 0, nullptr, 0);
  ps->UpdateSystem(id);
  return id;
}

// ---- UpdateSystem ------------------------------------------------------------------

const int32_t kUpdated = 1000000;
const int32_t kFrame = 16;

// The update's arithmetic on a copy of the same pool.
void UpdatePlainLoop(benchmark::State& state) {
  vt::TParticleSystem* manager = NewManager();
  uint32_t id = LiveSystem(Opaque(manager), kUpdated, {0, 0, 0});
  const vt::TSystem& s = *manager->Find(id);
  std::vector<vt::TParticle> pool = s.Particles;
  const TVector4 step = s.ColorStep, start = s.StartColor;
  FastestRuns(state, kUpdated, [&pool, step, start] {
    const int32_t dt = kFrame;
    const float sec = static_cast<float>(dt * 0.001);
    for (vt::TParticle& p : pool) {
      if (!p.Alive) continue;
      p.Age += dt;
      if (p.Age > p.LifeTime) {
        p.Alive = 0;
        continue;
      }
      p.Position.X += p.Velocity.X * sec;
      p.Position.Y += p.Velocity.Y * sec;
      p.Position.Z += p.Velocity.Z * sec;
      p.Velocity.X += p.Acceleration.X * sec;
      p.Velocity.Y += p.Acceleration.Y * sec;
      p.Velocity.Z += p.Acceleration.Z * sec;
      const float a = static_cast<float>(p.Age);
      p.Color = TVector4{a * step.X + start.X, a * step.Y + start.Y, a * step.Z + start.Z, a * step.W + start.W};
    }
    benchmark::DoNotOptimize(pool.data());
    benchmark::ClobberMemory();
  });
  manager->Release();
  vt::SetTimerSource(nullptr);
}

void UpdateSystemSlot(benchmark::State& state) {
  vt::TParticleSystem* manager = NewManager();
  IParticleSystem* ps = Opaque(manager);
  uint32_t id = LiveSystem(ps, kUpdated, {0, 0, 0});
  FastestRuns(state, kUpdated, [ps, id] {
    g_now += kFrame;
    ps->UpdateSystem(id);
    benchmark::ClobberMemory();
  });
  manager->Release();
  vt::SetTimerSource(nullptr);
}

// ---- RenderSystem ------------------------------------------------------------------

const int32_t kDrawn = 100000;

// Beyond the far plane of the identity projection: every vertex goes
// through the driver, no fragment is drawn, so the calls are what is timed.
const TVector3 kOutOfView = {0, 0, 10};

// The benchmarks' device, standing in g.OpenGL; null without a display. The
// driver takes a while to settle (its first draws, its threads), so a fifth
// of a second of drawing points goes first, untimed.
vt::TOpenGL* Device() {
  static bool settled = false;
  vt::g.OpenGL = vt_bench::BenchDevice();
  if (vt::g.OpenGL && !settled) {
    settled = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < end) {
      vt::GL.glBegin(vt::GL_POINTS);
      for (int i = 0; i < kDrawn; ++i) vt::GL.glVertex3fv(&kOutOfView.X);
      vt::GL.glEnd();
      vt::GL.glFinish();
    }
  }
  return vt::g.OpenGL;
}

template <class Draw>
void Frames(benchmark::State& state, Draw draw) {
  draw();  // the first draw of its kind sets the driver up for it
  vt::GL.glFinish();
  FastestRuns(state, kDrawn, [&draw] {
    draw();
    vt::GL.glFinish();
  });
}

// What RenderSystem issues, written out against the GL table.
void RenderDirectCalls(benchmark::State& state) {
  if (!Device()) return state.SkipWithError("no X display");
  vt::TParticleSystem* manager = NewManager();
  uint32_t id = LiveSystem(Opaque(manager), kDrawn, kOutOfView);
  const vt::TSystem& s = *manager->Find(id);
  Frames(state, [&s] {
    vt::GL.glPushAttrib(vt::GL_COLOR_BUFFER_BIT | vt::GL_ENABLE_BIT | vt::GL_DEPTH_BUFFER_BIT | vt::GL_POINT_BIT);
    vt::GL.glDepthMask(0);
    vt::GL.glEnable(vt::GL_BLEND);
    vt::GL.glBlendFunc(vt::GL_SRC_ALPHA, vt::GL_ONE);
    vt::GL.glEnable(vt::GL_POINT_SPRITE_ARB);
    if (vt::GLCaps.HasPointParameters) {
      vt::GL.glPointParameterfvARB(vt::GL_POINT_DISTANCE_ATTENUATION_ARB, &s.Attenuation.X);
      vt::GL.glPointParameterfARB(vt::GL_POINT_FADE_THRESHOLD_SIZE_ARB, 20.0f);
    }
    vt::GL.glTexEnvi(vt::GL_POINT_SPRITE_ARB, vt::GL_COORD_REPLACE_ARB, 1);
    vt::GL.glPointSize(s.PointSize);
    vt::GL.glBegin(vt::GL_POINTS);
    for (const vt::TParticle& p : s.Particles)
      if (p.Alive) {
        vt::GL.glColor4fv(&p.Color.X);
        vt::GL.glVertex3fv(&p.Position.X);
      }
    vt::GL.glEnd();
    vt::GL.glPopAttrib();
  });
  manager->Release();
  vt::SetTimerSource(nullptr);
}

void RenderSystemSlot(benchmark::State& state) {
  if (!Device()) return state.SkipWithError("no X display");
  vt::TParticleSystem* manager = NewManager();
  IParticleSystem* ps = Opaque(manager);
  uint32_t id = LiveSystem(ps, kDrawn, kOutOfView);
  Frames(state, [ps, id] { ps->RenderSystem(id); });
  manager->Release();
  vt::SetTimerSource(nullptr);
}

BENCHMARK(UpdatePlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateSystemSlot)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RenderDirectCalls)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSystemSlot)->UseManualTime()->Unit(benchmark::kMillisecond);

VT_RATIO("UpdateSystemSlot/manual_time", "UpdatePlainLoop/manual_time", 1.3);
VT_RATIO("RenderSystemSlot/manual_time", "RenderDirectCalls/manual_time", 1.2);

}  // namespace

VT_RATIO_MAIN()
