// The engine's model file: four 32-bit counts (positions per frame, texture
// coordinate pairs, faces, frames), then the position indices and the
// texture-coordinate indices of every face's three corners, the u, v pairs,
// and every frame's positions as x, y, z. Little-endian, no signature.
#ifndef VT_TOOLS_MODELCONV_MODEL_FILE_H
#define VT_TOOLS_MODELCONV_MODEL_FILE_H

#include <stdint.h>

#include <string>
#include <vector>

namespace modelconv {

struct TModelFile {
  // The header as written; FillCounts derives it from the contents.
  int32_t VertexCount = 0;
  int32_t TexCoordCount = 0;
  int32_t FaceCount = 0;
  int32_t FrameCount = 0;
  std::vector<int32_t> PositionIndices;  // 3 per face
  std::vector<int32_t> TexCoordIndices;  // 3 per face
  std::vector<float> TexCoords;          // u, v per pair
  std::vector<float> Positions;          // frame after frame, x, y, z per vertex
};

// The header from the contents: FrameCount must be set (at least 1).
void FillCounts(TModelFile& model);

// The file's bytes: the header as it stands, then the contents as they are.
std::string ModelFileBytes(const TModelFile& model);

// The size a header announces (geometry/model_file_size.h); UINT64_MAX for
// one past what a model file can hold.
uint64_t AnnouncedFileBytes(const TModelFile& model);

}  // namespace modelconv

#endif
