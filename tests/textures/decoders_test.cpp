#include <gtest/gtest.h>

#include <string>

#include "support/image_fixtures.h"
#include "textures/image_test_support.h"
#include "textures/u_image.h"

using namespace vt;
using namespace vt_test;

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

TDecodeResult Decode(const std::string& bytes, const char* name, TDecodedImage& image,
                     const TImageOptions& options = TImageOptions()) {
  Ref<ICustomStream> s = NamedStream(bytes, name);
  return DecodeImage(s.Get(), image, options);
}

std::string PixelBytes(const TDecodedImage& image) {
  size_t size = static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8);
  return std::string(reinterpret_cast<const char*>(image.Pixels.get()), size);
}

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
// also when the file ends inside one.
TEST(ReadTGA, LargeImagesSwapAcrossReadPieces) {
  TgaFields f;
  f.Width = 300;
  f.Height = 200;
  for (size_t present : {size_t(180000), size_t(100001)}) {
    std::string pixels = Pattern(present, 7);
    TDecodedImage image;
    ASSERT_EQ(Decode(TgaFile(f, pixels), ".TGA", image, WithBGRA(false)), TDecodeResult::Decoded);
    std::string expected = Swapped(pixels.substr(0, present / 3 * 3), 3) + pixels.substr(present / 3 * 3);
    expected.resize(180000, '\0');
    ASSERT_EQ(PixelBytes(image), expected) << present;
  }
}

TEST(ReadTGA, SkipsTheImageID) {
  TgaFields f;
  f.IdLength = 5;
  std::string pixels = Pattern(12);
  TDecodedImage image;
  ASSERT_EQ(Decode(TgaFile(f, pixels), ".TGA", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), pixels);
}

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

TEST(ReadTGA, ShortFileIsZeroFilled) {
  TgaFields f;
  f.Width = 4;
  f.Height = 4;  // 48 bytes announced, 10 present
  TDecodedImage image;
  ASSERT_EQ(Decode(TgaFile(f, Pattern(10)), ".TGA", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), Pattern(10) + std::string(38, '\0'));
}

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
    TDecodedImage image;
    EXPECT_EQ(Decode(TgaFile(f, Pattern(8)), ".TGA", image, o), c.result) << c.width << "x" << c.height;
  }
}

TEST(ReadTGA, HeaderCutShortFails) {
  TDecodedImage image;
  EXPECT_EQ(Decode(TgaFile(TgaFields(), "").substr(0, 17), ".TGA", image), TDecodeResult::Failed);
  EXPECT_EQ(Decode("", ".TGA", image), TDecodeResult::Failed);
}

// ---- BMP --------------------------------------------------------------------------

TEST(ReadBMP, SkipsTheColourTable) {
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
  ASSERT_EQ(Decode(BmpFile(3, -3, 0, topDown), ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(image.Height, 3);
  EXPECT_EQ(PixelBytes(image), bottomUp);
}

TEST(ReadBMP, ShortFileIsZeroFilled) {
  std::string file = BmpFile(2, 2, 0, Pattern(12));
  file.resize(file.size() - 12);  // the second row, then the first row's padding and last 2 bytes go
  TDecodedImage image;
  ASSERT_EQ(Decode(file, ".BMP", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), Pattern(12).substr(0, 4) + std::string(8, '\0'));
}

TEST(ReadBMP, RefusesImpossibleSizes) {
  for (int32_t width : {0, -4, 16385}) {
    TDecodedImage image;
    EXPECT_EQ(Decode(BmpFile(width, 1, 0, ""), ".BMP", image), TDecodeResult::Failed) << width;
  }
  for (int32_t height : {0, 16385, -16385, INT32_MIN}) {
    std::string file = BmpFile(1, 1, 0, "");
    std::string h;
    PutU32(h, static_cast<uint32_t>(height));
    file.replace(22, 4, h);
    TDecodedImage image;
    EXPECT_EQ(Decode(file, ".BMP", image), TDecodeResult::Failed) << height;
  }
}

TEST(ReadBMP, ColourTableLongerThanTheFile) {
  std::string file = BmpFile(2, 2, 0, "");
  std::string colours;
  PutU32(colours, 0x40000000u);
  file.replace(46, 4, colours);
  TDecodedImage image;
  ASSERT_EQ(Decode(file, ".BMP", image), TDecodeResult::Decoded);
  EXPECT_EQ(PixelBytes(image), std::string(12, '\0'));
}

// ---- TGL ----------------------------------------------------------------------------

TEST(ReadTGL, PixelsAreRGBWhateverTheDevice) {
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
    ASSERT_EQ(Decode(TglFile(2, 2, 24, Pattern(40), compressed), ".TGL", image), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), Pattern(12));
    ASSERT_EQ(Decode(TglFile(2, 2, 24, Pattern(5), compressed), ".TGL", image), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), Pattern(5) + std::string(7, '\0')) << compressed;
  }
}

TEST(ReadTGL, DataSizeBeyondTheFileReadsWhatIsThere) {
  for (bool compressed : {false, true}) {
    TDecodedImage image;
    ASSERT_EQ(Decode(TglFile(2, 2, 24, Pattern(12), compressed, 0x7FFFFFF0), ".TGL", image), TDecodeResult::Decoded);
    EXPECT_EQ(PixelBytes(image), Pattern(12));
  }
}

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
  const uint8_t* topLeft = image.Pixels.get() + (4 * 16 + 4) * 4;
  EXPECT_NEAR(topLeft[0], 255, 6);
  EXPECT_NEAR(topLeft[2], 0, 6);
}

TEST(ReadPicture, SizeIsWhatTheFileDeclares) {
  TDecodedImage image;
  ASSERT_EQ(Decode(JpegBytes(kGreyJpeg, kGreyJpegSize), "", image, WithBGRA(true)), TDecodeResult::Decoded);
  EXPECT_EQ(image.Width, 13);
  EXPECT_EQ(image.Height, 7);
  for (int i = 0; i < 13 * 7 * 4; ++i) ASSERT_NEAR(image.Pixels.get()[i], i % 4 == 3 ? 255 : 128, 3) << i;
}

TEST(ReadPicture, RefusesWhatItCannotRead) {
  TImageOptions small;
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
  };
  for (const Case& c : cases) {
    TDecodedImage image;
    EXPECT_EQ(Decode(*c.bytes, c.name, image), c.result) << "'" << c.name << "'";
  }
  EXPECT_EQ(ImageKindOf(NamedStream("", ".DDS").Get()), TImageKind::DDS);
  EXPECT_EQ(ImageKindOf(NamedStream("", ".PNG").Get()), TImageKind::Picture);
}

}  // namespace
