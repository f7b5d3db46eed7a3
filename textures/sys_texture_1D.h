// TTexture1D: the 1D texture manager, built as the 2D one: the same table,
// name cache, groups and filters, on GL_TEXTURE_1D. A file gives the first
// row its decoder stores.
#ifndef VT_TEXTURES_SYS_TEXTURE_1D_H
#define VT_TEXTURES_SYS_TEXTURE_1D_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "textures/u_textable.h"
#include "vortaine/texture1d.h"

namespace vt {

class TTexture1D final : public TInterfacedObject<ITexture1D> {
 public:
  TTexture1D();
  ~TTexture1D() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, uint16_t format, TBool mipMap, TBool clamp,
                                  PText name, int32_t group) override;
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
  void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) override { Textures.SetFilterGroup(mode, group); }
  void VT_CALL SetFilter(uint8_t mode, uint32_t id) override { Textures.SetFilter(mode, id); }
  void VT_CALL FreeGroup(int32_t group) override { Textures.FreeGroup(group); }
  void VT_CALL SphereMapOn() override;
  void VT_CALL SphereMapOff() override;
  void VT_CALL Enable() override { Textures.Enable(); }
  void VT_CALL Disable() override { Textures.Disable(); }
  void VT_CALL SetEnv(uint32_t pname, int32_t param) override;

  // Once per update tick, from the main loop, after the 2D manager's.
  void TickNameCache() { Textures.TickNameCache(); }
  // The table the compressed loader registers its 1D textures in.
  TTextureTable& Records() { return Textures; }
  const std::vector<TTexRec>& Table() const { return Textures.Records(); }
  const std::vector<TNameCacheEntry>& Cache() const { return Textures.Cache(); }

 private:
  uint32_t LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);

  TTextureTable Textures;
};

}  // namespace vt

#endif
