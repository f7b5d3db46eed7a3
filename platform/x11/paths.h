// The engine spells paths with "\"; Linux wants "/".
#ifndef VT_PLATFORM_X11_PATHS_H
#define VT_PLATFORM_X11_PATHS_H

#include <string>

namespace vt {
namespace platform {

inline std::string NativePath(const char* path) {
  std::string p(path ? path : "");
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

inline std::string EnginePath(const std::string& native) {
  std::string p(native);
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

}  // namespace platform
}  // namespace vt

#endif
