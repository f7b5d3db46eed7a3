// IVertexBufferObject: vertex and index data in GPU buffer objects
// (GL_ARB_vertex_buffer_object), drawn through OpenGL's client arrays.
// Buffers are identified by their OpenGL names; the creators answer 0 when
// they fail (OpenGL never names a buffer 0).
#ifndef VORTAINE_VBO_H
#define VORTAINE_VBO_H

#include "abi.h"
#include "text.h"

// The creators' failure value.
const uint32_t VBO_NO_BUFFER = 0;

// Array kinds of EnableArray and DisableArray.
const uint8_t VBO_ARRAY_VERTEX = 0;
const uint8_t VBO_ARRAY_NORMAL = 1;
const uint8_t VBO_ARRAY_TEXCOORD = 2;  // of the current client texture unit
const uint8_t VBO_ARRAY_COLOR = 3;

struct IVertexBufferObject : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x47E97486, 0x3D1B, 0x46C8, {0x8D, 0x12, 0xA9, 0x82, 0x3E, 0xFE, 0xE1, 0x1F}};
    return id;
  }
  // A buffer of size bytes for vertex data, or for indices when isIndex is
  // set. CreateBuffer leaves its contents undefined; CreateBufferData copies
  // them from data. No buffer is left bound afterwards.
  virtual uint32_t VT_CALL CreateBuffer(int32_t size, TBool isIndex, PText name) = 0;  // 3
  virtual uint32_t VT_CALL CreateBufferData(int32_t size, TBool isIndex, const void* data,
                                            PText name) = 0;  // 4
  // The first buffer of that name (names compare exactly), or -1.
  virtual int32_t VT_CALL FindBuffer(PText name) = 0;  // 5
  // An id this manager did not make is ignored.
  virtual void VT_CALL FreeBuffer(uint32_t id) = 0;  // 6
  virtual void VT_CALL UpdateBuffer(uint32_t id, TBool isIndex, int32_t offset, int32_t size,
                                    const void* data) = 0;                    // 7
  virtual void VT_CALL BindBuffers(uint32_t vertexID, uint32_t indexID) = 0;  // 8
  virtual void VT_CALL BindIndexBuffer(uint32_t id) = 0;                      // 9
  virtual void VT_CALL BindVertexBuffer(uint32_t id) = 0;                     // 10
  virtual void VT_CALL UnbindBuffers() = 0;                                   // 11
  virtual void VT_CALL UnbindIndexBuffer() = 0;                               // 12
  virtual void VT_CALL UnbindVertexBuffer() = 0;                              // 13
  // Offsets are byte offsets into the bound buffer, or client addresses
  // while no buffer is bound. Strides are in bytes; components are floats.
  virtual void VT_CALL VertexPointer(int32_t stride, const void* offset, int32_t size) = 0;  // 14
  virtual void VT_CALL ColorPointer(int32_t stride, const void* offset, int32_t size) = 0;   // 15
  // Selects the client texture unit texUnit (it stays selected).
  virtual void VT_CALL TexCoordPointer(int32_t stride, const void* offset, int32_t size,
                                       uint8_t texUnit) = 0;                   // 16
  virtual void VT_CALL NormalPointer(int32_t stride, const void* offset) = 0;  // 17
  virtual void VT_CALL DisableArray(uint8_t kind) = 0;                         // 18
  virtual void VT_CALL EnableArray(uint8_t kind) = 0;                          // 19
  // 16-bit indices.
  virtual void VT_CALL DrawElements(int32_t mode, int32_t count, const void* indices) = 0;  // 20
  // indexSize 1: 8-bit, 4: 32-bit, anything else 16-bit indices.
  virtual void VT_CALL DrawElementsEx(int32_t mode, int32_t count, const void* indices,
                                      uint8_t indexSize) = 0;                       // 21
  virtual void VT_CALL DrawArrays(int32_t mode, int32_t first, int32_t count) = 0;  // 22
};

#endif
