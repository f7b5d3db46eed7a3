// TTexture3D: the volume texture manager, built as the 2D one (table, name
// cache, groups) on GL_TEXTURE_3D. Files are DDS volumes only. Without
// GL_EXT_texture3D every upload fails: the entry point is never called.
#ifndef VT_TEXTURES_SYS_TEXTURE_3D_H
#define VT_TEXTURES_SYS_TEXTURE_3D_H

#include <stdint.h>

#include "textures/u_textable.h"
#include "vortaine/texture3d.h"

namespace vt {

// The decoders' limits for a volume: GL_MAX_3D_TEXTURE_SIZE caps each side.
TImageOptions DeviceVolumeOptions();

class TTexture3D final : public TTableManager<ITexture3D> {
 public:
  TTexture3D();
  ~TTexture3D() override;

  uint32_t VT_CALL LoadFromMemory(const void* data, int32_t width, int32_t height, int32_t depth, uint16_t format,
                                  TBool mipMap, TBool clamp, PText name, int32_t group) override;
  uint32_t VT_CALL LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  void VT_CALL SphereMapOn() override;
  void VT_CALL SphereMapOff() override;

 private:
  uint32_t LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);
  uint32_t Upload(const void* data, int32_t width, int32_t height, int32_t depth, uint16_t format, TBool mipMap,
                  TBool clamp);
};

}  // namespace vt

#endif
