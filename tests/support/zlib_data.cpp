/*
 * Compresses bytes with zlib in a chosen wrapping and makes repeatable pseudo-random bytes with a
 * xorshift generator.
 */
#include "support/zlib_data.h"

#include <zlib.h>

#include <cstring>

namespace vt_test {

std::string Deflated(const std::string& bytes, TWrapping wrapping, int level) {
  // Indexed by TWrapping, so the order must match its values: 15 is a zlib wrapper, -15 raw
  // deflate, 31 (16 + 15) gzip.
  static const int windowBits[] = {15, -15, 31};
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  if (deflateInit2(&zs, level, Z_DEFLATED, windowBits[wrapping], 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::string();
  // Room for the whole result, since deflate is called just once, with Z_FINISH.
  std::string out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 16, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
  zs.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return result == Z_STREAM_END ? out : std::string();
}

std::string PseudoRandom(size_t size, uint32_t seed, int alphabet) {
  std::string out(size, '\0');
  // Xorshift never leaves 0, so seed 0 becomes 1 and both seeds give the same bytes.
  uint32_t x = seed ? seed : 1;
  for (char& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Values run from 0 to alphabet - 1, so alphabet must not be 0.
    c = static_cast<char>(x % static_cast<uint32_t>(alphabet));
  }
  return out;
}

}  // namespace vt_test
