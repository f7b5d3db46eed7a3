// What the demo's generators share: little-endian values appended to a
// file's bytes, and writing the file.
#ifndef VT_DEMO_FILE_BYTES_H
#define VT_DEMO_FILE_BYTES_H

#include <stdint.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace gen {

inline void Put8(std::string& s, uint32_t v) { s += static_cast<char>(v & 0xFF); }
inline void Put16(std::string& s, uint32_t v) {
  Put8(s, v);
  Put8(s, v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
inline void PutFloat(std::string& s, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(s, v);
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace gen

#endif
