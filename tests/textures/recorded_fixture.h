// The texture managers on the recording GL stand-in, playing a driver that
// offers every extension the managers use; tests take away what they need
// missing. Texture names are handed out from 1 on.
#ifndef VT_TESTS_TEXTURES_RECORDED_FIXTURE_H
#define VT_TESTS_TEXTURES_RECORDED_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "support/gl_recorder.h"
#include "textures/texture_test_support.h"

namespace vt_test {

inline GLuint& NextTextureName() {
  static GLuint next = 1;
  return next;
}

inline void VT_GLAPI HandOutNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = NextTextureName()++;
}

template <class F>
F Extension(const char* name) {
  return reinterpret_cast<F>(vt::GLSystem.ExtensionProc(name, ""));
}

class RecordedTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCaps = vt::GLCaps;
    vt::GLSystem.LoadTable();
    rec.OfferAllExtensionFunctions();
#define VT_TEST_FETCH(ret, name, params, args, ...) vt::GL.name = Extension<vt::PFN_##name>(#name);
    VT_GL_EXT_FUNCS(VT_TEST_FETCH)
#undef VT_TEST_FETCH
    vt::GLCaps = vt::TGLCaps();
    vt::GLCaps.HasBGRA = true;
    vt::GLCaps.HasMultitexture = true;
    vt::GLCaps.HasTextureCompression = true;
    vt::GLCaps.HasTexture3D = true;
    vt::GLCaps.HasCubeMap = true;
    vt::GLCaps.MaxTextureUnits = 4;
    vt::GLCaps.MaxAnisotropy = 8;
    NextTextureName() = 1;
    rec.Behave.glGenTextures = HandOutNames;
    managers.reset(new TextureManagers());
  }
  void TearDown() override {
    managers.reset();
    vt::GLCaps = savedCaps;
  }
  std::vector<std::string> CallsOf(size_t mark) { return rec.Since(mark); }

  GLRecorder rec;
  vt::TGLCaps savedCaps;
  std::unique_ptr<TextureManagers> managers;
};

}  // namespace vt_test

#endif
