# Third-party libraries of both builds.
if(WIN32)
  # The 32-bit DLL (win32 preset) or the 64-bit one (win64): the same
  # libraries, each from its architecture's MinGW-w64 tree.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VT_MINGW_TRIPLE x86_64-w64-mingw32)
    set(VT_MINGW_LIBDEFLATE_DEFAULT /opt/vt-mingw64-libdeflate)
    set(VT_MINGW_LIBSPNG_DEFAULT /opt/vt-mingw64-libspng)
  else()
    set(VT_MINGW_TRIPLE i686-w64-mingw32)
    set(VT_MINGW_LIBDEFLATE_DEFAULT /opt/vt-mingw-libdeflate)
    set(VT_MINGW_LIBSPNG_DEFAULT /opt/vt-mingw-libspng)
  endif()
  # System DLLs only (user interface, GDI, OpenGL, GLU, OLE for the picture
  # loader); everything else is linked statically. Wine ships a zlib1.dll of
  # its own, which would hide a missing static zlib.
  set(VT_ZLIB /usr/${VT_MINGW_TRIPLE}/lib/libz.a)
  if(NOT EXISTS ${VT_ZLIB})
    message(FATAL_ERROR "static zlib for MinGW-w64 not found (${VT_ZLIB}); install libz-mingw-w64-dev")
  endif()
  set(VT_SYSTEM_LIBS ${VT_ZLIB} user32 gdi32 opengl32 glu32 ole32 oleaut32 uuid winmm)
  # The faster inflate, as on Linux, linked in: Debian has no MinGW-w64
  # libdeflate, so scripts/install-deps.sh builds the static library from
  # Debian's source package into this prefix (zlib stays for the streams
  # libdeflate does not take).
  set(VT_MINGW_LIBDEFLATE_PREFIX ${VT_MINGW_LIBDEFLATE_DEFAULT} CACHE PATH "Prefix of the static MinGW-w64 libdeflate")
  find_library(VT_MINGW_LIBDEFLATE_LIB NAMES libdeflate.a PATHS ${VT_MINGW_LIBDEFLATE_PREFIX}/lib
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_path(VT_MINGW_LIBDEFLATE_INCLUDE libdeflate.h PATHS ${VT_MINGW_LIBDEFLATE_PREFIX}/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VT_MINGW_LIBDEFLATE_LIB OR NOT VT_MINGW_LIBDEFLATE_INCLUDE)
    message(FATAL_ERROR "static libdeflate for MinGW-w64 not found in ${VT_MINGW_LIBDEFLATE_PREFIX}; "
      "run scripts/install-deps.sh (as root), which builds it")
  endif()
  add_library(vt_mingw_libdeflate STATIC IMPORTED)
  set_target_properties(vt_mingw_libdeflate PROPERTIES IMPORTED_LOCATION ${VT_MINGW_LIBDEFLATE_LIB}
    INTERFACE_INCLUDE_DIRECTORIES ${VT_MINGW_LIBDEFLATE_INCLUDE})
  set(VT_LIBDEFLATE vt_mingw_libdeflate)
  list(APPEND VT_SYSTEM_LIBS ${VT_LIBDEFLATE})
  set(VT_ENGINE_DEFINITIONS VT_HAVE_LIBDEFLATE)
  # libspng decodes PNG; Debian has no MinGW-w64 build of it either, so
  # scripts/libspng.sh builds the static library from Debian's source
  # package into this prefix. It inflates with the static zlib above.
  set(VT_MINGW_LIBSPNG_PREFIX ${VT_MINGW_LIBSPNG_DEFAULT} CACHE PATH "Prefix of the static MinGW-w64 libspng")
  find_library(VT_MINGW_LIBSPNG_LIB NAMES libspng.a PATHS ${VT_MINGW_LIBSPNG_PREFIX}/lib
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_path(VT_MINGW_LIBSPNG_INCLUDE spng.h PATHS ${VT_MINGW_LIBSPNG_PREFIX}/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VT_MINGW_LIBSPNG_LIB OR NOT VT_MINGW_LIBSPNG_INCLUDE)
    message(FATAL_ERROR "static libspng for MinGW-w64 not found in ${VT_MINGW_LIBSPNG_PREFIX}; "
      "run scripts/install-deps.sh (as root), which builds it")
  endif()
  add_library(vt_mingw_libspng STATIC IMPORTED)
  set_target_properties(vt_mingw_libspng PROPERTIES IMPORTED_LOCATION ${VT_MINGW_LIBSPNG_LIB}
    INTERFACE_INCLUDE_DIRECTORIES ${VT_MINGW_LIBSPNG_INCLUDE} INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
    INTERFACE_LINK_LIBRARIES ${VT_ZLIB})
  list(PREPEND VT_SYSTEM_LIBS vt_mingw_libspng)
else()
  find_package(X11 REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  set(OpenGL_GL_PREFERENCE LEGACY)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  # GLU is not linked: its functions are looked up at run time, in
  # libGLU.so.1, with OpenGL's own (gl/gl_table.cpp), so that a machine
  # without it gets the device's "Required function" lines instead of a
  # library that does not load.
  set(VT_SYSTEM_LIBS ZLIB::ZLIB X11::X11 X11::Xrandr OpenGL::GL dl JPEG::JPEG)
  # The faster inflate for blocks of known size (TGL pixels).
  find_library(VT_LIBDEFLATE deflate REQUIRED)
  list(APPEND VT_SYSTEM_LIBS ${VT_LIBDEFLATE})
  set(VT_ENGINE_DEFINITIONS VT_HAVE_LIBDEFLATE)
  # The PNG decoder: Debian's libspng source built with its SIMD row filters
  # (Debian's own library has them switched off) by scripts/libspng.sh.
  set(VT_LIBSPNG_PREFIX /opt/vt-libspng CACHE PATH "Prefix of the static libspng")
  find_library(VT_LIBSPNG_LIB NAMES libspng.a PATHS ${VT_LIBSPNG_PREFIX}/lib NO_DEFAULT_PATH)
  find_path(VT_LIBSPNG_INCLUDE spng.h PATHS ${VT_LIBSPNG_PREFIX}/include NO_DEFAULT_PATH)
  if(NOT VT_LIBSPNG_LIB OR NOT VT_LIBSPNG_INCLUDE)
    message(FATAL_ERROR "static libspng not found in ${VT_LIBSPNG_PREFIX}; "
      "run scripts/install-deps.sh (as root), which builds it")
  endif()
  add_library(vt_libspng STATIC IMPORTED)
  set_target_properties(vt_libspng PROPERTIES IMPORTED_LOCATION ${VT_LIBSPNG_LIB}
    INTERFACE_INCLUDE_DIRECTORIES ${VT_LIBSPNG_INCLUDE} INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  list(APPEND VT_SYSTEM_LIBS vt_libspng)
endif()
