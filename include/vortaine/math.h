// The shared math records and IMath: vectors, matrices, quaternions, boxes and
// the view frustum.
#ifndef VORTAINE_MATH_H
#define VORTAINE_MATH_H

#include <stddef.h>

#include "abi.h"

// Records of 32-bit floats. Hosts pass and receive them by layout, so the order
// and width of every component is part of the binary interface.
struct TVector2 {
  float X, Y;
};

struct TVector3 {
  float X, Y, Z;
};

// Also a plane (X, Y, Z the normal, W the distance term) or a quaternion
// (X, Y, Z the vector part, W the scalar part).
struct TVector4 {
  float X, Y, Z, W;
};

// OpenGL's element order: m[c*4 + r] is row r, column c, so the translation
// sits in m[12..14] and the record goes to and from glLoadMatrixf unchanged.
// Points are column vectors, transformed as M·V.
struct TMatrix4 {
  float m[16];
  float& operator[](int i) { return m[i]; }
  float operator[](int i) const { return m[i]; }
};

struct TRect2 {
  TVector2 P1, P2;
};

// Two opposite corners of an axis-aligned box, in either order.
struct TBox {
  TVector3 P1, P2;
};

static_assert(sizeof(TVector2) == 8, "TVector2 is two floats");
static_assert(sizeof(TVector3) == 12, "TVector3 is three floats");
static_assert(sizeof(TVector4) == 16, "TVector4 is four floats");
static_assert(sizeof(TMatrix4) == 64, "TMatrix4 is sixteen floats");
static_assert(sizeof(TRect2) == 16, "TRect2 is two TVector2");
static_assert(sizeof(TBox) == 24, "TBox is two TVector3");
static_assert(offsetof(TVector2, Y) == 4, "TVector2.Y");
static_assert(offsetof(TVector3, Y) == 4 && offsetof(TVector3, Z) == 8, "TVector3.Y, Z");
static_assert(offsetof(TVector4, Y) == 4 && offsetof(TVector4, Z) == 8 && offsetof(TVector4, W) == 12,
              "TVector4.Y, Z, W");
static_assert(offsetof(TRect2, P2) == 8, "TRect2.P2");
static_assert(offsetof(TBox, P2) == 12, "TBox.P2");

