# Third-party libraries of both builds.
if(WIN32)
  # No runtime DLL besides the system's: these are linked statically.
  set(VT_SYSTEM_LIBS user32 gdi32)
else()
  find_package(X11 REQUIRED)
  set(VT_SYSTEM_LIBS X11::X11 X11::Xrandr dl)
endif()
