# Third-party libraries of both builds.
if(WIN32)
  # No runtime DLL besides the system's: zlib is linked statically; the
  # picture loader's OLE and GDI come from the system.
  set(VT_SYSTEM_LIBS /usr/i686-w64-mingw32/lib/libz.a ole32 oleaut32 uuid gdi32)
else()
  find_package(X11 REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  set(VT_SYSTEM_LIBS X11::X11 dl ZLIB::ZLIB JPEG::JPEG)
endif()
