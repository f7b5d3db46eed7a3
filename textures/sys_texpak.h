// TTextureCompressed: S3TC DDS files uploaded as stored, with their mip-map
// levels. It keeps no table: each texture joins the table of the manager of
// its dimension. Files that are not compressed DDS go to that manager.
#ifndef VT_TEXTURES_SYS_TEXPAK_H
#define VT_TEXTURES_SYS_TEXPAK_H

#include <stdint.h>

#include "core/interfaced.h"
#include "textures/u_dds.h"
#include "vortaine/texture.h"

namespace vt {

// One upload of the level walk: the level, its sides and its byte size.
struct TCompressedLevel {
  int32_t Level, Width, Height, Depth, Size;
};

// The levels of a compressed image as they are uploaded, in 4x4 blocks of
// blockSize bytes; dimensions 1 to 3. A level count of 0 in the header means
// one level. A level whose data would reach past the image's DataSize ends
// the walk. Returns the number of levels uploaded.
template <class Upload>
uint32_t WalkCompressedLevels(const TDDSImage& dds, int dimensions, bool mipMap, int32_t blockSize, Upload upload);

class TTextureCompressed final : public TInterfacedObject<ITextureCompressed> {
 public:
  TTextureCompressed();
  ~TTextureCompressed() override;

  uint32_t VT_CALL LoadCompressed1D(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  uint32_t VT_CALL LoadCompressed2D(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  uint32_t VT_CALL LoadCompressed3D(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) override;
  void VT_CALL SetCompressionHint(uint8_t mode) override;
};

// ---- The level walk ----------------------------------------------------------------

template <class Upload>
uint32_t WalkCompressedLevels(const TDDSImage& dds, int dimensions, bool mipMap, int32_t blockSize, Upload upload) {
  int64_t w = dds.Width, h = dimensions > 1 ? dds.Height : 1, d = dimensions > 2 ? dds.Depth : 1;
  uint32_t levels = mipMap && dds.MipMapCount() > 1 ? dds.MipMapCount() : 1;
  int64_t offset = 0;
  uint32_t level = 0;
  for (; level < levels; ++level) {
    if (mipMap) {
      if (w == 0) w = 1;
      if (h == 0) h = 1;
      if (d == 0) d = 1;
    }
    int64_t size = (w + 3) / 4 * blockSize;
    if (dimensions > 1) size *= (h + 3) / 4;
    if (dimensions > 2) size *= (d + 3) / 4;
    if (offset + size > dds.DataSize) break;
    upload(TCompressedLevel{static_cast<int32_t>(level), static_cast<int32_t>(w), static_cast<int32_t>(h),
                            static_cast<int32_t>(d), static_cast<int32_t>(size)},
           dds.Pixels.get() + offset);
    offset += size;
    w /= 2;
    h /= 2;
    d /= 2;
  }
  return level;
}

}  // namespace vt

#endif
