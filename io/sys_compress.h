// Whole-buffer zlib inflate: the one place the engine calls zlib.
#ifndef VT_IO_SYS_COMPRESS_H
#define VT_IO_SYS_COMPRESS_H

#include <stdint.h>

namespace vt {

// The largest output DecompressBuffer produces: every stream of the engine
// counts its size in a signed 32-bit value.
const uint32_t kMaxDecompressedSize = 0x7FFFFFFFu;

// Inflates a whole zlib stream (2-byte header, deflate data, Adler-32
// trailer) held in one buffer. estimate, when non-zero, is the first output
// capacity. On success *output is a block from malloc (release it with free)
// of exactly *outputSize bytes. An empty input, raw deflate data, corrupt or
// truncated data give false, with *output null and *outputSize 0.
bool DecompressBuffer(const void* input, uint32_t size, uint32_t estimate, void** output, uint32_t* outputSize);

}  // namespace vt

#endif
