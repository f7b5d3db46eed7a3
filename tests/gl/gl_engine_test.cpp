// The device as the engine makes it: after the window, handed out by
// GetOpenGL, presenting frames inside Run and still usable after Run for the
// managers the host releases late, in either order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "platform/gl_context.h"
#include "support/display_mode.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"
#include "support/slots.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

int32_t g_now = 0;
int32_t FixedNow() { return g_now; }

IEngine* g_engine = nullptr;
IOpenGL* g_device = nullptr;
int g_frames = 0;
GLuint g_finishTexture = 0;
uint8_t g_centre[4] = {0, 0, 0, 0};

void VT_CALL Render() {
  g_device->SetClearColor(0, 1, 0, 1);
  g_device->Clear(1, 1);
  vt::GL.glReadPixels(160, 120, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, g_centre);
  g_device->Flip();
  if (++g_frames == 3) g_engine->Quit();
}

// The context is still current when the host frees its GPU resources.
void VT_CALL Finish() { vt::GL.glGenTextures(1, &g_finishTexture); }

class EngineDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 1000;
    g_frames = 0;
    g_finishTexture = 0;
    vt::SetTimerSource(FixedNow);
    VortaineInit_mode(&kWindowed, engine.Out());
    g_engine = engine.Get();
  }
  void TearDown() override {
    for (uint8_t kind = PROC_INIT; kind <= PROC_MESSAGE; ++kind)
      if (engine) engine->SetProc(kind, nullptr);
    vt::SetTimerSource(nullptr);
    g_engine = nullptr;
    g_device = nullptr;
    engine.Reset();
  }
  Ref<IEngine> engine;
};

TEST_F(EngineDevice, CreatedAfterTheWindowAndHandedOut) {
  std::vector<std::string> lines;
  std::string bytes;
  vt_test::ReadFileBytes(vt::kLogFileName, &bytes);
  int window = -1, device = -1, index = 0;
  for (const std::string& l : vt_test::CrLfLines(bytes)) {
    if (l.find("Window creation") != std::string::npos) window = index;
    if (l.find("[-OGL]\t--==INIT==--") != std::string::npos) device = index;
    ++index;
  }
  ASSERT_GE(window, 0);
  EXPECT_GT(device, window);
  IOpenGL* gl = nullptr;
  vt_test::CallSlot<void, IOpenGL**>(engine.Get(), 8, &gl);  // GetOpenGL
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl, static_cast<IOpenGL*>(vt::g.OpenGL));
  EXPECT_EQ(gl->AddRef(), 3u);  // the engine's own, the host's and this one
  gl->Release();
  EXPECT_EQ(vt::platform::CurrentGlContext(), vt::g.OpenGL->Context());
  EXPECT_NE(gl->GetDefaultFont(), 0u);
  gl->Release();
}

// 0: the device goes before the engine; 1: the engine first; 2: a texture
// manager's deletion comes after both.
TEST_F(EngineDevice, FramesInRunAndGLAfterRunInEveryReleaseOrder) {
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    if (order > 0) {
      TearDown();
      SetUp();
    }
    Ref<IOpenGL> device;
    engine->GetOpenGL(device.Out());
    ASSERT_TRUE(device);
    g_device = device.Get();
    engine->SetProc(PROC_RENDER, Render);
    engine->SetProc(PROC_FINISH, Finish);
    engine->Run(60);
    EXPECT_EQ(g_frames, 3);
    EXPECT_EQ(engine->GetFPS(), 1);  // one publication, on the first frame of the fixed clock
    EXPECT_EQ(g_centre[1], 255);
    EXPECT_NE(g_finishTexture, 0u);
    EXPECT_TRUE(vt_test::Contains(vt_test::TaggedLines("OGL"), "GL_ARB_multitexture: Ok"));
    // The window is gone; what managers do when the host releases them.
    GLuint textures[2] = {0, 0};
    vt::GL.glGenTextures(2, textures);
    vt::GL.glDeleteTextures(1, &g_finishTexture);
    if (order == 0) {
      device->Clear(1, 1);
      device->Flip();
      device.Reset();
      vt::GL.glDeleteTextures(2, textures);
      engine.Reset();
    } else if (order == 1) {
      engine.Reset();
      vt::GL.glDeleteTextures(2, textures);
      device.Reset();
    } else {
      device.Reset();
      engine.Reset();
      vt::GL.glDeleteTextures(2, textures);
      vt::GL.glFinish();
    }
    EXPECT_EQ(vt_test::TaggedLines("OGL").back(), "--==FREE==--");
  }
}

}  // namespace
