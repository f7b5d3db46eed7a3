// The binary conventions shared by the engine and its hosts.
#ifndef VORTAINE_ABI_H
#define VORTAINE_ABI_H

#include <stdint.h>

#include "version.h"

// Every export, interface operation and host callback uses the Windows API and
// COM convention on 32-bit Windows, and the platform default elsewhere (x64
// Windows has only one).
#if defined(_WIN32) && !defined(_WIN64)
#define VT_CALL __stdcall
#else
#define VT_CALL
#endif

// The engine's exports. The Windows DLL names them in a module-definition
// file, undecorated; a host links them or resolves them by name at run time.
#if defined(VORTAINE_BUILDING_ENGINE)
#if defined(_WIN32)
#define VORTAINE_EXPORT
#else
#define VORTAINE_EXPORT __attribute__((visibility("default")))
#endif
#elif defined(_WIN32)
#define VORTAINE_EXPORT __declspec(dllimport)
#else
#define VORTAINE_EXPORT
#endif

// Slots that return a record (those of IMath and ICamera). On Windows the
// call is COM's, as MSVC and clang-cl build it for a member function that
// returns a record of any size: the result's address is passed right after
// `this` and returned (in EAX, popped with the other arguments on 32-bit
// Windows; in RDX and RAX on x64). GCC (MinGW) builds something else for a
// natural record result on both (small records in registers, the address
// before `this`), so for it the slot spells that address out as its first
// argument and an inline wrapper gives the natural signature; the binary call
// is the same for every compiler. Elsewhere the slot returns the record as
// the platform's C++ ABI does.
#if defined(_WIN32) && !defined(_MSC_VER)
#define VT_RECORD_RESULT_POINTER 1
#else
#define VT_RECORD_RESULT_POINTER 0
#endif

// VT_RECORD_SLOT(TVector2, Vector2, (float X, float Y), (X, Y)) declares the
// slot `TVector2 Vector2(float X, float Y)`; VT_RECORD_SLOT0 one without
// arguments.
#if VT_RECORD_RESULT_POINTER
#define VT_RECORD_ARGS_AFTER_RESULT(...) , __VA_ARGS__
#define VT_RECORD_SLOT(T, Name, Params, Args)                                \
  virtual T* VT_CALL Name(T* Result VT_RECORD_ARGS_AFTER_RESULT Params) = 0; \
  T Name Params {                                                            \
    T result;                                                                \
    Name(&result VT_RECORD_ARGS_AFTER_RESULT Args);                          \
    return result;                                                           \
  }
#define VT_RECORD_SLOT0(T, Name)          \
  virtual T* VT_CALL Name(T* Result) = 0; \
  T Name() {                              \
    T result;                             \
    Name(&result);                        \
    return result;                        \
  }
#else
#define VT_RECORD_SLOT(T, Name, Params, Args) virtual T VT_CALL Name Params = 0;
#define VT_RECORD_SLOT0(T, Name) virtual T VT_CALL Name() = 0;
#endif

// A boolean crossing the library boundary: 0 is false, any other value true.
typedef uint8_t TBool;

// The wParam and lParam of a window message as the host's message hook gets
// them: 32 bits on 32-bit Windows and on Linux (whose messages the engine
// translates from X events), 64 bits on x64 Windows, where WPARAM and LPARAM
// are pointer-sized and some messages carry a pointer (WM_CREATE,
// WM_GETMINMAXINFO, ...).
#if defined(_WIN64)
typedef uint64_t TMessageParam;
#else
typedef uint32_t TMessageParam;
#endif

// Interface identifiers, laid out as Windows GUIDs.
struct TGuid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};

inline bool operator==(const TGuid& a, const TGuid& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator!=(const TGuid& a, const TGuid& b) { return !(a == b); }

// Results of QueryInterface, with their COM values.
const int32_t VT_S_OK = 0;
const int32_t VT_E_NOINTERFACE = static_cast<int32_t>(0x80004002u);

// Every engine object is reached through one interface whose slots 0-2 are
// these three. Ownership rule: an operation that hands out an interface adds
// one reference, and writes it into the caller's variable after releasing what
// that variable held. The caller releases every reference it receives.
struct IInterface {
  virtual int32_t VT_CALL QueryInterface(const TGuid& iid, void** out) = 0;
  virtual uint32_t VT_CALL AddRef() = 0;
  virtual uint32_t VT_CALL Release() = 0;
};

#endif
