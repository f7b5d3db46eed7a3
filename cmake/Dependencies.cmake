# Third-party libraries of both builds.
if(WIN32)
  # System DLLs only (OpenGL, GLU, GDI); everything else is linked statically.
  set(VT_SYSTEM_LIBS opengl32 glu32 gdi32)
else()
  find_package(X11 REQUIRED)
  set(OpenGL_GL_PREFERENCE LEGACY)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  set(VT_SYSTEM_LIBS X11::X11 OpenGL::GL OpenGL::GLU dl)
endif()
