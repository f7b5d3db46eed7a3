// TModel: models animated by whole frames, each kept in two GPU buffers and
// drawn one frame at a time with a single indexed draw. Identifiers count
// from 1 (a model's position in the list plus one); records are never
// removed, so an identifier keeps naming its model's slot after it is freed.
#ifndef VT_GEOMETRY_SYS_MODEL_H
#define VT_GEOMETRY_SYS_MODEL_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "geometry/model_file_size.h"
#include "host/block_vector.h"
#include "vortaine/model.h"
#include "vortaine/streams.h"
#include "vortaine/text.h"

namespace vt {

struct TModelRec {
  uint32_t IndexBuffer;   // 0 once freed
  uint32_t VertexBuffer;  // 0 once freed
  int32_t VertexCount;
  int32_t TexCoordCount;
  int32_t FaceCount;
  int32_t FrameCount;
  TText Name;
  int32_t Group;
  TBool Multisample;
  TVector3 Centre;
  uint8_t IndexSize;  // 2, or 4 for models of more corners than 16 bits count
};

// The most corners a model with 16-bit indices can have.
const int64_t kMaxShortIndexCorners = 65536;
// GPU buffers and model files are counted in signed 32 bits.
const int64_t kMaxModelBytes = 0x7FFFFFFF;

// kMaxVertexBytesPerFileByte and ModelVertexBytes: geometry/model_file_size.h.

// A model file as read: its counts, its tables and the index data of the
// GPU layout. The vertex data is written out one frame at a time
// (WriteModelFrame), so that a model never costs its GPU size twice.
struct TModelGeometry {
  int32_t VertexCount = 0;
  int32_t TexCoordCount = 0;
  int32_t FaceCount = 0;
  int32_t FrameCount = 0;
  TVector3 Centre = {0, 0, 0};
  // Temporary, until uploaded: block vectors (host/block_vector.h).
  TBlockVector<int32_t> PositionIndices;  // per corner, into a frame's positions
  TBlockVector<int32_t> TexCoordIndices;  // per corner, into TexCoords
  TBlockVector<float> TexCoords;          // u, v
  TBlockVector<float> Frames;             // x, y, z of every vertex, frame after frame
  TBlockVector<uint16_t> ShortIndices;    // models of up to kMaxShortIndexCorners corners
  TBlockVector<uint32_t> LongIndices;     // larger ones
};

// Floats of frame k in the GPU layout: 5 per corner for frame 0, 3 after it.
size_t ModelFrameFloats(const TModelGeometry& model, int32_t k);
// Writes frame k (0 .. FrameCount - 1) in the GPU layout to out, which holds
// ModelFrameFloats(model, k) floats.
void WriteModelFrame(const TModelGeometry& model, int32_t k, float* out);

// Reads a model file from the start of the stream. False, with out in no
// particular state, when its counts or indices cannot be used, when it
// claims more than twice the bytes it holds, or when its GPU vertex data
// would pass kMaxVertexBytesPerFileByte times the bytes it holds. Values past
// the end read as 0. May throw std::bad_alloc.
bool ReadModelFile(ICustomStream* stream, TModelGeometry& out);

class TModel final : public TInterfacedObject<IModel> {
 public:
  TModel();
  ~TModel() override;

  int32_t VT_CALL CreateModel(int32_t vertexCount, int32_t faceCount, int32_t texCoordCount, int32_t frameCount,
                              const void* vertices, const uint16_t* indices, int32_t group, TBool multisample,
                              PText name, const TVector3& centre) override;
  int32_t VT_CALL FindModel(PText name) override;
  int32_t VT_CALL LoadModel(PText fileName, int32_t group, TBool multisample, PText name) override;
  void VT_CALL FreeModel(int32_t& id) override;
  void VT_CALL SetGroupMultisample(TBool value, int32_t group) override;
  void VT_CALL SetModelMultisample(int32_t id, TBool value) override;
  void VT_CALL FreeGroup(int32_t group) override;
  void VT_CALL DrawModel(int32_t id, int32_t frame) override;

  const std::vector<TModelRec>& Table() const { return Models; }

 private:
  // What a new or replaced record is made of: the vertex data in the GPU
  // layout, or (Vertices null) a file's model written frame by frame.
  struct TShape {
    int32_t VertexCount, FaceCount, TexCoordCount, FrameCount;
    const void* Vertices;
    const void* Indices;
    uint8_t IndexSize;
    const TModelGeometry* Frames;
    float* Scratch;  // room for frame 0 of Frames
  };
  static void UploadFrames(const TShape& shape, int64_t vertexBytes);
  int32_t Store(const TShape& shape, int32_t group, TBool multisample, const TText& name,
                const TVector3& centre) noexcept;
  // LoadModel's work: MODEL_NONE for every failure, which LoadModel logs.
  int32_t LoadFile(const TText& fileName, const TText& name, int32_t group, TBool multisample);
  TModelRec* RecordOf(int32_t id);
  void Free(TModelRec& r);

  std::vector<TModelRec> Models;
};

}  // namespace vt

#endif
