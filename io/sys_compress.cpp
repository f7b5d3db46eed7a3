#include "io/sys_compress.h"

#include <stdlib.h>
#include <string.h>

#include <zlib.h>

namespace vt {

namespace {

// Capacity to start from: the estimate, else the input size rounded up to
// 256 bytes.
uint32_t FirstCapacity(uint32_t size, uint32_t estimate) {
  uint64_t rounded = (static_cast<uint64_t>(size) + 255u) & ~static_cast<uint64_t>(255u);
  uint64_t first = estimate ? estimate : rounded;
  return static_cast<uint32_t>(first < kMaxDecompressedSize ? first : kMaxDecompressedSize);
}

// Doubling keeps the number of reallocations logarithmic in the output size;
// growing by a fixed step would reallocate about output / step times.
uint32_t GrownCapacity(uint32_t capacity) {
  uint64_t doubled = static_cast<uint64_t>(capacity) * 2u;
  if (doubled < 256u) doubled = 256u;
  return static_cast<uint32_t>(doubled < kMaxDecompressedSize ? doubled : kMaxDecompressedSize);
}

// Runs inflate to the end of the stream, growing the block as it fills.
// Returns the block (or null on failure) and the bytes produced.
uint8_t* InflateAll(z_stream& zs, uint8_t* block, uint32_t capacity, uint32_t* produced) {
  for (;;) {
    int result = inflate(&zs, Z_FINISH);
    *produced = capacity - zs.avail_out;
    if (result == Z_STREAM_END) return block;
    // Anything but a full output block is a data error or a truncated input.
    if (zs.avail_out != 0 || (result != Z_OK && result != Z_BUF_ERROR)) break;
    if (capacity >= kMaxDecompressedSize) break;
    uint32_t grown = GrownCapacity(capacity);
    uint8_t* bigger = static_cast<uint8_t*>(realloc(block, grown));
    if (!bigger) break;
    block = bigger;
    capacity = grown;
    zs.next_out = block + *produced;
    zs.avail_out = capacity - *produced;
  }
  free(block);
  return nullptr;
}

}  // namespace

bool DecompressBuffer(const void* input, uint32_t size, uint32_t estimate, void** output, uint32_t* outputSize) {
  *output = nullptr;
  *outputSize = 0;
  if (!input || size == 0) return false;
  uint32_t capacity = FirstCapacity(size, estimate);
  uint8_t* block = static_cast<uint8_t*>(malloc(capacity));
  if (!block) return false;

  z_stream zs;
  memset(&zs, 0, sizeof zs);
  zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
  zs.avail_in = size;
  zs.next_out = block;
  zs.avail_out = capacity;
  if (inflateInit(&zs) != Z_OK) {
    free(block);
    return false;
  }
  uint32_t produced = 0;
  block = InflateAll(zs, block, capacity, &produced);
  if (inflateEnd(&zs) != Z_OK || !block) {
    free(block);
    return false;
  }
  // A zero-byte result still gets a block of its own, so success always
  // hands out a pointer.
  uint8_t* exact = static_cast<uint8_t*>(realloc(block, produced ? produced : 1));
  *output = exact ? exact : block;
  *outputSize = produced;
  return true;
}

}  // namespace vt
