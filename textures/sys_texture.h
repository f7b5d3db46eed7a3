// TTexture: the 2D texture manager. Its table holds every texture it made or
// was handed (RegisterTexture), found by name through a small usage-counted
// cache that the main loop ages once per update tick.
#ifndef VT_TEXTURES_SYS_TEXTURE_H
#define VT_TEXTURES_SYS_TEXTURE_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "textures/u_image.h"
#include "textures/u_textable.h"
#include "vortaine/ref.h"
#include "vortaine/texture.h"

namespace vt {

// What the decoders may assume on the current device: GL_EXT_bgra and
// GL_MAX_TEXTURE_SIZE, or 16384 when no context is current.
TImageOptions DeviceImageOptions();

class TTexture final : public TInterfacedObject<ITexture> {
 public:
  static const int32_t kNameCacheSize = TTextureTable::kNameCacheSize;

  TTexture();
  ~TTexture() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format, TBool mipMap,
                                  TBool clamp, PText name, int32_t group) override;
  uint32_t VT_CALL FindByName(PText name) override;
  void VT_CALL ClearNameCache() override { Textures.ClearNameCache(); }
  uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  void VT_CALL Delete(uint32_t id) override;
  void VT_CALL Bind(uint32_t id) override;
  void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) override;
  void VT_CALL BindUnit(uint32_t id, uint8_t unit) override;
  void VT_CALL Unbind() override;
  void VT_CALL UnbindUnit(int32_t unit) override;
  void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) override;
  void VT_CALL SetFilter(uint8_t mode, uint32_t id) override;
  void VT_CALL FreeGroup(int32_t group) override;
  void VT_CALL SphereMapOn() override;
  void VT_CALL SphereMapOff() override;
  void VT_CALL Screenshot(PText fileName) override;
  void VT_CALL Enable() override;
  void VT_CALL Disable() override;
  void VT_CALL SetEnv(uint32_t pname, int32_t param) override;

  // Once per update tick, from the main loop: every entry loses a hit, and
  // entries below 0 leave the cache.
  void TickNameCache();
  // A texture another manager made (the compressed loader) joins the table.
  void RegisterTexture(uint32_t id, TBool mipMap, int32_t group, const TText& name);

  const std::vector<TTexRec>& Table() const { return Textures.Records(); }
  const std::vector<TNameCacheEntry>& Cache() const { return Textures.Cache(); }
  TTextureTable& Records() { return Textures; }

 private:
  uint32_t LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);

  TTextureTable Textures;
};

}  // namespace vt

#endif
