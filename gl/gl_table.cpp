// The GL table, the capability table and the window-system table.
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"

namespace vt {

TGLTable GL = {};
TGLCaps GLCaps;

TGLSystem PlatformGLSystem() {
  TGLSystem s;
  s.LoadTable = LoadGLLibrary;
  s.OpenMultisampleProbe = platform::OpenMultisampleProbe;
  s.ProbeMultisampleFormat = platform::ProbeMultisampleFormat;
  s.ProbeChooserEntryPoint = platform::ProbeChooserEntryPoint;
  s.CloseMultisampleProbe = platform::CloseMultisampleProbe;
  s.ChoosePixelFormat = platform::ChooseGlPixelFormat;
  s.SetPixelFormat = platform::SetGlPixelFormat;
  s.CreateContext = platform::CreateGlContext;
  s.MakeCurrent = platform::MakeGlCurrent;
  s.SwapBuffers = platform::SwapGlBuffers;
  s.ExtensionProc = platform::GlExtensionProc;
  s.BuildBitmapFont = platform::BuildGlBitmapFont;
  s.ExitProcess = platform::ExitProcessNow;
  return s;
}

TGLSystem GLSystem = PlatformGLSystem();

int LoadGLLibrary() {
  GL = TGLTable();
  int missing = 0;
#define VT_GL_LOAD(ret, name, params, args, ...)                          \
  GL.name = reinterpret_cast<PFN_##name>(platform::GlLibraryProc(#name)); \
  if (!GL.name) ++missing;
  VT_GL_CORE_FUNCS(VT_GL_LOAD)
  VT_GLU_FUNCS(VT_GL_LOAD)
#undef VT_GL_LOAD
  return missing;
}

}  // namespace vt
