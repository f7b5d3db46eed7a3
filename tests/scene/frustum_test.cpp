// The view frustum: extraction from one matrix, from two, from the current
// OpenGL matrices (on the recording stand-in), and the box test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "gl/gl_api.h"
#include "math_fixture.h"

using vt_test::Floats;
using vt_test::FloatsOf;
using vt_test::MatrixOf;
using vt_test::Near;

namespace {

// gluPerspective's matrix, as the tests' own reference.
TMatrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * 3.14159265358979f / 360.0f);
  TMatrix4 p = {};
  p[0] = f / aspect;
  p[5] = f;
  p[10] = (zFar + zNear) / (zNear - zFar);
  p[11] = -1;
  p[14] = 2 * zFar * zNear / (zNear - zFar);
  return p;
}

struct BoxCase {
  const char* name;
  TBox box;
  bool visible;
};

class Frustum : public vt_test::MathObject {
 protected:
  void ExpectBoxes(const std::vector<BoxCase>& cases) {
    for (const BoxCase& c : cases) {
      EXPECT_EQ(math->BoxInFrustum(c.box) != 0, c.visible) << c.name;
      TBox reversed = {c.box.P2, c.box.P1};
      EXPECT_EQ(math->BoxInFrustum(reversed) != 0, c.visible) << c.name << ", corners reversed";
    }
  }
};

TEST_F(Frustum, NoFrustumYetRejectsEveryBox) {
  for (const TVector4& plane : object->Frustum) EXPECT_TRUE(Near(FloatsOf(plane), {0, 0, 0, 0}, 0));
  ExpectBoxes({
      {"unit box at the origin", {{-1, -1, -1}, {1, 1, 1}}, false},
      {"huge box", {{-1e6f, -1e6f, -1e6f}, {1e6f, 1e6f, 1e6f}}, false},
      {"a point", {{0, 0, 0}, {0, 0, 0}}, false},
  });
}

TEST_F(Frustum, PlanesOfTheIdentityAreTheUnitCube) {
  math->FrustumFromMatrix(MatrixOf(vt_test::Identity16()));
  const Floats planes[6] = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, -1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, -1, 1}};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(FloatsOf(object->Frustum[i]), planes[i], 0)) << "plane " << i;
}

TEST_F(Frustum, BoxesAgainstTheIdentityCube) {
  math->FrustumFromMatrix(MatrixOf(vt_test::Identity16()));
  ExpectBoxes({
      {"inner box", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, true},
      {"outside every plane", {{2, 2, 2}, {3, 3, 3}}, false},
      {"behind the bottom plane only", {{0.5f, -3, 0}, {0.9f, -2, 0.5f}}, false},
      {"straddling the left plane", {{-2, 0, 0}, {-0.9f, 0.1f, 0.1f}}, true},
      {"enclosing the whole cube", {{-5, -5, -5}, {5, 5, 5}}, true},
      {"touching the left plane from outside", {{-2, -0.5f, -0.5f}, {-1, 0.5f, 0.5f}}, false},
      {"behind the far plane", {{0, 0, 1.5f}, {0.2f, 0.2f, 4}}, false},
      {"behind the near plane", {{0, 0, -4}, {0.2f, 0.2f, -1.01f}}, false},
      {"flat box inside", {{-0.2f, 0, -0.2f}, {0.2f, 0, 0.2f}}, true},
  });
}

// The box test asks each plane separately: a box outside a corner of a turned
// frustum, with some point in front of every single plane, counts as visible.
TEST_F(Frustum, TheBoxTestIsConservativeAtCorners) {
  math->FrustumFromMatrix(math->MatrixRotateZ(3.14159265f / 4));  // the cube turned into a diamond in XY
  ExpectBoxes({
      {"outside the diamond's right corner", {{1.5f, -1, -0.5f}, {3, 1, 0.5f}}, true},
      {"wholly beyond one edge", {{1.2f, 1.2f, -0.5f}, {2, 2, 0.5f}}, false},
      {"at the centre", {{-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}}, true},
  });
}

// The box test decides as a walk over the box's nine points does, plane by
// plane: the centre, then the corners from P1 to P2, each distance summed
// X, Y, Z, W. A faster test must agree with it on every box, including those
// with a corner exactly on a plane, one float step off it, reversed or flat.
bool WalkNinePoints(const TVector4* planes, const TBox& b) {
  const int order[6] = {vt::kPlaneLeft, vt::kPlaneRight, vt::kPlaneBottom,
                        vt::kPlaneTop,  vt::kPlaneNear,  vt::kPlaneFar};
  const TVector3 c = {(b.P1.X + b.P2.X) * 0.5f, (b.P1.Y + b.P2.Y) * 0.5f, (b.P1.Z + b.P2.Z) * 0.5f};
  const TVector3 points[9] = {c,
                              {b.P1.X, b.P1.Y, b.P1.Z},
                              {b.P1.X, b.P1.Y, b.P2.Z},
                              {b.P1.X, b.P2.Y, b.P1.Z},
                              {b.P1.X, b.P2.Y, b.P2.Z},
                              {b.P2.X, b.P1.Y, b.P1.Z},
                              {b.P2.X, b.P1.Y, b.P2.Z},
                              {b.P2.X, b.P2.Y, b.P1.Z},
                              {b.P2.X, b.P2.Y, b.P2.Z}};
  for (int i : order) {
    const TVector4& p = planes[i];
    bool inFront = false;
    for (const TVector3& v : points) inFront = inFront || p.X * v.X + p.Y * v.Y + p.Z * v.Z + p.W > 0.0f;
    if (!inFront) return false;
  }
  return true;
}

