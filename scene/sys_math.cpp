#include "scene/sys_math.h"

#include "engine/managers.h"
#include "gl/gl_api.h"
#include "host/sys_log.h"
#include "scene/u_MathTypes.h"

namespace vt {

TMath::TMath() : Frustum() { LogInit(TLogTag::Math); }

TMath::~TMath() {
  if (g.Math == this) g.Math = nullptr;
  LogFree(TLogTag::Math);
}

TVector2 VT_CALL TMath::Vector2(float X, float Y) { return math::Vector2(X, Y); }
TVector3 VT_CALL TMath::Vector3(float X, float Y, float Z) { return math::Vector3(X, Y, Z); }
TVector4 VT_CALL TMath::Vector3To4(TVector3 V, float W) { return math::Vector3To4(V, W); }
TVector4 VT_CALL TMath::Vector4(float X, float Y, float Z, float W) { return math::Vector4(X, Y, Z, W); }
TVector4 VT_CALL TMath::Quaternion(float X, float Y, float Z, float W) { return math::Vector4(X, Y, Z, W); }

TVector4 VT_CALL TMath::QuaternionFromAxisAngle(TVector3 Axis, float Angle) {
  return math::QuaternionFromAxisAngle(Axis, Angle);
}

TRect2 VT_CALL TMath::Rect2(TVector2 A, TVector2 B) { return math::Rect2(A, B); }

TRect2 VT_CALL TMath::Rect2FromCoords(float X1, float Y1, float X2, float Y2) {
  return math::Rect2(math::Vector2(X1, Y1), math::Vector2(X2, Y2));
}

TBox VT_CALL TMath::Box(TVector3 A, TVector3 B) { return math::Box(A, B); }

TBox VT_CALL TMath::BoxFromCoords(float X1, float Y1, float Z1, float X2, float Y2, float Z2) {
  return math::Box(math::Vector3(X1, Y1, Z1), math::Vector3(X2, Y2, Z2));
}

float VT_CALL TMath::Length2(TVector2 V) { return math::Length2(V); }
float VT_CALL TMath::Length3(TVector3 V) { return math::Length3(V); }
float VT_CALL TMath::Dot2(TVector2 A, TVector2 B) { return math::Dot2(A, B); }
float VT_CALL TMath::Dot3(TVector3 A, TVector3 B) { return math::Dot3(A, B); }
TVector2 VT_CALL TMath::Add2(TVector2 A, TVector2 B) { return math::Add2(A, B); }
TVector3 VT_CALL TMath::Add3(TVector3 A, TVector3 B) { return math::Add3(A, B); }
TVector2 VT_CALL TMath::Sub2(TVector2 A, TVector2 B) { return math::Sub2(A, B); }
TVector3 VT_CALL TMath::Sub3(TVector3 A, TVector3 B) { return math::Sub3(A, B); }
TVector2 VT_CALL TMath::Scale2(TVector2 V, float S) { return math::Scale2(V, S); }
TVector3 VT_CALL TMath::Scale3(TVector3 V, float S) { return math::Scale3(V, S); }
TVector3 VT_CALL TMath::Cross(TVector3 A, TVector3 B) { return math::Cross(A, B); }
TVector3 VT_CALL TMath::TransformPoint(TVector3 V, const TMatrix4& M) { return math::TransformPoint(V, M); }
float VT_CALL TMath::Distance2(TVector2 A, TVector2 B) { return math::Distance2(A, B); }
float VT_CALL TMath::Distance3(TVector3 A, TVector3 B) { return math::Distance3(A, B); }
TVector2 VT_CALL TMath::Normalize2(TVector2 V) { return math::Normalize2(V); }
TVector3 VT_CALL TMath::Normalize3(TVector3 V) { return math::Normalize3(V); }
TVector4 VT_CALL TMath::NormalizePlane(TVector4 P) { return math::NormalizePlane(P); }

TMatrix4 VT_CALL TMath::MatrixMultiply(const TMatrix4& A, const TMatrix4& B) { return math::MatrixMultiply(A, B); }
TMatrix4 VT_CALL TMath::MatrixMulScalar(const TMatrix4& M, float S) { return math::MatrixMulScalar(M, S); }
TMatrix4 VT_CALL TMath::MatrixRotateX(float Angle) { return math::MatrixRotateX(Angle); }
TMatrix4 VT_CALL TMath::MatrixRotateY(float Angle) { return math::MatrixRotateY(Angle); }
TMatrix4 VT_CALL TMath::MatrixRotateZ(float Angle) { return math::MatrixRotateZ(Angle); }
TMatrix4 VT_CALL TMath::MatrixTranslate(TVector3 V) { return math::MatrixTranslate(V); }
TMatrix4 VT_CALL TMath::MatrixScale(TVector3 V) { return math::MatrixScale(V); }

TBox VT_CALL TMath::BoxAdd(TBox B, TVector3 V) { return math::BoxAdd(B, V); }
TBox VT_CALL TMath::BoxSub(TBox B, TVector3 V) { return math::BoxSub(B, V); }
TBox VT_CALL TMath::BoxMove(TBox B, TVector3 V) { return math::BoxAdd(B, V); }
TBox VT_CALL TMath::BoxMoveBack(TBox B, TVector3 V) { return math::BoxSub(B, V); }

TMatrix4 VT_CALL TMath::QuaternionToMatrix(TVector4 Q) { return math::QuaternionToMatrix(Q); }
TVector3 VT_CALL TMath::QuaternionRotate(TVector3 V, TVector4 Q) { return math::QuaternionRotate(V, Q); }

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

void VT_CALL TMath::FrustumFromMatrices(const TMatrix4& ModelView, const TMatrix4& Projection) {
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
void VT_CALL TMath::FrustumFromMatrix(const TMatrix4& Clip) {
  TVector4 w = ClipRow(Clip, 3);
  Frustum[kPlaneLeft] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 0), 1.0f));
  Frustum[kPlaneRight] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 0), -1.0f));
  Frustum[kPlaneTop] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 1), -1.0f));
  Frustum[kPlaneBottom] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 1), 1.0f));
  Frustum[kPlaneNear] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 2), 1.0f));
  Frustum[kPlaneFar] = math::NormalizePlane(PlaneSum(w, ClipRow(Clip, 2), -1.0f));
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
  TVector3 centre = math::Scale3(math::Add3(B.P1, B.P2), 0.5f);
  for (int plane : kBoxTestOrder)
    if (!AnyPointInFront(Frustum[plane], B.P1, B.P2, centre)) return 0;
  return 1;
}

}  // namespace vt
