#include "scene/sys_math.h"

#include "core/registry.h"
#include "gl/gl_api.h"
#include "host/sys_log.h"
#include "scene/u_MathTypes.h"

namespace vt {

TMath::TMath() : Frustum() {
  BuildFrustumLanes(Frustum, Lanes);
  LogInit(TLogTag::Math);
}

TMath::~TMath() {
  if (g.Math == this) g.Math = nullptr;
  LogFree(TLogTag::Math);
}

float VT_CALL TMath::Length2(TVector2 V) { return math::Length2(V); }
float VT_CALL TMath::Length3(TVector3 V) { return math::Length3(V); }
float VT_CALL TMath::Dot2(TVector2 A, TVector2 B) { return math::Dot2(A, B); }
float VT_CALL TMath::Dot3(TVector3 A, TVector3 B) { return math::Dot3(A, B); }
float VT_CALL TMath::Distance2(TVector2 A, TVector2 B) { return math::Distance2(A, B); }
float VT_CALL TMath::Distance3(TVector3 A, TVector3 B) { return math::Distance3(A, B); }

// ---- Frustum ------------------------------------------------------------------

// Reads whatever matrices are loaded now: the projection first, then the
// modelview. Without a device (or before its library is loaded) both stay
// zero and so does the frustum.
void VT_CALL TMath::FrustumFromGL() {
  TMatrix4 projection = {}, modelView = {};
  if (g.OpenGL && GL.glGetFloatv) {
    GL.glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    GL.glGetFloatv(GL_MODELVIEW_MATRIX, modelView.m);
  }
  FrustumFromMatrices(modelView, projection);
}

void VT_CALL TMath::FrustumFromMatrices(TMatrix4 ModelView, TMatrix4 Projection) {
  FrustumFromMatrix(math::MatrixMultiply(ModelView, Projection));
}

namespace {

// Row r of the clip matrix, as a plane: (C[r], C[4 + r], C[8 + r], C[12 + r]).
TVector4 ClipRow(const TMatrix4& c, int r) { return TVector4{c[r], c[4 + r], c[8 + r], c[12 + r]}; }

TVector4 PlaneSum(TVector4 a, TVector4 b, float sign) {
  return TVector4{a.X + sign * b.X, a.Y + sign * b.Y, a.Z + sign * b.Z, a.W + sign * b.W};
}

}  // namespace

// Each plane is the fourth row plus or minus one of the others; inside points
// are in front of all six.
void VT_CALL TMath::FrustumFromMatrix(TMatrix4 Clip) {
  TVector4 w = ClipRow(Clip, 3);
  Frustum[kPlaneLeft] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 0), 1.0f));
  Frustum[kPlaneRight] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 0), -1.0f));
  Frustum[kPlaneTop] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 1), -1.0f));
  Frustum[kPlaneBottom] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 1), 1.0f));
  Frustum[kPlaneNear] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 2), 1.0f));
  Frustum[kPlaneFar] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 2), -1.0f));
  BuildFrustumLanes(Frustum, Lanes);
}

namespace {

// The planes in the order the box test visits them.
const int kBoxTestOrder[6] = {kPlaneLeft, kPlaneRight, kPlaneBottom, kPlaneTop, kPlaneNear, kPlaneFar};

// True when one of the box's nine points (the centre first, then the corners
// from P1 to P2) is strictly in front of the plane. Each distance is summed in
// the same order as PlaneDistance, from products computed once per plane.
bool AnyPointInFront(const TVector4& p, const TVector3& a, const TVector3& b, const TVector3& centre) {
  if (math::PlaneDistance(p, centre) > 0.0f) return true;
  float x1 = p.X * a.X, x2 = p.X * b.X;
  float y1 = p.Y * a.Y, y2 = p.Y * b.Y;
  float z1 = p.Z * a.Z, z2 = p.Z * b.Z;
  return x1 + y1 + z1 + p.W > 0.0f || x1 + y1 + z2 + p.W > 0.0f || x1 + y2 + z1 + p.W > 0.0f ||
         x1 + y2 + z2 + p.W > 0.0f || x2 + y1 + z1 + p.W > 0.0f || x2 + y1 + z2 + p.W > 0.0f ||
         x2 + y2 + z1 + p.W > 0.0f || x2 + y2 + z2 + p.W > 0.0f;
}

}  // namespace

TBool VT_CALL TMath::BoxInFrustum(TBox B) {
  bool inside = false;
  if (BoxInFrustumLanes(Lanes, B, &inside)) return inside ? 1 : 0;
  TVector3 centre = math::Scale3(math::Add3(B.P1, B.P2), 0.5f);
  for (int plane : kBoxTestOrder)
    if (!AnyPointInFront(Frustum[plane], B.P1, B.P2, centre)) return 0;
  return 1;
}

}  // namespace vt
