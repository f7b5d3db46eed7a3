/*
 * Turns model files, or vertex data the host already has, into OpenGL buffers and draws one frame
 * of them at a time. A load checks the file's counts and reads its tables, then stores the model
 * by unrolling each frame corner by corner into the buffer; host data joins at the storing step,
 * already unrolled. Reader, upload and drawing must agree on one layout: frame 0 with texture
 * coordinates, later frames with positions alone. An id is a place in the table plus one, and
 * freeing a model keeps its record, so other ids stay good.
 */
#include "geometry/sys_model.h"

#include <string.h>

#include "core/guarded.h"
#include "core/record_table.h"
#include "core/registry.h"
#include "geometry/model_file_size.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

// Asked only on the way in, by LoadFile and Store. A record gets its buffers only past this check,
// so Free and DrawModel go by VertexBuffer instead.
bool HasBufferEntryPoints() {
  return GLCaps.HasVBO && GL.glGenBuffersARB && GL.glBindBufferARB && GL.glBufferDataARB && GL.glBufferSubDataARB &&
         GL.glDeleteBuffersARB;
}

// Reads up to bytes into a zero-filled block: what the stream does not hold stays 0.
void ReadInto(ICustomStream* stream, void* block, int64_t bytes) {
  // The cast cannot cut anything off: ReadModelFile reads its sections only after capping their
  // sum at 0x7FFFFFFF.
  if (bytes > 0) stream->Read(block, static_cast<int32_t>(bytes));
}

// CentreOf and WriteModelFrame use these indices as subscripts with no check of their own. A limit
// of 0 refuses any index, while an empty list passes.
bool AllBelow(const TBlockVector<int32_t>& indices, int32_t limit) {
  for (int32_t i : indices)
    if (i < 0 || i >= limit) return false;
  return true;
}

// The mean of the frame-0 positions of all corners, in float arithmetic.
TVector3 CentreOf(const TModelGeometry& m) {
  TVector3 sum = {0, 0, 0};
  if (m.FaceCount == 0) return sum;  // no corners: the origin rather than 0 / 0
  // A position counts once for each corner that uses it, so shared ones weigh more. The subscript
  // needs no frame offset because frame 0 comes first in Frames.
  for (int32_t i : m.PositionIndices) {
    const float* p = &m.Frames[static_cast<size_t>(i) * 3];
    sum.X += p[0];
    sum.Y += p[1];
    sum.Z += p[2];
  }
  float corners = static_cast<float>(m.FaceCount) * 3.0f;
  return TVector3{sum.X / corners, sum.Y / corners, sum.Z / corners};
}

// The vertex data is already unrolled, so corner i is simply vertex i. At most one list is filled,
// and LoadFile tells the index size from which one.
void BuildIndices(size_t corners, TModelGeometry& out) {
  if (static_cast<int64_t>(corners) <= kMaxShortIndexCorners) {
    out.ShortIndices.resize(corners);
    for (size_t i = 0; i < corners; ++i) out.ShortIndices[i] = static_cast<uint16_t>(i);
  } else {
    out.LongIndices.resize(corners);
    for (size_t i = 0; i < corners; ++i) out.LongIndices[i] = static_cast<uint32_t>(i);
  }
}

}  // namespace

size_t ModelFrameFloats(const TModelGeometry& model, int32_t k) {
  // One face has 3 corners: 15 floats or 60 bytes in frame 0, 9 floats or 36 bytes in each later
  // frame. ModelVertexBytes must give the same sums.
  return model.PositionIndices.size() * (k == 0 ? 5 : 3);
}

void WriteModelFrame(const TModelGeometry& m, int32_t k, float* out) {
  // Frames holds VertexCount positions per frame: with 4 of them, frame 2 starts at float 2 * 4 *
  // 3 = 24.
  const float* frame = m.Frames.data() + static_cast<size_t>(k) * static_cast<size_t>(m.VertexCount) * 3;
  size_t corners = m.PositionIndices.size();
  for (size_t c = 0; c < corners; ++c) {
    memcpy(out, &frame[static_cast<size_t>(m.PositionIndices[c]) * 3], 3 * sizeof(float));
    out += 3;
    // Later frames carry no texture coordinates; DrawModel takes those of frame 0 for all of them.
    if (k != 0) continue;
    memcpy(out, &m.TexCoords[static_cast<size_t>(m.TexCoordIndices[c]) * 2], 2 * sizeof(float));
    out += 2;
  }
}

