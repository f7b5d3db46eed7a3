// Linux backend: dynamic libraries over dlopen.
#include <dlfcn.h>

#include <string>

#include "platform/platform.h"
#include "platform/x11/paths.h"

namespace vt {
namespace platform {

const char kAppOpenALLibrary[] = "Libs\\libopenal.so.1";
const char kSystemOpenALLibrary[] = "libopenal.so.1";

// A name with a directory part is a path (dlopen takes it relative to the
// working directory); a bare name goes through the system's library search.
LibraryHandle LoadDynamicLibrary(const char* path) {
  if (!path || !*path) return nullptr;
  std::string native = NativePath(path);
  return dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
  if (!library) return nullptr;
  return dlsym(library, name);
}

}  // namespace platform
}  // namespace vt
