// Inflating zlib streams held in whole buffers, and the CRC-32: the one
// place the engine calls its inflaters, libdeflate first and zlib for the
// streams libdeflate does not take.
#ifndef VT_IO_SYS_COMPRESS_H
#define VT_IO_SYS_COMPRESS_H

#include <stdint.h>

#include "platform/blocks.h"

namespace vt {

// The largest output DecompressBuffer produces: every stream of the engine
// counts its size in a signed 32-bit value.
const uint32_t kMaxDecompressedSize = 0x7FFFFFFFu;

// Inflates a whole zlib stream (2-byte header, deflate data, Adler-32
// trailer) held in one buffer. estimate, when non-zero, is the first output
// capacity. On success *output is a block of platform::AllocateBlock (release
// it with platform::FreeBlock)
// of exactly *outputSize bytes. An empty input, raw deflate data, corrupt or
// truncated data give false, with *output null and *outputSize 0.
bool DecompressBuffer(const void* input, uint32_t size, uint32_t estimate, void** output, uint32_t* outputSize);

// Inflates a zlib stream into a block of exactly capacity bytes, never past
// its end: output beyond the block is cut, and a stream that ends early
// leaves the rest of the block zero. False for data that cannot be inflated
// or that stops before the block is full without ending.
bool DecompressInto(const void* input, uint32_t size, void* block, uint32_t capacity);

// Inflates a zlib stream that must fill the block of capacity bytes exactly
// and end there, with its Adler-32 sum right. False for anything else (a
// stream shorter or longer than the block, damaged data): the caller then
// has a slower reader decide.
bool InflateExactly(const void* input, uint32_t size, void* block, uint32_t capacity);

// The CRC-32 of ISO 3309 (the one zip and PNG use) of count bytes.
uint32_t Crc32(const void* bytes, uint32_t count);

}  // namespace vt

#endif
