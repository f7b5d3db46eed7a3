// The platform calls of the OpenGL device (the window-system calls of its
// context and the process exit of a device that cannot start), behind one
// table so that the tests' recording stand-in can take their place. It
// starts out with the platform's functions.
#ifndef VT_GL_GL_SYSTEM_H
#define VT_GL_GL_SYSTEM_H

#include "platform/gl_context.h"

namespace vt {

struct TGLSystem {
  // Fills the OpenGL 1.1 and GLU half of GL and clears the extension half.
  int (*LoadTable)();
  decltype(&platform::OpenMultisampleProbe) OpenMultisampleProbe;
  decltype(&platform::ProbeMultisampleFormat) ProbeMultisampleFormat;
  decltype(&platform::ProbeChooserEntryPoint) ProbeChooserEntryPoint;
  decltype(&platform::CloseMultisampleProbe) CloseMultisampleProbe;
  decltype(&platform::ChooseGlPixelFormat) ChoosePixelFormat;
  decltype(&platform::SetGlPixelFormat) SetPixelFormat;
  decltype(&platform::CreateGlContext) CreateContext;
  decltype(&platform::MakeGlCurrent) MakeCurrent;
  decltype(&platform::CurrentGlContext) CurrentContext;
  decltype(&platform::SwapGlBuffers) SwapBuffers;
  decltype(&platform::GlExtensionProc) ExtensionProc;
  decltype(&platform::BuildGlBitmapFont) BuildBitmapFont;
  decltype(&platform::ExitProcessNow) ExitProcess;
};

extern TGLSystem GLSystem;

// The platform's own functions.
TGLSystem PlatformGLSystem();

// Whether a rendering context is current on this thread: GL may be called.
bool GLContextIsCurrent();

}  // namespace vt

#endif
