// What the shader-program, frame-buffer and occlusion tests share: the three
// managers with a log, a file system and a 2D texture manager of their own,
// and the recording stand-in playing a driver that offers every extension.
#ifndef VT_TESTS_GEOMETRY_GPU_TEST_SUPPORT_H
#define VT_TESTS_GEOMETRY_GPU_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry.h"
#include "geometry/sys_fbo.h"
#include "geometry/sys_occlusion.h"
#include "geometry/sys_vfp.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "io/sys_filesys.h"
#include "support/gl_recorder.h"
#include "support/log_lines.h"
#include "textures/sys_texture.h"

namespace vt_test {

// Made as the engine makes them, without the engine; released in reverse.
class GpuManagers {
 public:
  GpuManagers() {
    files = Keep(new vt::TFileSystem());
    vt::g.FileSystem = files;
    texture = Keep(new vt::TTexture());
    vt::g.Texture = texture;
    fbo = Keep(new vt::TFrameBufferObject());
    vt::g.FrameBufferObject = fbo;
    vfp = Keep(new vt::TVertexFragmentProgram());
    vt::g.VertexFragmentProgram = vfp;
    occlusion = Keep(new vt::TOcclusion());
    vt::g.Occlusion = occlusion;
  }
  ~GpuManagers() {
    occlusion->Release();
    vfp->Release();
    fbo->Release();
    texture->Release();
    files->Release();
    vt::g.FileSystem = nullptr;
  }
  TestLog log;  // first: the managers log as they are made and freed
  vt::TFileSystem* files;
  vt::TTexture* texture;
  vt::TFrameBufferObject* fbo;
  vt::TVertexFragmentProgram* vfp;
  vt::TOcclusion* occlusion;

 private:
  template <class T>
  static T* Keep(T* object) {
    object->AddRef();
    return object;
  }
};

// Every extension entry point of the stand-in in the GL table and every
// flag of this subsystem set, as on a driver that has them all.
inline void OfferGpuExtensions() {
#define VT_OFFER(ret, name, params, args, ...) \
  vt::GL.name = reinterpret_cast<vt::PFN_##name>(vt::GLSystem.ExtensionProc(#name, ""));
  VT_GL_EXT_FUNCS(VT_OFFER)
#undef VT_OFFER
  vt::GLCaps.HasGLSL = true;
  vt::GLCaps.HasFBO = true;
  vt::GLCaps.HasOcclusionQuery = true;
}

// The managers on the recording stand-in. A fixture sets the stand-in's
// answers (rec.Behave) in its SetUp before calling this one's.
class RecordedGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCaps = vt::GLCaps;
    vt::GLCaps = vt::TGLCaps();
    rec.OfferAllExtensionFunctions();
    OfferGpuExtensions();
    managers.reset(new GpuManagers());
  }
  void TearDown() override {
    managers.reset();
    vt::GLCaps = savedCaps;
  }
  // The managers made again on a driver without any extension: the
  // extension half of the GL table is null.
  void WithoutExtensions() {
    managers.reset();
    vt::GLSystem.LoadTable();
    vt::GLCaps = vt::TGLCaps();
    managers.reset(new GpuManagers());
  }

  vt::TGLCaps savedCaps;
  GLRecorder rec;
  std::unique_ptr<GpuManagers> managers;
};

}  // namespace vt_test

#endif
