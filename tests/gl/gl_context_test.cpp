// The OpenGL device on the real driver (Mesa under Xvfb, natively or under
// Wine), drawing into a small window of its own and read back.
#include "platform/gl_context.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/log_lines.h"

using vt_test::Contains;
using vt_test::TaggedLines;

namespace {

const int32_t kWidth = 64;
const int32_t kHeight = 48;

struct Pixel {
  int r, g, b;
};

class RealContext : public ::testing::Test {
 protected:
  void TearDown() override {
    if (device) device->Release();
    if (dc) vt::platform::DestroyGlSurfaceWindow(dc);
  }
  vt::TOpenGL* Create() {
    dc = vt::platform::CreateGlSurfaceWindow(kWidth, kHeight);
    if (!dc) return nullptr;
    device = new vt::TOpenGL({dc, &mode});
    device->AddRef();
    return device;
  }
  // Window coordinates with (0, 0) at the top-left, read from the back buffer.
  Pixel At(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    vt::GL.glReadPixels(x, kHeight - 1 - y, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  void FillRect(float x0, float y0, float x1, float y1) {
    device->BeginPrimitive(static_cast<uint16_t>(vt::GL_QUADS));
    device->Vertex2(x0, y0);
    device->Vertex2(x1, y0);
    device->Vertex2(x1, y1);
    device->Vertex2(x0, y1);
    device->EndPrimitive();
  }

  vt_test::TestLog log;
  vt::TOpenGL* device = nullptr;
  vt::platform::DeviceContext dc = nullptr;
  TDisplayMode mode = vt_test::WindowedMode(kWidth, kHeight);
};

#define ASSERT_CREATED() ASSERT_NE(Create(), nullptr) << "no window: is there an X display?"

bool Near(int value, int expected) { return value >= expected - 8 && value <= expected + 8; }

TEST_F(RealContext, DriverLinesAndFlagsFollowTheDriver) {
  ASSERT_CREATED();
  EXPECT_EQ(vt::platform::CurrentGlContext(), device->Context());
  std::string vendor = reinterpret_cast<const char*>(vt::GL.glGetString(vt::GL_VENDOR));
  std::string ext = reinterpret_cast<const char*>(vt::GL.glGetString(vt::GL_EXTENSIONS));
  std::vector<std::string> lines = TaggedLines("OGL");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "--==INIT==--");
  EXPECT_EQ(lines[1], "Vendor   : " + vendor);
  EXPECT_EQ(lines[2].substr(0, 11), "Version  : ");
  EXPECT_EQ(lines[3].substr(0, 11), "Renderer : ");
  for (const std::string& l : lines) printf("    %s\n", l.c_str());
  // Mesa advertises everything the engine looks for; swap control comes from
  // the window system (GLX_MESA_swap_control under Xvfb, natively and in Wine).
  EXPECT_TRUE(vt::GLCaps.HasSwapControl);
  EXPECT_NE(vt::GL.wglGetSwapIntervalEXT, nullptr);
  struct Flag {
    bool value;
    const char* extension;
  };
  const Flag flags[] = {
      {vt::GLCaps.HasMultitexture, "GL_ARB_multitexture"},
      {vt::GLCaps.HasVBO, "GL_ARB_vertex_buffer_object"},
      {vt::GLCaps.HasFBO, "GL_EXT_framebuffer_object"},
      {vt::GLCaps.HasTexture3D, "GL_EXT_texture3D"},
      {vt::GLCaps.HasPointParameters, "GL_ARB_point_parameters"},
      {vt::GLCaps.HasOcclusionQuery, "GL_ARB_occlusion_query"},
      {vt::GLCaps.HasGLSL, "GL_ARB_shader_objects"},
      {vt::GLCaps.HasBGRA, "GL_EXT_bgra"},
      {vt::GLCaps.HasCubeMap, "GL_ARB_texture_cube_map"},
      {vt::GLCaps.HasAnisotropy, "GL_EXT_texture_filter_anisotropic"},
  };
  for (const Flag& f : flags) {
    EXPECT_EQ(f.value, vt::ExtensionInString(ext, f.extension)) << f.extension;
    EXPECT_TRUE(Contains(lines, std::string(f.extension) + (f.value ? ": Ok" : ": Failed"))) << f.extension;
  }
  EXPECT_TRUE(vt::GLCaps.HasMultitexture);
  EXPECT_GE(vt::GLCaps.MaxTextureUnits, 2);
  EXPECT_TRUE(Contains(lines, "GL_MAX_TEXTURE_UNITS_ARB:            " + std::to_string(vt::GLCaps.MaxTextureUnits)));
  EXPECT_EQ(vt::GLCaps.MaxAnisotropy, 1);  // the setting is off
  EXPECT_NE(vt::GL.glGenBuffersARB, nullptr);
  EXPECT_NE(vt::GL.glGenFramebuffersEXT, nullptr);
  EXPECT_EQ(vt::GL.glGetError(), vt::GL_NO_ERROR);  // set-up leaves no error behind
}

// WGL answers only for what the driver provides; GLX answers for any name,
// so there a function counts only when an extension providing it is listed.
TEST_F(RealContext, ExtensionFunctionsNeedTheirExtension) {
  ASSERT_CREATED();
  using vt::platform::GlExtensionProc;
  EXPECT_NE(GlExtensionProc("glActiveTextureARB", "GL_ARB_multitexture"), nullptr);
  EXPECT_NE(GlExtensionProc("glBindBufferARB", "GL_NO_such_extension GL_ARB_vertex_buffer_object"), nullptr);
  EXPECT_EQ(GlExtensionProc("glNoSuchFunctionARB", "GL_NO_such_extension"), nullptr);
#if defined(_WIN32)
  EXPECT_NE(GlExtensionProc("glActiveTextureARB", "GL_NO_such_extension"), nullptr);
#else
  EXPECT_EQ(GlExtensionProc("glActiveTextureARB", "GL_NO_such_extension"), nullptr);
  EXPECT_EQ(GlExtensionProc("glActiveTextureARB", "GL_ARB_multi"), nullptr);  // whole names only
#endif
}

TEST_F(RealContext, ClearFillsTheBackBuffer) {
  ASSERT_CREATED();
  device->SetClearColor(1, 0, 0, 1);
  device->Clear(1, 1);
  Pixel p = At(10, 10);
  EXPECT_TRUE(Near(p.r, 255) && Near(p.g, 0) && Near(p.b, 0)) << p.r << " " << p.g << " " << p.b;
  device->SetClearColor(0, 0, 1, 1);
  device->Clear(0, 1);  // depth only: the colour stays
  EXPECT_TRUE(Near(At(10, 10).r, 255));
  device->Flip();
}

TEST_F(RealContext, Begin2DPutsTheOriginTopLeft) {
  ASSERT_CREATED();
  device->Clear(1, 1);
  device->Begin2D();
  device->Color3(1, 1, 1);
  FillRect(0, 0, 8, 8);
  EXPECT_TRUE(Near(At(2, 2).g, 255));
  EXPECT_TRUE(Near(At(2, kHeight - 3).g, 0));
  // Logical extents: half the size covers the whole window.
  device->Clear(1, 1);
  device->Begin2DEx(kWidth / 2, kHeight / 2);
  FillRect(kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(At(kWidth - 2, kHeight - 2).g, 255));
  EXPECT_TRUE(Near(At(kWidth / 2 - 2, kHeight / 2 - 2).g, 0));
}

TEST_F(RealContext, PrintTextLightsPixelsAndLeavesNoError) {
  ASSERT_CREATED();
  device->Clear(1, 1);
  device->Begin2D();
  device->Color3(1, 1, 1);
  device->PrintText(TText("WWWW"), device->GetDefaultFont(), 2, 20);
  std::vector<unsigned char> pixels(kWidth * kHeight * 4);
  vt::GL.glReadPixels(0, 0, kWidth, kHeight, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, pixels.data());
  int lit = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 128;
  EXPECT_GT(lit, 10);
  EXPECT_EQ(vt::GL.glGetError(), vt::GL_NO_ERROR);
  // A font made afterwards leaves no error pending either.
  uint32_t font = device->CreateBitmapFont("Courier", 8, 13);
  EXPECT_NE(font, 0u);
  EXPECT_EQ(vt::GL.glGetError(), vt::GL_NO_ERROR);
  device->FreeBitmapFont(font);
}

// Each character moves the raster position on by its width, a blank one
// (the space) as much as one with ink, so words keep their gaps. Mesa drops
// the move of a bitmap of no pixels, which is what both wglUseFontBitmaps
// (Wine) and glXUseXFont make of a blank character.
TEST_F(RealContext, PrintTextAdvancesForEveryCharacter) {
  ASSERT_CREATED();
  const GLenum kRasterPosition = 0x0B07;  // GL_CURRENT_RASTER_POSITION
  device->Begin2D();
  uint32_t fonts[] = {device->GetDefaultFont(), device->CreateBitmapFont("Courier", 8, 13)};
  for (uint32_t font : fonts)
    for (const char* text : {" ", "W", "  ", "A B"}) {
      device->PrintText(TText(text), font, 2, 20);
      float pos[4] = {0, 0, 0, 0};
      vt::GL.glGetFloatv(kRasterPosition, pos);
      EXPECT_GE(pos[0], 2 + 4.0f * strlen(text)) << "font " << font << ", text \"" << text << "\"";
    }
  device->FreeBitmapFont(fonts[1]);
}

struct BlendCase {
  uint8_t mode;
  Pixel expected;
};

TEST_F(RealContext, BlendingModesMixWithTheBackground) {
  ASSERT_CREATED();
  // Red at half alpha over a blue background whose alpha is 0.5 as well.
  const BlendCase cases[] = {
      {0, {255, 0, 0}},    // off: the source replaces
      {1, {128, 0, 128}},  // alpha blending
      {2, {128, 0, 255}},  // additive
      {3, {128, 0, 128}},  // destination alpha: 0.5 of the background (if the buffer has alpha)
  };
  int alphaBits = 0;
  for (const BlendCase& c : cases) {
    device->SetClearColor(0, 0, 1, 0.5f);
    device->Clear(1, 1);
    device->Begin2D();
    device->SetBlending(c.mode);
    device->Color4(1, 0, 0, 0.5f);
    FillRect(0, 0, kWidth, kHeight);
    device->SetBlending(0);
    Pixel p = At(5, 5);
    if (c.mode == 3) {
      // Without destination alpha the buffer reads alpha 1: the background stays whole.
      unsigned char rgba[4];
      vt::GL.glReadPixels(5, 5, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba);
      alphaBits = rgba[3] == 255 ? 0 : 8;
      if (!alphaBits) {
        EXPECT_TRUE(Near(p.r, 128) && Near(p.b, 255)) << p.r << " " << p.g << " " << p.b;
        continue;
      }
    }
    EXPECT_TRUE(Near(p.r, c.expected.r) && Near(p.g, c.expected.g) && Near(p.b, c.expected.b))
        << "mode " << int(c.mode) << ": " << p.r << " " << p.g << " " << p.b;
  }
}

TEST_F(RealContext, FogFadesDistantGeometryIntoTheFogColour) {
  ASSERT_CREATED();
  struct Case {
    uint8_t mode;
    float z;
    bool fogged;
  };
  const Case cases[] = {{0, -9.5f, true}, {0, -1.5f, false}, {1, -9.5f, true}, {2, -9.5f, true}, {2, -1.2f, false}};
  for (const Case& c : cases) {
    device->SetClearColor(0, 0, 0, 1);
    device->Clear(1, 1);
    device->Begin3D(1, 20, 90, static_cast<float>(kWidth) / kHeight);
    device->FogOn(c.mode, 0, 1, 0, 1, 0.5f, 1, 10);
    device->Color3(1, 0, 0);
    device->BeginPrimitive(static_cast<uint16_t>(vt::GL_QUADS));
    device->Vertex3(-50, -50, c.z);
    device->Vertex3(50, -50, c.z);
    device->Vertex3(50, 50, c.z);
    device->Vertex3(-50, 50, c.z);
    device->EndPrimitive();
    device->FogOff();
    Pixel p = At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(p.g > p.r, c.fogged) << "mode " << int(c.mode) << " z " << c.z << ": " << p.r << " " << p.g;
  }
}

TEST_F(RealContext, MatricesRoundTrip) {
  ASSERT_CREATED();
  float m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
  float back[16] = {};
  device->SetProjectionMatrix(*reinterpret_cast<const TMatrix4*>(m));
  device->GetProjectionMatrix(*reinterpret_cast<TMatrix4*>(back));
  EXPECT_EQ(std::vector<float>(back, back + 16), std::vector<float>(m, m + 16));
  GLint matrixMode = 0;
  vt::GL.glGetIntegerv(vt::GL_MATRIX_MODE, &matrixMode);
  EXPECT_EQ(static_cast<GLenum>(matrixMode), vt::GL_MODELVIEW);
  device->Translate(1, 2, 3);
  device->GetModelViewMatrix(*reinterpret_cast<TMatrix4*>(back));
  EXPECT_EQ(back[12], 1);
  EXPECT_EQ(back[14], 3);
}

struct ProbeCase {
  int32_t samples;
  bool found;
  int32_t samplesAfter;
  const char* line;
};

// Only 4-sample formats exist under Xvfb and llvmpipe; asking for 2 finds one
// of them.
TEST_F(RealContext, MultisampleProbeGivesTheDriversOutcome) {
  const ProbeCase cases[] = {
      {-1, true, 4, "AntiAliasing 4x: Ok"},
      {2, true, 2, "AntiAliasing 2x: Ok"},
      {8, false, 8, "WGL_multisample: Failed"},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.line);
    vt::TruncateLogFile();
    mode.AntiAliasing = 1;
    mode.Samples = c.samples;
    ASSERT_CREATED();
    std::vector<std::string> lines = TaggedLines("OGL");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.line);
    EXPECT_EQ(device->HasMultisample() != 0, c.found);
    EXPECT_EQ(mode.Samples, c.samplesAfter);
    EXPECT_FALSE(vt::platform::WindowClassRegistered("AA_MSMPL"));
    EXPECT_FALSE(vt::platform::WindowOfClassExists("AA_MSMPL"));
    EXPECT_EQ(vt::platform::CurrentGlContext(), device->Context());
    device->SetMultisample(1);
    device->Clear(1, 1);
    device->Flip();
    EXPECT_EQ(vt::GL.glGetError(), vt::GL_NO_ERROR);
    device->Release();
    device = nullptr;
    vt::platform::DestroyGlSurfaceWindow(dc);
    dc = nullptr;
  }
}