// Angles are radians. Records go in by value (matrices by constant reference,
// which is read-only all the same) and come back as results. The only state is
// the frustum: six planes, Left, Right, Top, Bottom, Near, Far, all zero until
// one of the frustum operations sets them.
struct IMath : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xE6B0DBCF, 0xCF77, 0x4589, {0x9E, 0x39, 0x54, 0x76, 0xA3, 0x90, 0xE8, 0x15}};
    return id;
  }
  virtual TVector2 VT_CALL Vector2(float X, float Y) = 0;                       // 3
  virtual TVector3 VT_CALL Vector3(float X, float Y, float Z) = 0;              // 4
  virtual TVector4 VT_CALL Vector3To4(TVector3 V, float W) = 0;                 // 5
  virtual TVector4 VT_CALL Vector4(float X, float Y, float Z, float W) = 0;     // 6
  virtual TVector4 VT_CALL Quaternion(float X, float Y, float Z, float W) = 0;  // 7
  // (Axis·sin(Angle/2), cos(Angle/2)); the axis is taken as given.
  virtual TVector4 VT_CALL QuaternionFromAxisAngle(TVector3 Axis, float Angle) = 0;                    // 8
  virtual TRect2 VT_CALL Rect2(TVector2 A, TVector2 B) = 0;                                            // 9
  virtual TRect2 VT_CALL Rect2FromCoords(float X1, float Y1, float X2, float Y2) = 0;                  // 10
  virtual TBox VT_CALL Box(TVector3 A, TVector3 B) = 0;                                                // 11
  virtual TBox VT_CALL BoxFromCoords(float X1, float Y1, float Z1, float X2, float Y2, float Z2) = 0;  // 12
  virtual float VT_CALL Length2(TVector2 V) = 0;                                                       // 13
  virtual float VT_CALL Length3(TVector3 V) = 0;                                                       // 14
  virtual float VT_CALL Dot2(TVector2 A, TVector2 B) = 0;                                              // 15
  virtual float VT_CALL Dot3(TVector3 A, TVector3 B) = 0;                                              // 16
  virtual TVector2 VT_CALL Add2(TVector2 A, TVector2 B) = 0;                                           // 17
  virtual TVector3 VT_CALL Add3(TVector3 A, TVector3 B) = 0;                                           // 18
  virtual TVector2 VT_CALL Sub2(TVector2 A, TVector2 B) = 0;                                           // 19
  virtual TVector3 VT_CALL Sub3(TVector3 A, TVector3 B) = 0;                                           // 20
  virtual TVector2 VT_CALL Scale2(TVector2 V, float S) = 0;                                            // 21
  virtual TVector3 VT_CALL Scale3(TVector3 V, float S) = 0;                                            // 22
  virtual TVector3 VT_CALL Cross(TVector3 A, TVector3 B) = 0;                                          // 23
  // M·(V, 1) without the perspective division.
  virtual TVector3 VT_CALL TransformPoint(TVector3 V, const TMatrix4& M) = 0;  // 24
  virtual float VT_CALL Distance2(TVector2 A, TVector2 B) = 0;                 // 25
  virtual float VT_CALL Distance3(TVector3 A, TVector3 B) = 0;                 // 26
  // A zero vector (a plane with a zero normal) comes back unchanged.
  virtual TVector2 VT_CALL Normalize2(TVector2 V) = 0;      // 27
  virtual TVector3 VT_CALL Normalize3(TVector3 V) = 0;      // 28
  virtual TVector4 VT_CALL NormalizePlane(TVector4 P) = 0;  // 29
  // B·A: a point transformed by the result goes through A first, then B.
  virtual TMatrix4 VT_CALL MatrixMultiply(const TMatrix4& A, const TMatrix4& B) = 0;  // 30
  virtual TMatrix4 VT_CALL MatrixMulScalar(const TMatrix4& M, float S) = 0;           // 31
  virtual TMatrix4 VT_CALL MatrixRotateX(float Angle) = 0;                            // 32
  virtual TMatrix4 VT_CALL MatrixRotateY(float Angle) = 0;                            // 33
  virtual TMatrix4 VT_CALL MatrixRotateZ(float Angle) = 0;                            // 34
  virtual TMatrix4 VT_CALL MatrixTranslate(TVector3 V) = 0;                           // 35
  virtual TMatrix4 VT_CALL MatrixScale(TVector3 V) = 0;                               // 36
  virtual TBox VT_CALL BoxAdd(TBox B, TVector3 V) = 0;                                // 37
  virtual TBox VT_CALL BoxSub(TBox B, TVector3 V) = 0;                                // 38
  virtual TBox VT_CALL BoxMove(TBox B, TVector3 V) = 0;                               // 39
  virtual TBox VT_CALL BoxMoveBack(TBox B, TVector3 V) = 0;                           // 40
  // Quaternion and matrix agree: both turn a vector by -Angle about the axis.
  virtual TMatrix4 VT_CALL QuaternionToMatrix(TVector4 Q) = 0;            // 41
  virtual TVector3 VT_CALL QuaternionRotate(TVector3 V, TVector4 Q) = 0;  // 42
  // The frustum of the current OpenGL projection and modelview matrices (needs
  // the rendering context; call it after the camera has been applied).
  virtual void VT_CALL FrustumFromGL() = 0;                                                             // 43
  virtual void VT_CALL FrustumFromMatrices(const TMatrix4& ModelView, const TMatrix4& Projection) = 0;  // 44
  virtual void VT_CALL FrustumFromMatrix(const TMatrix4& Clip) = 0;                                     // 45
  // False only when the box lies wholly behind one plane; conservative near
  // the frustum's corners.
  virtual TBool VT_CALL BoxInFrustum(TBox B) = 0;  // 46
};

#endif
