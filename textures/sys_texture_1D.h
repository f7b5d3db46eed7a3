// TTexture1D: the 1D texture manager, built as the 2D one: the same table,
// name cache, groups and filters, on GL_TEXTURE_1D. A file gives the first
// row its decoder stores.
#ifndef VT_TEXTURES_SYS_TEXTURE_1D_H
#define VT_TEXTURES_SYS_TEXTURE_1D_H

#include <stdint.h>

#include "textures/u_textable.h"
#include "vortaine/texture1d.h"

namespace vt {

class TTexture1D final : public TTableManager<ITexture1D> {
 public:
  TTexture1D();
  ~TTexture1D() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, uint16_t format, TBool mipMap, TBool clamp,
                                  PText name, int32_t group) override;
  uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) override { Textures.SetFilterGroup(mode, group); }
  void VT_CALL SetFilter(uint8_t mode, uint32_t id) override { Textures.SetFilter(mode, id); }
  void VT_CALL SphereMapOn() override;
  void VT_CALL SphereMapOff() override;

 private:
  uint32_t LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);
};

}  // namespace vt

#endif