bool ReadModelFile(ICustomStream* stream, TModelGeometry& out) {
  int32_t size = stream->GetSize();
  if (size < 0 || stream->Seek(0, 0) != 0) return false;
  int32_t header[4] = {0, 0, 0, 0};
  ReadInto(stream, header, sizeof header);
  // The counts go out before they are checked, so after a false return the caller must not use the
  // model.
  out.VertexCount = header[0];
  out.TexCoordCount = header[1];
  out.FaceCount = header[2];
  out.FrameCount = header[3];
  int64_t v = header[0], t = header[1], f = header[2], n = header[3];
  if (v < 0 || t < 0 || f < 0 || n < 1) return false;
  // A file may be short (the rest reads as 0), but by no more than it holds.
  int64_t claimed = ModelFileBytes(v, t, f, n);
  // For 3 positions, 3 coordinate pairs, 1 face and 1 frame the claim is 16 + 24 + 24 + 36 = 100
  // bytes: a file of 50 bytes passes, one of 49 does not.
  if (claimed < 0 || claimed > 2 * static_cast<int64_t>(size)) return false;
  // The GPU data in proportion to the file: a few bytes must not claim gigabytes.
  int64_t vertexBytes = ModelVertexBytes(f, n);
  // One position, one pair, 1000 faces and 1000 frames make a file of 36024 bytes but 36024000
  // bytes of vertex data, far over 64 times as much, and are refused.
  if (vertexBytes < 0 || vertexBytes > kMaxVertexBytesPerFileByte * static_cast<int64_t>(size)) return false;

  out.PositionIndices.resize(static_cast<size_t>(f) * 3);
  out.TexCoordIndices.resize(static_cast<size_t>(f) * 3);
  out.TexCoords.resize(static_cast<size_t>(t) * 2);
  out.Frames.resize(static_cast<size_t>(n * v) * 3);
  // Each read goes on where the last one stopped, so these four must keep the order of the
  // sections in the file.
  ReadInto(stream, out.PositionIndices.data(), f * 12);
  ReadInto(stream, out.TexCoordIndices.data(), f * 12);
  ReadInto(stream, out.TexCoords.data(), t * 8);
  ReadInto(stream, out.Frames.data(), n * v * 12);
  // Must come before CentreOf. Indices missing from a short file read as 0, which passes as long
  // as there is an entry 0.
  if (!AllBelow(out.PositionIndices, header[0]) || !AllBelow(out.TexCoordIndices, header[1])) return false;

  out.Centre = CentreOf(out);
  BuildIndices(out.PositionIndices.size(), out);
  return true;
}

// ---- Life --------------------------------------------------------------------------

TModel::TModel() { LogInit(TLogTag::Model); }

TModel::~TModel() {
  // Group -1 takes in every record. Free calls GL only for records that still have buffers.
  FreeGroup(-1);
  if (g.Model == this) g.Model = nullptr;
  LogFree(TLogTag::Model);
}

// Id 1 is Models[0]; ids below 1 or past the end give null. The pointer goes stale when Store adds
// a record.
TModelRec* TModel::RecordOf(int32_t id) {
  if (id < 1 || static_cast<size_t>(id) > Models.size()) return nullptr;
  return &Models[static_cast<size_t>(id) - 1];
}

// ---- Creating ----------------------------------------------------------------------

int32_t VT_CALL TModel::CreateModel(int32_t vertexCount, int32_t faceCount, int32_t texCoordCount, int32_t frameCount,
                                    const void* vertices, const uint16_t* indices, int32_t group, TBool multisample,
                                    PText name, const TVector3& centre) {
  // The vertices must already be in the GPU layout and fill ModelVertexBytes(faceCount,
  // frameCount) bytes. The 2 is the index size, and the null Frames makes Store upload the block
  // whole.
  TShape shape = {vertexCount, faceCount, texCoordCount, frameCount, vertices, indices, 2, nullptr, nullptr};
  return Store(shape, group, multisample, TText::Share(name), centre);
}

