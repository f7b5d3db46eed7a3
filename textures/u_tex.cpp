// Pictures the engine has no decoder of its own for (JPEG above all) go to
// the platform's picture loader, from a copy of the whole file.
#include <string.h>

#include <utility>

#include "platform/platform.h"
#include "textures/u_image.h"

namespace vt {

TDecodeResult ReadPicture(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  int32_t size = stream->GetSize();
  if (size <= 0) return TDecodeResult::Failed;
  TPixelBlock file = AllocatePixels(size);
  if (!file) return TDecodeResult::Failed;
  int32_t got = stream->Read(file.get(), size);
  if (got <= 0) return TDecodeResult::Failed;
  platform::DecodedPicture picture;
  if (!platform::DecodePicture(file.get(), static_cast<uint32_t>(got), options.MaxSide, options.MaxBytes, &picture))
    return TDecodeResult::Failed;
  file.reset();
  image.Pixels = TPixelBlock(picture.Pixels);
  image.Width = picture.Width;
  image.Height = picture.Height;
  image.BitsPerPixel = 32;
  ChooseChannelOrder(image, options.HasBGRA);
  return TDecodeResult::Decoded;
}

}  // namespace vt
