// The size a model file's header announces, for the engine's reader and the
// converter that writes the files: 16 bytes of counts, then 24 bytes a face
// (its three position and three texture-coordinate indices), 8 a texture
// coordinate pair and 12 a position of every frame.
#ifndef VT_GEOMETRY_MODEL_FILE_SIZE_H
#define VT_GEOMETRY_MODEL_FILE_SIZE_H

#include <stdint.h>

namespace vt {

// Model files are counted in signed 32 bits.
const int64_t kMaxModelFileBytes = 0x7FFFFFFF;

// 16 + 24 F + 8 T + 12 N V bytes for V positions a frame, T texture
// coordinate pairs, F faces and N frames; -1 for a negative count or past
// kMaxModelFileBytes.
inline int64_t ModelFileBytes(int64_t v, int64_t t, int64_t f, int64_t n) {
  const int64_t most = kMaxModelFileBytes;
  if (v < 0 || t < 0 || f < 0 || n < 0) return -1;
  if (f > most / 24 || t > most / 8 || (v > 0 && n > most / 12 / v)) return -1;
  int64_t bytes = 16 + 24 * f + 8 * t + 12 * n * v;
  return bytes > most ? -1 : bytes;
}

}  // namespace vt

#endif
