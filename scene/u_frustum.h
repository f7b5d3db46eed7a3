// The frustum's planes laid out for a four-wide box test: each plane's
// components in lanes, two planes of padding that every box passes.
#ifndef VT_SCENE_U_FRUSTUM_H
#define VT_SCENE_U_FRUSTUM_H

#include "vortaine/mathlib.h"

namespace vt {

struct alignas(16) TFrustumLanes {
  float X[8], Y[8], Z[8], W[8];
};

void BuildFrustumLanes(const TVector4 planes[6], TFrustumLanes& lanes);

// The box test on the lanes. True when it could decide; false leaves the
// box to the point-by-point test (a sum or the box's centre not finite, or
// a build without SSE2).
bool BoxInFrustumLanes(const TFrustumLanes& lanes, const TBox& box, bool* inside);

}  // namespace vt

#endif
