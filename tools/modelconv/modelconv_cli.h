// The modelconv command line: converts a model file or describes it.
#ifndef VT_TOOLS_MODELCONV_MODELCONV_CLI_H
#define VT_TOOLS_MODELCONV_MODELCONV_CLI_H

#include <ostream>
#include <string>
#include <vector>

namespace modelconv {

// Answers the exit status: 0 done, 1 the job failed, 2 wrong command line.
int RunModelconv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace modelconv

#endif
