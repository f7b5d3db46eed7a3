/*
 * Feeds byte strings in the TGA, BMP, TGL and JPEG formats to the image decoder and checks the
 * result, size, format and exact pixels that come back. Bytes go into a named stream, the name
 * picks the decoder, and the decoded block is flattened to a string for comparison. Uncompressed
 * and run-length data is compared byte for byte, JPEG within a tolerance. Pixels may be examined
 * only after a Decoded result, which is why the tests assert that result before they look at the
 * block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/image_fixtures.h"
#include "textures/image_test_support.h"
#include "textures/u_image.h"

using namespace vt;
using namespace vt_test;

// These stay at global scope: inside the unnamed namespace below they would declare different
// objects with internal linkage. The size comes separately because sizeof cannot measure an array
// of unknown bound.
extern const unsigned char kQuadrantsJpeg[];
extern const unsigned kQuadrantsJpegSize;
extern const unsigned char kGreyJpeg[];
extern const unsigned kGreyJpegSize;

namespace {

TImageOptions WithBGRA(bool hasBGRA) {
  TImageOptions o;
  o.HasBGRA = hasBGRA;
  return o;
}

// The stream reference is held until DecodeImage returns. The image belongs to the caller, so a
// test can pass the same one again and see what a later failure leaves in it.
TDecodeResult Decode(const std::string& bytes, const char* name, TDecodedImage& image,
                     const TImageOptions& options = TImageOptions()) {
  Ref<ICustomStream> s = NamedStream(bytes, name);
  return DecodeImage(s.Get(), image, options);
}

// Takes Width x Height x bytes per pixel with nothing between rows, so equality with an expected
// string also proves that the decoder left no row padding. Needs a block: call it only after a
// Decoded result.
std::string PixelBytes(const TDecodedImage& image) {
  size_t size = static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8);
  return std::string(reinterpret_cast<const char*>(image.Pixels.get()), size);
}

// The reference that SwapRedBlue and the decoders are measured against, so it works one pixel at a
// time. Bytes after the last whole pixel stay put: "abcdefgh" with pixelSize 3 becomes "cbafedgh".
std::string Swapped(std::string pixels, size_t pixelSize) {
  for (size_t i = 0; i + pixelSize <= pixels.size(); i += pixelSize) std::swap(pixels[i], pixels[i + 2]);
  return pixels;
}

std::string JpegBytes(const unsigned char* bytes, unsigned size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

// ---- Channel order ------------------------------------------------------------

TEST(SwapRedBlue, CountsPixelsNotBytes) {
  struct Case {
    int32_t pixelSize, count;
    std::string expected;
  } cases[] = {
      {3, 0, "abcdefgh"},
      {3, 2, "cbafedgh"},  // two pixels of three: the last two bytes stay
      {4, 1, "cbadefgh"},
      {4, 2, "cbadgfeh"},  // the fourth byte of each pixel stays
  };
  for (const Case& c : cases) {
    std::string p = "abcdefgh";
    SwapRedBlue(&p[0], c.count, c.pixelSize);
    EXPECT_EQ(p, c.expected) << c.pixelSize << " x " << c.count;
  }
}

// Long runs take the wide path where the processor has it; every count must
// agree with a byte-by-byte exchange and leave the bytes after the run alone.
TEST(SwapRedBlue, LongRunsMatchByteByByte) {
  for (int32_t pixelSize : {3, 4}) {
    for (int32_t count = 0; count <= 70; ++count) {
      // The buffer holds 80 pixels and at most 70 are swapped, so at least 10 untouched pixels
      // follow every run and show any write past its end.
      std::string p = Pattern(static_cast<size_t>(80 * pixelSize));
      std::string expected = Swapped(p.substr(0, static_cast<size_t>(count * pixelSize)), pixelSize) +
                             p.substr(static_cast<size_t>(count * pixelSize));
      SwapRedBlue(&p[0], count, pixelSize);
      ASSERT_EQ(p, expected) << pixelSize << " x " << count;
    }
  }
}

// ---- TGA ------------------------------------------------------------------------

TEST(ReadTGA, ChannelOrderFollowsTheDevice) {
  struct Case {
    uint8_t depth;
    bool hasBGRA;
    uint16_t format;
  } cases[] = {{24, true, kFormatBGR}, {24, false, kFormatRGB}, {32, true, kFormatBGRA}, {32, false, kFormatRGBA}};
  for (const Case& c : cases) {
    TgaFields f;
    f.Depth = c.depth;
    size_t pixelSize = c.depth / 8;
    // Four pixels, because an unset TgaFields describes a 2 x 2 image. File order is B, G, R (,
    // A), so a device with BGRA must get the bytes unchanged.
    std::string pixels = Pattern(4 * pixelSize);
    TDecodedImage image;
    ASSERT_EQ(Decode(TgaFile(f, pixels), ".TGA", image, WithBGRA(c.hasBGRA)), TDecodeResult::Decoded);
    EXPECT_EQ(image.Width, 2);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.BitsPerPixel, c.depth);
    EXPECT_EQ(image.Format, c.format);
    EXPECT_EQ(PixelBytes(image), c.hasBGRA ? pixels : Swapped(pixels, pixelSize)) << int(c.depth);
  }
}

// Pixels are read and swapped in pieces; the pieces must join seamlessly,
// also when the file ends inside one. A pixel the file cuts short is
// completed with zeros first, so its present bytes still land in their
// channels: B, G of the last pixel become 0, G, B.
TEST(ReadTGA, LargeImagesSwapAcrossReadPieces) {
  TgaFields f;
  f.Width = 300;
  f.Height = 200;
  // The image needs 300 x 200 x 3 = 180000 bytes. 100001 bytes are 33333 whole pixels and two
  // bytes, 100000 are 33333 and one; both exceed the half (90000) below which the file would be
  // refused.
  for (size_t present : {size_t(180000), size_t(100001), size_t(100000)}) {
    std::string pixels = Pattern(present, 7);
    std::string completed = pixels;
    completed.resize(180000, '\0');
    TDecodedImage image;
    ASSERT_EQ(Decode(TgaFile(f, pixels), ".TGA", image, WithBGRA(false)), TDecodeResult::Decoded);
    ASSERT_EQ(PixelBytes(image), Swapped(completed, 3)) << present;
  }
}

// Stored top row first (descriptor bit 5) or bottom row first, one picture
// reaches memory the same way: bottom row first. The alpha bits of the
// descriptor change nothing.
TEST(ReadTGA, TopOriginFilesLoadLikeBottomOriginOnes) {
  std::string bottomUp = Pattern(3 * 4 * 4);  // three rows of four 32-bit pixels
  std::string topDown;
  // Reverses the rows, 16 bytes each, and leaves the pixels within a row in order.
  for (int y = 2; y >= 0; --y) topDown += bottomUp.substr(static_cast<size_t>(y) * 16, 16);
  struct Case {
    uint8_t descriptor;
    const std::string* stored;
  } cases[] = {{0x00, &bottomUp}, {0x08, &bottomUp}, {0x20, &topDown}, {0x28, &topDown}};
  for (const Case& c : cases) {
    TgaFields f;
    f.Width = 4;
    f.Height = 3;
    f.Depth = 32;
    f.Descriptor = c.descriptor;
    TDecodedImage image;
    ASSERT_EQ(Decode(TgaFile(f, *c.stored), ".TGA", image, WithBGRA(true)), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), bottomUp) << std::hex << int(c.descriptor);
  }
}

TEST(ReadTGA, SkipsTheImageID) {
  TgaFields f;
  // The pixels begin five bytes later than in a file without an ID; a reader that ignored the
  // length would return them shifted.
  f.IdLength = 5;
  std::string pixels = Pattern(12);
  TDecodedImage image;
  ASSERT_EQ(Decode(TgaFile(f, pixels), ".TGA", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), pixels);
}

// Rejected marks a well-formed header of a kind this decoder does not handle, as opposed to Failed
// for short or oversized files. Each case departs in one field from colour map 0, type 2, depth
// 24, so each check is exercised by itself.
TEST(ReadTGA, RejectsWhatItDoesNotDecode) {
  struct Case {
    uint8_t colorMapType, imageType, depth;
  } cases[] = {{1, 2, 24}, {0, 10, 24}, {0, 1, 24}, {0, 3, 24}, {0, 2, 16}, {0, 2, 8}};
  for (const Case& c : cases) {
    TgaFields f;
    f.ColorMapType = c.colorMapType;
    f.ImageType = c.imageType;
    f.Depth = c.depth;
    TDecodedImage image;
    EXPECT_EQ(Decode(TgaFile(f, Pattern(16)), ".TGA", image), TDecodeResult::Rejected)
        << int(c.colorMapType) << "/" << int(c.imageType) << "/" << int(c.depth);
    EXPECT_FALSE(image.Pixels);
  }
}

// Depths between 25 and 31 (and above 32) are read as 4 bytes per pixel, the
// size the rest of the engine assumes; the block is sized to match.
TEST(ReadTGA, UnusualDepthsAreFourBytesAPixel) {
  // Pattern(16) fills the 2 x 2 image at four bytes a pixel. The decoded image reports 32 bits
  // whatever depth the header gave, so later size calculations match the block.
  for (uint8_t depth : {25, 31, 40, 255}) {
    TgaFields f;
    f.Depth = depth;
    TDecodedImage image;
    ASSERT_EQ(Decode(TgaFile(f, Pattern(16)), ".TGA", image, WithBGRA(true)), TDecodeResult::Decoded);
    EXPECT_EQ(image.BitsPerPixel, 32);
    EXPECT_EQ(image.Format, kFormatBGRA);
    EXPECT_EQ(PixelBytes(image), Pattern(16));
  }
}

// A file that holds at least half of its pixels loads with the rest zero;
// one that holds less is refused before the block is allocated, so a bare
// header cannot claim a gigabyte.
TEST(ReadTGA, ShortFileIsZeroFilledOrRefused) {
  TgaFields f;
  f.Width = 4;
  f.Height = 4;  // 48 bytes announced
  TDecodedImage image;
  ASSERT_EQ(Decode(TgaFile(f, Pattern(24)), ".TGA", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), Pattern(24) + std::string(24, '\0'));
  // 24 of 48 bytes is exactly half and still loads; 23 is refused. The image still holds the
  // previous picture here, so the next check also proves that a failed decode drops the old block.
  EXPECT_EQ(Decode(TgaFile(f, Pattern(23)), ".TGA", image, WithBGRA(true)), TDecodeResult::Failed);
  EXPECT_FALSE(image.Pixels);
  f.Width = f.Height = 16384;
  f.Depth = 32;  // 1 GiB announced by 18 bytes
  TImageOptions roomy;
  // Raised above 1 GiB so that the byte limit cannot be what refuses the file; the missing pixel
  // data must be.
  roomy.MaxBytes = 0x7FFFFFFF;
  EXPECT_EQ(Decode(TgaFile(f, ""), ".TGA", image, roomy), TDecodeResult::Failed);
}

// Both limits are inclusive: 8 x 8 x 3 = 192 bytes passes with maxBytes 192 and fails with 191.
// For 65535 x 65535 the side limit is lifted, leaving the byte count to refuse it; computed in
// signed 32 bits that count would wrap to -393213 and slip under the limit.
TEST(ReadTGA, RefusesSidesBeyondTheLimit) {
  struct Case {
    uint16_t width, height;
    int32_t maxSide, maxBytes;
    TDecodeResult result;
  } cases[] = {
      {16384, 1, 16384, 0x7FFFFFFF, TDecodeResult::Decoded},
      {16385, 1, 16384, 0x7FFFFFFF, TDecodeResult::Failed},
      {1, 65535, 16384, 0x7FFFFFFF, TDecodeResult::Failed},
      {65535, 65535, 0x7FFFFFFF, 0x7FFFFFFF, TDecodeResult::Failed},  // 12.8 GB: past 32 bits
      {9, 8, 8, 0x7FFFFFFF, TDecodeResult::Failed},
      {8, 8, 8, 191, TDecodeResult::Failed},  // 192 bytes needed
      {8, 8, 8, 192, TDecodeResult::Decoded},
      {0, 4, 16384, 0x7FFFFFFF, TDecodeResult::Failed},
  };
  for (const Case& c : cases) {
    TgaFields f;
    f.Width = c.width;
    f.Height = c.height;
    TImageOptions o;
    o.MaxSide = c.maxSide;
    o.MaxBytes = c.maxBytes;
    // Small images get all their pixels, larger ones only eight bytes to keep the test light.
    // 16385 x 1 needs 49155 bytes and gets them, so its side alone is the reason for refusal.
    size_t bytes = static_cast<size_t>(c.width) * c.height * 3;
    TDecodedImage image;
    EXPECT_EQ(Decode(TgaFile(f, Pattern(bytes <= 65536 ? bytes : 8)), ".TGA", image, o), c.result)
        << c.width << "x" << c.height;
  }
}

TEST(ReadTGA, HeaderCutShortFails) {
  TDecodedImage image;
  // One byte less than the 18-byte header. An empty stream must fail the same way.
  EXPECT_EQ(Decode(TgaFile(TgaFields(), "").substr(0, 17), ".TGA", image), TDecodeResult::Failed);
  EXPECT_EQ(Decode("", ".TGA", image), TDecodeResult::Failed);
}

// ---- BMP --------------------------------------------------------------------------

TEST(ReadBMP, SkipsTheColourTable) {
  // Rows of 12 bytes are already a multiple of four, so no padding is involved and only the two
  // colour entries stand between header and pixels.
  std::string rows = Pattern(4 * 2 * 3);
  TDecodedImage image;
  ASSERT_EQ(Decode(BmpFile(4, 2, 2, rows), ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(image.Width, 4);
  EXPECT_EQ(image.Height, 2);
  EXPECT_EQ(image.BitsPerPixel, 24);
  EXPECT_EQ(image.Format, kFormatBGR);
  EXPECT_EQ(PixelBytes(image), rows);
}

TEST(ReadBMP, RowPaddingIsRemoved) {
  // Rows of 3, 6, 9 and 15 bytes need 1, 2, 3 and 1 bytes of padding, which covers every non-zero
  // amount.
  for (int32_t width : {1, 2, 3, 5}) {
    std::string rows = Pattern(static_cast<size_t>(width) * 3 * 3);
    TDecodedImage image;
    ASSERT_EQ(Decode(BmpFile(width, 3, 0, rows), ".BMP", image, WithBGRA(false)), TDecodeResult::Decoded);
    EXPECT_EQ(image.Format, kFormatRGB);
    EXPECT_EQ(PixelBytes(image), Swapped(rows, 3)) << "width " << width;
  }
}

TEST(ReadBMP, TopDownRowsLoadUpright) {
  std::string bottomUp = Pattern(3 * 3 * 3);
  std::string topDown;
  for (int y = 2; y >= 0; --y) topDown += bottomUp.substr(static_cast<size_t>(y) * 9, 9);
  TDecodedImage image;
  // A negative height means the top row is stored first. The decoder returns the height as
  // positive and the rows bottom first, as for other BMP files.
  ASSERT_EQ(Decode(BmpFile(3, -3, 0, topDown), ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(image.Height, 3);
  EXPECT_EQ(PixelBytes(image), bottomUp);
}

TEST(ReadBMP, ShortFileIsZeroFilledOrRefused) {
  std::string full = BmpFile(4, 2, 0, Pattern(24));    // two rows of 12 bytes
  std::string file = full.substr(0, full.size() - 5);  // the second row ends after 2 pixels and a byte
  TDecodedImage image;
  ASSERT_EQ(Decode(file, ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  // 19 of 24 bytes are left: six whole pixels and one byte. That single byte is dropped and the
  // last two pixels are zero, unlike TGA, where the bytes of a cut pixel are kept.
  EXPECT_EQ(PixelBytes(image), Pattern(24).substr(0, 18) + std::string(6, '\0'));
  // Without the last 13 bytes only 11 of 24 remain, less than half.
  EXPECT_EQ(Decode(full.substr(0, full.size() - 13), ".BMP", image), TDecodeResult::Failed);
}

TEST(ReadBMP, RefusesImpossibleSizes) {
  for (int32_t width : {0, -4, 16385}) {
    TDecodedImage image;
    EXPECT_EQ(Decode(BmpFile(width, 1, 0, ""), ".BMP", image), TDecodeResult::Failed) << width;
  }
  for (int32_t height : {0, 16385, -16385, INT32_MIN}) {
    // The height is patched into a valid 1 x 1 file, at offset 22 (14 bytes of file header, then
    // the header size and the width). INT32_MIN matters because it has no positive counterpart in
    // 32 bits, so the range must be checked without relying on its negation.
    std::string file = BmpFile(1, 1, 0, "");
    std::string h;
    PutU32(h, static_cast<uint32_t>(height));
    file.replace(22, 4, h);
    TDecodedImage image;
    EXPECT_EQ(Decode(file, ".BMP", image), TDecodeResult::Failed) << height;
  }
}

// A true-colour file has no use for a colour table: a count that runs past
// the end of the file changes nothing, the pixels are where the offset says.
TEST(ReadBMP, ColourTableLongerThanTheFile) {
  std::string file = BmpFile(4, 2, 0, Pattern(24));
  std::string colours;
  // At four bytes an entry this table would take 4 GiB, a size that wraps to 0 in 32 bits. Offset
  // 46 is the header's count of colours used.
  PutU32(colours, 0x40000000u);
  file.replace(46, 4, colours);
  TDecodedImage image;
  ASSERT_EQ(Decode(file, ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), Pattern(24));
}

TEST(ReadBMP, EveryHeaderVersionFindsItsPixels) {
  std::string rows = Pattern(4 * 2 * 3);
  for (uint32_t header : {12u, 40u, 52u, 56u, 108u, 124u}) {
    // With a gap, the pixels do not start right after the header, so they are found only by
    // following the offset stored in the file header.
    for (size_t gap : {size_t(0), size_t(6)}) {
      BmpLayout b;
      b.headerSize = header;
      b.gap = gap;
      TDecodedImage image;
      ASSERT_EQ(Decode(BmpWith(b, rows), ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded) << header;
      EXPECT_EQ(image.BitsPerPixel, 24);
      EXPECT_EQ(PixelBytes(image), rows) << "header " << header << ", gap " << gap;
    }
  }
}

// Alpha survives only where a mask names it; otherwise the fourth byte is dropped and the image
// becomes 24-bit. Narrow channels are scaled to the full range: in 5-6-5 the bytes 00 F8 form
// 0xF800, red 31 of 31, which decodes to 255 and not 248. Literals containing a zero byte carry an
// explicit length, since they would otherwise end there.
TEST(ReadBMP, ThirtyTwoAndSixteenBitPixelsByTheirMasks) {
  // Two pixels; the stored bytes of each, and B, G, R (, A) as decoded.
  const std::string bgrx("\x10\x20\x30\x40\x50\x60\x70\x80", 8);
  const std::string rgba("\x30\x20\x10\x40\x70\x60\x50\x80", 8);
  struct Case {
    const char* what;
    uint32_t header, compression;
    uint16_t bits;
    std::vector<uint32_t> masks;
    std::string stored, decoded;
  } cases[] = {
      {"plain: the fourth byte is unused", 40, 0, 32, {}, bgrx, "\x10\x20\x30\x50\x60\x70"},
      {"bit fields after the short header", 40, 3, 32, {0xFF0000, 0xFF00, 0xFF}, bgrx, "\x10\x20\x30\x50\x60\x70"},
      {"alpha bit fields after the short header", 40, 6, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, bgrx, bgrx},
      {"version 5 with an alpha mask", 124, 3, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, bgrx, bgrx},
      {"version 4, red in the low byte", 108, 3, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, rgba, bgrx},
      {"version 5, plain, alpha mask given", 124, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, bgrx, bgrx},
      {"16 bits, 5-6-5",
       40,
       3,
       16,
       {0xF800, 0x07E0, 0x001F},
       std::string("\xFF\xFF\x00\xF8", 4),
       std::string("\xFF\xFF\xFF\x00\x00\xFF", 6)},
      {"16 bits, plain 5-5-5",
       40,
       0,
       16,
       {},
       std::string("\x1F\x00\x00\x7C", 4),
       std::string("\xFF\x00\x00\x00\x00\xFF", 6)},
  };
  for (const Case& c : cases) {
    BmpLayout b;
    b.headerSize = c.header;
    b.compression = c.compression;
    b.bits = c.bits;
    b.masks = c.masks;
    b.width = 2;
    b.height = 1;
    TDecodedImage image;
    ASSERT_EQ(Decode(BmpWith(b, PadRows(c.stored, c.stored.size())), ".BMP", image, WithBGRA(true)),
              TDecodeResult::Decoded)
        << c.what;
    // Each case has two pixels, so eight decoded bytes mean four a pixel with alpha and six mean
    // three without.
    EXPECT_EQ(image.BitsPerPixel, c.decoded.size() == 8 ? 32 : 24) << c.what;
    EXPECT_EQ(image.Format, c.decoded.size() == 8 ? kFormatBGRA : kFormatBGR) << c.what;
    EXPECT_EQ(PixelBytes(image), c.decoded) << c.what;
  }
}

// Within a byte the leftmost pixel is in the high bits: 0x21 gives indices 2 and 1, and 0x41 0x80
// gives 0 1 0 0 0 0 0 1 1 0. An index beyond the palette, such as 7 with three colours, decodes to
// black.
TEST(ReadBMP, PalettesAreExpanded) {
  std::string palette;
  for (uint32_t colour : {0x00102030u, 0x00405060u, 0x00708090u}) PutU32(palette, colour);
  // Entries are stored as B, G, R and an unused byte, so 0x00102030 in little-endian order gives
  // 30 20 10. Entry 0 is deliberately not black: pixels that a run-length row never reaches must
  // be black, not colour 0.
  const std::string c0("\x30\x20\x10", 3), c1("\x60\x50\x40", 3), c2("\x90\x80\x70", 3), black(3, '\0');
  struct Case {
    const char* what;
    uint16_t bits;
    uint32_t compression;
    int32_t width;
    std::string data, decoded;  // one row
  } cases[] = {
      {"8 bits", 8, 0, 5, PadRows(std::string("\x02\x00\x01\x07\x02", 5), 5), c2 + c0 + c1 + black + c2},
      {"4 bits", 4, 0, 3, PadRows(std::string("\x21\x00", 2), 2), c2 + c1 + c0},
      {"1 bit", 1, 0, 10, PadRows(std::string("\x41\x80", 2), 2), c0 + c1 + c0 + c0 + c0 + c0 + c0 + c1 + c1 + c0},
      {"8 bits, run-length encoded", 8, 1, 7,
       std::string("\x03\x01\x00\x03\x02\x00\x02\x00\x00\x01", 10),  // 3 x 1, then 2, 0, 2 as they are, then the end
       c1 + c1 + c1 + c2 + c0 + c2 + black},
  };
  for (const Case& c : cases) {
    BmpLayout b;
    b.bits = c.bits;
    b.compression = c.compression;
    b.width = c.width;
    b.height = 1;
    b.palette = palette;
    TDecodedImage image;
    ASSERT_EQ(Decode(BmpWith(b, c.data), ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded) << c.what;
    EXPECT_EQ(image.BitsPerPixel, 24);
    EXPECT_EQ(PixelBytes(image), c.decoded) << c.what;
  }
}

// Runs move along the row; end of row, a move (right 1, up 1) and the end of
// the picture leave the skipped pixels black.
TEST(ReadBMP, RunLengthRowsAndMoves) {
  std::string palette;
  PutU32(palette, 0);
  PutU32(palette, 0x00FFFFFFu);
  BmpLayout b;
  b.bits = 8;
  b.compression = 1;
  b.width = 3;
  b.height = 3;
  b.palette = palette;
  // The end of row leads to row 1, column 0, and the move from there to row 2, column 1, where the
  // single white pixel lands: the eighth of the nine expected. Row 1 is skipped whole and stays
  // black.
  std::string rle(
      "\x02\x01\x00\x00"   // row 0: two white, end of row
      "\x00\x02\x01\x01"   // move right 1 and up 1: row 1, column 1
      "\x01\x01\x00\x01",  // one white, end of picture
      12);
  TDecodedImage image;
  ASSERT_EQ(Decode(BmpWith(b, rle), ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  std::string w(3, '\xFF'), k(3, '\0');
  EXPECT_EQ(PixelBytes(image), w + w + k + k + k + k + k + w + k);
}

// Everything here yields Failed: the BMP decoder does not use Rejected for variants it cannot
// read, as the TGA decoder does.
TEST(ReadBMP, RefusesWhatItCannotDecode) {
  BmpLayout rle4;
  rle4.bits = 4;
  rle4.compression = 2;
  BmpLayout jpeg;
  jpeg.compression = 4;
  BmpLayout noBits;
  noBits.bits = 0;
  BmpLayout oddHeader;
  oddHeader.headerSize = 20;
  BmpLayout topDownRle;
  topDownRle.bits = 8;
  topDownRle.compression = 1;
  topDownRle.height = -2;
  BmpLayout hugeRle = topDownRle;
  // Replaces the negative height copied from topDownRle as well, so the row order is no longer a
  // reason for refusal and the four bytes of run data are.
  hugeRle.width = hugeRle.height = 16384;
  BmpLayout wrongBits;
  wrongBits.bits = 24;
  wrongBits.compression = 3;
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"4-bit run-length encoding", BmpWith(rle4, Pattern(16))},
      {"JPEG inside", BmpWith(jpeg, Pattern(24))},
      {"no bit count", BmpWith(noBits, Pattern(24))},
      {"unknown header size", BmpWith(oddHeader, Pattern(24))},
      {"top-down run-length rows", BmpWith(topDownRle, Pattern(24))},
      {"a few run bytes for 16384 x 16384", BmpWith(hugeRle, std::string("\xFF\x01\x00\x01", 4))},
      {"bit fields on 24 bits", BmpWith(wrongBits, Pattern(24))},
      {"no signature", "XY" + BmpFile(4, 2, 0, Pattern(24)).substr(2)},
  };
  for (const Case& c : cases) {
    TDecodedImage image;
    EXPECT_EQ(Decode(c.file, ".BMP", image), TDecodeResult::Failed) << c.what;
    EXPECT_FALSE(image.Pixels) << c.what;
  }
}

// ---- TGL ----------------------------------------------------------------------------

TEST(ReadTGL, PixelsAreRGBWhateverTheDevice) {
  // TGL stores R, G, B (, A) and the pixels are never swapped, so hasBGRA must make no difference
  // to the bytes or the format.
  struct Case {
    uint8_t bitsPerPixel;
    bool compressed, hasBGRA;
    uint16_t format;
  } cases[] = {
      {24, false, true, kFormatRGB},   {24, true, false, kFormatRGB}, {32, true, true, kFormatRGBA},
      {32, false, false, kFormatRGBA}, {16, true, true, kFormatRGBA},  // not 24: four bytes a pixel
  };
  for (const Case& c : cases) {
    size_t pixelSize = c.bitsPerPixel == 24 ? 3 : 4;
    std::string pixels = Pattern(3 * 2 * pixelSize);
    TDecodedImage image;
    ASSERT_EQ(Decode(TglFile(3, 2, c.bitsPerPixel, pixels, c.compressed), ".TGL", image, WithBGRA(c.hasBGRA)),
              TDecodeResult::Decoded);
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.Format, c.format);
    EXPECT_EQ(PixelBytes(image), pixels) << int(c.bitsPerPixel) << " " << c.compressed;
  }
}

TEST(ReadTGL, PayloadIsCutOrZeroFilledToTheImage) {
  for (bool compressed : {false, true}) {
    TDecodedImage image;
    // The image takes 12 bytes. Of 40 the first 12 are used; 6, exactly half, are completed with
    // zeros. The compressed form follows the same rule, counted in inflated bytes.
    ASSERT_EQ(Decode(TglFile(2, 2, 24, Pattern(40), compressed), ".TGL", image), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), Pattern(12));
    ASSERT_EQ(Decode(TglFile(2, 2, 24, Pattern(6), compressed), ".TGL", image), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), Pattern(6) + std::string(6, '\0')) << compressed;
  }
}

// Raw pixel data must be at least half there; a compressed payload must be
// able to inflate to the block at deflate's best ratio (1032 to 1).
TEST(ReadTGL, PayloadTooSmallForTheImageIsRefused) {
  // The raw case has 5 of 12 bytes, below the half of 6. Twenty compressed bytes can inflate to at
  // most 20 x 1032 = 20640, far from 1 GiB, and are refused for that; the raised byte limit is not
  // the cause. The 16 MiB of zeros guard the other side: genuine data near the best ratio must
  // still load. Replacing byte 16 sets the compressed flag on a file built as raw.
  TImageOptions roomy;
  roomy.MaxBytes = 0x7FFFFFFF;
  std::string zeros(2048 * 2048 * 4, '\0');
  std::string deflated = TglFile(2048, 2048, 32, zeros, true);
  struct Case {
    const char* what;
    std::string file;
    TDecodeResult result;
  } cases[] = {
      {"raw, 5 of 12 bytes", TglFile(2, 2, 24, Pattern(5), false), TDecodeResult::Failed},
      {"raw, nothing of 1 GiB", TglFile(16384, 16384, 32, "", false, 0x40000000), TDecodeResult::Failed},
      {"compressed, 20 bytes for 1 GiB", TglFile(16384, 16384, 32, Pattern(20), false, 20).replace(16, 1, "\1"),
       TDecodeResult::Failed},
      {"compressed zeros at their real ratio", deflated, TDecodeResult::Decoded},
  };
  for (const Case& c : cases) {
    TDecodedImage image;
    EXPECT_EQ(Decode(c.file, ".TGL", image, roomy), c.result) << c.what;
  }
}

TEST(ReadTGL, DataSizeBeyondTheFileReadsWhatIsThere) {
  for (bool compressed : {false, true}) {
    TDecodedImage image;
    // The declared size is near the largest signed 32-bit value, so adding the payload's offset of
    // 20 to it would overflow. The read has to be bounded by what the stream holds.
    ASSERT_EQ(Decode(TglFile(2, 2, 24, Pattern(12), compressed, 0x7FFFFFF0), ".TGL", image), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), Pattern(12));
  }
}

// A complete zlib stream with too few pixels is filled with zeros, but a broken one is an error.
// Cutting 12 bytes removes the 4-byte checksum and the end of the deflate data. 0x13 cannot open a
// zlib stream, whose first byte has 8 in its low four bits.
TEST(ReadTGL, CorruptPayloadFails) {
  std::string file = TglFile(4, 4, 32, Pattern(64), true);
  std::string truncated = file.substr(0, file.size() - 12);
  std::string rawDeflate = file;
  rawDeflate[20] = 0x13;  // no zlib header
  std::string noPayload = TglFile(2, 2, 24, Pattern(12), true, 0);
  for (const std::string& bad : {truncated, rawDeflate, noPayload}) {
    TDecodedImage image;
    EXPECT_EQ(Decode(bad, ".TGL", image), TDecodeResult::Failed);
    EXPECT_FALSE(image.Pixels);
  }
}

// The sides have to be checked one by one: 65536 x 65536 x 4 is 0 in 32 bits, and two negative
// sides have a positive product.
TEST(ReadTGL, RefusesImpossibleSizes) {
  struct Case {
    int32_t width, height;
  } cases[] = {{0, 1}, {1, -1}, {16385, 1}, {65536, 65536}, {-65536, -65536}};
  for (const Case& c : cases) {
    TDecodedImage image;
    EXPECT_EQ(Decode(TglFile(c.width, c.height, 32, Pattern(8), false), ".TGL", image), TDecodeResult::Failed)
        << c.width << "x" << c.height;
  }
}

// ---- Pictures -------------------------------------------------------------------------

// B, G, R, 255 at the centre of each quadrant, top row first.
TEST(ReadPicture, JpegDecodesTopRowFirstAndOpaque) {
  // Rows run from the top here, unlike TGA and BMP, so y in the probes counts down from the top
  // edge. Probe (11, 3) reads byte (3 x 16 + 11) x 4 = 236 and expects green. The tolerance of 6
  // allows for JPEG's lossy coding; alpha must be exact.
  TDecodedImage image;
  ASSERT_EQ(Decode(JpegBytes(kQuadrantsJpeg, kQuadrantsJpegSize), ".JPG", image, WithBGRA(true)),
            TDecodeResult::Decoded);
  ASSERT_EQ(image.Width, 16);
  ASSERT_EQ(image.Height, 16);
  EXPECT_EQ(image.BitsPerPixel, 32);
  EXPECT_EQ(image.Format, kFormatBGRA);
  struct Probe {
    int x, y, b, g, r;
  } probes[] = {{4, 4, 0, 0, 255}, {11, 3, 0, 255, 0}, {3, 12, 255, 0, 0}, {12, 12, 255, 255, 255}};
  const uint8_t* p = image.Pixels.get();
  for (const Probe& q : probes) {
    const uint8_t* px = p + (q.y * 16 + q.x) * 4;
    EXPECT_NEAR(px[0], q.b, 6) << q.x << "," << q.y;
    EXPECT_NEAR(px[1], q.g, 6) << q.x << "," << q.y;
    EXPECT_NEAR(px[2], q.r, 6) << q.x << "," << q.y;
  }
  for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(p[i * 4 + 3], 255) << "pixel " << i;
}

TEST(ReadPicture, WithoutBGRAThePixelsAreSwapped) {
  TDecodedImage image;
  ASSERT_EQ(Decode(JpegBytes(kQuadrantsJpeg, kQuadrantsJpegSize), ".JPEG", image, WithBGRA(false)),
            TDecodeResult::Decoded);
  EXPECT_EQ(image.Format, kFormatRGBA);
  // Pixel (4, 4) is red, so after the swap 255 stands in byte 0 instead of byte 2.
  const uint8_t* topLeft = image.Pixels.get() + (4 * 16 + 4) * 4;
  EXPECT_NEAR(topLeft[0], 255, 6);
  EXPECT_NEAR(topLeft[2], 0, 6);
}

TEST(ReadPicture, SizeIsWhatTheFileDeclares) {
  TDecodedImage image;
  // JPEG codes whole 8 x 8 blocks, so 13 x 7 is coded as 16 x 8 and must be cropped. The grey
  // picture is still expanded to four bytes a pixel, and the empty stream name leads to the
  // picture loader.
  ASSERT_EQ(Decode(JpegBytes(kGreyJpeg, kGreyJpegSize), "", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(image.Width, 13);
  EXPECT_EQ(image.Height, 7);
  for (int i = 0; i < 13 * 7 * 4; ++i) ASSERT_NEAR(image.Pixels.get()[i], i % 4 == 3 ? 255 : 128, 3) << i;
}

TEST(ReadPicture, RefusesWhatItCannotRead) {
  TImageOptions small;
  // One less than the picture's 16 pixels a side, so the limit applies to pictures as well.
  small.MaxSide = 15;
  TDecodedImage image;
  EXPECT_EQ(Decode(JpegBytes(kQuadrantsJpeg, kQuadrantsJpegSize), ".JPG", image, small), TDecodeResult::Failed);
  EXPECT_EQ(Decode("not a picture at all, just text", ".JPG", image), TDecodeResult::Failed);
  EXPECT_EQ(Decode("", ".JPG", image), TDecodeResult::Failed);
  EXPECT_EQ(Decode(JpegBytes(kQuadrantsJpeg, 40), ".JPG", image), TDecodeResult::Failed);
  EXPECT_FALSE(image.Pixels);
}

// ---- Dispatch by stream name ----------------------------------------------------------

TEST(DecodeImage, TheStreamNameChoosesTheDecoder) {
  std::string tga = TgaFile(TgaFields(), Pattern(12));
  std::string jpeg = JpegBytes(kGreyJpeg, kGreyJpegSize);
  struct Case {
    const std::string* bytes;
    const char* name;
    TDecodeResult result;
  } cases[] = {
      {&tga, ".TGA", TDecodeResult::Decoded},
      {&tga, ".tga", TDecodeResult::Failed},  // names compare exactly: this one goes to the picture loader
      {&tga, ".JPG", TDecodeResult::Failed},
      {&tga, ".DDS", TDecodeResult::Failed},  // not decoded here
      {&jpeg, ".JPG", TDecodeResult::Decoded},
      {&jpeg, ".JPEG", TDecodeResult::Decoded},
      {&jpeg, "", TDecodeResult::Decoded},
      {&jpeg, ".TGA", TDecodeResult::Rejected},
      {&jpeg, ".PNG", TDecodeResult::Failed},  // the PNG decoder's, which takes nothing else
  };
  for (const Case& c : cases) {
    TDecodedImage image;
    EXPECT_EQ(Decode(*c.bytes, c.name, image), c.result) << "'" << c.name << "'";
  }
  // The streams are empty, so the kind can come only from the name; the comparison is
  // case-sensitive, and unknown names fall to Picture.
  EXPECT_EQ(ImageKindOf(NamedStream("", ".DDS").Get()), TImageKind::DDS);
  EXPECT_EQ(ImageKindOf(NamedStream("", ".PNG").Get()), TImageKind::PNG);
  EXPECT_EQ(ImageKindOf(NamedStream("", ".png").Get()), TImageKind::Picture);
}

}  // namespace
