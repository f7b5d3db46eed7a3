// The camera and the frustum on the real driver, through the engine: after
// ICamera.Apply the frustum read from OpenGL is the one of the matrices the
// device reads back, and what the box test calls visible is drawn on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/registry.h"
#include "gl/gl_api.h"
#include "host/sys_utils.h"
#include "math_fixture.h"
#include "scene/sys_math.h"
#include "support/display_mode.h"
#include "vortaine/vortaine.h"

using vt_test::FloatsOf;
using vt_test::Near;

namespace {

const int32_t kWidth = 320, kHeight = 240;
const TDisplayMode kWindowed = vt_test::WindowedMode(kWidth, kHeight);

// gluPerspective's matrix, the tests' own reference.
TMatrix4 Perspective(float fovY, float aspect, float zNear, float zFar) {
  double f = 1.0 / std::tan(fovY * 3.14159265358979 / 360.0);
  TMatrix4 p = {};
  p[0] = float(f / aspect), p[5] = float(f);
  p[10] = float((zFar + zNear) / double(zNear - zFar)), p[11] = -1;
  p[14] = float(2.0 * zFar * zNear / (zNear - zFar));
  return p;
}

struct View {
  const char* name;
  TVector3 position, angles;
  float fov, aspect, zNear, zFar;
};

const View kViews[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}, 60, 4.0f / 3, 1, 100},
    {"turned and raised", {3, 1.5f, -2}, {20, 135, 0}, 45, 1.5f, 0.25f, 500},
    {"rolled", {-4, 0, 7}, {-10, -60, 25}, 90, 1, 0.1f, 50},
    {"yaw beyond a turn", {0, 2, 0}, {0, 400, 0}, 75, 2, 2, 2000},
};

class SceneOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    VortaineInit_mode(&kWindowed, engine.Out());
    engine->GetOpenGL(device.Out());
    engine->GetMath(math.Out());
    engine->GetCamera(camera.Out());
  }
  bool Ready() const { return device && math && camera; }
  void Apply(const View& v) {
    camera->SetPositionAngles(v.position, v.angles);
    camera->Update();
    camera->Apply(v.fov, v.aspect, v.zNear, v.zFar);
  }
  std::vector<TVector4> Planes() const {
    const TVector4* f = static_cast<vt::TMath*>(math.Get())->Frustum;
    return std::vector<TVector4>(f, f + 6);
  }
  // The unnormalised viewing direction Update derives.
  static TVector3 Direction(const View& v) {
    const double d = 3.14159265358979 / 180;
    double p = v.angles.X * d, y = v.angles.Y * d;
    return TVector3{float(std::sin(y)), float(std::sin(p)), float(std::cos(y) * std::cos(p))};
  }
  TBox BoxAround(TVector3 c, float h) const { return TBox{{c.X - h, c.Y - h, c.Z - h}, {c.X + h, c.Y + h, c.Z + h}}; }

  Ref<IEngine> engine;
  Ref<IOpenGL> device;
  Ref<IMath> math;
  Ref<ICamera> camera;
};

TEST_F(SceneOnDevice, FrustumFromGLIsTheFrustumOfTheMatricesReadBack) {
  ASSERT_TRUE(Ready()) << "no device: is there an X display?";
  for (const View& v : kViews) {
    SCOPED_TRACE(v.name);
    Apply(v);
    math->FrustumFromGL();
    std::vector<TVector4> fromGL = Planes();
    TMatrix4 modelView, projection;
    device->GetModelViewMatrix(modelView);
    device->GetProjectionMatrix(projection);
    math->FrustumFromMatrices(modelView, projection);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(FloatsOf(fromGL[i]), FloatsOf(Planes()[i]), 0)) << "plane " << i;
    for (const TVector4& p : fromGL) EXPECT_NEAR(std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z), 1.0f, 1e-5f);

    // Apply left the perspective in the projection and the camera's view,
    // nothing else, in the modelview.
    EXPECT_TRUE(Near(FloatsOf(projection), FloatsOf(Perspective(v.fov, v.aspect, v.zNear, v.zFar)), 1e-4f));
    EXPECT_TRUE(Near(FloatsOf(math->TransformPoint(v.position, modelView)), {0, 0, 0}, 1e-4f));
    TVector3 ahead = math->Add3(v.position, math->Scale3(math->Normalize3(Direction(v)), 10));
    TVector3 eyeAhead = math->TransformPoint(ahead, modelView);
    EXPECT_TRUE(Near({eyeAhead.X, eyeAhead.Y}, {0, 0}, 1e-4f));
    EXPECT_NEAR(eyeAhead.Z, -10.0f, 1e-4f);

    // Straight ahead is visible, behind the eye and beyond the far plane not.
    EXPECT_NE(math->BoxInFrustum(BoxAround(ahead, 0.1f)), 0);
    TVector3 behind = math->Sub3(v.position, math->Scale3(math->Normalize3(Direction(v)), 10));
    EXPECT_EQ(math->BoxInFrustum(BoxAround(behind, 0.1f)), 0);
    TVector3 beyond = math->Add3(v.position, math->Scale3(math->Normalize3(Direction(v)), v.zFar * 1.5f));
    EXPECT_EQ(math->BoxInFrustum(BoxAround(beyond, 0.1f)), 0);
  }
  GLint viewport[4] = {0, 0, 0, 0};
  vt::GL.glGetIntegerv(vt::GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, kWidth, kHeight}));
  EXPECT_NE(vt::GL.glIsEnabled(vt::GL_DEPTH_TEST), 0);
}

