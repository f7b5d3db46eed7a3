// Windows backend: directory search.
#include "platform/dirs.h"

#include <windows.h>

#include <memory>

namespace vt {
namespace platform {

std::vector<std::string> FindFiles(const char* pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  // Closed however the search ends, out of memory included.
  std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)> closer(search, FindClose);
  do {
    std::string name(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  return names;
}

}  // namespace platform
}  // namespace vt
