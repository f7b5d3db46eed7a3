# What `cmake --install` lays out for hosts: the public headers, the library
# (on Linux libvortaine.so.1.9.0 with its soname link libvortaine.so.1 and
# the linker's libvortaine.so; on Windows the DLL, its MinGW import library,
# the import library MSVC reads and the .def file both come from), a CMake
# package giving the imported target Vortaine::vortaine, a pkg-config file,
# and the content tools in bin/ (tools/: the packer, and modelconv where it
# is built).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VT_VERSION ${PROJECT_VERSION})
target_include_directories(vortaine INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vortaine DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  # The DLL goes to bin/; its import library is the one dlltool wrote over
  # the linker's, with the stdcall names a host's compiler asks for.
  install(TARGETS vortaine EXPORT VortaineTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${VT_EXPORTS_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME Vortaine.def)
  # The import library for MSVC, clang-cl and lld-link.
  install(FILES ${VT_MSVC_IMPORT_LIB} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # The import library as a file: a host linked with -static (as the DLL's
  # own programs are) would not find it through -lVortaine, which looks for
  # libVortaine.a there.
  set(VT_PC_LIBS "\${libdir}/libVortaine.dll.a")
else()
  install(TARGETS vortaine EXPORT VortaineTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(VT_PC_LIBS "-lvortaine")
endif()

install(EXPORT VortaineTargets NAMESPACE Vortaine:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vortaine
  FILE VortaineTargets.cmake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VortaineConfig.cmake.in
  ${CMAKE_BINARY_DIR}/VortaineConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vortaine)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VortaineConfigVersion.cmake VERSION ${VT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VortaineConfig.cmake ${CMAKE_BINARY_DIR}/VortaineConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vortaine)

file(RELATIVE_PATH VT_PC_UP /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/vortaine.pc.in ${CMAKE_BINARY_DIR}/vortaine.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vortaine.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
