# A content tool started in a game's folder: it must leave the game's
# "SysLog.log" as it was (only loading the engine library starts a new log),
# and it must not depend on the display stack (window system, OpenGL), which
# a build machine need not have.
#   cmake -DTOOL=<program> [-DEMULATOR=<runner>] -DDIR=<scratch> [-DLIBS=<readelf or objdump>] -P tool_leaves_log.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(kept "a game's log, kept")
file(WRITE ${DIR}/SysLog.log "${kept}")
execute_process(COMMAND ${EMULATOR} ${TOOL} help WORKING_DIRECTORY ${DIR} OUTPUT_QUIET ERROR_QUIET)
file(READ ${DIR}/SysLog.log log)
if(NOT log STREQUAL kept)
  message(FATAL_ERROR "${TOOL} changed SysLog.log in its working directory: '${log}'")
endif()

if(LIBS)
  if(LIBS MATCHES "objdump")
    execute_process(COMMAND ${LIBS} -p ${TOOL} OUTPUT_VARIABLE listing)
    # GDI and OLE stay: Windows decodes JPEG pictures through them.
    set(forbidden "DLL Name: (opengl32|glu32)\\.dll")
  else()
    execute_process(COMMAND ${LIBS} -d ${TOOL} OUTPUT_VARIABLE listing)
    set(forbidden "\\[lib(X11|Xrandr|Xext|GL|GLU)\\.so")
  endif()
  string(TOLOWER "${listing}" lower)
  string(TOLOWER "${forbidden}" forbidden)
  if(lower MATCHES "${forbidden}")
    message(FATAL_ERROR "${TOOL} depends on the display stack: ${CMAKE_MATCH_0}")
  endif()
endif()
