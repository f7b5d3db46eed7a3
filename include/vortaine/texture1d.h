// ITexture1D: one-dimensional textures, made from the first row of an image
// or from a row of pixels in memory. Identifiers are OpenGL texture names;
// the loaders answer TEXTURE_FAILED (-1) when they fail.
#ifndef VORTAINE_TEXTURE1D_H
#define VORTAINE_TEXTURE1D_H

#include "abi.h"
#include "text.h"
#include "texture.h"

struct ITexture1D : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x9076868D, 0xA0E2, 0x4127, {0x9F, 0xEE, 0x2A, 0x83, 0x5C, 0xB4, 0xB0, 0xD1}};
    return id;
  }
  // Width pixels of 8 bits a channel; Format is GL_RGB, GL_RGBA, GL_BGR_EXT
  // or GL_BGRA_EXT.
  virtual uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, uint16_t format, TBool mipMap, TBool clamp,
                                          PText name, int32_t group) = 0;  // 3
  // The last texture of that name (names compare exactly), or -1.
  virtual uint32_t VT_CALL FindByName(PText name) = 0;  // 4
  virtual void VT_CALL ClearNameCache() = 0;            // 5
  // A TGA, BMP, JPEG, TGL or DDS file: the texture holds the first row the
  // file stores (the top row of a JPEG, the bottom row of a usual TGA).
  virtual uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                        PText name) = 0;                               // 6
  virtual void VT_CALL Delete(uint32_t id) = 0;                                        // 7: the record stays
  virtual void VT_CALL Bind(uint32_t id) = 0;                                          // 8
  virtual void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) = 0;  // 9
  virtual void VT_CALL BindUnit(uint32_t id, uint8_t unit) = 0;                        // 10
  virtual void VT_CALL Unbind() = 0;                                                   // 11
  virtual void VT_CALL UnbindUnit(int32_t unit) = 0;                                   // 12
  // Modes as ITexture's.
  virtual void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) = 0;  // 13
  virtual void VT_CALL SetFilter(uint8_t mode, uint32_t id) = 0;         // 14
  virtual void VT_CALL FreeGroup(int32_t group) = 0;                     // 15
  // Sphere-map generation of the S coordinate only.
  virtual void VT_CALL SphereMapOn() = 0;                          // 16
  virtual void VT_CALL SphereMapOff() = 0;                         // 17
  virtual void VT_CALL Enable() = 0;                               // 18
  virtual void VT_CALL Disable() = 0;                              // 19
  virtual void VT_CALL SetEnv(uint32_t pname, int32_t param) = 0;  // 20
};

#endif
