// The geometry tests' driver on the recording stand-in: buffer names handed
// out from 1 and remembered until deleted, so that glIsBufferARB answers as a
// driver does, and the entry points of a driver with or without
// GL_ARB_vertex_buffer_object; and the fixture of the recorded tests.
#ifndef VT_TESTS_GEOMETRY_RECORDED_SUPPORT_H
#define VT_TESTS_GEOMETRY_RECORDED_SUPPORT_H

#include <gtest/gtest.h>
#include <stdint.h>

#include <memory>
#include <set>
#include <string>

#include "geometry/geometry_test_support.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "support/gl_recorder.h"

namespace vt_test {

struct BufferDriver {
  static BufferDriver*& Current() {
    static BufferDriver* current = nullptr;
    return current;
  }
  GLuint next = 1;
  std::set<GLuint> live;

  static void VT_GLAPI Gen(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) Current()->live.insert(names[i] = Current()->next++);
  }
  static void VT_GLAPI Delete(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) Current()->live.erase(names[i]);
  }
  static GLboolean VT_GLAPI IsBuffer(GLuint name) { return Current()->live.count(name) ? 1 : 0; }
  // Pointer arguments are offsets here: written down as numbers.
  static void VT_GLAPI Pointer(GLint, GLenum, GLsizei, const GLvoid* p) { Offset(p); }
  static void VT_GLAPI NormalPointer(GLenum, GLsizei, const GLvoid* p) { Offset(p); }
  static void VT_GLAPI Elements(GLenum, GLsizei, GLenum, const GLvoid* p) { Offset(p); }
  static void Offset(const GLvoid* p) {
    GLRecorder::Current->Calls.back() += " @" + std::to_string(reinterpret_cast<uintptr_t>(p));
  }

  // Plays a driver with (or without) the extension on the recorder.
  void Install(GLRecorder& rec, bool withVBO, bool withMultitexture = true) {
    Current() = this;
    rec.EntryPoints.clear();
    if (withVBO || withMultitexture) rec.OfferAllExtensionFunctions();
    vt::GLCaps = vt::TGLCaps();
    vt::GLCaps.HasVBO = withVBO;
    vt::GLCaps.HasMultitexture = withMultitexture;
#define VT_TEST_FETCH(ret, name, params, args, group, ext)                                       \
  vt::GL.name = (vt::TGLGroup::group == vt::TGLGroup::VBO && !withVBO) ||                        \
                        (vt::TGLGroup::group == vt::TGLGroup::Multitexture && !withMultitexture) \
                    ? nullptr                                                                    \
                    : reinterpret_cast<vt::PFN_##name>(vt::GLSystem.ExtensionProc(#name, ext));
    VT_GL_EXT_FUNCS(VT_TEST_FETCH)
#undef VT_TEST_FETCH
    rec.Behave.glGenBuffersARB = Gen;
    rec.Behave.glDeleteBuffersARB = Delete;
    rec.Behave.glIsBufferARB = IsBuffer;
    rec.Behave.glVertexPointer = Pointer;
    rec.Behave.glColorPointer = Pointer;
    rec.Behave.glTexCoordPointer = Pointer;
    rec.Behave.glNormalPointer = NormalPointer;
    rec.Behave.glDrawElements = Elements;
  }
  ~BufferDriver() { Current() = nullptr; }
};

// The two managers on the stand-in, playing a driver with the extension.
class RecordedGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCaps = vt::GLCaps;
    vt::GLSystem.LoadTable();
    driver.Install(rec, true);
    managers.reset(new GeometryManagers());
  }
  void TearDown() override {
    managers.reset();
    vt::GLCaps = savedCaps;
  }

  GLRecorder rec;
  BufferDriver driver;
  vt::TGLCaps savedCaps;
  std::unique_ptr<GeometryManagers> managers;
};

}  // namespace vt_test

#endif
