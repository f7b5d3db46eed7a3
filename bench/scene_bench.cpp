// The math library's hot operations through IMath, against the same work
// written out here: the box test against a plain loop over 100,000 boxes, the
// matrix product and the point transform against the same inline arithmetic.
#include <irrlicht/aabbox3d.h>
#include <irrlicht/matrix4.h>
#include <irrlicht/plane3d.h>

#include <random>
#include <vector>

#include "bench/ratio.h"
#include "scene/sys_math.h"

namespace {

// An interface pointer the compiler cannot see through, as a host holds it.
IMath* OpaqueMath() {
  static vt::TMath* object = [] {
    vt::TMath* m = new vt::TMath();
    m->AddRef();
    return m;
  }();
  IMath* math = object;
  benchmark::DoNotOptimize(math);
  return math;
}

// ---- BoxInFrustum ---------------------------------------------------------------

const int kBoxes = 100000;

// A camera-like frustum: the eye at the origin looking down -Z (turned a
// little), 60 degrees up and down, 4:3, from 1 to 200.
void SetViewFrustum(IMath* math) {
  TMatrix4 p = {};
  const float f = 1.7320508f, zn = 1, zf = 200;
  p[0] = f / 1.333f, p[5] = f, p[10] = (zf + zn) / (zn - zf), p[11] = -1, p[14] = 2 * zf * zn / (zn - zf);
  math->FrustumFromMatrices(math->MatrixRotateY(0.3f), p);
}

// Boxes all around the eye, so that every plane rejects some of them.
const std::vector<TBox>& RandomBoxes() {
  static const std::vector<TBox> boxes = [] {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> at(-150, 150), size(0.1f, 8);
    std::vector<TBox> b(kBoxes);
    for (TBox& box : b) {
      TVector3 c = {at(rng), at(rng) * 0.3f, at(rng)}, h = {size(rng), size(rng), size(rng)};
      box = TBox{{c.X - h.X, c.Y - h.Y, c.Z - h.Z}, {c.X + h.X, c.Y + h.Y, c.Z + h.Z}};
    }
    return b;
  }();
  return boxes;
}

// The plain loop: every plane in the box test's order, the centre and then the
// eight corners, each distance written out.
bool ReferenceBoxInFrustum(const TVector4* planes, const TBox& b) {
  static const int order[6] = {0, 1, 3, 2, 4, 5};
  const TVector3 pts[9] = {{(b.P1.X + b.P2.X) * 0.5f, (b.P1.Y + b.P2.Y) * 0.5f, (b.P1.Z + b.P2.Z) * 0.5f},
                           {b.P1.X, b.P1.Y, b.P1.Z},
                           {b.P1.X, b.P1.Y, b.P2.Z},
                           {b.P1.X, b.P2.Y, b.P1.Z},
                           {b.P1.X, b.P2.Y, b.P2.Z},
                           {b.P2.X, b.P1.Y, b.P1.Z},
                           {b.P2.X, b.P1.Y, b.P2.Z},
                           {b.P2.X, b.P2.Y, b.P1.Z},
                           {b.P2.X, b.P2.Y, b.P2.Z}};
  for (int i : order) {
    const TVector4& p = planes[i];
    bool inFront = false;
    for (const TVector3& v : pts)
      if (p.X * v.X + p.Y * v.Y + p.Z * v.Z + p.W > 0) {
        inFront = true;
        break;
      }
    if (!inFront) return false;
  }
  return true;
}

void BoxInFrustumReference(benchmark::State& state) {
  IMath* math = OpaqueMath();
  SetViewFrustum(math);
  const TVector4* planes = static_cast<vt::TMath*>(math)->Frustum;
  const std::vector<TBox>& boxes = RandomBoxes();
  int visible = 0;
  for (auto _ : state) {
    visible = 0;
    for (const TBox& b : boxes) visible += ReferenceBoxInFrustum(planes, b);
    benchmark::DoNotOptimize(visible);
  }
  state.counters["visible"] = visible;
}

// Irrlicht's box test against the same planes, turned to its convention
// (normals point out of the frustum, a box wholly in front of one is culled).
void BoxInFrustumIrrlicht(benchmark::State& state) {
  IMath* math = OpaqueMath();
  SetViewFrustum(math);
  const TVector4* planes = static_cast<vt::TMath*>(math)->Frustum;
  irr::core::plane3df outward[6];
  for (int i = 0; i < 6; ++i)
    outward[i] = irr::core::plane3df(irr::core::vector3df(-planes[i].X, -planes[i].Y, -planes[i].Z), -planes[i].W);
  std::vector<irr::core::aabbox3df> boxes;
  for (const TBox& b : RandomBoxes())
    boxes.emplace_back(irr::core::vector3df(b.P1.X, b.P1.Y, b.P1.Z), irr::core::vector3df(b.P2.X, b.P2.Y, b.P2.Z));
  int visible = 0;
  for (auto _ : state) {
    visible = 0;
    for (const irr::core::aabbox3df& b : boxes) {
      bool in = true;
      for (const irr::core::plane3df& p : outward)
        if (b.classifyPlaneRelation(p) == irr::core::ISREL3D_FRONT) {
          in = false;
          break;
        }
      visible += in;
    }
    benchmark::DoNotOptimize(visible);
  }
  state.counters["visible"] = visible;
}

// The counter "visible" must match the reference's.
void BoxInFrustumIMath(benchmark::State& state) {
  IMath* math = OpaqueMath();
  SetViewFrustum(math);
  const std::vector<TBox>& boxes = RandomBoxes();
  int visible = 0;
  for (auto _ : state) {
    visible = 0;
    for (const TBox& b : boxes) visible += math->BoxInFrustum(b) != 0;
    benchmark::DoNotOptimize(visible);
  }
  state.counters["visible"] = visible;
}

// ---- MatrixMultiply -------------------------------------------------------------

const int kSteps = 10000;

// A transform composed step by step, m := MatrixMultiply(m, step).
TMatrix4 InlineMultiply(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
  return r;
}

TMatrix4 StepMatrix(IMath* math) {
  return math->MatrixMultiply(math->MatrixRotateX(0.01f), math->MatrixRotateY(0.02f));
}

void MatrixMultiplyInline(benchmark::State& state) {
  IMath* math = OpaqueMath();
  const TMatrix4 step = StepMatrix(math);
  for (auto _ : state) {
    TMatrix4 m = math->MatrixTranslate({1, 2, 3});
    for (int i = 0; i < kSteps; ++i) m = InlineMultiply(m, step);
    benchmark::DoNotOptimize(m);
  }
}

void MatrixMultiplyIMath(benchmark::State& state) {
  IMath* math = OpaqueMath();
  const TMatrix4 step = StepMatrix(math);
  for (auto _ : state) {
    TMatrix4 m = math->MatrixTranslate({1, 2, 3});
    for (int i = 0; i < kSteps; ++i) m = math->MatrixMultiply(m, step);
    benchmark::DoNotOptimize(m);
  }
}

// Irrlicht's matrix4::operator* on the same chain.
void MatrixMultiplyIrrlicht(benchmark::State& state) {
  IMath* math = OpaqueMath();
  const TMatrix4 stepRecord = StepMatrix(math), startRecord = math->MatrixTranslate({1, 2, 3});
  irr::core::matrix4 step, start;
  step.setM(stepRecord.m);
  start.setM(startRecord.m);
  benchmark::DoNotOptimize(step);
  for (auto _ : state) {
    irr::core::matrix4 m = start;
    for (int i = 0; i < kSteps; ++i) m = m * step;
    benchmark::DoNotOptimize(m);
  }
}

// ---- TransformPoint -------------------------------------------------------------

TVector3 InlineTransform(const TVector3& v, const TMatrix4& m) {
  return TVector3{v.X * m[0] + v.Y * m[4] + v.Z * m[8] + m[12], v.X * m[1] + v.Y * m[5] + v.Z * m[9] + m[13],
                  v.X * m[2] + v.Y * m[6] + v.Z * m[10] + m[14]};
}

TMatrix4 ModelMatrix(IMath* math) {
  TMatrix4 m = math->MatrixMultiply(math->MatrixRotateZ(0.5f), math->MatrixRotateX(0.2f));
  m[12] = 3, m[13] = -1, m[14] = 7;
  return m;
}

const std::vector<TVector3>& RandomPoints() {
  static const std::vector<TVector3> points = [] {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> at(-100, 100);
    std::vector<TVector3> p(kSteps);
    for (TVector3& v : p) v = TVector3{at(rng), at(rng), at(rng)};
    return p;
  }();
  return points;
}

// A batch of points through one model matrix (vertices, particles).
void TransformBatchInline(benchmark::State& state) {
  const TMatrix4 m = ModelMatrix(OpaqueMath());
  const std::vector<TVector3>& in = RandomPoints();
  std::vector<TVector3> out(in.size());
  for (auto _ : state) {
    for (size_t i = 0; i < in.size(); ++i) out[i] = InlineTransform(in[i], m);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void TransformBatchIMath(benchmark::State& state) {
  IMath* math = OpaqueMath();
  const TMatrix4 m = ModelMatrix(math);
  const std::vector<TVector3>& in = RandomPoints();
  std::vector<TVector3> out(in.size());
  for (auto _ : state) {
    for (size_t i = 0; i < in.size(); ++i) out[i] = math->TransformPoint(in[i], m);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// One point carried through a small rotation over and over: each result feeds
// the next call, so the call's own cost is never hidden behind other work.
void TransformChainInline(benchmark::State& state) {
  const TMatrix4 m = StepMatrix(OpaqueMath());
  for (auto _ : state) {
    TVector3 v = {1, 2, 3};
    for (int i = 0; i < kSteps; ++i) v = InlineTransform(v, m);
    float sum = v.X + v.Y + v.Z;
    benchmark::DoNotOptimize(sum);
  }
}

void TransformChainIMath(benchmark::State& state) {
  IMath* math = OpaqueMath();
  const TMatrix4 m = StepMatrix(math);
  for (auto _ : state) {
    TVector3 v = {1, 2, 3};
    for (int i = 0; i < kSteps; ++i) v = math->TransformPoint(v, m);
    float sum = v.X + v.Y + v.Z;
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BoxInFrustumReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoxInFrustumIMath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoxInFrustumIrrlicht)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatrixMultiplyInline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatrixMultiplyIMath)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatrixMultiplyIrrlicht)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformBatchInline)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformBatchIMath)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformChainInline)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformChainIMath)->Unit(benchmark::kMicrosecond);

// At least 1.2x the plain loop and 1.5x Irrlicht's test.
VT_RATIO("BoxInFrustumIMath", "BoxInFrustumReference", 1 / 1.2);
VT_RATIO("BoxInFrustumIMath", "BoxInFrustumIrrlicht", 1 / 1.5);
VT_RATIO("MatrixMultiplyIMath", "MatrixMultiplyInline", 1.5);
// Matrices by value through the interface, at least as fast as Irrlicht's operator*.
VT_RATIO("MatrixMultiplyIMath", "MatrixMultiplyIrrlicht", 1.0);
// Reported, no target: through the vtable each point is a call the compiler
// cannot inline or vectorise across, against a loop it unrolls and runs
// several points at a time; the chain below, where each result feeds the
// next, is the call's own cost.
VT_RATIO("TransformBatchIMath", "TransformBatchInline", 0);
VT_RATIO("TransformChainIMath", "TransformChainInline", 1.5);

}  // namespace

VT_RATIO_MAIN()
