// ITexture3D: volume textures, from DDS volume files or from memory.
// Identifiers are OpenGL texture names; the loaders answer TEXTURE_FAILED
// (-1) when they fail, and always on a device without 3D textures.
#ifndef VORTAINE_TEXTURE3D_H
#define VORTAINE_TEXTURE3D_H

#include "abi.h"
#include "text.h"
#include "texture.h"

struct ITexture3D : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x33AEB29A, 0xE6E2, 0x43A8, {0x99, 0x5F, 0x8A, 0x42, 0x00, 0xA7, 0x3D, 0xC8}};
    return id;
  }
  // Depth slices of Height rows of Width pixels, tightly packed.
  virtual uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, int32_t depth,
                                          uint16_t format, TBool mipMap, TBool clamp, PText name,
                                          int32_t group) = 0;  // 3
  virtual uint32_t VT_CALL FindByName(PText name) = 0;         // 4
  virtual void VT_CALL ClearNameCache() = 0;                   // 5
  // DDS volume files only; compressed ones go to ITextureCompressed.
  virtual uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                        PText name) = 0;                               // 6
  virtual void VT_CALL Delete(uint32_t id) = 0;                                        // 7: the record stays
  virtual void VT_CALL Bind(uint32_t id) = 0;                                          // 8
  virtual void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) = 0;  // 9
  virtual void VT_CALL BindUnit(uint32_t id, uint8_t unit) = 0;                        // 10
  virtual void VT_CALL Unbind() = 0;                                                   // 11
  virtual void VT_CALL UnbindUnit(int32_t unit) = 0;                                   // 12
  virtual void VT_CALL FreeGroup(int32_t group) = 0;                                   // 13
  // Sphere-map generation for S, T and R (OpenGL keeps R's own mode).
  virtual void VT_CALL SphereMapOn() = 0;                          // 14
  virtual void VT_CALL SphereMapOff() = 0;                         // 15
  virtual void VT_CALL Enable() = 0;                               // 16
  virtual void VT_CALL Disable() = 0;                              // 17
  virtual void VT_CALL SetEnv(uint32_t pname, int32_t param) = 0;  // 18
};

#endif