TEST_F(Frustum, BoxTestAgreesWithTheNinePointWalkOnEveryBox) {
  TMatrix4 turn = math->MatrixRotateY(0.3f);
  math->FrustumFromMatrices(turn, Perspective(60, 4.0f / 3, 1, 200));
  const TVector4* planes = object->Frustum;
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> at(-250, 250), size(0, 30);
  int differ = 0, visible = 0;
  for (int i = 0; i < 1000000; ++i) {
    TVector3 c = {at(rng), at(rng) * 0.3f, at(rng)}, h = {size(rng), size(rng), size(rng)};
    TBox b = {{c.X - h.X, c.Y - h.Y, c.Z - h.Z}, {c.X + h.X, c.Y + h.Y, c.Z + h.Z}};
    if (i % 3 == 0) std::swap(b.P1.Y, b.P2.Y);  // reversed on one axis
    bool want = WalkNinePoints(planes, b);
    visible += want;
    differ += (math->BoxInFrustum(b) != 0) != want;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(visible, 1000);  // the sample reaches both outcomes
  EXPECT_LT(visible, 999000);

  // Boxes with a corner on each plane, and one float step to either side:
  // a point of the plane itself (distance 0) is not in front.
  std::vector<TBox> edge;
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 6; ++i) {
    const TVector4& p = planes[i];
    float t = -p.W / p.X;  // where the plane crosses the X axis (its normal has an X part here, or none)
    for (float x : {t, std::nextafter(t, -inf), std::nextafter(t, inf), 0.0f, 5.0f, -5.0f}) {
      if (!std::isfinite(x)) continue;
      for (float d : {0.0f, 0.5f, 1e-6f})
        for (float depth : {-1.0f, -10.0f, -199.0f, -200.0f, -201.0f}) {
          edge.push_back({{x, -d, depth}, {x + d, d, depth + d}});
          edge.push_back({{x - d, -d, depth - d}, {x, d, depth}});
        }
    }
  }
  edge.push_back({{nan, 0, -5}, {1, 1, -4}});  // not a number on one axis
  edge.push_back({{-1, -1, -5}, {1, nan, -4}});
  edge.push_back({{-1e30f, -1, -5}, {1e30f, 1, -4}});  // too large for the four-wide test
  edge.push_back({{-inf, -1, -5}, {inf, 1, -4}});
  for (const TBox& b : edge) {
    EXPECT_EQ(math->BoxInFrustum(b) != 0, WalkNinePoints(planes, b))
        << b.P1.X << " " << b.P1.Y << " " << b.P1.Z << " / " << b.P2.X << " " << b.P2.Y << " " << b.P2.Z;
  }
}

// Sums that overflow: a left plane (1, 0, 0, 1 - 2.5e38), the right one
// opposite it, the other four zero planes that every point is in front of.
// A box at x = 2e38 has every corner behind the left plane, but its centre,
// (2e38 + 2e38) / 2, overflows to infinity in float arithmetic and the walk
// finds it in front.
TEST_F(Frustum, BoxTestAgreesWithTheWalkWhereSumsOverflow) {
  TMatrix4 clip = MatrixOf(vt_test::Identity16());
  clip[5] = clip[10] = 0;
  clip[12] = -2.5e38f;  // row 0: (1, 0, 0, -2.5e38); row 3: (0, 0, 0, 1)
  math->FrustumFromMatrix(clip);
  const TVector4* planes = object->Frustum;
  ASSERT_EQ(planes[vt::kPlaneLeft].W, 1 - 2.5e38f);
  const float big = std::numeric_limits<float>::max();
  const TBox boxes[] = {
      {{2e38f, 0, 0}, {2e38f, 0, 0}},      // the centre overflows, no corner sum does
      {{2e38f, 0, 0}, {2.2e38f, 1, 1}},    // the same with a size
      {{1e38f, 0, 0}, {1e38f, 0, 0}},      // nothing overflows: behind the left plane
      {{3e38f, 0, 0}, {3e38f, 0, 0}},      // in front of both
      {{-big, -big, -big}, {-big, 0, 0}},  // sums of corners past the range
      {{big, big, big}, {big, big, big}},  // every sum infinite
      {{-2e38f, 0, 0}, {2e38f, 0, 0}},     // centre 0: behind the left plane
  };
  for (const TBox& b : boxes)
    EXPECT_EQ(math->BoxInFrustum(b) != 0, WalkNinePoints(planes, b)) << b.P1.X << " .. " << b.P2.X;
  EXPECT_TRUE(WalkNinePoints(planes, boxes[0]));  // the case where one sum per plane would say "outside"
}