TEST_F(RealContext, FlipFollowsTheVSyncSetting) {
  ASSERT_CREATED();
  ASSERT_TRUE(device->HasSwapControl());
  const uint8_t settings[] = {1, 1, 0, 1};
  for (uint8_t vsync : settings) {
    mode.VSync = vsync;
    device->Clear(1, 1);
    device->Flip();
    EXPECT_EQ(vt::GL.wglGetSwapIntervalEXT(), vsync);
  }
  EXPECT_EQ(vt::GL.glGetError(), vt::GL_NO_ERROR);
}

// Managers released by the host after the main loop still call GL: with the
// window gone first, or the device, or both before them.
TEST_F(RealContext, GLCallsStaySafeAfterTheWindowAndTheDeviceAreGone) {
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    ASSERT_CREATED();
    GLuint textures[2] = {0, 0};
    vt::GL.glGenTextures(2, textures);
    vt::GL.glBindTexture(vt::GL_TEXTURE_2D, textures[0]);
    if (order == 0) {  // window, then the texture manager, then the device
      vt::platform::DestroyGlSurfaceWindow(dc);
      dc = nullptr;
      vt::GL.glDeleteTextures(2, textures);
      vt::GL.glFinish();
      device->Release();
      device = nullptr;
    } else if (order == 1) {  // window, device, then the texture manager
      vt::platform::DestroyGlSurfaceWindow(dc);
      dc = nullptr;
      device->Release();
      device = nullptr;
      vt::GL.glDeleteTextures(2, textures);
    } else {  // device, texture manager, then the window
      device->Release();
      device = nullptr;
      vt::GL.glDeleteTextures(2, textures);
      vt::platform::DestroyGlSurfaceWindow(dc);
      dc = nullptr;
      vt::GL.glGetError();
    }
  }
}

}  // namespace
