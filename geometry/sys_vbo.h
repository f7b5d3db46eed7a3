// TVertexBufferObject: the buffer objects the host makes, listed so that they
// can be found by name and deleted with the manager. Without
// GL_ARB_vertex_buffer_object no buffer can be made: the creators answer 0
// and the bind and update operations do nothing.
#ifndef VT_GEOMETRY_SYS_VBO_H
#define VT_GEOMETRY_SYS_VBO_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "vortaine/text.h"
#include "vortaine/vbo.h"

namespace vt {

struct TBufferRec {
  uint32_t ID;
  TText Name;
};

// The target a buffer of vertex data or of indices binds to.
uint32_t BufferTarget(bool isIndex);

class TVertexBufferObject final : public TInterfacedObject<IVertexBufferObject> {
 public:
  TVertexBufferObject();
  ~TVertexBufferObject() override;

  uint32_t VT_CALL CreateBuffer(int32_t size, TBool isIndex, PText name) override;
  uint32_t VT_CALL CreateBufferData(int32_t size, TBool isIndex, const void* data, PText name) override;
  int32_t VT_CALL FindBuffer(PText name) override;
  void VT_CALL FreeBuffer(uint32_t id) override;
  void VT_CALL UpdateBuffer(uint32_t id, TBool isIndex, int32_t offset, int32_t size, const void* data) override;
  void VT_CALL BindBuffers(uint32_t vertexID, uint32_t indexID) override;
  void VT_CALL BindIndexBuffer(uint32_t id) override;
  void VT_CALL BindVertexBuffer(uint32_t id) override;
  void VT_CALL UnbindBuffers() override;
  void VT_CALL UnbindIndexBuffer() override;
  void VT_CALL UnbindVertexBuffer() override;
  void VT_CALL VertexPointer(int32_t stride, const void* offset, int32_t size) override;
  void VT_CALL ColorPointer(int32_t stride, const void* offset, int32_t size) override;
  void VT_CALL TexCoordPointer(int32_t stride, const void* offset, int32_t size, uint8_t texUnit) override;
  void VT_CALL NormalPointer(int32_t stride, const void* offset) override;
  void VT_CALL DisableArray(uint8_t kind) override;
  void VT_CALL EnableArray(uint8_t kind) override;
  void VT_CALL DrawElements(int32_t mode, int32_t count, const void* indices) override;
  void VT_CALL DrawElementsEx(int32_t mode, int32_t count, const void* indices, uint8_t indexSize) override;
  void VT_CALL DrawArrays(int32_t mode, int32_t first, int32_t count) override;

  const std::vector<TBufferRec>& Table() const { return Buffers; }

 private:
  uint32_t Create(int32_t size, bool isIndex, const void* data, PText name) noexcept;
  uint32_t Failed() noexcept;
  void Bind(uint32_t target, uint32_t id);

  std::vector<TBufferRec> Buffers;
};

}  // namespace vt

#endif
