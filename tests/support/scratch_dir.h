// Helpers shared by the tests: files made on the spot, files and streams
// read back whole.
#ifndef VT_TESTS_SCRATCH_DIR_H
#define VT_TESTS_SCRATCH_DIR_H

#include <string>
#include <vector>

#include "vortaine/streams.h"

namespace vt_test {

// A path as the engine spells it ("\"), in the spelling of this system.
std::string NativePath(const std::string& enginePath);

// Whole-file helpers over the standard library; paths as the engine spells them.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool ReadFileBytes(const std::string& path, std::string* bytes);
bool FileIsThere(const std::string& path);
void RemoveFile(const std::string& path);
// The lines of a file split at CR LF (the log's line ending).
std::vector<std::string> CrLfLines(const std::string& bytes);

// Everything a stream holds, read from position 0, and its name.
std::string Contents(ICustomStream* stream);
std::string NameOf(ICustomStream* stream);

}  // namespace vt_test

#endif
