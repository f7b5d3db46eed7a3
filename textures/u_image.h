// The image decoders: the content of one stream becomes a block of 8-bit
// channels with its size and the OpenGL pixel format that describes it.
// TGA, BMP and the engine's own TGL are read here, PNG in u_png; everything
// else goes to the platform's picture loader (u_tex); DDS files go to u_dds.
#ifndef VT_TEXTURES_U_IMAGE_H
#define VT_TEXTURES_U_IMAGE_H

#include <stdint.h>
#include <stdlib.h>

#include <memory>

#include "platform/blocks.h"
#include "vortaine/streams.h"
#include "vortaine/text.h"

namespace vt {

// The OpenGL pixel formats the decoders label their results with.
const uint16_t kFormatRGB = 0x1907;
const uint16_t kFormatRGBA = 0x1908;
const uint16_t kFormatBGR = 0x80E0;
const uint16_t kFormatBGRA = 0x80E1;

// The largest side a texture may have when no context can be asked.
const int32_t kMaxTextureSizeWithoutContext = 16384;

// What a decoder may assume about the device and may allocate. A header that
// announces more than this is refused before anything is allocated.
struct TImageOptions {
  bool HasBGRA = false;                             // GL_EXT_bgra: BGR(A) pixels can go up as they are
  int32_t MaxSide = kMaxTextureSizeWithoutContext;  // GL_MAX_TEXTURE_SIZE
  int32_t MaxBytes = 0x7FFFFFFF;                    // sizes are signed 32-bit throughout
};

// Pixel blocks come from the platform's block allocator.
struct TFreePixels {
  void operator()(uint8_t* p) const { platform::FreeBlock(p); }
};
typedef std::unique_ptr<uint8_t, TFreePixels> TPixelBlock;

struct TDecodedImage {
  TPixelBlock Pixels;  // rows tightly packed, in the order the file stores them
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t BitsPerPixel = 0;  // 24 or 32
  uint16_t Format = 0;       // one of the four kFormat values
};

enum class TDecodeResult {
  Decoded,
  Rejected,  // a TGA header this decoder does not take: the caller logs nothing
  Failed,    // unreadable, refused or corrupt: the caller logs its "Failed" line
};

// Which reader a stream goes to, chosen by the stream's name (the upper-cased
// extension the file system gives it), compared exactly.
enum class TImageKind { TGA, BMP, TGL, PNG, DDS, Picture };
TImageKind ImageKindOf(ICustomStream* stream);

// Decodes a stream of any kind but DDS, from its current position. BGR(A)
// sources are left in the order ChooseChannelOrder settles.
TDecodeResult DecodeImage(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options);

TDecodeResult ReadTGA(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options);
TDecodeResult ReadBMP(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options);
TDecodeResult ReadTGL(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options);
// Every PNG colour type and depth, interlaced or not, transparency chunks as
// alpha, 16-bit samples by their high byte; gamma, colour-profile and
// significant-bit chunks are not applied. 24 bits without alpha, 32 with it,
// bottom row first like a TGA; B, G, R (, A) where the device has
// GL_EXT_bgra, as the other decoders give, R, G, B (, A) otherwise. A damaged
// or cut file fails.
TDecodeResult ReadPNG(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options);
TDecodeResult ReadPicture(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options);

// Exchanges the first and third byte of each of count pixels of pixelSize
// (3 or 4) bytes, in place.
void SwapRedBlue(void* pixels, int32_t count, int32_t pixelSize);

// For pixels stored B, G, R (, A): with GL_EXT_bgra they stay and are labelled
// BGR(A); without it they are swapped to R, G, B (, A).
void ChooseChannelOrder(TDecodedImage& image, bool hasBGRA);

// ---- Shared with the DDS reader -------------------------------------------

// width x height x depth x bytesPerPixel when every side lies in 1..MaxSide
// (depth may be 0) and the product fits within MaxBytes; -1 otherwise.
int32_t CheckedImageBytes(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel,
                          const TImageOptions& options);
// A block of size bytes (at least one) from platform::AllocateBlock; null when it cannot be had.
TPixelBlock AllocatePixels(int32_t size);
// Reads up to size bytes into block; what the stream does not supply is zero.
// Returns the number of bytes the stream supplied.
int32_t ReadZeroFilled(ICustomStream* stream, uint8_t* block, int32_t size);
// Whether a file holding `present` bytes of a pixel block of `size` bytes
// justifies allocating the whole block: at least half of it must be there.
// A smaller shortfall loads with the rest zero; a larger one is refused, so a
// few header bytes can never claim gigabytes.
bool FileBacks(int64_t present, int64_t size);

}  // namespace vt

#endif
