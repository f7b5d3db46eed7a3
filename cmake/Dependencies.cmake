# Third-party libraries of both builds.
if(WIN32)
  # System DLLs only (user interface, GDI, OpenGL, GLU); everything else is linked statically.
  set(VT_SYSTEM_LIBS user32 gdi32 opengl32 glu32)
else()
  find_package(X11 REQUIRED)
  set(OpenGL_GL_PREFERENCE LEGACY)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  set(VT_SYSTEM_LIBS X11::X11 X11::Xrandr OpenGL::GL OpenGL::GLU dl)
endif()
