// Little-endian numbers in byte buffers, the order of every file format the
// engine reads and writes (packages, images, DDS, screenshots).
#ifndef VT_CORE_U_BYTES_H
#define VT_CORE_U_BYTES_H

#include <stdint.h>

namespace vt {

inline uint16_t ReadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t ReadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

inline void WriteLE16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline void WriteLE32(uint8_t* p, uint32_t v) {
  WriteLE16(p, v & 0xFFFF);
  WriteLE16(p + 2, v >> 16);
}

}  // namespace vt

#endif
