// TMath: the math library behind IMath, with the view frustum it keeps.
#ifndef VT_SCENE_SYS_MATH_H
#define VT_SCENE_SYS_MATH_H

#include "core/interfaced.h"
#include "core/record_result.h"
#include "scene/u_MathTypes.h"
#include "scene/u_frustum.h"
#include "vortaine/mathlib.h"

namespace vt {

// Frustum plane indices.
enum : int { kPlaneLeft = 0, kPlaneRight, kPlaneTop, kPlaneBottom, kPlaneNear, kPlaneFar };

// Offers vector, matrix, box and quaternion arithmetic through an interface and keeps one set of
// six clipping planes between calls. The arithmetic slots forward to the inline functions in
// vt::math and touch no member. The three frustum setters form a chain, from GL state to two
// matrices to one clip matrix, and the last step stores the planes. Box tests answer against
// whichever frustum was stored last, so set it again after the view or projection changes.
class TMath final : public TInterfacedObject<IMath> {
 public:
  // Builds Lanes from the zeroed planes, so both copies agree before a frustum is set.
  TMath();
  // Clears g.Math only if it still points here, so destroying one object leaves another's
  // registration intact.
  ~TMath() override;

  // The slots that return a record are the shared math functions themselves.
  VT_RECORD_IMPL(TVector2, Vector2, (float X, float Y), math::Vector2(X, Y))
  VT_RECORD_IMPL(TVector3, Vector3, (float X, float Y, float Z), math::Vector3(X, Y, Z))
  VT_RECORD_IMPL(TVector4, Vector3To4, (TVector3 V, float W), math::Vector3To4(V, W))
  VT_RECORD_IMPL(TVector4, Vector4, (float X, float Y, float Z, float W), math::Vector4(X, Y, Z, W))
  VT_RECORD_IMPL(TVector4, Quaternion, (float X, float Y, float Z, float W), math::Vector4(X, Y, Z, W))
  VT_RECORD_IMPL(TVector4, QuaternionFromAxisAngle, (TVector3 Axis, float Angle),
                 math::QuaternionFromAxisAngle(Axis, Angle))
  VT_RECORD_IMPL(TRect2, Rect2, (TVector2 A, TVector2 B), math::Rect2(A, B))
  VT_RECORD_IMPL(TRect2, Rect2FromCoords, (float X1, float Y1, float X2, float Y2),
                 math::Rect2(math::Vector2(X1, Y1), math::Vector2(X2, Y2)))
  VT_RECORD_IMPL(TBox, Box, (TVector3 A, TVector3 B), math::Box(A, B))
  VT_RECORD_IMPL(TBox, BoxFromCoords, (float X1, float Y1, float Z1, float X2, float Y2, float Z2),
                 math::Box(math::Vector3(X1, Y1, Z1), math::Vector3(X2, Y2, Z2)))
  float VT_CALL Length2(TVector2 V) override;
  float VT_CALL Length3(TVector3 V) override;
  float VT_CALL Dot2(TVector2 A, TVector2 B) override;
  float VT_CALL Dot3(TVector3 A, TVector3 B) override;
  VT_RECORD_IMPL(TVector2, Add2, (TVector2 A, TVector2 B), math::Add2(A, B))
  VT_RECORD_IMPL(TVector3, Add3, (TVector3 A, TVector3 B), math::Add3(A, B))
  VT_RECORD_IMPL(TVector2, Sub2, (TVector2 A, TVector2 B), math::Sub2(A, B))
  VT_RECORD_IMPL(TVector3, Sub3, (TVector3 A, TVector3 B), math::Sub3(A, B))
  VT_RECORD_IMPL(TVector2, Scale2, (TVector2 V, float S), math::Scale2(V, S))
  VT_RECORD_IMPL(TVector3, Scale3, (TVector3 V, float S), math::Scale3(V, S))
  VT_RECORD_IMPL(TVector3, Cross, (TVector3 A, TVector3 B), math::Cross(A, B))
  VT_RECORD_IMPL(TVector3, TransformPoint, (TVector3 V, TMatrix4 M), math::TransformPoint(V, M))
  float VT_CALL Distance2(TVector2 A, TVector2 B) override;
  // Widens to double before subtracting, so the difference isn't rounded to float first.
  float VT_CALL Distance3(TVector3 A, TVector3 B) override;
  VT_RECORD_IMPL(TVector2, Normalize2, (TVector2 V), math::Normalize2(V))
  VT_RECORD_IMPL(TVector3, Normalize3, (TVector3 V), math::Normalize3(V))
  VT_RECORD_IMPL(TVector4, NormalizePlane, (TVector4 P), math::NormalizePlane(P))
  VT_RECORD_IMPL(TMatrix4, MatrixMultiply, (TMatrix4 A, TMatrix4 B), math::MatrixMultiply(A, B))
  VT_RECORD_IMPL(TMatrix4, MatrixMulScalar, (TMatrix4 M, float S), math::MatrixMulScalar(M, S))
  VT_RECORD_IMPL(TMatrix4, MatrixRotateX, (float Angle), math::MatrixRotateX(Angle))
  VT_RECORD_IMPL(TMatrix4, MatrixRotateY, (float Angle), math::MatrixRotateY(Angle))
  VT_RECORD_IMPL(TMatrix4, MatrixRotateZ, (float Angle), math::MatrixRotateZ(Angle))
  VT_RECORD_IMPL(TMatrix4, MatrixTranslate, (TVector3 V), math::MatrixTranslate(V))
  VT_RECORD_IMPL(TMatrix4, MatrixScale, (TVector3 V), math::MatrixScale(V))
  VT_RECORD_IMPL(TBox, BoxAdd, (TBox B, TVector3 V), math::BoxAdd(B, V))
  VT_RECORD_IMPL(TBox, BoxSub, (TBox B, TVector3 V), math::BoxSub(B, V))
  VT_RECORD_IMPL(TBox, BoxMove, (TBox B, TVector3 V), math::BoxAdd(B, V))
  VT_RECORD_IMPL(TBox, BoxMoveBack, (TBox B, TVector3 V), math::BoxSub(B, V))
  VT_RECORD_IMPL(TMatrix4, QuaternionToMatrix, (TVector4 Q), math::QuaternionToMatrix(Q))
  VT_RECORD_IMPL(TVector3, QuaternionRotate, (TVector3 V, TVector4 Q), math::QuaternionRotate(V, Q))
  void VT_CALL FrustumFromGL() override;
  // The order of the product matters: ModelView is applied first, then Projection, so the planes
  // lie in the space ModelView starts from.
  void VT_CALL FrustumFromMatrices(TMatrix4 ModelView, TMatrix4 Projection) override;
  // With an identity Clip the left plane is (1, 0, 0, 1) and the right (-1, 0, 0, 1), which bounds
  // x to -1..1.
  void VT_CALL FrustumFromMatrix(TMatrix4 Clip) override;
  // Returns 0 once a plane has no point of the box strictly in front. With an identity clip
  // matrix, a box spanning x 1 to 2 gets 0 and -1 from the right plane, so touching counts as
  // outside. Different points may satisfy different planes, so 1 does not prove an overlap.
  TBool VT_CALL BoxInFrustum(TBox B) override;

  // Left, Right, Top, Bottom, Near, Far; all zero until a frustum is set.
  TVector4 Frustum[6];

 private:
  // Must be rebuilt with BuildFrustumLanes after every change to Frustum, since BoxInFrustum tries
  // this copy first.
  TFrustumLanes Lanes;  // Frustum again, for the box test
};

}  // namespace vt

#endif
