// zlib-format, raw-deflate and gzip versions of test data, made with zlib.
#ifndef VT_TESTS_ZLIB_DATA_H
#define VT_TESTS_ZLIB_DATA_H

#include <stdint.h>

#include <string>

namespace vt_test {

enum TWrapping { kZlib, kRawDeflate, kGzip };

std::string Deflated(const std::string& bytes, TWrapping wrapping = kZlib, int level = 9);
// Bytes from a fixed pseudo-random sequence; alphabet limits the byte values,
// so a small alphabet gives compressible data.
std::string PseudoRandom(size_t size, uint32_t seed, int alphabet = 256);

}  // namespace vt_test

#endif
