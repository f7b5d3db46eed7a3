// The TGL image form the engine reads directly: a 20-byte header, then the
// pixel data, zlib-compressed or not.
//
//   0  int32  Width          8  uint8  BitsPerPixel (24: R,G,B; 32: R,G,B,A)
//   4  int32  Height         9  3 bytes reserved (zero)
//  12  int32  DataSize (bytes of payload after the header)
//  16  uint8  Compressed (non-zero: the payload is a zlib stream)
//  17  3 bytes reserved (zero)
//  20  payload
//
// Integers are little-endian. The pixels, once inflated, are Width * Height
// pixels in R, G, B (, A) order, rows tightly packed, first row first.
#ifndef VT_TOOLS_PACKER_TGL_WRITER_H
#define VT_TOOLS_PACKER_TGL_WRITER_H

#include <stdint.h>

#include <string>

namespace packer {

// Decoded pixels, laid out as the TGL form keeps them.
struct TTglImage {
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t BitsPerPixel = 24;  // 24 or 32
  std::string Pixels;         // Width * Height * BitsPerPixel / 8 bytes
};

// The whole TGL form of an image. False, with a message, for a bit depth
// other than 24 or 32, negative sizes, pixels that do not match the size, or
// an image whose data does not fit in a signed 32-bit size.
bool EncodeTgl(const TTglImage& image, bool compress, std::string* tgl, std::string* error);

// A whole-buffer zlib stream (header, deflate data, Adler-32 trailer).
bool ZlibCompress(const std::string& bytes, std::string* stream, std::string* error);

}  // namespace packer

#endif
