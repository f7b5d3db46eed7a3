// The math library's operations, family by family, through IMath.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "math_fixture.h"

using vt_test::Floats;
using vt_test::FloatsOf;
using vt_test::MatrixOf;
using vt_test::Near;

namespace {

// Checks the math operations through the IMath pointer that the fixture holds, with results
// flattened to floats and compared component by component. Most tests hand RunCases a table whose
// rows pair a call with its expected floats; those that need loops or a computed reference call
// Near or the gtest macros themselves. The fixture makes a new math object for each test, so no
// result depends on an earlier test. Throughout, a matrix is sixteen floats in four groups of
// four, one group per column, with the translation in elements 12 to 14.
const float kPi = 3.14159265358979f;

// One table row. The tolerance is an absolute bound on each component, not a relative one, so it
// has to be chosen for the size of the expected values; 0 demands equal values. A NaN in the
// result fails the row whatever the tolerance, because Near requires both of its comparisons to
// hold.
struct Case {
  const char* name;
  std::function<Floats(IMath*)> actual;
  Floats expected;
  float tolerance;
};

// Uses EXPECT rather than ASSERT, so a failing row is reported under its name and the remaining
// rows still run.
void RunCases(IMath* math, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_TRUE(Near(c.actual(math), c.expected, c.tolerance)) << c.name;
}

class MathOps : public vt_test::MathObject {};

// Tolerance 0 works because these inputs are exact in binary floating point. The descending
// rectangle 4, 3, 2, 1 and the box whose second corner lies below its first also pin down that
// corners are stored as given, not sorted.
TEST_F(MathOps, ConstructorsKeepComponentsInLayoutOrder) {
  // clang-format off
  RunCases(math, {
      {"Vector2", [](IMath* m) { return FloatsOf(m->Vector2(1, -2)); }, {1, -2}, 0},
      {"Vector3", [](IMath* m) { return FloatsOf(m->Vector3(1, 2, 3)); }, {1, 2, 3}, 0},
      {"Vector3To4", [](IMath* m) { return FloatsOf(m->Vector3To4({1, 2, 3}, 4)); }, {1, 2, 3, 4}, 0},
      {"Vector4", [](IMath* m) { return FloatsOf(m->Vector4(5, 6, 7, 8)); }, {5, 6, 7, 8}, 0},
      {"Quaternion", [](IMath* m) { return FloatsOf(m->Quaternion(0.5f, 0, 0, 1)); }, {0.5f, 0, 0, 1}, 0},
      {"Rect2", [](IMath* m) { return FloatsOf(m->Rect2({1, 2}, {3, 4})); }, {1, 2, 3, 4}, 0},
      {"Rect2FromCoords", [](IMath* m) { return FloatsOf(m->Rect2FromCoords(4, 3, 2, 1)); }, {4, 3, 2, 1}, 0},
      {"Box", [](IMath* m) { return FloatsOf(m->Box({1, 2, 3}, {-1, -2, -3})); }, {1, 2, 3, -1, -2, -3}, 0},
      {"BoxFromCoords", [](IMath* m) { return FloatsOf(m->BoxFromCoords(1, 2, 3, 4, 5, 6)); },
       {1, 2, 3, 4, 5, 6}, 0},
  });
  // clang-format on
}

// The inputs are small integers and halves, so every sum and product is exact and tolerance 0
// holds. In the general cross product, X is 2*6 - 3*5 = -3, Y is 3*4 - 1*6 = 6 and Z is 1*5 - 2*4
// = -3, which would expose a swapped term that the unit axes hide.
TEST_F(MathOps, VectorArithmetic) {
  // clang-format off
  RunCases(math, {
      {"Add2", [](IMath* m) { return FloatsOf(m->Add2({1, 2}, {10, -20})); }, {11, -18}, 0},
      {"Add3", [](IMath* m) { return FloatsOf(m->Add3({1, 2, 3}, {4, 5, 6})); }, {5, 7, 9}, 0},
      {"Sub2 is A - B", [](IMath* m) { return FloatsOf(m->Sub2({1, 2}, {10, -20})); }, {-9, 22}, 0},
      {"Sub3 is A - B", [](IMath* m) { return FloatsOf(m->Sub3({1, 2, 3}, {4, 6, 8})); }, {-3, -4, -5}, 0},
      {"Scale2", [](IMath* m) { return FloatsOf(m->Scale2({1, -2}, 3)); }, {3, -6}, 0},
      {"Scale3", [](IMath* m) { return FloatsOf(m->Scale3({1, -2, 4}, 0.5f)); }, {0.5f, -1, 2}, 0},
      {"Dot2", [](IMath* m) { return Floats{m->Dot2({1, 2}, {3, 4})}; }, {11}, 0},
      {"Dot3", [](IMath* m) { return Floats{m->Dot3({1, 2, 3}, {4, -5, 6})}; }, {12}, 0},
      {"Cross X x Y = Z", [](IMath* m) { return FloatsOf(m->Cross({1, 0, 0}, {0, 1, 0})); }, {0, 0, 1}, 0},
      {"Cross Y x X = -Z", [](IMath* m) { return FloatsOf(m->Cross({0, 1, 0}, {1, 0, 0})); }, {0, 0, -1}, 0},
      {"Cross general", [](IMath* m) { return FloatsOf(m->Cross({1, 2, 3}, {4, 5, 6})); }, {-3, 6, -3}, 0},
  });
  // clang-format on
}

// Most rows use whole-number triangles such as 3, 4, 5 so that the root is exact. In the huge row
// 3e30 squared is 9e60, past the float maximum of about 3.4e38, and in the tiny row the squares
// would underflow to zero. Their tolerances are scaled to the results, about 2e-7 of each.
TEST_F(MathOps, LengthsAndDistances) {
  // clang-format off
  RunCases(math, {
      {"Length2", [](IMath* m) { return Floats{m->Length2({3, -4})}; }, {5}, 0},
      {"Length3", [](IMath* m) { return Floats{m->Length3({2, -3, 6})}; }, {7}, 0},
      {"Length3 zero", [](IMath* m) { return Floats{m->Length3({0, 0, 0})}; }, {0}, 0},
      {"Distance2", [](IMath* m) { return Floats{m->Distance2({1, 1}, {4, 5})}; }, {5}, 0},
      {"Distance3 (1,2,3)-(4,6,3)", [](IMath* m) { return Floats{m->Distance3({1, 2, 3}, {4, 6, 3})}; }, {5}, 0},
      {"Distance3 (0,0,5)-(0,0,1)", [](IMath* m) { return Floats{m->Distance3({0, 0, 5}, {0, 0, 1})}; }, {4}, 0},
      // Squares of these would leave the float range.
      {"Length3 huge", [](IMath* m) { return Floats{m->Length3({3e30f, 0, 4e30f})}; }, {5e30f}, 1e24f},
      {"Length2 tiny", [](IMath* m) { return Floats{m->Length2({3e-30f, 4e-30f})}; }, {5e-30f}, 1e-36f},
  });
  // clang-format on
}

// A plane is divided by the length of its normal alone. For (3, 0, 4, 10) that length is 5, which
// gives (0.6, 0, 0.8, 2); counting D would make it about 11.2. With a zero normal the divisor is
// 1, so D stays 5.
TEST_F(MathOps, NormalisationDividesByOneForZeroLengths) {
  // clang-format off
  RunCases(math, {
      {"Normalize3 zero", [](IMath* m) { return FloatsOf(m->Normalize3({0, 0, 0})); }, {0, 0, 0}, 0},
      {"Normalize3 (3,0,4)", [](IMath* m) { return FloatsOf(m->Normalize3({3, 0, 4})); }, {0.6f, 0, 0.8f}, 1e-7f},
      {"Normalize2 zero", [](IMath* m) { return FloatsOf(m->Normalize2({0, 0})); }, {0, 0}, 0},
      {"Normalize2 (0,-5)", [](IMath* m) { return FloatsOf(m->Normalize2({0, -5})); }, {0, -1}, 0},
      {"Normalize3 tiny", [](IMath* m) { return FloatsOf(m->Normalize3({0, 1e-30f, 0})); }, {0, 1, 0}, 1e-7f},
      {"NormalizePlane zero normal", [](IMath* m) { return FloatsOf(m->NormalizePlane({0, 0, 0, 5})); },
       {0, 0, 0, 5}, 0},
      {"NormalizePlane scales D too", [](IMath* m) { return FloatsOf(m->NormalizePlane({0, 2, 0, 4})); },
       {0, 1, 0, 2}, 0},
      {"NormalizePlane ignores D in the length", [](IMath* m) { return FloatsOf(m->NormalizePlane({3, 0, 4, 10})); },
       {0.6f, 0, 0.8f, 2}, 1e-6f},
  });
  // clang-format on
  // A zero vector stays a zero vector: no NaN from 0/0.
  TVector3 z = math->Normalize3({0, 0, 0});
  // Near already rejects NaN in the table above; this check states the rule on its own,
  // independent of how the comparison is written.
  EXPECT_FALSE(std::isnan(z.X) || std::isnan(z.Y) || std::isnan(z.Z));
}

// Each group of four in the expected lists is one column, the image of one axis: for RotateZ the
// first is (c, s, 0, 0), where X ends up. MatrixMulScalar touches element 15 too, so 1 becomes -2
// there, and the result is no longer an affine matrix.
TEST_F(MathOps, MatrixBuildersUseColumnMajorElements) {
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  // clang-format off
  RunCases(math, {
      {"MatrixTranslate", [](IMath* m) { return FloatsOf(m->MatrixTranslate({1, 2, 3})); },
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}, 0},
      {"MatrixScale", [](IMath* m) { return FloatsOf(m->MatrixScale({2, 3, 4})); },
       {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}, 0},
      {"MatrixRotateX", [](IMath* m) { return FloatsOf(m->MatrixRotateX(0.5f)); },
       {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}, 1e-7f},
      {"MatrixRotateY", [](IMath* m) { return FloatsOf(m->MatrixRotateY(0.5f)); },
       {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}, 1e-7f},
      {"MatrixRotateZ", [](IMath* m) { return FloatsOf(m->MatrixRotateZ(0.5f)); },
       {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-7f},
      {"MatrixMulScalar scales every element",
       [](IMath* m) { return FloatsOf(m->MatrixMulScalar(m->MatrixTranslate({1, 2, 3}), -2)); },
       {-2, 0, 0, 0, 0, -2, 0, 0, 0, 0, -2, 0, -2, -4, -6, -2}, 0},
  });
  // clang-format on
}

TEST_F(MathOps, TransformedPoints) {
  // clang-format off
  RunCases(math, {
      {"translate first, then scale",
       [](IMath* m) {
         // The origin moves to (1, 0, 0) and is then doubled to (2, 0, 0). With the factors
         // applied the other way round the answer would be 1, so the two rows together fix the
         // order.
         TMatrix4 r = m->MatrixMultiply(m->MatrixTranslate({1, 0, 0}), m->MatrixScale({2, 2, 2}));
         return FloatsOf(m->TransformPoint({0, 0, 0}, r));
       },
       {2, 0, 0}, 0},
      {"scale first, then translate",
       [](IMath* m) {
         // Scaling leaves the origin where it is, so only the later translation shows.
         TMatrix4 r = m->MatrixMultiply(m->MatrixScale({2, 2, 2}), m->MatrixTranslate({1, 0, 0}));
         return FloatsOf(m->TransformPoint({0, 0, 0}, r));
       },
       {1, 0, 0}, 0},
      {"RotateZ(pi/2) turns X into Y",
       [](IMath* m) { return FloatsOf(m->TransformPoint({1, 0, 0}, m->MatrixRotateZ(kPi / 2))); }, {0, 1, 0}, 1e-6f},
      {"RotateX(pi/2) turns Y into Z",
       [](IMath* m) { return FloatsOf(m->TransformPoint({0, 1, 0}, m->MatrixRotateX(kPi / 2))); }, {0, 0, 1}, 1e-6f},
      {"RotateY(pi/2) turns Z into X",
       [](IMath* m) { return FloatsOf(m->TransformPoint({0, 0, 1}, m->MatrixRotateY(kPi / 2))); }, {1, 0, 0}, 1e-6f},
      {"no perspective division",
       [](IMath* m) {
         // For the point (2, 3, 4) w' would be 6, and dividing by it would shrink the point to
         // (1/3, 1/2, 2/3). The unchanged result shows that the fourth row is left out of
         // TransformPoint.
         TMatrix4 p = MatrixOf(vt_test::Identity16());
         p[3] = 1, p[15] = 4;  // w' would be x + 4
         return FloatsOf(m->TransformPoint({2, 3, 4}, p));
       },
       {2, 3, 4}, 0},
  });
  // clang-format on
}

// A chain of affine matrices: the product applies the first argument first,
// for every element position.
TEST_F(MathOps, MatrixMultiplyAppliesTheFirstArgumentFirst) {
  TMatrix4 a = math->MatrixMultiply(math->MatrixRotateX(0.3f), math->MatrixTranslate({1, -2, 3}));
  TMatrix4 b = math->MatrixMultiply(math->MatrixScale({2, 3, 0.5f}), math->MatrixRotateY(1.1f));
  // Scale and rotation leave these elements zero. Setting them gives b its own translation, so the
  // product must carry a's translation through b and then add b's.
  b[12] = 4, b[13] = 5, b[14] = -6;
  TMatrix4 ab = math->MatrixMultiply(a, b);
  // The origin isolates the translation, each unit vector adds one column to it, and the last
  // point mixes all of them.
  for (TVector3 v :
       {TVector3{0, 0, 0}, TVector3{1, 0, 0}, TVector3{0, 1, 0}, TVector3{0, 0, 1}, TVector3{-2.5f, 7, 0.25f}}) {
    TVector3 stepwise = math->TransformPoint(math->TransformPoint(v, a), b);
    EXPECT_TRUE(Near(FloatsOf(math->TransformPoint(v, ab)), FloatsOf(stepwise), 1e-5f));
  }
  // The projective row takes part as well: element [i*4+j] = sum A[i*4+k]·B[k*4+j].
  Floats fa(16), fb(16);
  // Small whole numbers keep the sums exact, which allows EXPECT_EQ below. fa runs from 1 to 16
  // and fb repeats -2, -1, 0, 1, 2, so neither matrix is symmetric and a transposed or swapped
  // product would differ.
  for (int i = 0; i < 16; ++i) fa[i] = float(i + 1), fb[i] = float(i % 5) - 2;
  Floats r = FloatsOf(math->MatrixMultiply(MatrixOf(fa), MatrixOf(fb)));
  // With the numbers filled in: 1*-2 + 2*2 + 3*1 + 4*0 = 5.
  EXPECT_EQ(r[0], fa[0] * fb[0] + fa[1] * fb[4] + fa[2] * fb[8] + fa[3] * fb[12]);
  // Element 7 is i = 1, j = 3: 5*1 + 6*0 + 7*-1 + 8*-2 = -18.
  EXPECT_EQ(r[7], fa[4] * fb[3] + fa[5] * fb[7] + fa[6] * fb[11] + fa[7] * fb[15]);
  EXPECT_EQ(r[14], fa[12] * fb[2] + fa[13] * fb[6] + fa[14] * fb[10] + fa[15] * fb[14]);
}

// An offset applies to both corners alike, so the box keeps its size. BoxAdd and BoxMove are held
// to the same result, as are BoxSub and BoxMoveBack.
TEST_F(MathOps, BoxOffsets) {
  const TBox b = {{1, 2, 3}, {-1, -2, -3}};
  // clang-format off
  RunCases(math, {
      {"BoxAdd", [&](IMath* m) { return FloatsOf(m->BoxAdd(b, {1, 1, 1})); }, {2, 3, 4, 0, -1, -2}, 0},
      {"BoxMove", [&](IMath* m) { return FloatsOf(m->BoxMove(b, {1, 1, 1})); }, {2, 3, 4, 0, -1, -2}, 0},
      {"BoxSub", [&](IMath* m) { return FloatsOf(m->BoxSub(b, {1, 2, 3})); }, {0, 0, 0, -2, -4, -6}, 0},
      {"BoxMoveBack", [&](IMath* m) { return FloatsOf(m->BoxMoveBack(b, {1, 2, 3})); }, {0, 0, 0, -2, -4, -6}, 0},
  });
  // clang-format on
}

// The axis is multiplied by sin(angle/2) without being normalised: (0, 0, 2) with pi gives (0, 0,
// 2, 0). Likewise QuaternionToMatrix uses (0, 0, 1, 1) unscaled: the diagonal is 1 - 2*1 = -1 and
// the off-diagonal elements are 2*1*1 = 2 with opposite signs. Callers who want a pure rotation
// must pass a unit axis.
TEST_F(MathOps, QuaternionsTurnByMinusTheAngle) {
  // clang-format off
  RunCases(math, {
      {"FromAxisAngle keeps the axis as given",
       [](IMath* m) { return FloatsOf(m->QuaternionFromAxisAngle({0, 0, 2}, kPi)); }, {0, 0, 2, 0}, 1e-6f},
      {"FromAxisAngle zero angle", [](IMath* m) { return FloatsOf(m->QuaternionFromAxisAngle({1, 0, 0}, 0)); },
       {0, 0, 0, 1}, 0},
      {"ToMatrix of (0,0,0,1) is the identity", [](IMath* m) { return FloatsOf(m->QuaternionToMatrix({0, 0, 0, 1})); },
       vt_test::Identity16(), 0},
      {"Rotate X about Z by pi/2 gives -Y",
       [](IMath* m) { return FloatsOf(m->QuaternionRotate({1, 0, 0}, m->QuaternionFromAxisAngle({0, 0, 1}, kPi / 2))); },
       {0, -1, 0}, 1e-6f},
      {"its matrix gives the same",
       [](IMath* m) {
         TVector4 q = m->QuaternionFromAxisAngle({0, 0, 1}, kPi / 2);
         return FloatsOf(m->TransformPoint({1, 0, 0}, m->QuaternionToMatrix(q)));
       },
       {0, -1, 0}, 1e-6f},
      {"Rotate Y about X by pi/2 gives -Z",
       [](IMath* m) { return FloatsOf(m->QuaternionRotate({0, 1, 0}, m->QuaternionFromAxisAngle({1, 0, 0}, kPi / 2))); },
       {0, 0, -1}, 1e-6f},
      {"a non-unit quaternion is not normalised first",
       [](IMath* m) { return FloatsOf(m->QuaternionToMatrix({0, 0, 1, 1})); },
       {-1, -2, 0, 0, 2, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0},
      {"non-unit vector part enters the squares",
       [](IMath* m) { return FloatsOf(m->QuaternionRotate({1, 0, 0}, {0, 1, 0, 0})); }, {-1, 0, 0}, 0},
  });
  // clang-format on
}

// Rodrigues' rotation of V by Angle about a unit axis, the tests' reference.
TVector3 Turned(TVector3 v, TVector3 k, double angle) {
  // Computes v cos + (k x v) sin + k (k.v)(1 - cos), which holds only for a unit k. A positive
  // angle turns X towards Y about Z. The work is done in double and narrowed once at the end, so
  // the reference adds little rounding of its own.
  double c = std::cos(angle), s = std::sin(angle);
  double dot = double(k.X) * v.X + double(k.Y) * v.Y + double(k.Z) * v.Z;
  double cx = double(k.Y) * v.Z - double(k.Z) * v.Y, cy = double(k.Z) * v.X - double(k.X) * v.Z,
         cz = double(k.X) * v.Y - double(k.Y) * v.X;
  return TVector3{float(v.X * c + cx * s + k.X * dot * (1 - c)), float(v.Y * c + cy * s + k.Y * dot * (1 - c)),
                  float(v.Z * c + cz * s + k.Z * dot * (1 - c))};
}

// About every axis, not only Z: the quaternion turns by -Angle, through the
// matrix as through QuaternionRotate, and its matrix is orthonormal.
TEST_F(MathOps, QuaternionsTurnByMinusTheAngleAboutAnyAxis) {
  const float r = 1 / std::sqrt(3.0f);
  // Each axis has length 1, for example 0.28² + 0.96² = 0.0784 + 0.9216 = 1. Turned needs that,
  // and so does the orthonormality check, because QuaternionFromAxisAngle does not normalise.
  const struct {
    TVector3 axis;
    float angle;
  } cases[] = {{{1, 0, 0}, kPi / 2}, {{0, 1, 0}, kPi / 2},      {{0, 0, 1}, 0.7f},
               {{r, r, r}, 2.0f},    {{0.6f, 0, -0.8f}, -1.2f}, {{0, 0.28f, 0.96f}, 3.0f}};
  const TVector3 v = {0.3f, -1.5f, 2.0f};
  for (const auto& c : cases) {
    TVector4 q = math->QuaternionFromAxisAngle(c.axis, c.angle);
    // The negated angle is the convention under test: the library's result equals the reference
    // turned the other way.
    Floats expected = FloatsOf(Turned(v, c.axis, -c.angle));
    EXPECT_TRUE(Near(FloatsOf(math->QuaternionRotate(v, q)), expected, 1e-5f)) << c.angle;
    TMatrix4 m = math->QuaternionToMatrix(q);
    EXPECT_TRUE(Near(FloatsOf(math->TransformPoint(v, m)), expected, 1e-5f)) << c.angle;
    // Dots each pair of the first three columns: 1 for a column with itself means unit length, 0
    // for two different ones means a right angle.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        float dot = m[i * 4] * m[j * 4] + m[i * 4 + 1] * m[j * 4 + 1] + m[i * 4 + 2] * m[j * 4 + 2];
        EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-6f) << "columns " << i << ", " << j;
      }
  }
}

// Matrix and rotation agree for arbitrary (also non-unit) quaternions.
TEST_F(MathOps, QuaternionRotateIsTheMatrixOfQuaternionToMatrix) {
  // None of these has unit length: the squared lengths are 0.95, 14.25, 0 and 0.99. The zero
  // quaternion is included because a division by the length would turn it into NaN.
  const TVector4 quats[] = {{0.1f, 0.2f, 0.3f, 0.9f}, {1, -2, 0.5f, 3}, {0, 0, 0, 0}, {-0.7f, 0.7f, 0, 0.1f}};
  const TVector3 v = {0.3f, -1.5f, 2.0f};
  for (const TVector4& q : quats)
    EXPECT_TRUE(Near(FloatsOf(math->QuaternionRotate(v, q)),
                     FloatsOf(math->TransformPoint(v, math->QuaternionToMatrix(q))), 1e-5f));
}

}  // namespace
