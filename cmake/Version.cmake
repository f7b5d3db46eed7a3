# The release is written in two places, project() and the public header
# include/vortaine/version.h (hosts read the header, the packages and the
# library's file names come from project()): the configure stops when they
# disagree, and when CHANGELOG.md has no entry for the release.
file(STRINGS ${PROJECT_SOURCE_DIR}/include/vortaine/version.h VT_VERSION_LINES
  REGEX "^#define VORTAINE_VERSION_(MAJOR|MINOR|PATCH|TEXT) ")
set(VT_HEADER_VERSION "")
foreach(part MAJOR MINOR PATCH)
  string(REGEX REPLACE ".*#define VORTAINE_VERSION_${part} ([0-9]+).*" "\\1" number "${VT_VERSION_LINES}")
  list(APPEND VT_HEADER_VERSION ${number})
endforeach()
list(JOIN VT_HEADER_VERSION "." VT_HEADER_VERSION)
string(REGEX REPLACE ".*#define VORTAINE_VERSION_TEXT \"([^\"]*)\".*" "\\1" VT_HEADER_TEXT "${VT_VERSION_LINES}")
if(NOT VT_HEADER_VERSION STREQUAL PROJECT_VERSION OR NOT VT_HEADER_TEXT STREQUAL VT_VERSION_TEXT)
  message(FATAL_ERROR "include/vortaine/version.h names ${VT_HEADER_VERSION} \"${VT_HEADER_TEXT}\", "
    "project() ${PROJECT_VERSION} \"${VT_VERSION_TEXT}\": make them agree")
endif()
# Every release has its entry in CHANGELOG.md.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md VT_CHANGELOG_ENTRY REGEX "^## \\[${PROJECT_VERSION}\\] \"${VT_VERSION_TEXT}\"")
if(NOT VT_CHANGELOG_ENTRY)
  message(FATAL_ERROR "CHANGELOG.md has no heading for this release: ## [${PROJECT_VERSION}] \"${VT_VERSION_TEXT}\" - DATE")
endif()
