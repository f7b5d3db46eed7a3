// The sizes of a model, for the engine's reader and the converter that
// writes the files: the size a model file's header announces (16 bytes of
// counts, then 24 bytes a face for its three position and three
// texture-coordinate indices, 8 a texture coordinate pair and 12 a position
// of every frame), and the size of the GPU vertex data the engine builds
// from it, with the engine's bounds on both.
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

// GPU vertex data is counted in signed 32 bits as well.
const int64_t kMaxModelVertexBytes = 0x7FFFFFFF;
const int64_t kFrame0CornerBytes = 20;  // x, y, z, u, v
const int64_t kFrameCornerBytes = 12;   // x, y, z

// The most GPU vertex bytes a model file may ask for each byte it holds. The
// GPU layout repeats a position at every corner of every frame, so a mesh of
// about two faces per vertex (any closed surface) needs about six times its
// file's vertex data per frame: the converter's files, which store each
// shared position once, come out at 2 to 6 times their size, files with a
// position per corner at 0.8 to 2.5; 64 leaves room for meshes that share
// their vertices far more (and for files short by half), while a file of a
// few vertices and very many faces and frames, which asks for thousands of
// times its size, is refused before anything is allocated.
const int64_t kMaxVertexBytesPerFileByte = 64;

// Bytes of the GPU vertex data of F faces and N frames: frame 0 as x, y, z,
// u, v for each corner, every later frame as x, y, z; -1 for a negative face
// count or past kMaxModelVertexBytes.
inline int64_t ModelVertexBytes(int64_t faceCount, int64_t frameCount) {
  if (faceCount < 0) return -1;
  if (faceCount == 0 || frameCount < 1) return 0;
  int64_t corners = faceCount * 3;
  if (corners > kMaxModelVertexBytes / kFrame0CornerBytes) return -1;
  int64_t first = corners * kFrame0CornerBytes;
  int64_t perFrame = corners * kFrameCornerBytes;
  if (frameCount - 1 > (kMaxModelVertexBytes - first) / perFrame) return -1;
  return first + (frameCount - 1) * perFrame;
}

}  // namespace vt

#endif
