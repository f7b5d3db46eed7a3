// The math library's hot operations through IMath against the same work
// written inline here. Each benchmark times both in the same iteration and
// reports "ratio" = time through IMath / time of the inline baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "scene/sys_math.h"

namespace {

typedef std::chrono::steady_clock Clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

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

// A camera-like frustum: the eye at the origin looking down -Z, 60 degrees.
void SetViewFrustum(IMath* math) {
  TMatrix4 p = {};
  const float f = 1.7320508f, zn = 1, zf = 200;
  p[0] = f / 1.333f, p[5] = f, p[10] = (zf + zn) / (zn - zf), p[11] = -1, p[14] = 2 * zf * zn / (zn - zf);
  math->FrustumFromMatrices(math->MatrixRotateY(0.3f), p);
}

std::vector<TBox> RandomBoxes(int n) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> at(-150, 150), size(0.1f, 8);
  std::vector<TBox> boxes(n);
  for (TBox& b : boxes) {
    TVector3 c = {at(rng), at(rng) * 0.3f, at(rng)};
    TVector3 h = {size(rng), size(rng), size(rng)};
    b = TBox{{c.X - h.X, c.Y - h.Y, c.Z - h.Z}, {c.X + h.X, c.Y + h.Y, c.Z + h.Z}};
  }
  return boxes;
}

// The plain loop: every plane in the box test's order, the centre and then the
// eight corners, each distance written out.
bool ReferenceBoxInFrustum(const TVector4* planes, const TBox& b) {
  static const int order[6] = {0, 1, 3, 2, 4, 5};
  const TVector3 pts[9] = {{(b.P1.X + b.P2.X) * 0.5f, (b.P1.Y + b.P2.Y) * 0.5f, (b.P1.Z + b.P2.Z) * 0.5f},
                           {b.P1.X, b.P1.Y, b.P1.Z}, {b.P1.X, b.P1.Y, b.P2.Z}, {b.P1.X, b.P2.Y, b.P1.Z},
                           {b.P1.X, b.P2.Y, b.P2.Z}, {b.P2.X, b.P1.Y, b.P1.Z}, {b.P2.X, b.P1.Y, b.P2.Z},
                           {b.P2.X, b.P2.Y, b.P1.Z}, {b.P2.X, b.P2.Y, b.P2.Z}};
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

void BoxInFrustum(benchmark::State& state) {
  IMath* math = OpaqueMath();
  SetViewFrustum(math);
  const TVector4* planes = static_cast<vt::TMath*>(math)->Frustum;
  const std::vector<TBox> boxes = RandomBoxes(100000);
  double reference = 0, subject = 0;
  int seenByReference = 0, seenByMath = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    int n = 0;
    for (const TBox& b : boxes) n += ReferenceBoxInFrustum(planes, b);
    benchmark::DoNotOptimize(n);
    reference += Seconds(t);
    seenByReference = n;

    t = Clock::now();
    n = 0;
    for (const TBox& b : boxes) n += math->BoxInFrustum(b) != 0;
    benchmark::DoNotOptimize(n);
    double s = Seconds(t);
    subject += s;
    seenByMath = n;
    state.SetIterationTime(s);
  }
  if (seenByMath != seenByReference) {
    std::fprintf(stderr, "BoxInFrustum disagrees with the reference: %d vs %d\n", seenByMath, seenByReference);
    std::abort();
  }
  state.counters["visible"] = seenByMath;
  state.counters["ratio"] = subject / reference;
}

// The product chain m := MatrixMultiply(m, step), inline and through IMath.
TMatrix4 InlineMultiply(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
  return r;
}

const int kChain = 10000;

void MatrixMultiply(benchmark::State& state) {
  IMath* math = OpaqueMath();
  const TMatrix4 step = math->MatrixMultiply(math->MatrixRotateX(0.01f), math->MatrixRotateY(0.02f));
  double reference = 0, subject = 0;
  for (auto _ : state) {
    TMatrix4 m = math->MatrixTranslate({1, 2, 3});
    Clock::time_point t = Clock::now();
    for (int i = 0; i < kChain; ++i) m = InlineMultiply(m, step);
    benchmark::DoNotOptimize(m);
    reference += Seconds(t);

    m = math->MatrixTranslate({1, 2, 3});
    t = Clock::now();
    for (int i = 0; i < kChain; ++i) m = math->MatrixMultiply(m, step);
    benchmark::DoNotOptimize(m);
    double s = Seconds(t);
    subject += s;
    state.SetIterationTime(s);
  }
  state.counters["ratio"] = subject / reference;
}

std::vector<TVector3> RandomPoints(int n) {
  std::mt19937 rng(777);
  std::uniform_real_distribution<float> at(-100, 100);
  std::vector<TVector3> points(n);
  for (TVector3& v : points) v = TVector3{at(rng), at(rng), at(rng)};
  return points;
}

// A batch of points through one model matrix (vertices, particles), inline
// and through IMath.
void TransformPoint(benchmark::State& state) {
  IMath* math = OpaqueMath();
  TMatrix4 m = math->MatrixMultiply(math->MatrixRotateZ(0.5f), math->MatrixRotateX(0.2f));
  m[12] = 3, m[13] = -1, m[14] = 7;
  const std::vector<TVector3> in = RandomPoints(kChain);
  std::vector<TVector3> out(kChain);
  double reference = 0, subject = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (int i = 0; i < kChain; ++i) {
      const TVector3& v = in[i];
      out[i] = TVector3{v.X * m[0] + v.Y * m[4] + v.Z * m[8] + m[12], v.X * m[1] + v.Y * m[5] + v.Z * m[9] + m[13],
                        v.X * m[2] + v.Y * m[6] + v.Z * m[10] + m[14]};
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    reference += Seconds(t);

    t = Clock::now();
    for (int i = 0; i < kChain; ++i) out[i] = math->TransformPoint(in[i], m);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    double s = Seconds(t);
    subject += s;
    state.SetIterationTime(s);
  }
  state.counters["ratio"] = subject / reference;
}

// The same point carried through a rotation over and over: every call's cost
// lies on the dependency chain, the worst case for a call. Shown for
// comparison; the batch above is how the operation is used.
void TransformPointChain(benchmark::State& state) {
  IMath* math = OpaqueMath();
  TMatrix4 m = math->MatrixMultiply(math->MatrixRotateZ(0.01f), math->MatrixRotateX(0.02f));
  m[12] = 0.001f;
  double reference = 0, subject = 0;
  for (auto _ : state) {
    TVector3 v = {1, 2, 3};
    Clock::time_point t = Clock::now();
    for (int i = 0; i < kChain; ++i)
      v = TVector3{v.X * m[0] + v.Y * m[4] + v.Z * m[8] + m[12], v.X * m[1] + v.Y * m[5] + v.Z * m[9] + m[13],
                   v.X * m[2] + v.Y * m[6] + v.Z * m[10] + m[14]};
    float first = v.X + v.Y + v.Z;
    benchmark::DoNotOptimize(first);
    reference += Seconds(t);

    TVector3 w = {1, 2, 3};
    t = Clock::now();
    for (int i = 0; i < kChain; ++i) w = math->TransformPoint(w, m);
    float last = w.X + w.Y + w.Z;
    benchmark::DoNotOptimize(last);
    double s = Seconds(t);
    subject += s;
    state.SetIterationTime(s);
  }
  state.counters["ratio"] = subject / reference;
}

BENCHMARK(BoxInFrustum)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MatrixMultiply)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformPoint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformPointChain)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
