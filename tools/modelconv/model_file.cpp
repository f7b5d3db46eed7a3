/*
 * Derives a model's counts from its arrays and joins counts and arrays into one string of raw
 * memory, in the host's byte order.
 */
#include "modelconv/model_file.h"

#include <string.h>

#include "geometry/model_file_size.h"

namespace modelconv {

namespace {

template <class T>
void Append(std::string& out, const std::vector<T>& values) {
  size_t at = out.size();
  out.resize(at + values.size() * sizeof(T));
  if (!values.empty()) memcpy(&out[at], values.data(), values.size() * sizeof(T));
}

}  // namespace

void FillCounts(TModelFile& model) {
  model.FaceCount = static_cast<int32_t>(model.PositionIndices.size() / 3);
  model.TexCoordCount = static_cast<int32_t>(model.TexCoords.size() / 2);
  // Guards the division below; FrameCount itself stays as it was.
  int32_t frames = model.FrameCount < 1 ? 1 : model.FrameCount;
  // Three floats make a position, and each frame repeats all vertices: 72 floats in 2 frames give
  // 12 vertices.
  model.VertexCount = static_cast<int32_t>(model.Positions.size() / 3 / static_cast<size_t>(frames));
}

std::string ModelFileBytes(const TModelFile& model) {
  std::string out;
  // The order of these calls is the file's layout.
  Append(out, std::vector<int32_t>{model.VertexCount, model.TexCoordCount, model.FaceCount, model.FrameCount});
  Append(out, model.PositionIndices);
  Append(out, model.TexCoordIndices);
  Append(out, model.TexCoords);
  Append(out, model.Positions);
  return out;
}

uint64_t AnnouncedFileBytes(const TModelFile& model) {
  int64_t bytes = vt::ModelFileBytes(model.VertexCount, model.TexCoordCount, model.FaceCount, model.FrameCount);
  return bytes < 0 ? UINT64_MAX : static_cast<uint64_t>(bytes);
}

}  // namespace modelconv
