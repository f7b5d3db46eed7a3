// The texture managers on the real driver (Mesa under Xvfb, natively or
// under Wine): a window of its own with the OpenGL device on it, and
// textures read back with glGetTexImage.
#ifndef VT_TESTS_TEXTURES_CONTEXT_FIXTURE_H
#define VT_TESTS_TEXTURES_CONTEXT_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_wnd.h"
#include "platform/gl_context.h"
#include "support/display_mode.h"
#include "textures/texture_test_support.h"

namespace vt_test {

const int32_t kWidth = 61;  // rows of 183 bytes: a BMP pads them
const int32_t kHeight = 47;

class RealTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    managers.reset(new TextureManagers());
    savedMode = vt::DisplayMode;
    vt::DisplayMode.ResX = kWidth;
    vt::DisplayMode.ResY = kHeight;
    dc = vt::platform::CreateGlSurfaceWindow(kWidth, kHeight);
    if (!dc) return;
    device = new vt::TOpenGL({dc, &mode});
    device->AddRef();
    vt::g.OpenGL = device;
  }
  void TearDown() override {
    managers.reset();  // deletes the textures while the context lives
    vt::g.OpenGL = nullptr;
    if (device) device->Release();
    if (dc) vt::platform::DestroyGlSurfaceWindow(dc);
    vt::DisplayMode = savedMode;
  }
  vt::TTexture* tex() { return managers->texture; }

  // Level 0 of a 2D texture as R, G, B, A bytes.
  std::string ReadBack(uint32_t id, int32_t width, int32_t height) {
    return ReadTexels(vt::GL_TEXTURE_2D, vt::GL_TEXTURE_2D, id, width * height);
  }
  // count texels of one level of the texture bound to target (image is the
  // target itself, or a cube face) as R, G, B, A bytes.
  static std::string ReadTexels(uint32_t target, uint32_t image, uint32_t id, int32_t count, int32_t level = 0) {
    std::string out(static_cast<size_t>(count) * 4, '\0');
    vt::GL.glBindTexture(target, id);
    vt::GL.glPixelStorei(vt::GL_PACK_ALIGNMENT, 1);
    vt::GL.glGetTexImage(image, level, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, &out[0]);
    vt::GL.glBindTexture(target, 0);
    return out;
  }
  // A black window, identity matrices (but for the projection's fovy, when
  // given), white, unlit vertices without depth testing.
  static void ClearView(double fovy = 0) {
    vt::GL.glViewport(0, 0, kWidth, kHeight);
    vt::GL.glMatrixMode(vt::GL_PROJECTION);
    vt::GL.glLoadIdentity();
    if (fovy > 0) vt::GL.gluPerspective(fovy, static_cast<double>(kWidth) / kHeight, 1, 100);
    vt::GL.glMatrixMode(vt::GL_MODELVIEW);
    vt::GL.glLoadIdentity();
    vt::GL.glClearColor(0, 0, 0, 1);
    vt::GL.glClear(vt::GL_COLOR_BUFFER_BIT | vt::GL_DEPTH_BUFFER_BIT);
    vt::GL.glDisable(vt::GL_DEPTH_TEST);
    vt::GL.glDisable(vt::GL_LIGHTING);
    vt::GL.glColor4f(1, 1, 1, 1);
  }
  // A texture drawn over the whole viewport, read back at the centre.
  std::vector<int> DrawnCentre(uint32_t id) {
    ClearView();
    tex()->Enable();
    tex()->Bind(id);
    vt::GL.glBegin(vt::GL_QUADS);
    vt::GL.glTexCoord2f(0, 0);
    vt::GL.glVertex2f(-1, -1);
    vt::GL.glTexCoord2f(1, 0);
    vt::GL.glVertex2f(1, -1);
    vt::GL.glTexCoord2f(1, 1);
    vt::GL.glVertex2f(1, 1);
    vt::GL.glTexCoord2f(0, 1);
    vt::GL.glVertex2f(-1, 1);
    vt::GL.glEnd();
    tex()->Unbind();
    tex()->Disable();
    unsigned char rgba[4] = {0, 0, 0, 0};
    vt::GL.glReadPixels(kWidth / 2, kHeight / 2, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }

  std::unique_ptr<TextureManagers> managers;
  TDisplayMode savedMode;
  vt::TOpenGL* device = nullptr;
  vt::platform::DeviceContext dc = nullptr;
  TDisplayMode mode = WindowedMode(kWidth, kHeight);
};

#define ASSERT_DEVICE() ASSERT_NE(device, nullptr) << "no window: is there an X display?"

// B, G, R (, A) file pixels as the R, G, B, A that OpenGL gives back.
inline std::string AsRGBA(const std::string& bgr, size_t pixelSize) {
  std::string out;
  for (size_t i = 0; i + pixelSize <= bgr.size(); i += pixelSize) {
    out += bgr[i + 2];
    out += bgr[i + 1];
    out += bgr[i];
    out += pixelSize == 4 ? bgr[i + 3] : '\xFF';
  }
  return out;
}

}  // namespace vt_test

#endif
