// Linux backend: directory search with the matching rules of FindFirstFileA.
#include "platform/dirs.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/x11/paths.h"

namespace vt {
namespace platform {

namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// "*" matches any run of characters, "?" exactly one; letters match either
// case. Backtracks only to the last "*", so the cost stays linear in practice.
bool MatchesWildcard(const char* name, const char* mask) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*mask == '*') {
      star = mask++;
      resume = name;
    } else if (*mask == '?' || (*mask && FoldAscii(*mask) == FoldAscii(*name))) {
      ++mask;
      ++name;
    } else if (star) {
      mask = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == 0;
}

}  // namespace

std::vector<std::string> FindFiles(const char* pattern) {
  std::vector<std::string> names;
  std::string spelled(pattern ? pattern : "");
  size_t slash = spelled.rfind('\\');
  std::string directory = slash == std::string::npos ? std::string() : spelled.substr(0, slash + 1);
  std::string mask = slash == std::string::npos ? spelled : spelled.substr(slash + 1);
  std::string native = directory.empty() ? std::string(".") : NativePath(directory.c_str());
  // Closed however the search ends, out of memory included.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(native.c_str()), closedir);
  if (!dir) return names;
  while (dirent* entry = readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (MatchesWildcard(entry->d_name, mask.c_str())) names.push_back(entry->d_name);
  }
  dir.reset();
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
}  // namespace vt
