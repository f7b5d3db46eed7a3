// Where the demo finds its files: the folder of its own executable.
#ifndef VT_DEMO_HOST_PATHS_H
#define VT_DEMO_HOST_PATHS_H

#include <string>

namespace demo {

// The directory of the running executable, spelled with "\" as the engine
// expects names (the Linux engine maps it back to "/"), without a trailing
// separator. Empty when the system does not say.
std::string ExecutableDir();

}  // namespace demo

#endif
