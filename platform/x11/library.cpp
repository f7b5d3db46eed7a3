// Linux backend: dynamic libraries over dlopen.
#include <dlfcn.h>
#include <stdlib.h>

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

// ALSA reports through two function pointers it exports: snd_lib_error,
// which snd_lib_error_set_handler sets (null: its default, which prints),
// and snd_err_msg, which that call sets along with it but does not put back
// for the default. A host that installed a handler of its own keeps it.
namespace {

typedef void (*AlsaHandler)(const char* file, int line, const char* function, int error, const char* format, ...);
typedef int (*AlsaSetHandler)(AlsaHandler handler);

void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

struct Alsa {
  AlsaSetHandler setHandler;
  AlsaHandler* handler;
  AlsaHandler* messages;
};

bool Bind(LibraryHandle library, Alsa* alsa) {
  alsa->setHandler = reinterpret_cast<AlsaSetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  alsa->handler = static_cast<AlsaHandler*>(dlsym(library, "snd_lib_error"));
  alsa->messages = static_cast<AlsaHandler*>(dlsym(library, "snd_err_msg"));
  return alsa->setHandler && alsa->handler && alsa->messages;
}

}  // namespace

QuietSound BeginQuietSound() {
  QuietSound quiet = {false, nullptr, nullptr};
  if (!getenv("ALSOFT_LOGLEVEL")) quiet.logLevelSet = setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;
  LibraryHandle library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  Alsa alsa;
  if (!library || !Bind(library, &alsa)) {
    if (library) dlclose(library);
    return quiet;
  }
  AlsaHandler before = *alsa.handler, messagesBefore = *alsa.messages;
  alsa.setHandler(nullptr);
  if (*alsa.handler != before) {  // the host's own handler
    alsa.setHandler(before);
    *alsa.messages = messagesBefore;
    dlclose(library);
    return quiet;
  }
  alsa.setHandler(SilentAlsaHandler);
  quiet.alsa = library;
  quiet.alsaMessages = reinterpret_cast<void*>(messagesBefore);
  return quiet;
}

void EndQuietSound(const QuietSound& quiet) {
  if (quiet.logLevelSet) unsetenv("ALSOFT_LOGLEVEL");
  Alsa alsa;
  if (!quiet.alsa || !Bind(quiet.alsa, &alsa)) return;
  alsa.setHandler(nullptr);
  *alsa.messages = reinterpret_cast<AlsaHandler>(quiet.alsaMessages);
  dlclose(quiet.alsa);
}

}  // namespace platform
}  // namespace vt
