// TTexture: the 2D texture manager. Its table holds every texture it made or
// was handed (the compressed loader's), found by name through a small usage-counted
// cache that the main loop ages once per update tick.
#ifndef VT_TEXTURES_SYS_TEXTURE_H
#define VT_TEXTURES_SYS_TEXTURE_H

#include <stdint.h>

#include "textures/u_image.h"
#include "textures/u_textable.h"
#include "vortaine/texture.h"

namespace vt {

// What the decoders may assume on the current device: GL_EXT_bgra and
// GL_MAX_TEXTURE_SIZE, or 16384 when no context is current.
TImageOptions DeviceImageOptions();

class TTexture final : public TTableManager<ITexture> {
 public:
  static const int32_t kNameCacheSize = TTextureTable::kNameCacheSize;

  TTexture();
  ~TTexture() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format, TBool mipMap,
                                  TBool clamp, PText name, int32_t group) override;
  uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) override { Textures.SetFilterGroup(mode, group); }
  void VT_CALL SetFilter(uint8_t mode, uint32_t id) override { Textures.SetFilter(mode, id); }
  void VT_CALL SphereMapOn() override;
  void VT_CALL SphereMapOff() override;
  void VT_CALL Screenshot(PText fileName) override;

 private:
  void WriteScreenshot(const TText& fileName);
  uint32_t LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);
};

}  // namespace vt

#endif
