// ITextureQube: cube maps made of six faces, in the order +X, -X, +Y, -Y,
// +Z, -Z. A list crosses the boundary as a pointer to its first element and
// the index of its last one (5 for the six faces). Loads answer
// TEXTURE_FAILED (-1) when they fail; the lookups answer 0.
#ifndef VORTAINE_TEXTUREQUBE_H
#define VORTAINE_TEXTUREQUBE_H

#include "abi.h"
#include "text.h"
#include "texture.h"

struct ITextureQube : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xF6E618CD, 0xA2B0, 0x468C, {0x93, 0x4F, 0x7F, 0xA4, 0xE0, 0x0E, 0xAC, 0xAC}};
    return id;
  }
  // Six blocks of Width x Height pixels in one Format.
  virtual uint32_t VT_CALL LoadFromMemory(const void* const* faces, int32_t lastFace, int32_t width, int32_t height,
                                          uint16_t format, TBool mipMap, TBool clamp, PText name,
                                          int32_t group) = 0;  // 3
  // Six image files of one size and pixel size (TGA, BMP, JPEG, TGL or an
  // uncompressed DDS).
  virtual uint32_t VT_CALL LoadFromFiles(const PText* fileNames, int32_t lastFileName, TBool mipMap, TBool clamp,
                                         int32_t group, PText name) = 0;  // 4
  virtual uint32_t VT_CALL FindByName(PText name) = 0;                    // 5
  // The identifier reserved for each face; no image stands behind it.
  virtual uint32_t VT_CALL FacePosXByName(PText name) = 0;  // 6
  virtual uint32_t VT_CALL FaceNegXByName(PText name) = 0;  // 7
  virtual uint32_t VT_CALL FacePosYByName(PText name) = 0;  // 8
  virtual uint32_t VT_CALL FaceNegYByName(PText name) = 0;  // 9
  virtual uint32_t VT_CALL FacePosZByName(PText name) = 0;  // 10
  virtual uint32_t VT_CALL FaceNegZByName(PText name) = 0;  // 11
  virtual uint32_t VT_CALL FacePosX(uint32_t id) = 0;       // 12
  virtual uint32_t VT_CALL FaceNegX(uint32_t id) = 0;       // 13
  virtual uint32_t VT_CALL FacePosY(uint32_t id) = 0;       // 14
  virtual uint32_t VT_CALL FaceNegY(uint32_t id) = 0;       // 15
  virtual uint32_t VT_CALL FacePosZ(uint32_t id) = 0;       // 16
  virtual uint32_t VT_CALL FaceNegZ(uint32_t id) = 0;       // 17
  // Deletes the cube map and its face identifiers (an unknown ID is deleted
  // all the same).
  virtual void VT_CALL Delete(uint32_t id) = 0;                                        // 18
  virtual void VT_CALL FreeGroup(int32_t group) = 0;                                   // 19
  virtual void VT_CALL Enable() = 0;                                                   // 20
  virtual void VT_CALL Disable() = 0;                                                  // 21
  virtual void VT_CALL Bind(uint32_t id) = 0;                                          // 22
  virtual void VT_CALL BindUnit(uint32_t id, uint8_t unit) = 0;                        // 23
  virtual void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) = 0;  // 24
  virtual void VT_CALL Unbind() = 0;                                                   // 25
  virtual void VT_CALL UnbindUnit(uint16_t unit) = 0;                                  // 26
  // Reflection (true) or normal-vector generation for S, T and R.
  virtual void VT_CALL TexGenOn(TBool reflection) = 0;                   // 27
  virtual void VT_CALL TexGenOff() = 0;                                  // 28
  virtual void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) = 0;  // 29
  virtual void VT_CALL SetFilter(uint8_t mode, uint32_t id) = 0;         // 30
};

#endif
