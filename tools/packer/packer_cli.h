// The packer's command line, callable in-process by the tests.
#ifndef VT_TOOLS_PACKER_PACKER_CLI_H
#define VT_TOOLS_PACKER_PACKER_CLI_H

#include <stddef.h>
#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

namespace packer {

extern const char kUsage[];

// Jobs above either size show their progress unless told to be quiet.
const uint64_t kLargeJobBytes = 64ull << 20;
const size_t kLargeJobEntries = 1000;

// args without the program name. Returns the process exit code: 0 on
// success, 1 for a failed job, 2 for a wrong command line.
int RunPacker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace packer

#endif
