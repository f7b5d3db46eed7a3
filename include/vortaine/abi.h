// The binary conventions shared by the engine and its hosts.
#ifndef VORTAINE_ABI_H
#define VORTAINE_ABI_H

#include <stdint.h>

// Every export, interface operation and host callback uses the Windows API and
// COM convention on 32-bit Windows, and the platform default elsewhere.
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

// A boolean crossing the library boundary: 0 is false, any other value true.
typedef uint8_t TBool;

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
