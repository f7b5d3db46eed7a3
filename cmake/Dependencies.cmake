# Third-party libraries of both builds.
if(WIN32)
  # No runtime DLL besides the system's (user interface, GDI, OLE for the
  # picture loader); the rest is linked statically. Wine ships a zlib1.dll of
  # its own, which would hide a missing static zlib.
  set(VT_ZLIB /usr/i686-w64-mingw32/lib/libz.a)
  if(NOT EXISTS ${VT_ZLIB})
    message(FATAL_ERROR "static zlib for MinGW-w64 not found (${VT_ZLIB}); install libz-mingw-w64-dev")
  endif()
  set(VT_SYSTEM_LIBS ${VT_ZLIB} user32 gdi32 ole32 oleaut32 uuid)
else()
  find_package(X11 REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  set(VT_SYSTEM_LIBS ZLIB::ZLIB X11::X11 X11::Xrandr dl JPEG::JPEG)
endif()
