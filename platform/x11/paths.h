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

// Opens a regular file without blocking (a named pipe or a device counts as
// absent) and takes a lock of the given kind (LOCK_SH or LOCK_EX) without
// waiting: the Linux form of Windows' sharing rules. -1 when refused.
int OpenLockedFile(const std::string& nativePath, int flags, int lock);

}  // namespace platform
}  // namespace vt

#endif