TEST_F(Frustum, PlanesAreNormalisedSoDistancesAreEuclidean) {
  math->FrustumFromMatrices(math->MatrixTranslate({0, 0, -10}), Perspective(60, 4.0f / 3, 1, 100));
  for (const TVector4& p : object->Frustum) EXPECT_NEAR(std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z), 1.0f, 1e-5f);
  // The eye sits at z = 10 looking down -Z: the near plane is 1 in front of it.
  const TVector4& nearPlane = object->Frustum[vt::kPlaneNear];
  EXPECT_NEAR(nearPlane.X * 0 + nearPlane.Y * 0 + nearPlane.Z * 10 + nearPlane.W, -1.0f, 1e-4f);
  const TVector4& farPlane = object->Frustum[vt::kPlaneFar];
  EXPECT_NEAR(farPlane.Z * 5 + farPlane.W, 95.0f, 1e-3f);
}

// Clip = MatrixMultiply(ModelView, Projection) = Projection·ModelView.
TEST_F(Frustum, TwoMatricesAgreeWithTheirProduct) {
  TMatrix4 view = math->MatrixMultiply(math->MatrixRotateY(0.4f), math->MatrixTranslate({1, -2, -8}));
  TMatrix4 projection = Perspective(45, 1.5f, 0.5f, 50);
  math->FrustumFromMatrices(view, projection);
  std::vector<TVector4> fromTwo(object->Frustum, object->Frustum + 6);
  math->FrustumFromMatrix(math->MatrixMultiply(view, projection));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(FloatsOf(object->Frustum[i]), FloatsOf(fromTwo[i]), 0)) << i;
}

TEST_F(Frustum, PerspectiveBoxes) {
  // The eye at the origin looking down -Z, 90 degrees up and down, square.
  math->FrustumFromMatrices(MatrixOf(vt_test::Identity16()), Perspective(90, 1, 1, 100));
  ExpectBoxes({
      {"straight ahead", {{-1, -1, -11}, {1, 1, -9}}, true},
      {"behind the eye", {{-1, -1, 2}, {1, 1, 4}}, false},
      {"closer than the near plane", {{-0.1f, -0.1f, -0.9f}, {0.1f, 0.1f, -0.2f}}, false},
      {"beyond the far plane", {{-1, -1, -130}, {1, 1, -101}}, false},
      {"left of the view", {{-30, -1, -11}, {-12, 1, -9}}, false},
      {"above the view", {{-1, 12, -11}, {1, 30, -9}}, false},
      {"reaching in from the right", {{5, -1, -11}, {30, 1, -9}}, true},
  });
  // A view turned 180 degrees sees what was behind.
  math->FrustumFromMatrices(math->MatrixRotateY(3.14159265f), Perspective(90, 1, 1, 100));
  ExpectBoxes({
      {"behind, now ahead", {{-1, -1, 9}, {1, 1, 11}}, true},
      {"ahead, now behind", {{-1, -1, -11}, {1, 1, -9}}, false},
  });
}

// The device's matrix read-back, answered by the stand-in.
struct Recorder {
  std::vector<uint32_t> reads;
  TMatrix4 modelView, projection;
} g_recorder;

void VT_GLAPI RecordingGetMatrix(GLenum which, GLfloat* m) {
  g_recorder.reads.push_back(which);
  const TMatrix4& answer = which == vt::GL_PROJECTION_MATRIX ? g_recorder.projection : g_recorder.modelView;
  std::memcpy(m, answer.m, sizeof answer.m);
}

class FrustumFromGL : public vt_test::MathObject {
 protected:
  void SetUp() override {
    MathObject::SetUp();
    recorded.gl.Behave.glGetFloatv = RecordingGetMatrix;
  }
  vt_test::RecordedDevice recorded;
};

TEST_F(FrustumFromGL, ReadsProjectionThenModelViewAndMultipliesThem) {
  g_recorder = Recorder();
  g_recorder.modelView = math->MatrixMultiply(math->MatrixRotateX(-0.3f), math->MatrixTranslate({0, -1, -5}));
  g_recorder.projection = Perspective(70, 1.25f, 0.1f, 300);
  math->FrustumFromGL();
  EXPECT_EQ(g_recorder.reads, (std::vector<uint32_t>{0x0BA7, 0x0BA6}));
  std::vector<TVector4> fromGL(object->Frustum, object->Frustum + 6);
  math->FrustumFromMatrices(g_recorder.modelView, g_recorder.projection);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(FloatsOf(fromGL[i]), FloatsOf(object->Frustum[i]), 0)) << i;
}

TEST_F(FrustumFromGL, WithoutADeviceTheFrustumIsCleared) {
  math->FrustumFromMatrix(MatrixOf(vt_test::Identity16()));
  vt::g.OpenGL = nullptr;
  math->FrustumFromGL();
  for (const TVector4& plane : object->Frustum) EXPECT_TRUE(Near(FloatsOf(plane), {0, 0, 0, 0}, 0));
  EXPECT_EQ(math->BoxInFrustum({{-1, -1, -1}, {1, 1, 1}}), 0);
}

}  // namespace
