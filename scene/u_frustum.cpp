// The box test, plane by plane, asks whether any of the box's nine points
// (its centre, then its corners) lies strictly in front of the plane. For
// one plane the corner of greatest distance is the one that takes, on each
// axis, the larger of the two products of normal and coordinate: float
// addition and multiplication round monotonically, so no other corner's
// sum, added in the same order, can be larger, and the centre's products
// lie between those of the corners. One sum per plane therefore decides
// exactly as the walk over the nine points does wherever that sum and the
// centre are finite; otherwise the walk decides. (A centre whose P1 + P2
// overflows is infinite, and the walk finds it in front of a plane that
// every corner is behind.) Six planes and two padding planes make two
// groups of four lanes, tested without a branch per point.
#include "scene/u_frustum.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vt {

void BuildFrustumLanes(const TVector4 planes[6], TFrustumLanes& lanes) {
  for (int i = 0; i < 8; ++i) {
    // The padding planes (0, 0, 0, 1) put every point 1 in front.
    TVector4 p = i < 6 ? planes[i] : TVector4{0, 0, 0, 1};
    lanes.X[i] = p.X;
    lanes.Y[i] = p.Y;
    lanes.Z[i] = p.Z;
    lanes.W[i] = p.W;
  }
}

#if defined(__SSE2__)

namespace {

bool Finite(float v) { return v - v == 0.0f; }  // false for infinities and not-a-numbers

}  // namespace

// _mm_max_ps(a, b) gives b when either is not a number: a product that is
// not a number on the smaller side leaves the larger one, as the walk's
// comparisons ignore such a corner; one on the larger side makes the sum
// not a number. A sum that is not finite (d - d is then not a number) or a
// centre that is not leaves the box to the walk.
// Unaligned loads: the lanes live inside the math object, and the 32-bit
// Windows heap aligns blocks to 8 bytes only.
bool BoxInFrustumLanes(const TFrustumLanes& lanes, const TBox& box, bool* inside) {
  if (!Finite(box.P1.X + box.P2.X) || !Finite(box.P1.Y + box.P2.Y) || !Finite(box.P1.Z + box.P2.Z)) return false;
  const __m128 ax = _mm_set1_ps(box.P1.X), ay = _mm_set1_ps(box.P1.Y), az = _mm_set1_ps(box.P1.Z);
  const __m128 bx = _mm_set1_ps(box.P2.X), by = _mm_set1_ps(box.P2.Y), bz = _mm_set1_ps(box.P2.Z);
  __m128 d[2];
  for (int g = 0; g < 2; ++g) {
    __m128 px = _mm_loadu_ps(lanes.X + 4 * g), py = _mm_loadu_ps(lanes.Y + 4 * g), pz = _mm_loadu_ps(lanes.Z + 4 * g);
    __m128 x = _mm_max_ps(_mm_mul_ps(px, ax), _mm_mul_ps(px, bx));
    __m128 y = _mm_max_ps(_mm_mul_ps(py, ay), _mm_mul_ps(py, by));
    __m128 z = _mm_max_ps(_mm_mul_ps(pz, az), _mm_mul_ps(pz, bz));
    d[g] = _mm_add_ps(_mm_add_ps(_mm_add_ps(x, y), z), _mm_loadu_ps(lanes.W + 4 * g));
  }
  const __m128 e0 = _mm_sub_ps(d[0], d[0]), e1 = _mm_sub_ps(d[1], d[1]);
  if (_mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(e0, e0), _mm_cmpunord_ps(e1, e1))) != 0) return false;
  const __m128 zero = _mm_setzero_ps();
  int inFront = _mm_movemask_ps(_mm_cmpgt_ps(d[0], zero)) | (_mm_movemask_ps(_mm_cmpgt_ps(d[1], zero)) << 4);
  *inside = inFront == 0xFF;
  return true;
}

#else

// Without SSE2 (x87 arithmetic keeps intermediate sums wider than a float),
// the point-by-point test decides.
bool BoxInFrustumLanes(const TFrustumLanes&, const TBox&, bool*) { return false; }

#endif

}  // namespace vt
