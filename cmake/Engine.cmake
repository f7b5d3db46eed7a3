# The engine: one static library of every unit (used by the tests), and the
# shared library hosts load, which exports only the entry points.
# Every subsystem folder contributes all of its sources.
file(GLOB VT_ENGINE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/core/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/sys_*.cpp
  ${PROJECT_SOURCE_DIR}/host/*.cpp
  ${PROJECT_SOURCE_DIR}/io/*.cpp
  ${PROJECT_SOURCE_DIR}/gl/*.cpp
  ${PROJECT_SOURCE_DIR}/textures/*.cpp
  ${PROJECT_SOURCE_DIR}/geometry/*.cpp
  ${PROJECT_SOURCE_DIR}/scene/*.cpp
  ${PROJECT_SOURCE_DIR}/audio/*.cpp
  ${PROJECT_SOURCE_DIR}/platform/${VT_PLATFORM}/*.cpp
)
# Linux also draws without a display (VT_HEADLESS), over EGL.
if(NOT WIN32)
  file(GLOB VT_HEADLESS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/headless/*.cpp)
  list(APPEND VT_ENGINE_SOURCES ${VT_HEADLESS_SOURCES})
endif()

add_library(vortaine_static STATIC ${VT_ENGINE_SOURCES})
target_include_directories(vortaine_static PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR})
target_compile_definitions(vortaine_static PUBLIC VORTAINE_BUILDING_ENGINE)
target_link_libraries(vortaine_static PUBLIC ${VT_SYSTEM_LIBS})
target_compile_definitions(vortaine_static PRIVATE ${VT_ENGINE_DEFINITIONS})
set_target_properties(vortaine_static PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

if(WIN32)
  # The list of exports carries the stdcall decorations of 32-bit callers;
  # x64 has one convention and no decorations, so its list drops them.
  set(VT_EXPORTS_DEF ${PROJECT_SOURCE_DIR}/engine/exports.def)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    file(READ ${VT_EXPORTS_DEF} exports)
    string(REGEX REPLACE "@[0-9]+" "" exports "${exports}")
    string(REGEX REPLACE "; The engine's exports[^\n]*\n(;[^\n]*\n)*" "; The engine's exports (x64: undecorated names).\n" exports
      "${exports}")
    set(VT_EXPORTS_DEF ${CMAKE_BINARY_DIR}/Vortaine.def)
    file(CONFIGURE OUTPUT ${VT_EXPORTS_DEF} CONTENT "${exports}" @ONLY)
  endif()
  # The version resource (engine/version.rc) is compiled by windres.
  enable_language(RC)
  add_library(vortaine SHARED engine/library.cpp ${VT_EXPORTS_DEF} engine/version.rc)
  set_target_properties(vortaine PROPERTIES PREFIX "" OUTPUT_NAME "Vortaine")
  target_include_directories(vortaine PRIVATE ${PROJECT_SOURCE_DIR}/include)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_link_options(vortaine PRIVATE -Wl,--kill-at)
    # The linker's import library would lose the stdcall decorations the
    # host's compiler asks for; dlltool keeps them and maps them to plain names.
    add_custom_command(TARGET vortaine POST_BUILD
      COMMAND ${VT_MINGW_TRIPLE}-dlltool --input-def ${VT_EXPORTS_DEF}
              --dllname Vortaine.dll --output-lib $<TARGET_LINKER_FILE:vortaine> --kill-at
      VERBATIM)
  endif()
  # MSVC's linker (and lld-link) read import libraries of another format:
  # llvm-dlltool makes one from the same list, Vortaine.lib beside the
  # MinGW one (-k: the 32-bit names without their decorations, as exported).
  find_program(VT_LLVM_DLLTOOL llvm-dlltool REQUIRED)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VT_DLLTOOL_MACHINE i386:x86-64)
  else()
    set(VT_DLLTOOL_MACHINE i386)
  endif()
  set(VT_MSVC_IMPORT_LIB $<TARGET_LINKER_FILE_DIR:vortaine>/Vortaine.lib)
  add_custom_command(TARGET vortaine POST_BUILD
    COMMAND ${VT_LLVM_DLLTOOL} -m ${VT_DLLTOOL_MACHINE} -k -d ${VT_EXPORTS_DEF} -D Vortaine.dll
            -l ${VT_MSVC_IMPORT_LIB}
    VERBATIM)
else()
  add_library(vortaine SHARED engine/library.cpp)
  # libvortaine.so.1.9.0, its soname libvortaine.so.1 (a host runs with any
  # 1.x), and libvortaine.so for the linker.
  set_target_properties(vortaine PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  # clang leaves the sanitizer runtime to the program, so only check GCC links.
  if(NOT (VT_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(vortaine PRIVATE -Wl,--no-undefined)
  endif()
endif()
set_target_properties(vortaine PROPERTIES LINKER_LANGUAGE CXX)
# Every object of the engine goes into the library, whether or not an export
# reaches it directly (the log's load-time truncation is one such object).
target_link_libraries(vortaine PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,vortaine_static>)
