// The platform's picture loader: JPEG (and whatever else the system's loader
// reads) decoded from a copy of the file in memory.
#ifndef VT_PLATFORM_PICTURE_H
#define VT_PLATFORM_PICTURE_H

#include <stdint.h>

namespace vt {
namespace platform {

struct DecodedPicture {
  uint8_t* Pixels = nullptr;  // from AllocateBlock, the caller frees it
  int32_t Width = 0;
  int32_t Height = 0;
};

// Width x Height pixels of 4 bytes B, G, R, 255, top row first, the size the
// file declares. False, with nothing allocated, when the loader cannot read
// the bytes or the picture has a side longer than maxSide or more than
// maxBytes of pixels.
bool DecodePicture(const uint8_t* bytes, uint32_t size, int32_t maxSide, int32_t maxBytes, DecodedPicture* out);

}  // namespace platform
}  // namespace vt

#endif
