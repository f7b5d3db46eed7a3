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

}  // namespace platform
}  // namespace vt

#endif
