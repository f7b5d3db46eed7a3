// The DDS reader: checks the signature, reads the 124-byte header, tells
// S3TC-compressed from uncompressed data and reads the data into memory.
// It uploads and logs nothing; the texture managers decide what follows.
#ifndef VT_TEXTURES_U_DDS_H
#define VT_TEXTURES_U_DDS_H

#include <stdint.h>

#include "textures/u_image.h"
#include "vortaine/streams.h"

namespace vt {

const uint32_t kFormatDXT1 = 0x83F1;  // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
const uint32_t kFormatDXT3 = 0x83F2;
const uint32_t kFormatDXT5 = 0x83F3;

struct TDDSImage {
  TPixelBlock Pixels;
  int32_t DataSize = 0;
  uint8_t Header[124] = {};  // whole, as in the file after the signature
  bool Compressed = false;
  int32_t Components = 0;  // 3 or 4
  bool Ok = false;
  uint32_t Format = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Depth = 0;        // volume reader only
  bool AcceptFlat = false;  // volume reader: also take a file without the volume flag

  // The header's level count, which the compressed loader walks.
  uint32_t MipMapCount() const;
};

// Both seek the stream to its beginning first. Sizes the header announces
// beyond the options' limits leave Ok false before anything is allocated.
void ReadDDS(ICustomStream* stream, TDDSImage& dds, const TImageOptions& options);
void ReadDDSVolume(ICustomStream* stream, TDDSImage& dds, const TImageOptions& options);

}  // namespace vt

#endif
