# What `cmake --install` lays out for hosts: the public headers, the library
# (on Windows the DLL, its MinGW import library and the .def file an MSVC
# host makes its own import library from), a CMake package giving the
# imported target Vortaine::vortaine, and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VT_VERSION 1.9)
target_include_directories(vortaine INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vortaine DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  # The DLL goes to bin/; its import library is the one dlltool wrote over
  # the linker's, with the stdcall names a host's compiler asks for.
  install(TARGETS vortaine EXPORT VortaineTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${VT_EXPORTS_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME Vortaine.def)
  set(VT_PC_LIBS "-lVortaine")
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