// A name already in the table keeps its id, so whoever holds that id draws the new model from then
// on.
int32_t TModel::Store(const TShape& s, int32_t group, TBool multisample, const TText& name,
                      const TVector3& centre) noexcept {
  int64_t vertexBytes = ModelVertexBytes(s.FaceCount, s.FrameCount);
  if (!HasBufferEntryPoints() || vertexBytes < 0) return MODEL_NONE;
  int64_t indexBytes = static_cast<int64_t>(s.FaceCount) * 3 * s.IndexSize;
  // The slot first, so that running out of memory leaves no GL name behind.
  int32_t id = FindModel(name);
  if (id < 1) {
    if (!AddRecord(Models, TModelRec{0, 0, 0, 0, 0, 0, name, group, 0, {0, 0, 0}, 2})) return MODEL_NONE;
    id = static_cast<int32_t>(Models.size());
  }
  TModelRec& r = *RecordOf(id);
  // A record just added has no buffers yet, and Free leaves it alone.
  Free(r);  // a replaced model's buffers go
  GL.glGenBuffersARB(1, &r.VertexBuffer);
  GL.glGenBuffersARB(1, &r.IndexBuffer);
  GL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, r.VertexBuffer);
  if (s.Frames)
    UploadFrames(s, vertexBytes);
  else
    GL.glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(vertexBytes), s.Vertices, GL_STATIC_DRAW_ARB);
  GL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  GL.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, r.IndexBuffer);
  GL.glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(indexBytes), s.Indices,
                     GL_STATIC_DRAW_ARB);
  GL.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  // The group and the multisample flag are replaced too: a model stored again under another group
  // leaves its old one.
  r.VertexCount = s.VertexCount;
  r.FaceCount = s.FaceCount;
  r.TexCoordCount = s.TexCoordCount;
  r.FrameCount = s.FrameCount;
  r.Group = group;
  r.Multisample = multisample;
  r.Centre = centre;
  r.IndexSize = s.IndexSize;
  return id;
}

// The buffer bound to GL_ARRAY_BUFFER gets its storage, then each frame in
// turn from the one frame's room: the driver's copy is the only whole one.
void TModel::UploadFrames(const TShape& s, int64_t vertexBytes) {
  GL.glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(vertexBytes), nullptr, GL_STATIC_DRAW_ARB);
  // With no faces and no positions, no size check bounds the frame count, and the loop could run
  // two billion times over empty frames.
  if (s.FaceCount == 0) return;
  int64_t offset = 0;
  for (int32_t k = 0; k < s.FrameCount; ++k) {
    size_t floats = ModelFrameFloats(*s.Frames, k);
    WriteModelFrame(*s.Frames, k, s.Scratch);
    GL.glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLintptrARB>(offset),
                          static_cast<GLsizeiptrARB>(floats * sizeof(float)), s.Scratch);
    // For one face the frames start at 0, 60, 96 and so on, the offsets DrawModel works out again.
    offset += static_cast<int64_t>(floats * sizeof(float));
  }
}

// ---- Finding and loading -------------------------------------------------------------

int32_t VT_CALL TModel::FindModel(PText handle) {
  int32_t i = IndexNamed(Models, TText::Share(handle));
  // Store takes any result below 1 as a name not yet in the table.
  return i < 0 ? -1 : i + 1;
}

// Every way a load fails (a missing file or entry point, a bad file, no
// memory at any step) ends in the one "Failed" line.
int32_t VT_CALL TModel::LoadModel(PText fileHandle, int32_t group, TBool multisample, PText nameHandle) {
  TText fileName = TText::Share(fileHandle);
  TText name = TText::Share(nameHandle);
  int32_t id = Guarded(MODEL_NONE, [&] {
    if (name.Empty()) name = ExtractName(fileName);
    return LoadFile(fileName, name, group, multisample);
  });
  // Putting the line together can itself run out of memory, hence a guard of its own.
  if (id == MODEL_NONE) Guarded([&] { LogStatus(TLogTag::Model, "Model: \"" + name + "\"", "Failed"); });
  return id;
}

