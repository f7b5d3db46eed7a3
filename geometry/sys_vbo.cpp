/*
 * Makes vertex and index buffers in GL, keeps a list of their ids and names, and passes binding,
 * array setup and draw calls on to GL. Both creators end in Create. Finding and freeing go through
 * the list, while binding and updating take an id without looking there. The calls share GL's own
 * binding state: a vertex buffer must be bound before the pointer calls, which capture it, and the
 * index buffer must be bound when an indexed draw runs.
 */
#include "geometry/sys_vbo.h"

#include "core/guarded.h"
#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"

namespace vt {

namespace {

// The client state of each array kind; 0 for kinds that name none.
GLenum ArrayOf(uint8_t kind) {
  // The 0 of the default case is what EnableArray and DisableArray test, so an unknown kind
  // changes no GL state.
  switch (kind) {
    case VBO_ARRAY_VERTEX:
      return GL_VERTEX_ARRAY;
    case VBO_ARRAY_NORMAL:
      return GL_NORMAL_ARRAY;
    case VBO_ARRAY_TEXCOORD:
      return GL_TEXTURE_COORD_ARRAY;
    case VBO_ARRAY_COLOR:
      return GL_COLOR_ARRAY;
    default:
      return 0;
  }
}

// Maps bytes per index to the GL type. Sizes other than 1 and 4, such as 0 or 3, are taken as
// 16-bit indices, the same type DrawElements uses.
GLenum IndexTypeOf(uint8_t indexSize) {
  switch (indexSize) {
    case 1:
      return GL_UNSIGNED_BYTE;
    case 4:
      return GL_UNSIGNED_INT;
    default:
      return GL_UNSIGNED_SHORT;
  }
}

}  // namespace

uint32_t BufferTarget(bool isIndex) { return isIndex ? GL_ELEMENT_ARRAY_BUFFER_ARB : GL_ARRAY_BUFFER_ARB; }

// ---- Life --------------------------------------------------------------------------

TVertexBufferObject::TVertexBufferObject() { LogInit(TLogTag::VertexBufferObject); }

TVertexBufferObject::~TVertexBufferObject() {
  for (const TBufferRec& r : Buffers)
    if (GL.glDeleteBuffersARB) GL.glDeleteBuffersARB(1, &r.ID);
  Buffers.clear();
  // The registry entry is cleared only if it still names this object, so a manager registered in
  // its place stays registered.
  if (g.VertexBufferObject == this) g.VertexBufferObject = nullptr;
  LogFree(TLogTag::VertexBufferObject);
}

// ---- Creating and finding ----------------------------------------------------------------

uint32_t VT_CALL TVertexBufferObject::CreateBuffer(int32_t size, TBool isIndex, PText name) {
  // With null data GL only reserves the bytes: their contents are undefined until UpdateBuffer
  // writes them.
  return Create(size, isIndex != 0, nullptr, name);
}

uint32_t VT_CALL TVertexBufferObject::CreateBufferData(int32_t size, TBool isIndex, const void* data, PText name) {
  return Create(size, isIndex != 0, data, name);
}

// Returns the new GL id, or VBO_NO_BUFFER through Failed. It leaves nothing bound to the target,
// so a caller that had a buffer bound there must bind it again afterwards.
uint32_t TVertexBufferObject::Create(int32_t size, bool isIndex, const void* data, PText name) noexcept {
  // A negative size would give a buffer without storage.
  if (!GLCaps.HasVBO || !GL.glGenBuffersARB || !GL.glBindBufferARB || !GL.glBufferDataARB || size < 0) return Failed();
  // The record goes in before the GL name exists: running out of memory
  // then leaves nothing behind.
  size_t n = Buffers.size();
  if (!AddRecord(Buffers, TBufferRec{0, TText::Share(name)})) return Failed();
  uint32_t id = 0;
  GL.glGenBuffersARB(1, &id);
  // n was taken before the record was appended, so it is the new record's index. The record held
  // id 0 until this point.
  Buffers[n].ID = id;
  uint32_t target = BufferTarget(isIndex);
  GL.glBindBufferARB(target, id);
  GL.glBufferDataARB(target, size, data, GL_STATIC_DRAW_ARB);
  GL.glBindBufferARB(target, 0);
  return id;
}

// The shared failure exit of Create. Logging runs inside Guarded because this function is
// noexcept: an exception leaving it would end the program.
uint32_t TVertexBufferObject::Failed() noexcept {
  Guarded([] { LogStatus(TLogTag::VertexBufferObject, "buffer compile ID: 0", "Failed"); });
  return VBO_NO_BUFFER;
}

// The answer is signed so that -1 can mean that no buffer has the name.
int32_t VT_CALL TVertexBufferObject::FindBuffer(PText handle) {
  return IDNamed(Buffers, TText::Share(handle), int32_t{-1});
}

// An id must be in the list to reach GL, so buffers made elsewhere are not deleted through this
// call.
void VT_CALL TVertexBufferObject::FreeBuffer(uint32_t id) {
  if (RemoveFirstWithID(Buffers, id)) GL.glDeleteBuffersARB(1, &id);
}

// Asks GL, not the list, whether the id is a buffer. Offset and size are in bytes and must lie
// within the size given at creation: with 12 bytes per vertex, replacing vertex 10 takes offset
// 120 and size 12. The target is left unbound.
void VT_CALL TVertexBufferObject::UpdateBuffer(uint32_t id, TBool isIndex, int32_t offset, int32_t size,
                                               const void* data) {
  if (!GL.glIsBufferARB || !GL.glBufferSubDataARB || !GL.glIsBufferARB(id)) return;
  uint32_t target = BufferTarget(isIndex != 0);
  GL.glBindBufferARB(target, id);
  GL.glBufferSubDataARB(target, offset, size, data);
  GL.glBindBufferARB(target, 0);
}

// ---- Binding ------------------------------------------------------------------------------

void TVertexBufferObject::Bind(uint32_t target, uint32_t id) {
  if (GL.glBindBufferARB) GL.glBindBufferARB(target, id);
}

void VT_CALL TVertexBufferObject::BindBuffers(uint32_t vertexID, uint32_t indexID) {
  Bind(GL_ARRAY_BUFFER_ARB, vertexID);
  Bind(GL_ELEMENT_ARRAY_BUFFER_ARB, indexID);
}

void VT_CALL TVertexBufferObject::BindIndexBuffer(uint32_t id) { Bind(GL_ELEMENT_ARRAY_BUFFER_ARB, id); }
void VT_CALL TVertexBufferObject::BindVertexBuffer(uint32_t id) { Bind(GL_ARRAY_BUFFER_ARB, id); }
void VT_CALL TVertexBufferObject::UnbindBuffers() { BindBuffers(0, 0); }
void VT_CALL TVertexBufferObject::UnbindIndexBuffer() { Bind(GL_ELEMENT_ARRAY_BUFFER_ARB, 0); }
void VT_CALL TVertexBufferObject::UnbindVertexBuffer() { Bind(GL_ARRAY_BUFFER_ARB, 0); }

// ---- Arrays ---------------------------------------------------------------------------------

void VT_CALL TVertexBufferObject::VertexPointer(int32_t stride, const void* offset, int32_t size) {
  // While a vertex buffer is bound, offset is a byte position in it and not an address. For x, y,
  // z, u, v as floats the stride is 20, with positions at offset 0 and texture coordinates at 12.
  GL.glVertexPointer(size, GL_FLOAT, stride, offset);
}

void VT_CALL TVertexBufferObject::ColorPointer(int32_t stride, const void* offset, int32_t size) {
  GL.glColorPointer(size, GL_FLOAT, stride, offset);
}

void VT_CALL TVertexBufferObject::TexCoordPointer(int32_t stride, const void* offset, int32_t size, uint8_t texUnit) {
  // Without multitexturing there is one unit: the pointer goes to it.
  if (GL.glClientActiveTextureARB) GL.glClientActiveTextureARB(GL_TEXTURE0_ARB + texUnit);
  // The unit chosen above stays selected, so a later EnableArray or DisableArray for texture
  // coordinates acts on that unit.
  GL.glTexCoordPointer(size, GL_FLOAT, stride, offset);
}

void VT_CALL TVertexBufferObject::NormalPointer(int32_t stride, const void* offset) {
  GL.glNormalPointer(GL_FLOAT, stride, offset);
}

void VT_CALL TVertexBufferObject::DisableArray(uint8_t kind) {
  if (GLenum array = ArrayOf(kind)) GL.glDisableClientState(array);
}

void VT_CALL TVertexBufferObject::EnableArray(uint8_t kind) {
  if (GLenum array = ArrayOf(kind)) GL.glEnableClientState(array);
}

// ---- Drawing ---------------------------------------------------------------------------------

void VT_CALL TVertexBufferObject::DrawElements(int32_t mode, int32_t count, const void* indices) {
  // The indices must be 16-bit. With an index buffer bound, the last argument is a byte offset:
  // starting at index 6 takes 12.
  GL.glDrawElements(static_cast<GLenum>(mode), count, GL_UNSIGNED_SHORT, indices);
}

void VT_CALL TVertexBufferObject::DrawElementsEx(int32_t mode, int32_t count, const void* indices, uint8_t indexSize) {
  GL.glDrawElements(static_cast<GLenum>(mode), count, IndexTypeOf(indexSize), indices);
}

void VT_CALL TVertexBufferObject::DrawArrays(int32_t mode, int32_t first, int32_t count) {
  GL.glDrawArrays(static_cast<GLenum>(mode), first, count);
}

}  // namespace vt
