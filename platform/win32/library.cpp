// Windows backend: dynamic libraries.
#include <stdlib.h>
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

// OpenAL Soft reads its level through the C runtime's environment, which
// _putenv changes (SetEnvironmentVariable would not reach it).
QuietSound BeginQuietSound() {
  QuietSound quiet = {false, nullptr, nullptr};
  if (!getenv("ALSOFT_LOGLEVEL")) quiet.logLevelSet = _putenv("ALSOFT_LOGLEVEL=0") == 0;
  return quiet;
}

void EndQuietSound(const QuietSound& quiet) {
  if (quiet.logLevelSet) _putenv("ALSOFT_LOGLEVEL=");
}

}  // namespace platform
}  // namespace vt
