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
  add_library(vortaine SHARED engine/library.cpp engine/exports.def)
  set_target_properties(vortaine PROPERTIES PREFIX "" OUTPUT_NAME "Vortaine")
  target_link_options(vortaine PRIVATE -Wl,--kill-at)
  # The linker's import library would lose the stdcall decorations the
  # host's compiler asks for; dlltool keeps them and maps them to plain names.
  add_custom_command(TARGET vortaine POST_BUILD
    COMMAND i686-w64-mingw32-dlltool --input-def ${PROJECT_SOURCE_DIR}/engine/exports.def
            --dllname Vortaine.dll --output-lib $<TARGET_LINKER_FILE:vortaine> --kill-at
    VERBATIM)
else()
  add_library(vortaine SHARED engine/library.cpp)
  # clang leaves the sanitizer runtime to the program, so only check GCC links.
  if(NOT (VT_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(vortaine PRIVATE -Wl,--no-undefined)
  endif()
endif()
set_target_properties(vortaine PROPERTIES LINKER_LANGUAGE CXX)
# Every object of the engine goes into the library, whether or not an export
# reaches it directly (the log's load-time truncation is one such object).
target_link_libraries(vortaine PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,vortaine_static>)
