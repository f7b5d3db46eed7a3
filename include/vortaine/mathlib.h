// The shared math records and IMath: vectors, matrices, quaternions, boxes and
// the view frustum.
#ifndef VORTAINE_MATHLIB_H
#define VORTAINE_MATHLIB_H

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

// Angles are radians. Records go in by value (a matrix as its 64 bytes, as a C
// host passes it) and come back as results. The only state is
// the frustum: six planes, Left, Right, Top, Bottom, Near, Far, all zero until
// one of the frustum operations sets them.
struct IMath : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xE6B0DBCF, 0xCF77, 0x4589, {0x9E, 0x39, 0x54, 0x76, 0xA3, 0x90, 0xE8, 0x15}};
    return id;
  }
  VT_RECORD_SLOT(TVector2, Vector2, (float X, float Y), (X, Y))                             // 3
  VT_RECORD_SLOT(TVector3, Vector3, (float X, float Y, float Z), (X, Y, Z))                 // 4
  VT_RECORD_SLOT(TVector4, Vector3To4, (TVector3 V, float W), (V, W))                       // 5
  VT_RECORD_SLOT(TVector4, Vector4, (float X, float Y, float Z, float W), (X, Y, Z, W))     // 6
  VT_RECORD_SLOT(TVector4, Quaternion, (float X, float Y, float Z, float W), (X, Y, Z, W))  // 7
  // (Axis·sin(Angle/2), cos(Angle/2)); the axis is taken as given.
  VT_RECORD_SLOT(TVector4, QuaternionFromAxisAngle, (TVector3 Axis, float Angle), (Axis, Angle))       // 8
  VT_RECORD_SLOT(TRect2, Rect2, (TVector2 A, TVector2 B), (A, B))                                      // 9
  VT_RECORD_SLOT(TRect2, Rect2FromCoords, (float X1, float Y1, float X2, float Y2), (X1, Y1, X2, Y2))  // 10
  VT_RECORD_SLOT(TBox, Box, (TVector3 A, TVector3 B), (A, B))                                          // 11
  VT_RECORD_SLOT(TBox, BoxFromCoords, (float X1, float Y1, float Z1, float X2, float Y2, float Z2),
                 (X1, Y1, Z1, X2, Y2, Z2))                           // 12
  virtual float VT_CALL Length2(TVector2 V) = 0;                     // 13
  virtual float VT_CALL Length3(TVector3 V) = 0;                     // 14
  virtual float VT_CALL Dot2(TVector2 A, TVector2 B) = 0;            // 15
  virtual float VT_CALL Dot3(TVector3 A, TVector3 B) = 0;            // 16
  VT_RECORD_SLOT(TVector2, Add2, (TVector2 A, TVector2 B), (A, B))   // 17
  VT_RECORD_SLOT(TVector3, Add3, (TVector3 A, TVector3 B), (A, B))   // 18
  VT_RECORD_SLOT(TVector2, Sub2, (TVector2 A, TVector2 B), (A, B))   // 19
  VT_RECORD_SLOT(TVector3, Sub3, (TVector3 A, TVector3 B), (A, B))   // 20
  VT_RECORD_SLOT(TVector2, Scale2, (TVector2 V, float S), (V, S))    // 21
  VT_RECORD_SLOT(TVector3, Scale3, (TVector3 V, float S), (V, S))    // 22
  VT_RECORD_SLOT(TVector3, Cross, (TVector3 A, TVector3 B), (A, B))  // 23
  // M·(V, 1) without the perspective division.
  VT_RECORD_SLOT(TVector3, TransformPoint, (TVector3 V, TMatrix4 M), (V, M))  // 24
  virtual float VT_CALL Distance2(TVector2 A, TVector2 B) = 0;                // 25
  virtual float VT_CALL Distance3(TVector3 A, TVector3 B) = 0;                // 26
  // A zero vector (a plane with a zero normal) comes back unchanged.
  VT_RECORD_SLOT(TVector2, Normalize2, (TVector2 V), (V))      // 27
  VT_RECORD_SLOT(TVector3, Normalize3, (TVector3 V), (V))      // 28
  VT_RECORD_SLOT(TVector4, NormalizePlane, (TVector4 P), (P))  // 29
  // B·A: a point transformed by the result goes through A first, then B.
  VT_RECORD_SLOT(TMatrix4, MatrixMultiply, (TMatrix4 A, TMatrix4 B), (A, B))  // 30
  VT_RECORD_SLOT(TMatrix4, MatrixMulScalar, (TMatrix4 M, float S), (M, S))    // 31
  VT_RECORD_SLOT(TMatrix4, MatrixRotateX, (float Angle), (Angle))             // 32
  VT_RECORD_SLOT(TMatrix4, MatrixRotateY, (float Angle), (Angle))             // 33
  VT_RECORD_SLOT(TMatrix4, MatrixRotateZ, (float Angle), (Angle))             // 34
  VT_RECORD_SLOT(TMatrix4, MatrixTranslate, (TVector3 V), (V))                // 35
  VT_RECORD_SLOT(TMatrix4, MatrixScale, (TVector3 V), (V))                    // 36
  VT_RECORD_SLOT(TBox, BoxAdd, (TBox B, TVector3 V), (B, V))                  // 37
  VT_RECORD_SLOT(TBox, BoxSub, (TBox B, TVector3 V), (B, V))                  // 38
  VT_RECORD_SLOT(TBox, BoxMove, (TBox B, TVector3 V), (B, V))                 // 39
  VT_RECORD_SLOT(TBox, BoxMoveBack, (TBox B, TVector3 V), (B, V))             // 40
  // Quaternion and matrix agree: both turn a vector by -Angle about the axis.
  VT_RECORD_SLOT(TMatrix4, QuaternionToMatrix, (TVector4 Q), (Q))               // 41
  VT_RECORD_SLOT(TVector3, QuaternionRotate, (TVector3 V, TVector4 Q), (V, Q))  // 42
  // The frustum of the current OpenGL projection and modelview matrices (needs
  // the rendering context; call it after the camera has been applied).
  virtual void VT_CALL FrustumFromGL() = 0;                                               // 43
  virtual void VT_CALL FrustumFromMatrices(TMatrix4 ModelView, TMatrix4 Projection) = 0;  // 44
  virtual void VT_CALL FrustumFromMatrix(TMatrix4 Clip) = 0;                              // 45
  // False only when the box lies wholly behind one plane; conservative near
  // the frustum's corners.
  virtual TBool VT_CALL BoxInFrustum(TBox B) = 0;  // 46
};

#endif
