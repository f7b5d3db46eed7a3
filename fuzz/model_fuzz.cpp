// The model file reader on arbitrary file contents: a file is read or
// refused, its frames in the GPU layout always have the size its counts
// give and are written from within its tables, and no file makes the reader
// allocate far beyond its own size or ask for GPU data out of proportion.
#include <stddef.h>
#include <stdint.h>

#include <new>
#include <vector>

#include "geometry/sys_model.h"
#include "io/sys_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) return 0;
  vt::TMemoryStream* stream = new vt::TMemoryStream();
  stream->AddRef();
  if (size > 0) stream->Write(data, static_cast<int32_t>(size));
  vt::TModelGeometry model;
  bool ok = false;
  try {
    ok = vt::ReadModelFile(stream, model);
  } catch (const std::bad_alloc&) {
    __builtin_trap();  // the bounds should have refused the file first
  }
  if (ok) {
    int64_t bytes = vt::ModelVertexBytes(model.FaceCount, model.FrameCount);
    if (bytes < 0 || bytes > vt::kMaxVertexBytesPerFileByte * static_cast<int64_t>(size)) __builtin_trap();
    size_t floats = model.FrameCount > 0 ? vt::ModelFrameFloats(model, 0) : 0;
    if (model.FrameCount > 1) floats += (model.FrameCount - 1) * vt::ModelFrameFloats(model, 1);
    if (static_cast<size_t>(bytes) != floats * sizeof(float)) __builtin_trap();
    // The first, second and last frames written out (every frame would be
    // up to 64 times the input's size).
    std::vector<float> frame(vt::ModelFrameFloats(model, 0));
    for (int32_t k : {0, 1, model.FrameCount - 1})
      if (k >= 0 && k < model.FrameCount) vt::WriteModelFrame(model, k, frame.data());
    size_t corners = static_cast<size_t>(model.FaceCount) * 3;
    if (model.ShortIndices.size() + model.LongIndices.size() != corners) __builtin_trap();
    if (!model.ShortIndices.empty() && static_cast<int64_t>(corners) > vt::kMaxShortIndexCorners) __builtin_trap();
    for (size_t i = 0; i < model.ShortIndices.size(); ++i)
      if (model.ShortIndices[i] != i) __builtin_trap();
    if (model.FrameCount < 1 || model.VertexCount < 0 || model.TexCoordCount < 0) __builtin_trap();
  }
  stream->Release();
  return 0;
}
