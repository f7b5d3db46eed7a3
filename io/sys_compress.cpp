#include "io/sys_compress.h"

#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#if defined(VT_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include "platform/blocks.h"

namespace vt {

namespace {

// Capacity to start from: the estimate, else the input size rounded up to
// 256 bytes.
uint32_t FirstCapacity(uint32_t size, uint32_t estimate) {
  uint64_t rounded = (static_cast<uint64_t>(size) + 255u) & ~static_cast<uint64_t>(255u);
  uint64_t first = estimate ? estimate : rounded;
  return static_cast<uint32_t>(first < kMaxDecompressedSize ? first : kMaxDecompressedSize);
}

// The next capacity: what the input consumed so far predicts for the whole
// output, with an eighth to spare, and never less than half again the
// current one. The prediction usually reaches the final size in one step;
// the geometric floor keeps the number of reallocations logarithmic when it
// does not (a fixed step would cost about output / step reallocations).
uint32_t GrownCapacity(const z_stream& zs, uint32_t size, uint32_t capacity) {
  uint64_t produced = capacity - zs.avail_out;
  uint64_t consumed = size - zs.avail_in;
  uint64_t predicted = consumed ? produced * size / consumed : 0;
  predicted += predicted / 8;
  uint64_t floor = static_cast<uint64_t>(capacity) + capacity / 2 + 256u;
  uint64_t grown = predicted > floor ? predicted : floor;
  return static_cast<uint32_t>(grown < kMaxDecompressedSize ? grown : kMaxDecompressedSize);
}

// Runs inflate to the end of the stream, growing the block as it fills.
// Returns the block (or null on failure) and the bytes produced.
uint8_t* InflateAll(z_stream& zs, uint32_t size, uint8_t* block, uint32_t capacity, uint32_t* produced) {
  for (;;) {
    int result = inflate(&zs, Z_FINISH);
    *produced = capacity - zs.avail_out;
    if (result == Z_STREAM_END) return block;
    // Anything but a full output block is a data error or a truncated input.
    if (zs.avail_out != 0 || (result != Z_OK && result != Z_BUF_ERROR)) break;
    if (capacity >= kMaxDecompressedSize) break;
    uint32_t grown = GrownCapacity(zs, size, capacity);
    uint8_t* bigger = static_cast<uint8_t*>(platform::ResizeBlock(block, grown));
    if (!bigger) break;
    block = bigger;
    capacity = grown;
    zs.next_out = block + *produced;
    zs.avail_out = capacity - *produced;
  }
  platform::FreeBlock(block);
  return nullptr;
}

// Prepares an inflate from the input into the output block.
bool StartInflate(z_stream& zs, const void* input, uint32_t size, void* output, uint32_t capacity) {
  memset(&zs, 0, sizeof zs);
  zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
  zs.avail_in = size;
  zs.next_out = static_cast<Bytef*>(output);
  zs.avail_out = capacity;
  return inflateInit(&zs) == Z_OK;
}

#if defined(VT_HAVE_LIBDEFLATE)
libdeflate_decompressor* Decompressor() {
  static thread_local struct Owner {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Owner() { libdeflate_free_decompressor(d); }
  } owner;
  return owner.d;
}

// libdeflate needs the whole output block up front. Without a size, the
// block starts at eight times the input and grows eightfold while the data
// does not fit; an attempt that runs out of room stops there, so the
// wasted work stays a fraction of the final inflate. Each attempt takes a
// roomy block: a large block freed earlier (the last entry's, say) whose
// pages are already there, used to its full size, which usually holds the
// data at the first attempt. The result is cut to the data, or copied into
// a block of its own when it fills less than half of a roomy one (which
// then stays for the next call). False leaves the input to zlib.
bool InflateAllWithLibdeflate(const void* input, uint32_t size, uint32_t estimate, void** output,
                              uint32_t* outputSize) {
  libdeflate_decompressor* d = Decompressor();
  if (!d) return false;
  uint64_t wanted =
      estimate ? estimate : (static_cast<uint64_t>(size) * 8 > 4096 ? static_cast<uint64_t>(size) * 8 : 4096);
  for (;;) {
    size_t capacity = 0;
    uint32_t ask = static_cast<uint32_t>(wanted < kMaxDecompressedSize ? wanted : kMaxDecompressedSize);
    uint8_t* block = static_cast<uint8_t*>(platform::AllocateRoomyBlock(ask ? ask : 1, &capacity));
    if (!block) return false;
    uint32_t room = static_cast<uint32_t>(capacity < kMaxDecompressedSize ? capacity : kMaxDecompressedSize);
    size_t in = 0, out = 0;
    libdeflate_result result = libdeflate_zlib_decompress_ex(d, input, size, block, room, &in, &out);
    if (result == LIBDEFLATE_SUCCESS) {
      if (out < room / 2) {
        void* exact = platform::AllocateBlock(out ? out : 1);
        if (exact) {
          memcpy(exact, block, out);
          platform::FreeBlock(block);
          block = static_cast<uint8_t*>(exact);
        }
      } else {
        void* exact = platform::ResizeBlock(block, out ? out : 1);
        if (exact) block = static_cast<uint8_t*>(exact);
      }
      *output = block;
      *outputSize = static_cast<uint32_t>(out);
      return true;
    }
    platform::FreeBlock(block);
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room >= kMaxDecompressedSize) return false;
    wanted = static_cast<uint64_t>(room) * 8;
  }
}
#endif

}  // namespace

