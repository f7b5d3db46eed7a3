// The OpenGL device the benchmarks draw with: made once on a small window of
// its own, null without a display.
#ifndef VT_BENCH_GL_DEVICE_H
#define VT_BENCH_GL_DEVICE_H

#include "gl/sys_gl.h"
#include "platform/gl_context.h"

namespace vt_bench {

inline vt::TOpenGL* BenchDevice() {
  static vt::TOpenGL* device = []() -> vt::TOpenGL* {
    static TDisplayMode mode = {64, 64, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
    vt::platform::DeviceContext dc = vt::platform::CreateGlSurfaceWindow(64, 64);
    if (!dc) return nullptr;
    vt::TOpenGL* gl = new vt::TOpenGL({dc, &mode});
    gl->AddRef();
    return gl;
  }();
  return device;
}

}  // namespace vt_bench

#endif
