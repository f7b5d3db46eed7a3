// TTexture3D: the volume texture manager, built as the 2D one (table, name
// cache, groups) on GL_TEXTURE_3D. Files are DDS volumes only. Without
// GL_EXT_texture3D every upload fails: the entry point is never called.
#ifndef VT_TEXTURES_SYS_TEXTURE_3D_H
#define VT_TEXTURES_SYS_TEXTURE_3D_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "textures/u_textable.h"
#include "vortaine/texture3d.h"

namespace vt {

// The decoders' limits for a volume: GL_MAX_3D_TEXTURE_SIZE caps each side.
TImageOptions DeviceVolumeOptions();

class TTexture3D final : public TInterfacedObject<ITexture3D> {
 public:
  TTexture3D();
  ~TTexture3D() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, int32_t depth, uint16_t format,
                                  TBool mipMap, TBool clamp, PText name, int32_t group) override;
  uint32_t VT_CALL FindByName(PText name) override;
  void VT_CALL ClearNameCache() override { Textures.ClearNameCache(); }
  uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  void VT_CALL Delete(uint32_t id) override;
  void VT_CALL Bind(uint32_t id) override { Textures.Bind(id); }
  void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) override {
    Textures.BindUnitMode(id, unit, envMode);
  }
  void VT_CALL BindUnit(uint32_t id, uint8_t unit) override { Textures.BindUnit(id, unit); }
  void VT_CALL Unbind() override { Textures.Bind(0); }
  void VT_CALL UnbindUnit(int32_t unit) override { Textures.UnbindUnit(unit); }
  void VT_CALL FreeGroup(int32_t group) override { Textures.FreeGroup(group); }
  void VT_CALL SphereMapOn() override;
  void VT_CALL SphereMapOff() override;
  void VT_CALL Enable() override { Textures.Enable(); }
  void VT_CALL Disable() override { Textures.Disable(); }
  void VT_CALL SetEnv(uint32_t pname, int32_t param) override;

  // Once per update tick, from the main loop, after the 1D manager's.
  void TickNameCache() { Textures.TickNameCache(); }
  // The table the compressed loader registers its volume textures in.
  TTextureTable& Records() { return Textures; }
  const std::vector<TTexRec>& Table() const { return Textures.Records(); }
  const std::vector<TNameCacheEntry>& Cache() const { return Textures.Cache(); }

 private:
  uint32_t LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);
  uint32_t Upload(const void* data, int32_t width, int32_t height, int32_t depth, uint16_t format, TBool mipMap,
                  TBool clamp);

  TTextureTable Textures;
};

}  // namespace vt

#endif
