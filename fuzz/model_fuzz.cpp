// The model file reader on arbitrary file contents: a file is turned into the
// GPU layout or refused, the layout always has the size its counts give, and
// no file makes the reader allocate far beyond its own size.
#include <stddef.h>
#include <stdint.h>

#include <new>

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
    if (bytes < 0 || static_cast<size_t>(bytes) != model.Vertices.size() * sizeof(float)) __builtin_trap();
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
