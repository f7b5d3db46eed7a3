/*
 * Asks the system for the running program's full path and cuts it at the last separator, leaving
 * the folder.
 */
#include "host_paths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>
#endif

namespace demo {

std::string ExecutableDir() {
  std::string path;
#if defined(_WIN32)
  char buf[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(0, buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::string();
  path.assign(buf, n);
#else
  char buf[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return std::string();
  // readlink writes no terminating zero, so the length has to come from n.
  path.assign(buf, static_cast<size_t>(n));
#endif
  for (char& c : path)
    if (c == '/') c = '\\';
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace demo
