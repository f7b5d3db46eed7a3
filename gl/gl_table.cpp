// The GL table, the capability table and the window-system table.
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"

namespace vt {

// Static storage starts out all null, so a GL call made before LoadTable has run goes through a
// null pointer.
TGLTable GL = {};
TGLCaps GLCaps;

// Assigning by field name keeps each function with its slot even if the struct's order changes. A
// field added to TGLSystem needs a line here too, or it is left indeterminate.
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
  s.CurrentContext = platform::CurrentGlContext;
  s.SwapBuffers = platform::SwapGlBuffers;
  s.ExtensionProc = platform::GlExtensionProc;
  s.BuildBitmapFont = platform::BuildGlBitmapFont;
  s.ExitProcess = platform::ExitProcessNow;
  return s;
}

// Filled during dynamic initialization, so a static object in another source file cannot count on
// these pointers being set yet.
TGLSystem GLSystem = PlatformGLSystem();

bool GLContextIsCurrent() { return GLSystem.CurrentContext() != nullptr; }

// Every required entry point comes from the platform's GL and GLU libraries.
int LoadGLLibrary() {
  // Clearing the whole table first keeps extension pointers from an earlier load from surviving
  // into this one.
  GL = TGLTable();
  int missing = 0;
// The name serves both as the field and, stringized, as the lookup key. A failed lookup is counted
// and loading goes on.
#define VT_GL_LOAD(ret, name, params, args, group, ...)                     \
  if (IsRequired(TGLGroup::group)) {                                        \
    GL.name = reinterpret_cast<PFN_##name>(platform::GlLibraryProc(#name)); \
    if (!GL.name) ++missing;                                                \
  }
  VT_GL_CORE_FUNCS(VT_GL_LOAD)
  VT_GLU_FUNCS(VT_GL_LOAD)
  VT_GL_EXT_FUNCS(VT_GL_LOAD)
#undef VT_GL_LOAD
  return missing;
}

std::vector<const char*> MissingRequiredFunctions() {
  std::vector<const char*> missing;
// Uses the same lists and group filter as LoadGLLibrary, so the names match its count.
#define VT_GL_MISSING(ret, name, params, args, group, ...) \
  if (IsRequired(TGLGroup::group) && !GL.name) missing.push_back(#name);
  VT_GL_CORE_FUNCS(VT_GL_MISSING)
  VT_GLU_FUNCS(VT_GL_MISSING)
  VT_GL_EXT_FUNCS(VT_GL_MISSING)
#undef VT_GL_MISSING
  return missing;
}

}  // namespace vt
