# Third-party libraries of both builds.
if(WIN32)
  # No runtime DLL besides the system's: these are linked statically.
  set(VT_SYSTEM_LIBS)
else()
  set(VT_SYSTEM_LIBS dl)
endif()
