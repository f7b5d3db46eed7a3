// Windows backend: dynamic libraries.
#include <windows.h>

#include "platform/platform.h"

namespace vt {
namespace platform {

const char kAppOpenALLibrary[] = "Libs\\OpenAL32.dll";
const char kSystemOpenALLibrary[] = "";

LibraryHandle LoadDynamicLibrary(const char* path) { return LoadLibraryA(path); }

void* LibrarySymbol(LibraryHandle library, const char* name) {
  // The result of a failed LoadDynamicLibrary can be passed straight in, so callers may check just
  // the symbol they get.
  if (!library) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace platform
}  // namespace vt
