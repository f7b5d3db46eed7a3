// Dynamic libraries loaded at run time.
#ifndef VT_PLATFORM_LIBRARY_H
#define VT_PLATFORM_LIBRARY_H

namespace vt {
namespace platform {

typedef void* LibraryHandle;

// LoadLibraryA on Windows, dlopen on Linux. A path with a directory part
// ("Libs\x") is taken relative to the working directory; a bare name is
// searched for as the system searches libraries. Null on failure.
LibraryHandle LoadDynamicLibrary(const char* path);
// GetProcAddress / dlsym; null when the library has no such name.
void* LibrarySymbol(LibraryHandle library, const char* name);

// Where the sound manager finds OpenAL: a library beside the application,
// relative to the working directory, and, where the system has one of its
// own, the system's library (empty on Windows).
extern const char kAppOpenALLibrary[];
extern const char kSystemOpenALLibrary[];

// What the sound libraries would write to standard error while the sound
// manager loads OpenAL and opens its device, kept quiet: OpenAL Soft's log
// (its level ALSOFT_LOGLEVEL, read once at its first use, is 0 meanwhile)
// and, on Linux, ALSA's error messages (about a sound card that is not
// there). What a host set itself stays: an ALSOFT_LOGLEVEL of its own, an
// ALSA error handler of its own. EndQuietSound puts back what BeginQuietSound
// changed, so the environment and ALSA's later messages are as before.
struct QuietSound {
  bool logLevelSet;    // ALSOFT_LOGLEVEL was set here
  LibraryHandle alsa;  // ALSA, held while its messages are quiet
  void* alsaMessages;  // ALSA's message function before
};
QuietSound BeginQuietSound();
void EndQuietSound(const QuietSound& quiet);

}  // namespace platform
}  // namespace vt

#endif
