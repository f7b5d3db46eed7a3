// ITexture: the 2D texture manager; ITextureCompressed: S3TC DDS files
// uploaded as they are stored. Textures are identified by their OpenGL names;
// the loaders answer 0xFFFFFFFF (-1) when they fail.
#ifndef VORTAINE_TEXTURE_H
#define VORTAINE_TEXTURE_H

#include "abi.h"
#include "text.h"

// The loaders' failure value.
const uint32_t TEXTURE_FAILED = 0xFFFFFFFFu;

struct ITexture : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x3ECC9C30, 0x03C2, 0x4EFD, {0xB3, 0xAE, 0xCA, 0xC2, 0x9B, 0x26, 0xDB, 0x7C}};
    return id;
  }
  // Pixels of 8 bits a channel, rows packed, the first row at t = 0. Format is
  // GL_RGB, GL_RGBA, GL_BGR_EXT or GL_BGRA_EXT.
  virtual uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format,
                                          TBool mipMap, TBool clamp, PText name, int32_t group) = 0;  // 3
  // The last texture of that name (names compare exactly), or -1.
  virtual uint32_t VT_CALL FindByName(PText name) = 0;  // 4
  virtual void VT_CALL ClearNameCache() = 0;            // 5
  // A TGA, BMP, JPEG, TGL or DDS file, loose or packaged. An empty name names
  // the texture after the file, without its directories.
  virtual uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                        PText name) = 0;                               // 6
  virtual void VT_CALL Delete(uint32_t id) = 0;                                        // 7: the record stays
  virtual void VT_CALL Bind(uint32_t id) = 0;                                          // 8
  virtual void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) = 0;  // 9
  virtual void VT_CALL BindUnit(uint32_t id, uint8_t unit) = 0;                        // 10
  virtual void VT_CALL Unbind() = 0;                                                   // 11
  virtual void VT_CALL UnbindUnit(int32_t unit) = 0;                                   // 12
  // Modes: 0 nearest, 1 bilinear, 2 trilinear, 3 trilinear with the device's
  // maximum anisotropy. Group -1 means every texture.
  virtual void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) = 0;  // 13
  virtual void VT_CALL SetFilter(uint8_t mode, uint32_t id) = 0;         // 14
  virtual void VT_CALL FreeGroup(int32_t group) = 0;                     // 15
  virtual void VT_CALL SphereMapOn() = 0;                                // 16
  virtual void VT_CALL SphereMapOff() = 0;                               // 17
  // The window's pixels as a TGA file (extension ".tga" in any case) or a BMP.
  virtual void VT_CALL Screenshot(PText fileName) = 0;             // 18
  virtual void VT_CALL Enable() = 0;                               // 19
  virtual void VT_CALL Disable() = 0;                              // 20
  virtual void VT_CALL SetEnv(uint32_t pname, int32_t param) = 0;  // 21
};

struct ITextureCompressed : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x7D41D1CD, 0x37F9, 0x4AEE, {0xB8, 0x6F, 0x90, 0xA6, 0x17, 0x3C, 0x5E, 0x85}};
    return id;
  }
  // Arguments as ITexture::LoadFromFile. Files that are not compressed DDS
  // go to the manager of their dimension.
  virtual uint32_t VT_CALL LoadCompressed1D(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                            PText name) = 0;  // 3
  virtual uint32_t VT_CALL LoadCompressed2D(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                            PText name) = 0;  // 4
  virtual uint32_t VT_CALL LoadCompressed3D(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                            PText name) = 0;  // 5
  // 0 fastest, 1 don't care, 2 nicest; other modes change nothing.
  virtual void VT_CALL SetCompressionHint(uint8_t mode) = 0;  // 6
};

#endif