// ---- Drawing what the box test sees ----------------------------------------------

int32_t g_now = 0;
int32_t FixedNow() { return g_now; }

IEngine* g_engine = nullptr;
IOpenGL* g_device = nullptr;
IMath* g_math = nullptr;
ICamera* g_camera = nullptr;
struct Seen {
  bool visible[2];
  uint8_t centre[4], corner[4], left[4];
  int frames;
} g_seen;

// A cube of half size h around c, in one colour.
void DrawCube(TVector3 c, float h) {
  static const int faces[6][4][3] = {
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},
      {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
      {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
  g_device->BeginPrimitive(static_cast<uint16_t>(vt::GL_QUADS));
  for (const auto& face : faces)
    for (const auto& v : face) g_device->Vertex3(c.X + v[0] * h, c.Y + v[1] * h, c.Z + v[2] * h);
  g_device->EndPrimitive();
}

void ReadPixel(int x, int y, uint8_t* rgba) {
  vt::GL.glReadPixels(x, kHeight - 1 - y, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba);
}

// Yaw 30 from (1, 0.5, 2): one cube straight ahead, one behind the camera.
// The window is settled by the last of three frames, which the test reads.
void VT_CALL Render() {
  g_device->SetClearColor(0, 0, 1, 1);
  g_device->Clear(1, 1);
  g_camera->SetPositionAngles({1, 0.5f, 2}, {0, 30, 0});
  g_camera->Update();
  g_camera->Apply(60, float(kWidth) / kHeight, 0.5f, 100);
  g_math->FrustumFromGL();
  const TVector3 dir = {0.5f, 0, 0.8660254f};
  const TVector3 cubes[2] = {g_math->Add3({1, 0.5f, 2}, g_math->Scale3(dir, 6)),
                             g_math->Sub3({1, 0.5f, 2}, g_math->Scale3(dir, 6))};
  g_device->Color3(1, 0, 0);
  for (int i = 0; i < 2; ++i) {
    g_seen.visible[i] = g_math->BoxInFrustum({{cubes[i].X - 1, cubes[i].Y - 1, cubes[i].Z - 1},
                                              {cubes[i].X + 1, cubes[i].Y + 1, cubes[i].Z + 1}}) != 0;
    DrawCube(cubes[i], 1);
  }
  ReadPixel(kWidth / 2, kHeight / 2, g_seen.centre);
  ReadPixel(2, 2, g_seen.corner);
  ReadPixel(kWidth / 2 - 100, kHeight / 2, g_seen.left);  // beyond the cube (about 60 pixels across)
  g_device->Flip();
  if (++g_seen.frames == 3) g_engine->Quit();
}

TEST_F(SceneOnDevice, WhatTheCameraLooksAtIsDrawnInTheMiddle) {
  ASSERT_TRUE(Ready()) << "no device: is there an X display?";
  g_now = 1000;
  vt::SetTimerSource(FixedNow);
  g_engine = engine.Get(), g_device = device.Get(), g_math = math.Get(), g_camera = camera.Get();
  g_seen = Seen();
  engine->SetProc(PROC_RENDER, Render);
  engine->Run(60);
  engine->SetProc(PROC_RENDER, nullptr);
  vt::SetTimerSource(nullptr);
  ASSERT_EQ(g_seen.frames, 3);
  EXPECT_TRUE(g_seen.visible[0]);
  EXPECT_FALSE(g_seen.visible[1]);
  EXPECT_EQ(g_seen.centre[0], 255);  // the cube ahead
  EXPECT_EQ(g_seen.centre[1], 0);
  // Elsewhere only the clear colour: the cube behind is not drawn.
  EXPECT_EQ(g_seen.corner[0], 0);
  EXPECT_EQ(g_seen.corner[2], 255);
  EXPECT_EQ(g_seen.left[0], 0);
  EXPECT_EQ(g_seen.left[2], 255);
}

}  // namespace
