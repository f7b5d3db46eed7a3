// The exact GL calls of the camera's Apply and of FrustumFromGL, on the
// recording stand-in for the device's GL table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "math_fixture.h"
#include "scene/sys_camera.h"

using Calls = std::vector<std::string>;

namespace {

class SceneRecorded : public ::testing::Test {
 protected:
  void SetUp() override {
    math = new vt::TMath();
    math->AddRef();
    camera = new vt::TCamera();
    camera->AddRef();
    gl.Enabled.insert(vt::GL_DEPTH_TEST);
    gl.Calls.clear();
  }
  void TearDown() override {
    camera->Release();
    math->Release();
  }
  vt_test::RecordedDevice recorded;
  vt_test::GLRecorder& gl = recorded.gl;
  vt::TMath* math = nullptr;
  vt::TCamera* camera = nullptr;
};

// Begin3D with the arguments in its own order, then the look-at of the last
// Update, widened to double (Up.X is -sin(roll)·sin(yaw), here -0); the
// frustum is then read back, projection first.
TEST_F(SceneRecorded, ApplyThenFrustumFromGL) {
  ICamera* c = camera;
  c->SetPositionAngles({1, 2, 3}, {0, 90, 0});
  c->Update();
  c->Apply(60, 1.5f, 0.25f, 500);
  static_cast<IMath*>(math)->FrustumFromGL();
  EXPECT_EQ(gl.Calls, (Calls{"glViewport(0, 0, 640, 480)", "glMatrixMode(0x1701)", "glLoadIdentity()",
                             "gluPerspective(60, 1.5, 0.25, 500)", "glMatrixMode(0x1700)", "glLoadIdentity()",
                             "glIsEnabled(0xb71)", "gluLookAt(1, 2, 3, 2, 2, 3, -0, 1, 0)", "glGetFloatv(0xba7, p)",
                             "glGetFloatv(0xba6, p)"}));
}

// With the device gone the camera and the frustum issue nothing.
TEST_F(SceneRecorded, NoDeviceNoCalls) {
  vt::g.OpenGL = nullptr;
  camera->Update();
  camera->Apply(60, 1, 1, 10);
  math->FrustumFromGL();
  EXPECT_TRUE(gl.Calls.empty());
}

}  // namespace
