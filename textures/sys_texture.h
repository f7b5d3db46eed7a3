// TTexture: the 2D texture manager. Its table holds every texture it made or
// was handed (RegisterTexture), found by name through a small usage-counted
// cache that the main loop ages once per update tick.
#ifndef VT_TEXTURES_SYS_TEXTURE_H
#define VT_TEXTURES_SYS_TEXTURE_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "textures/u_image.h"
#include "vortaine/ref.h"
#include "vortaine/texture.h"

namespace vt {

struct TTexRec {
  uint32_t ID;
  TBool MipMap;
  TText Name;
  int32_t Group;
};

struct TNameCacheEntry {
  int32_t Index;  // a position in the texture table
  int32_t Hits;
};

// What the decoders may assume on the current device: GL_EXT_bgra and
// GL_MAX_TEXTURE_SIZE, or 16384 when no context is current.
TImageOptions DeviceImageOptions();

// A new 2D texture object, bound with texturing on: byte-aligned rows, the
// modulate environment, linear filters (trilinear with mip-maps) and
// repeating or clamped edges. EndTexture2D unbinds it and turns texturing off.
uint32_t NewTexture2D(bool mipMap, bool clamp);
void EndTexture2D();

class TTexture final : public TInterfacedObject<ITexture> {
 public:
  static const int32_t kNameCacheSize = 128;

  TTexture();
  ~TTexture() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format, TBool mipMap,
                                  TBool clamp, PText name, int32_t group) override;
  uint32_t VT_CALL FindByName(PText name) override;
  void VT_CALL ClearNameCache() override { NameCache.clear(); }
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

  const std::vector<TTexRec>& Table() const { return Textures; }
  const std::vector<TNameCacheEntry>& Cache() const { return NameCache; }

 private:
  uint32_t LoadDecoded(ICustomStream* stream, TBool mipMap, TBool clamp, int32_t group, const TText& name);
  uint32_t LoadDDS(Ref<ICustomStream>& stream, const TText& fileName, TBool mipMap, TBool clamp, int32_t group,
                   const TText& name);
  uint32_t Failed(const TText& name);
  void WriteScreenshot(const TText& fileName);
  void ApplyFilter(uint8_t mode, bool mipMap);
  void RememberInCache(int32_t index, int32_t noted);

  std::vector<TTexRec> Textures;
  std::vector<TNameCacheEntry> NameCache;
};

}  // namespace vt

#endif
