// DecompressBuffer on arbitrary bytes, checked against zlib's own
// uncompress: whatever zlib accepts is accepted with the same bytes. The
// faster inflate also takes a stream whose Huffman code leaves codes unused
// (zlib refuses such a code as invalid data even where the data never needs
// them); its check sum still has to match, and nothing else zlib refuses
// is taken.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <vector>

#include "io/sys_compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  void* output = nullptr;
  uint32_t outputSize = 0;
  bool ok = vt::DecompressBuffer(data, static_cast<uint32_t>(size), 0, &output, &outputSize);
  if (!ok && (output || outputSize)) __builtin_trap();

  // Deflate expands at most about 1032 times, so this block is always enough.
  uLongf capacity = static_cast<uLongf>(size) * 1032u + 1024u;
  std::vector<Bytef> expected(ok ? outputSize + 1u : capacity);
  uLongf expectedSize = static_cast<uLongf>(expected.size());
  int zlibResult = uncompress(expected.data(), &expectedSize, data, static_cast<uLong>(size));
  bool zlibOk = zlibResult == Z_OK;
  if (zlibOk && !ok) __builtin_trap();
  if (ok && !zlibOk && zlibResult != Z_DATA_ERROR) __builtin_trap();
  if (ok && zlibOk && (expectedSize != outputSize || memcmp(expected.data(), output, outputSize) != 0))
    __builtin_trap();

  // An estimate changes where the output starts, never what it is.
  void* again = nullptr;
  uint32_t againSize = 0;
  bool second =
      vt::DecompressBuffer(data, static_cast<uint32_t>(size), static_cast<uint32_t>(size % 97 + 1), &again, &againSize);
  if (second != ok || againSize != outputSize || (ok && memcmp(again, output, outputSize) != 0)) __builtin_trap();
  vt::platform::FreeBlock(again);
  vt::platform::FreeBlock(output);
  return 0;
}
