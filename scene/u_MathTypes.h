// The operations on the shared math records, as plain inline functions. The
// math library's slots are these functions; the camera and the other managers
// call them directly, so none of them depends on the math object's lifetime.
#ifndef VT_SCENE_U_MATHTYPES_H
#define VT_SCENE_U_MATHTYPES_H

#include <cmath>

#include "vortaine/mathlib.h"

namespace vt {
namespace math {

// ---- Construction -------------------------------------------------------------

inline TVector2 Vector2(float x, float y) { return TVector2{x, y}; }
inline TVector3 Vector3(float x, float y, float z) { return TVector3{x, y, z}; }
inline TVector4 Vector4(float x, float y, float z, float w) { return TVector4{x, y, z, w}; }
inline TVector4 Vector3To4(TVector3 v, float w) { return TVector4{v.X, v.Y, v.Z, w}; }

inline TMatrix4 Identity() {
  TMatrix4 m = {};
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return m;
}

// ---- Vectors ------------------------------------------------------------------

inline TVector2 Add2(TVector2 a, TVector2 b) { return TVector2{a.X + b.X, a.Y + b.Y}; }
inline TVector3 Add3(TVector3 a, TVector3 b) { return TVector3{a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TVector2 Sub2(TVector2 a, TVector2 b) { return TVector2{a.X - b.X, a.Y - b.Y}; }
inline TVector3 Sub3(TVector3 a, TVector3 b) { return TVector3{a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline TVector2 Scale2(TVector2 v, float s) { return TVector2{v.X * s, v.Y * s}; }
inline TVector3 Scale3(TVector3 v, float s) { return TVector3{v.X * s, v.Y * s, v.Z * s}; }
inline float Dot2(TVector2 a, TVector2 b) { return a.X * b.X + a.Y * b.Y; }
inline float Dot3(TVector3 a, TVector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

inline TVector3 Cross(TVector3 a, TVector3 b) {
  return TVector3{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// Squares are summed in double so that neither tiny nor huge components lose
// the length to underflow or overflow; the length itself is a float.
inline float Hypot2(double x, double y) { return static_cast<float>(std::sqrt(x * x + y * y)); }
inline float Hypot3(double x, double y, double z) { return static_cast<float>(std::sqrt(x * x + y * y + z * z)); }

inline float Length2(TVector2 v) { return Hypot2(v.X, v.Y); }
inline float Length3(TVector3 v) { return Hypot3(v.X, v.Y, v.Z); }
inline float Distance2(TVector2 a, TVector2 b) { return Hypot2(double(a.X) - b.X, double(a.Y) - b.Y); }
inline float Distance3(TVector3 a, TVector3 b) {
  return Hypot3(double(a.X) - b.X, double(a.Y) - b.Y, double(a.Z) - b.Z);
}

// A zero length divides by 1, so a zero vector comes back as it went in.
inline float Divisor(float length) { return length == 0.0f ? 1.0f : length; }

inline TVector2 Normalize2(TVector2 v) {
  float d = Divisor(Length2(v));
  return TVector2{v.X / d, v.Y / d};
}

inline TVector3 Normalize3(TVector3 v) {
  float d = Divisor(Length3(v));
  return TVector3{v.X / d, v.Y / d, v.Z / d};
}

// Scales the whole plane by the normal's length, so that its distances become
// Euclidean.
inline TVector4 NormalizePlane(TVector4 p) {
  float f = 1.0f / Divisor(Hypot3(p.X, p.Y, p.Z));
  return TVector4{p.X * f, p.Y * f, p.Z * f, p.W * f};
}

// ---- Matrices -----------------------------------------------------------------

// M·(V, 1), no perspective division.
inline TVector3 TransformPoint(TVector3 v, const TMatrix4& m) {
  return TVector3{v.X * m[0] + v.Y * m[4] + v.Z * m[8] + m[12],  //
                  v.X * m[1] + v.Y * m[5] + v.Z * m[9] + m[13],  //
                  v.X * m[2] + v.Y * m[6] + v.Z * m[10] + m[14]};
}

// Element [i*4 + j] = sum over k of A[i*4 + k]·B[k*4 + j]: with column-major
// elements that is the product B·A, A applied first.
inline TMatrix4 MatrixMultiply(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
  return r;
}

inline TMatrix4 MatrixMulScalar(const TMatrix4& m, float s) {
  TMatrix4 r;
  for (int i = 0; i < 16; ++i) r[i] = m[i] * s;
  return r;
}

// The right-handed rotations glRotatef builds for the unit axes.
inline TMatrix4 MatrixRotateX(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  TMatrix4 m = Identity();
  m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
  return m;
}

inline TMatrix4 MatrixRotateY(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  TMatrix4 m = Identity();
  m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
  return m;
}

inline TMatrix4 MatrixRotateZ(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  TMatrix4 m = Identity();
  m[0] = c, m[1] = s, m[4] = -s, m[5] = c;
  return m;
}

inline TMatrix4 MatrixTranslate(TVector3 v) {
  TMatrix4 m = Identity();
  m[12] = v.X, m[13] = v.Y, m[14] = v.Z;
  return m;
}

inline TMatrix4 MatrixScale(TVector3 v) {
  TMatrix4 m = {};
  m[0] = v.X, m[5] = v.Y, m[10] = v.Z, m[15] = 1.0f;
  return m;
}

// ---- Boxes and rectangles -----------------------------------------------------

inline TRect2 Rect2(TVector2 a, TVector2 b) { return TRect2{a, b}; }
inline TBox Box(TVector3 a, TVector3 b) { return TBox{a, b}; }
inline TBox BoxAdd(TBox b, TVector3 v) { return TBox{Add3(b.P1, v), Add3(b.P2, v)}; }
inline TBox BoxSub(TBox b, TVector3 v) { return TBox{Sub3(b.P1, v), Sub3(b.P2, v)}; }

// ---- Quaternions --------------------------------------------------------------

inline TVector4 QuaternionFromAxisAngle(TVector3 axis, float angle) {
  float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
  return TVector4{axis.X * s, axis.Y * s, axis.Z * s, c};
}

// The transpose of the textbook rotation matrix: with QuaternionFromAxisAngle
// it turns by -Angle about any axis. Every w term is transposed, the X ones
// too (keeping those untransposed would turn by +Angle about X and give no
// rotation at all for a general axis). The quaternion is used as given.
inline TMatrix4 QuaternionToMatrix(TVector4 q) {
  float x = q.X, y = q.Y, z = q.Z, w = q.W;
  TMatrix4 m = {};
  m[0] = 1 - 2 * (y * y + z * z), m[1] = 2 * (x * y - w * z), m[2] = 2 * (x * z + w * y);
  m[4] = 2 * (x * y + w * z), m[5] = 1 - 2 * (x * x + z * z), m[6] = 2 * (y * z - w * x);
  m[8] = 2 * (x * z - w * y), m[9] = 2 * (y * z + w * x), m[10] = 1 - 2 * (x * x + y * y);
  m[15] = 1;
  return m;
}

// The 3x3 part of QuaternionToMatrix applied to V.
inline TVector3 QuaternionRotate(TVector3 v, TVector4 q) {
  TMatrix4 m = QuaternionToMatrix(q);
  return TVector3{m[0] * v.X + m[4] * v.Y + m[8] * v.Z,  //
                  m[1] * v.X + m[5] * v.Y + m[9] * v.Z,  //
                  m[2] * v.X + m[6] * v.Y + m[10] * v.Z};
}

// ---- Planes -------------------------------------------------------------------

inline float PlaneDistance(const TVector4& p, TVector3 v) { return p.X * v.X + p.Y * v.Y + p.Z * v.Z + p.W; }

}  // namespace math
}  // namespace vt

#endif
