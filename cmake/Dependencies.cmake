# Third-party libraries of both builds.
if(WIN32)
  # System DLLs only (user interface, GDI, OpenGL, GLU, OLE for the picture
  # loader); everything else is linked statically. Wine ships a zlib1.dll of
  # its own, which would hide a missing static zlib.
  set(VT_ZLIB /usr/i686-w64-mingw32/lib/libz.a)
  if(NOT EXISTS ${VT_ZLIB})
    message(FATAL_ERROR "static zlib for MinGW-w64 not found (${VT_ZLIB}); install libz-mingw-w64-dev")
  endif()
  set(VT_SYSTEM_LIBS ${VT_ZLIB} user32 gdi32 opengl32 glu32 ole32 oleaut32 uuid winmm)
else()
  find_package(X11 REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  set(OpenGL_GL_PREFERENCE LEGACY)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  set(VT_SYSTEM_LIBS ZLIB::ZLIB X11::X11 X11::Xrandr OpenGL::GL OpenGL::GLU dl JPEG::JPEG)
  # The faster inflate for blocks of known size (TGL pixels).
  find_library(VT_LIBDEFLATE deflate REQUIRED)
  list(APPEND VT_SYSTEM_LIBS ${VT_LIBDEFLATE})
  set(VT_ENGINE_DEFINITIONS VT_HAVE_LIBDEFLATE)
endif()
