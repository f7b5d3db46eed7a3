// A real context for the geometry tests: a window of its own with the
// device on it, the model and buffer managers, and a two-texel texture;
// frames drawn in clip coordinates and read back pixel by pixel.
#ifndef VT_TESTS_GEOMETRY_REAL_CONTEXT_H
#define VT_TESTS_GEOMETRY_REAL_CONTEXT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/geometry_test_support.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_wnd.h"
#include "platform/gl_context.h"
#include "support/display_mode.h"

namespace vt_test {

const int32_t kSide = 64;

class RealGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    managers.reset(new GeometryManagers());
    savedMode = vt::DisplayMode;
    vt::DisplayMode.ResX = kSide;
    vt::DisplayMode.ResY = kSide;
    dc = vt::platform::CreateGlSurfaceWindow(kSide, kSide);
    if (!dc) return;
    device = new vt::TOpenGL({dc, &mode});
    device->AddRef();
    vt::g.OpenGL = device;
    texture = RedGreenTexture();
  }
  void TearDown() override {
    managers.reset();  // deletes the buffers while the context lives
    if (texture) vt::GL.glDeleteTextures(1, &texture);
    vt::g.OpenGL = nullptr;
    if (device) device->Release();
    if (dc) vt::platform::DestroyGlSurfaceWindow(dc);
    vt::DisplayMode = savedMode;
  }
  vt::TModel* mdl() { return managers->model; }
  vt::TVertexBufferObject* vbo() { return managers->vbo; }

  // Two texels, red at u < 0.5 and green above, sampled nearest.
  static GLuint RedGreenTexture() {
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    GLuint id = 0;
    vt::GL.glGenTextures(1, &id);
    vt::GL.glBindTexture(vt::GL_TEXTURE_2D, id);
    vt::GL.glTexParameteri(vt::GL_TEXTURE_2D, vt::GL_TEXTURE_MIN_FILTER, vt::GL_NEAREST);
    vt::GL.glTexParameteri(vt::GL_TEXTURE_2D, vt::GL_TEXTURE_MAG_FILTER, vt::GL_NEAREST);
    vt::GL.glTexImage2D(vt::GL_TEXTURE_2D, 0, 4, 2, 1, 0, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, texels);
    vt::GL.glBindTexture(vt::GL_TEXTURE_2D, 0);
    return id;
  }
  // A black frame with identity matrices: positions are clip coordinates.
  void StartFrame(bool textured) {
    vt::GL.glViewport(0, 0, kSide, kSide);
    vt::GL.glMatrixMode(vt::GL_PROJECTION);
    vt::GL.glLoadIdentity();
    vt::GL.glMatrixMode(vt::GL_MODELVIEW);
    vt::GL.glLoadIdentity();
    vt::GL.glDisable(vt::GL_DEPTH_TEST);
    vt::GL.glDisable(vt::GL_CULL_FACE);
    vt::GL.glClearColor(0, 0, 0, 1);
    vt::GL.glClear(vt::GL_COLOR_BUFFER_BIT);
    vt::GL.glColor4f(1, 1, 1, 1);
    if (textured) {
      vt::GL.glEnable(vt::GL_TEXTURE_2D);
      vt::GL.glBindTexture(vt::GL_TEXTURE_2D, texture);
    } else {
      vt::GL.glDisable(vt::GL_TEXTURE_2D);
    }
  }
  // The pixel at clip coordinates (x, y) as "R,G,B".
  static std::string PixelAt(float x, float y) {
    uint8_t rgba[4] = {0, 0, 0, 0};
    GLint px = static_cast<GLint>((x + 1) / 2 * kSide), py = static_cast<GLint>((y + 1) / 2 * kSide);
    vt::GL.glReadPixels(px, py, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba);
    return std::to_string(rgba[0]) + "," + std::to_string(rgba[1]) + "," + std::to_string(rgba[2]);
  }
  std::vector<std::string> PixelsAt(const std::vector<float>& ys, float x = 0.0f) {
    std::vector<std::string> out;
    for (float y : ys) out.push_back(PixelAt(x, y));
    return out;
  }

  std::unique_ptr<GeometryManagers> managers;
  TDisplayMode savedMode;
  vt::TOpenGL* device = nullptr;
  vt::platform::DeviceContext dc = nullptr;
  TDisplayMode mode = WindowedMode(kSide, kSide);
  GLuint texture = 0;
};

#define ASSERT_DEVICE()                                              \
  ASSERT_NE(device, nullptr) << "no window: is there an X display?"; \
  ASSERT_TRUE(vt::GLCaps.HasVBO) << "the driver has no buffer objects"

const std::string kBlack = "0,0,0", kRed = "255,0,0", kGreen = "0,255,0", kWhite = "255,255,255";

}  // namespace vt_test

#endif