int32_t TModel::LoadFile(const TText& fileName, const TText& name, int32_t group, TBool multisample) {
  if (!HasBufferEntryPoints()) return MODEL_NONE;
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  TModelGeometry model;
  if (!stream || !ReadModelFile(stream.Get(), model)) return MODEL_NONE;
  stream.Reset();
  // A model without faces leaves both lists empty and counts as short.
  bool shortIndices = model.LongIndices.empty();
  TBlockVector<float> scratch(ModelFrameFloats(model, 0));  // the largest frame
  TShape shape = {model.VertexCount,
                  model.FaceCount,
                  model.TexCoordCount,
                  model.FrameCount,
                  nullptr,
                  shortIndices ? static_cast<const void*>(model.ShortIndices.data()) : model.LongIndices.data(),
                  static_cast<uint8_t>(shortIndices ? 2 : 4),
                  &model,
                  scratch.data()};
  TText line = "Model: \"" + name + "\"";  // made before the model is stored: nothing throws after it
  int32_t id = Store(shape, group, multisample, name, model.Centre);
  // The model is stored by now: an exception from logging would make LoadModel report a failure
  // and lose the id.
  if (id != MODEL_NONE) Guarded([&] { LogStatus(TLogTag::Model, line, "Loaded"); });
  return id;
}

// ---- Freeing and flags -----------------------------------------------------------------

void TModel::Free(TModelRec& r) {
  // The names are forgotten with the buffers: OpenGL hands them out again,
  // and a dead model must never delete what another owner holds now.
  if (r.VertexBuffer == 0) return;
  GL.glDeleteBuffersARB(1, &r.IndexBuffer);
  GL.glDeleteBuffersARB(1, &r.VertexBuffer);
  r.IndexBuffer = 0;
  // A VertexBuffer of 0 marks a dead record for Free, DrawModel and SetGroupMultisample.
  r.VertexBuffer = 0;
}

void VT_CALL TModel::FreeModel(int32_t& id) {
  if (TModelRec* r = RecordOf(id)) Free(*r);
  // Only the caller's variable is cleared. Other copies of the id still reach the record and draw
  // nothing until a model is stored there again.
  id = MODEL_NONE;
}

void VT_CALL TModel::SetGroupMultisample(TBool value, int32_t group) {
  for (TModelRec& r : Models)
    if (r.VertexBuffer != 0 && (group == -1 || r.Group == group)) r.Multisample = value;
}

void VT_CALL TModel::SetModelMultisample(int32_t id, TBool value) {
  // Setting the flag on a freed record has no effect, since Store overwrites it.
  if (TModelRec* r = RecordOf(id)) r->Multisample = value;
}

void VT_CALL TModel::FreeGroup(int32_t group) {
  for (TModelRec& r : Models)
    if (group == -1 || r.Group == group) Free(r);
}

// ---- Drawing ---------------------------------------------------------------------------------

void VT_CALL TModel::DrawModel(int32_t id, int32_t frame) {
  TModelRec* r = RecordOf(id);
  // A frame count of 0 would divide by zero below, and a negative frame would keep its sign
  // through the remainder.
  if (!r || r->VertexBuffer == 0 || r->FrameCount < 1 || frame < 0) return;
  // Frames past the end wrap round: frame 7 of 5 draws frame 2.
  int64_t f = frame % r->FrameCount;
  int64_t corners = static_cast<int64_t>(r->FaceCount) * 3;
  // Both buffers are bound first because the pointers below are then offsets into them, not
  // addresses.
  GL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, r->VertexBuffer);
  GL.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, r->IndexBuffer);
  if (r->Multisample) GL.glEnable(GL_MULTISAMPLE_ARB);
  GL.glEnableClientState(GL_VERTEX_ARRAY);
  GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (f == 0) {
    GL.glVertexPointer(3, GL_FLOAT, 20, nullptr);
  } else {
    // For one face, frame 2 starts at 3 * 20 + 1 * 3 * 12 = 96 bytes.
    intptr_t offset = static_cast<intptr_t>(corners * kFrame0CornerBytes + (f - 1) * corners * kFrameCornerBytes);
    GL.glVertexPointer(3, GL_FLOAT, 12, reinterpret_cast<const GLvoid*>(offset));
  }
  // Whatever the frame, the coordinates come from frame 0, 12 bytes in, behind x, y and z.
  GL.glTexCoordPointer(2, GL_FLOAT, 20, reinterpret_cast<const GLvoid*>(intptr_t{12}));
  GL.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners),
                    r->IndexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
  GL.glDisableClientState(GL_VERTEX_ARRAY);
  GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // Left bound, these buffers would turn the client memory pointers of later drawing code into
  // offsets.
  GL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  GL.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

}  // namespace vt
