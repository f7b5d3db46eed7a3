// How a host loads the engine library at run time. This program is a host,
// not part of the engine, so it speaks to the system directly.
#ifndef VT_TESTS_HOST_LOADER_LIBRARY_H
#define VT_TESTS_HOST_LOADER_LIBRARY_H

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

class Library {
 public:
  explicit Library(const char* name) {
#if defined(_WIN32)
    handle_ = LoadLibraryA(name);
#else
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
#endif
  }
  ~Library() {
#if defined(_WIN32)
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
#else
    if (handle_) dlclose(handle_);
#endif
  }
  bool Loaded() const { return handle_ != nullptr; }
  void* Symbol(const char* name) const {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
  }

 private:
  void* handle_;
};

}  // namespace host

#endif
