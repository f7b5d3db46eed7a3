// The shared library's own translation unit: everything else comes whole from
// the engine's static library.

#include "host/sys_log.h"

namespace {

// Loading the library starts a fresh log. This lives here, in the shared
// library's own unit, and not with the log: every program that links the
// engine's static library (the packer, the tests) would otherwise cut the
// log of whatever directory it is started in.
const bool g_logTruncatedAtLoad = (vt::TruncateLogFile(), true);

}  // namespace
