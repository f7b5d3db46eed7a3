// Directory search.
#ifndef VT_PLATFORM_DIRS_H
#define VT_PLATFORM_DIRS_H

#include <string>
#include <vector>

namespace vt {
namespace platform {

// The names (without their directory) of the directory entries matching a
// pattern such as "Data\*.pkz": a directory spelled as the engine spells
// paths, then a last part with the wildcards "*" and "?", matched without
// regard to ASCII case as Windows does on its usual file systems. Windows
// gives the names in the order its search returns them; Linux sorts them by
// their bytes, so the order is the same on every run.
std::vector<std::string> FindFiles(const char* pattern);

}  // namespace platform
}  // namespace vt

#endif
