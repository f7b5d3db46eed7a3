// TMath: the math library behind IMath, with the view frustum it keeps.
#ifndef VT_SCENE_SYS_MATH_H
#define VT_SCENE_SYS_MATH_H

#include "core/interfaced.h"
#include "scene/u_frustum.h"
#include "vortaine/math.h"

namespace vt {

// Frustum plane indices.
enum : int { kPlaneLeft = 0, kPlaneRight, kPlaneTop, kPlaneBottom, kPlaneNear, kPlaneFar };

class TMath final : public TInterfacedObject<IMath> {
 public:
  TMath();
  ~TMath() override;

  TVector2 VT_CALL Vector2(float X, float Y) override;
  TVector3 VT_CALL Vector3(float X, float Y, float Z) override;
  TVector4 VT_CALL Vector3To4(TVector3 V, float W) override;
  TVector4 VT_CALL Vector4(float X, float Y, float Z, float W) override;
  TVector4 VT_CALL Quaternion(float X, float Y, float Z, float W) override;
  TVector4 VT_CALL QuaternionFromAxisAngle(TVector3 Axis, float Angle) override;
  TRect2 VT_CALL Rect2(TVector2 A, TVector2 B) override;
  TRect2 VT_CALL Rect2FromCoords(float X1, float Y1, float X2, float Y2) override;
  TBox VT_CALL Box(TVector3 A, TVector3 B) override;
  TBox VT_CALL BoxFromCoords(float X1, float Y1, float Z1, float X2, float Y2, float Z2) override;
  float VT_CALL Length2(TVector2 V) override;
  float VT_CALL Length3(TVector3 V) override;
  float VT_CALL Dot2(TVector2 A, TVector2 B) override;
  float VT_CALL Dot3(TVector3 A, TVector3 B) override;
  TVector2 VT_CALL Add2(TVector2 A, TVector2 B) override;
  TVector3 VT_CALL Add3(TVector3 A, TVector3 B) override;
  TVector2 VT_CALL Sub2(TVector2 A, TVector2 B) override;
  TVector3 VT_CALL Sub3(TVector3 A, TVector3 B) override;
  TVector2 VT_CALL Scale2(TVector2 V, float S) override;
  TVector3 VT_CALL Scale3(TVector3 V, float S) override;
  TVector3 VT_CALL Cross(TVector3 A, TVector3 B) override;
  TVector3 VT_CALL TransformPoint(TVector3 V, const TMatrix4& M) override;
  float VT_CALL Distance2(TVector2 A, TVector2 B) override;
  float VT_CALL Distance3(TVector3 A, TVector3 B) override;
  TVector2 VT_CALL Normalize2(TVector2 V) override;
  TVector3 VT_CALL Normalize3(TVector3 V) override;
  TVector4 VT_CALL NormalizePlane(TVector4 P) override;
  TMatrix4 VT_CALL MatrixMultiply(const TMatrix4& A, const TMatrix4& B) override;
  TMatrix4 VT_CALL MatrixMulScalar(const TMatrix4& M, float S) override;
  TMatrix4 VT_CALL MatrixRotateX(float Angle) override;
  TMatrix4 VT_CALL MatrixRotateY(float Angle) override;
  TMatrix4 VT_CALL MatrixRotateZ(float Angle) override;
  TMatrix4 VT_CALL MatrixTranslate(TVector3 V) override;
  TMatrix4 VT_CALL MatrixScale(TVector3 V) override;
  TBox VT_CALL BoxAdd(TBox B, TVector3 V) override;
  TBox VT_CALL BoxSub(TBox B, TVector3 V) override;
  TBox VT_CALL BoxMove(TBox B, TVector3 V) override;
  TBox VT_CALL BoxMoveBack(TBox B, TVector3 V) override;
  TMatrix4 VT_CALL QuaternionToMatrix(TVector4 Q) override;
  TVector3 VT_CALL QuaternionRotate(TVector3 V, TVector4 Q) override;
  void VT_CALL FrustumFromGL() override;
  void VT_CALL FrustumFromMatrices(const TMatrix4& ModelView, const TMatrix4& Projection) override;
  void VT_CALL FrustumFromMatrix(const TMatrix4& Clip) override;
  TBool VT_CALL BoxInFrustum(TBox B) override;

  // Left, Right, Top, Bottom, Near, Far; all zero until a frustum is set.
  TVector4 Frustum[6];

 private:
  TFrustumLanes Lanes;  // Frustum again, for the box test
};

}  // namespace vt

#endif
