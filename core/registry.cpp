// The module-wide state of core/registry.h, in a unit of its own: code that
// only reaches the managers through these pointers (the file system, the
// decoders the packer uses) does not pull the engine object, and with it the
// window and OpenGL, into the programs that link it.
#include "core/registry.h"

#include "vortaine/version.h"

namespace vt {

TManagers g;
TEngineProc Procs[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
bool AppActive = false;
const char kVersion[] = "Vortaine v " VORTAINE_VERSION_TEXT;
const char kBanner[] = "---===<<<Vortaine v " VORTAINE_VERSION_TEXT ">>>===---";

}  // namespace vt
