// The camera: derived look-at set-up, walking, and the projection and view it
// hands to the device (on the recording stand-in).
#include <gtest/gtest.h>

#include <vector>

#include "math_fixture.h"
#include "scene/sys_camera.h"

using vt_test::FloatsOf;
using vt_test::Near;

namespace {

// Absolute tolerance for values that pass through sine and cosine. Comparisons that pass 0 instead
// expect exact floats, because those values are only stored, added or left untouched.
const float kRounding = 1e-6f;

// Holds one camera under two pointers: camera drives it through the ICamera interface, while
// object reaches the concrete class, whose Target and Up the tests read directly. The reference
// taken in SetUp is given back in TearDown, so neither pointer may be used after that.
class Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    object = new vt::TCamera();
    object->AddRef();
    camera = object;
  }
  void TearDown() override { object->Release(); }
  vt::TCamera* object = nullptr;
  ICamera* camera = nullptr;
};

TEST_F(Camera, StartsAtTheOriginWithNothingDerived) {
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(FloatsOf(camera->GetAngles()), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(FloatsOf(object->Target), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(FloatsOf(object->Up), {0, 0, 0}, 0));
}

// Target is the position plus a view direction, so yaw 90 at (5, 5, 5) gives (6, 5, 5). Pitch
// scales the Z part but not the X part: pitch 60 with yaw 90 gives (1, 0.866, 0), about 1.32 long.
TEST_F(Camera, UpdateDerivesTargetAndUp) {
  const struct {
    const char* name;
    // Angles come first here, but SetPositionAngles takes the position first. X is pitch, Y yaw
    // and Z roll, in degrees.
    TVector3 angles, position;
    TVector3 target, up;
  } cases[] = {
      {"looking along +Z", {0, 0, 0}, {1, 2, 3}, {1, 2, 4}, {0, 1, 0}},
      {"yaw 90 looks along +X", {0, 90, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"yaw 370 is yaw 10", {0, 370, 0}, {0, 0, 0}, {0.17364818f, 0, 0.98480775f}, {0, 1, 0}},
      {"pitch 90 looks up", {90, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
      {"pitch 30 raises the view", {30, 0, 0}, {0, 0, 0}, {0, 0.5f, 0.8660254f}, {0, 0.8660254f, 0}},
      {"roll 90 at yaw 0", {0, 0, 90}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
      {"roll 90 at yaw 90", {0, 90, 90}, {5, 5, 5}, {6, 5, 5}, {-1, 0, 1}},
      {"pitch and yaw: the direction stays unnormalised", {60, 90, 0}, {0, 0, 0}, {1, 0.8660254f, 0}, {0, 0.5f, 0}},
  };
  for (const auto& c : cases) {
    // One camera serves all the cases; setting both position and angles each time keeps a case
    // from inheriting the previous one's state.
    camera->SetPositionAngles(c.position, c.angles);
    camera->Update();
    EXPECT_TRUE(Near(FloatsOf(object->Target), FloatsOf(c.target), kRounding)) << c.name;
    EXPECT_TRUE(Near(FloatsOf(object->Up), FloatsOf(c.up), kRounding)) << c.name;
  }
}

// Only yaw steers a walk: forward adds distance times (sin yaw, cos yaw) to X and Z, and strafing
// left adds distance times (cos yaw, -sin yaw). At yaw 90, a left step of 1 is therefore (0, 0,
// -1).
TEST_F(Camera, WalkingChangesOnlyXAndZ) {
  enum Op { Forward, Backward, Left, Right };
  const struct {
    const char* name;
    TVector3 angles;
    Op op;
    float distance;
    TVector3 delta;
  } cases[] = {
      {"forward at yaw 90", {0, 90, 0}, Forward, 2, {2, 0, 0}},
      {"forward at yaw 0", {0, 0, 0}, Forward, 1, {0, 0, 1}},
      {"backward at yaw 0", {0, 0, 0}, Backward, 1, {0, 0, -1}},
      {"backward at yaw 90", {0, 90, 0}, Backward, 3, {-3, 0, 0}},
      {"strafe left at yaw 0", {0, 0, 0}, Left, 1, {1, 0, 0}},
      {"strafe right at yaw 0", {0, 0, 0}, Right, 1, {-1, 0, 0}},
      {"strafe left at yaw 90", {0, 90, 0}, Left, 1, {0, 0, -1}},
      {"pitch does not tilt the walk", {45, 0, 0}, Forward, 1, {0, 0, 1}},
      {"nor does roll", {0, 0, 30}, Forward, 1, {0, 0, 1}},
      {"a negative distance walks back", {0, 0, 0}, Forward, -1, {0, 0, -1}},
      {"yaw 180 faces -Z", {0, 180, 0}, Forward, 1, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    // A start away from the origin shows that steps add to the position rather than replace it.
    const TVector3 start = {10, 7, -4};
    camera->SetPositionAngles(start, c.angles);
    switch (c.op) {
      case Forward:
        camera->MoveForward(c.distance);
        break;
      case Backward:
        camera->MoveBackward(c.distance);
        break;
      case Left:
        camera->StrafeLeft(c.distance);
        break;
      case Right:
        camera->StrafeRight(c.distance);
        break;
    }
    TVector3 p = camera->GetPosition();
    // The tolerance is wider here because adding a step to 10 and subtracting 10 again rounds at
    // the coarser float spacing near 10.
    EXPECT_TRUE(Near({p.X - start.X, p.Y - start.Y, p.Z - start.Z}, FloatsOf(c.delta), 4 * kRounding)) << c.name;
    EXPECT_EQ(p.Y, start.Y) << c.name << ": height";
    EXPECT_TRUE(Near(FloatsOf(camera->GetAngles()), FloatsOf(c.angles), 0)) << c.name;
  }
}

// Rotate adds to each angle and SetAngles replaces them. Yaw 370 followed by -10 reads 360, not 0.
TEST_F(Camera, AnglesAreNeverWrapped) {
  camera->Rotate({0, 370, 0});
  EXPECT_TRUE(Near(FloatsOf(camera->GetAngles()), {0, 370, 0}, 0));
  camera->Rotate({-400, -10, 720});
  EXPECT_TRUE(Near(FloatsOf(camera->GetAngles()), {-400, 360, 720}, 0));
  camera->SetAngles({1, 2, 3});
  EXPECT_TRUE(Near(FloatsOf(camera->GetAngles()), {1, 2, 3}, 0));
}

TEST_F(Camera, OnlyUpdateRecomputesTheTarget) {
  camera->Update();
  EXPECT_TRUE(Near(FloatsOf(object->Target), {0, 0, 1}, 0));
  camera->SetPosition({5, 0, 0});
  camera->Move({1, 2, 3});
  camera->Rotate({0, 90, 0});
  camera->MoveForward(1);
  // X is 5 from SetPosition, plus 1 from Move, plus 1 from walking at yaw 90. MoveForward already
  // uses the new yaw, although Update has not run since Rotate.
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {7, 2, 3}, kRounding));
  EXPECT_TRUE(Near(FloatsOf(object->Target), {0, 0, 1}, 0));
  EXPECT_TRUE(Near(FloatsOf(object->Up), {0, 1, 0}, 0));
  camera->Update();
  EXPECT_TRUE(Near(FloatsOf(object->Target), {8, 2, 3}, kRounding));
}

// What the camera hands to the device, recorded.
struct ApplyRecord {
  // Holds near, far, field of view and aspect, in that order.
  std::vector<float> begin3D;
  // Eye, centre and up, three values each; empty until a look-at call arrives.
  std::vector<double> lookAt;
  std::vector<char> order;
} g_apply;

// The device's Begin3D sets its projection with gluPerspective(fovY, aspect,
// zNear, zFar); recorded here in Begin3D's own order.
void VT_GLAPI RecordPerspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  // The values began as floats, so narrowing them back from double is exact and the test can
  // compare with equality.
  g_apply.begin3D = {static_cast<float>(zNear), static_cast<float>(zFar), static_cast<float>(fovY),
                     static_cast<float>(aspect)};
  g_apply.order.push_back('P');
}

void VT_GLAPI RecordLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux,
                           GLdouble uy, GLdouble uz) {
  g_apply.lookAt = {ex, ey, ez, cx, cy, cz, ux, uy, uz};
  g_apply.order.push_back('L');
}

// Adds a recording device to the camera fixture. The record is a global that outlives each test,
// so SetUp clears it; otherwise order would keep growing from one test to the next.
class CameraApply : public Camera {
 protected:
  void SetUp() override {
    Camera::SetUp();
    recorded.gl.Behave.gluPerspective = RecordPerspective;
    recorded.gl.Behave.gluLookAt = RecordLookAt;
    g_apply = ApplyRecord();
  }
  vt_test::RecordedDevice recorded;
};

// Apply takes the eye from the current position, but the centre and up from the last Update. The
// eye is thus (9, 9, 9), while the centre stays at (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
TEST_F(CameraApply, ProjectionFirstThenTheLookAtOfTheLastUpdate) {
  camera->SetPositionAngles({1, 2, 3}, {0, 90, 0});
  camera->Update();
  camera->SetPosition({9, 9, 9});  // not seen by Target until the next Update
  camera->Apply(60, 1.5f, 0.25f, 500);
  EXPECT_EQ(g_apply.order, (std::vector<char>{'P', 'L'}));
  EXPECT_EQ(g_apply.begin3D, (std::vector<float>{0.25f, 500, 60, 1.5f}));
  // Stops the test here if no look-at was recorded, since the indexing below would run past the
  // end of the vector.
  ASSERT_EQ(g_apply.lookAt.size(), 9u);
  EXPECT_EQ(g_apply.lookAt[0], 9.0);
  EXPECT_EQ(g_apply.lookAt[1], 9.0);
  EXPECT_EQ(g_apply.lookAt[2], 9.0);
  EXPECT_NEAR(g_apply.lookAt[3], 2.0, kRounding);
  EXPECT_NEAR(g_apply.lookAt[4], 2.0, kRounding);
  EXPECT_NEAR(g_apply.lookAt[5], 3.0, kRounding);
  EXPECT_NEAR(g_apply.lookAt[6], 0.0, kRounding);
  EXPECT_NEAR(g_apply.lookAt[7], 1.0, kRounding);
  EXPECT_NEAR(g_apply.lookAt[8], 0.0, kRounding);
}

// Apply does not run Update itself, so a new camera passes its initial zeros for eye, centre and
// up.
TEST_F(CameraApply, BeforeAnyUpdateTheLookAtIsZero) {
  camera->Apply(45, 1, 1, 10);
  EXPECT_EQ(g_apply.lookAt, std::vector<double>(9, 0.0));
}

}  // namespace