bool DecompressBuffer(const void* input, uint32_t size, uint32_t estimate, void** output, uint32_t* outputSize) {
  *output = nullptr;
  *outputSize = 0;
  if (!input || size == 0) return false;
#if defined(VT_HAVE_LIBDEFLATE)
  if (InflateAllWithLibdeflate(input, size, estimate, output, outputSize)) return true;
#endif
  uint32_t capacity = FirstCapacity(size, estimate);
  uint8_t* block = static_cast<uint8_t*>(platform::AllocateBlock(capacity));
  if (!block) return false;

  z_stream zs;
  if (!StartInflate(zs, input, size, block, capacity)) {
    platform::FreeBlock(block);
    return false;
  }
  uint32_t produced = 0;
  block = InflateAll(zs, size, block, capacity, &produced);
  if (inflateEnd(&zs) != Z_OK || !block) {
    platform::FreeBlock(block);
    return false;
  }
  // A zero-byte result still gets a block of its own, so success always
  // hands out a pointer.
  uint8_t* exact = static_cast<uint8_t*>(platform::ResizeBlock(block, produced ? produced : 1));
  *output = exact ? exact : block;
  *outputSize = produced;
  return true;
}

namespace {

bool InflateIntoWithZlib(const void* input, uint32_t size, void* block, uint32_t capacity) {
  z_stream zs;
  if (!StartInflate(zs, input, size, block, capacity)) return false;
  int result = inflate(&zs, Z_FINISH);
  bool ok = result == Z_STREAM_END || ((result == Z_OK || result == Z_BUF_ERROR) && zs.avail_out == 0);
  if (ok && zs.avail_out) memset(zs.next_out, 0, zs.avail_out);
  inflateEnd(&zs);
  return ok;
}

#if defined(VT_HAVE_LIBDEFLATE)
// libdeflate inflates a whole stream into a block of known size about twice
// as fast as zlib, checking the Adler-32 sum as zlib does. It answers only
// for streams that end inside the block; everything else (a stream longer
// than the block, which zlib accepts as far as the block goes, or damaged
// data that zlib may reject only after the block is full) goes to zlib, so
// the result is zlib's in every case.
bool InflateIntoWithLibdeflate(const void* input, uint32_t size, void* block, uint32_t capacity) {
  libdeflate_decompressor* d = Decompressor();
  if (!d) return false;
  size_t in = 0, out = 0;
  if (libdeflate_zlib_decompress_ex(d, input, size, block, capacity, &in, &out) != LIBDEFLATE_SUCCESS) return false;
  if (out < capacity) memset(static_cast<uint8_t*>(block) + out, 0, capacity - out);
  return true;
}
#endif

}  // namespace

bool DecompressInto(const void* input, uint32_t size, void* block, uint32_t capacity) {
#if defined(VT_HAVE_LIBDEFLATE)
  if (InflateIntoWithLibdeflate(input, size, block, capacity)) return true;
#endif
  return InflateIntoWithZlib(input, size, block, capacity);
}

bool InflateExactly(const void* input, uint32_t size, void* block, uint32_t capacity) {
#if defined(VT_HAVE_LIBDEFLATE)
  libdeflate_decompressor* d = Decompressor();
  if (d) {
    size_t in = 0, out = 0;
    return libdeflate_zlib_decompress_ex(d, input, size, block, capacity, &in, &out) == LIBDEFLATE_SUCCESS &&
           out == capacity;
  }
#endif
  z_stream zs;
  if (!StartInflate(zs, input, size, block, capacity)) return false;
  int result = inflate(&zs, Z_FINISH);
  bool ok = result == Z_STREAM_END && zs.avail_out == 0;
  inflateEnd(&zs);
  return ok;
}

uint32_t Crc32(const void* bytes, uint32_t count) {
#if defined(VT_HAVE_LIBDEFLATE)
  return libdeflate_crc32(0, bytes, count);
#else
  return static_cast<uint32_t>(crc32(0, static_cast<const Bytef*>(bytes), count));
#endif
}

}  // namespace vt
