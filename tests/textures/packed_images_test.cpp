// Images packed by the packer in TGL form decode, through the package file
// system, to exactly what the loose files decode to on a device without
// GL_EXT_bgra (the order TGL keeps).
#include <gtest/gtest.h>

#include <string>

#include "packer/image_decoder.h"
#include "support/image_fixtures.h"
#include "support/packages.h"
#include "textures/image_test_support.h"
#include "textures/png_fixtures.h"
#include "textures/u_image.h"

using namespace vt_test;

extern const unsigned char kQuadrantsJpeg[];
extern const unsigned kQuadrantsJpegSize;

namespace {

// The outcome of one decode as plain values, so that packed and loose images can be compared field
// by field.
struct Decoded {
  vt::TDecodeResult result;
  int32_t width, height;
  uint16_t format;
  std::string pixels;
};

// The default options describe a device without BGRA, so loose pixels arrive in the R, G, B (, A)
// order that TGL stores. On failure pixels stays empty.
Decoded DecodeStream(ICustomStream* stream) {
  vt::TDecodedImage image;
  Decoded d;
  d.result = vt::DecodeImage(stream, image, vt::TImageOptions());
  d.width = image.Width;
  d.height = image.Height;
  d.format = image.Format;
  if (image.Pixels)
    d.pixels.assign(reinterpret_cast<const char*>(image.Pixels.get()),
                    static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8));
  return d;
}

TEST(PackedImages, DecodeAsTheLooseFilesDo) {
  TgaFields tga;
  tga.Width = 3;
  tga.Height = 2;
  tga.Depth = 32;
  struct Case {
    const char* name;
    const char* streamName;
    std::string bytes;
  } cases[] = {
      {"wall.tga", ".TGA", TgaFile(tga, Pattern(24))},
      {"flag.bmp", ".BMP", BmpFile(3, 2, 0, Pattern(18))},
      {"photo.jpg", ".JPG", std::string(reinterpret_cast<const char*>(kQuadrantsJpeg), kQuadrantsJpegSize)},
      {"disguised.jpeg", ".JPEG", TgaFile(TgaFields(), Pattern(12))},  // the bytes decide, not the name
      {"leaf.png", ".PNG",
       std::string(reinterpret_cast<const char*>(PngCase("type4_16bit_13x7").Bytes), PngCase("type4_16bit_13x7").Size)},
  };
  // The same images are packed with and without compression, and both must decode identically.
  for (bool compress : {true, false}) {
    packer::TPackageBuilder builder(true);
    builder.SetImageDecoder(packer::DecodeImageFile);
    builder.SetCompressImages(compress);
    std::string error;
    for (const Case& c : cases) ASSERT_TRUE(builder.AddBytes(c.name, c.bytes, &error)) << error;
    // Emptied on each pass, so the second one cannot open images from the first package.
    FreshDirectory("Data");
    Write(builder, "Data\\images.pkz");
    Ref<vt::TFileSystem> files = NewFileSystem();
    files->AddPackages(TText("Data"));
    for (const Case& c : cases) {
      Ref<ICustomStream> packed;
      files->OpenFile(TText((std::string("Data\\") + c.name).c_str()), packed.Out());
      ASSERT_TRUE(packed) << c.name;
      // The file is opened by its original name, but the stream's name has to say TGL, because
      // DecodeImage chooses the decoder by it.
      EXPECT_EQ(NameOf(packed.Get()), ".TGL");
      Decoded fromPackage = DecodeStream(packed.Get());
      // Loose, a TGA named .JPEG would go to the picture loader and fail, so the reference decode
      // names its real format.
      const char* looseName = std::string(c.name) == "disguised.jpeg" ? ".TGA" : c.streamName;
      Decoded loose = DecodeStream(NamedStream(c.bytes, looseName).Get());
      ASSERT_EQ(fromPackage.result, vt::TDecodeResult::Decoded) << c.name;
      ASSERT_EQ(loose.result, vt::TDecodeResult::Decoded) << c.name;
      EXPECT_EQ(fromPackage.width, loose.width) << c.name;
      EXPECT_EQ(fromPackage.height, loose.height) << c.name;
      EXPECT_EQ(fromPackage.format, loose.format) << c.name;
      // Equal strings mean equal row order too: the packer must keep each format's rows as its
      // loose decoder delivers them.
      EXPECT_EQ(fromPackage.pixels, loose.pixels) << c.name;
    }
  }
}

// The packer reads run-length TGA (type 10), which DecodeImage rejects, so these cases fail on
// their contents. 0x81 is a run of two pixels and 0x01 a packet of two that has bytes for one;
// 0x84 is a run of five in an image of four.
TEST(PackedImages, UndecodableImagesAreRefusedWithTheReason) {
  TgaFields rle16;
  rle16.ImageType = 10;
  rle16.Depth = 16;
  TgaFields rle;
  rle.ImageType = 10;
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {TgaFile(rle16, Pattern(12)), "fewer than 24 bits"},
      // 2 x 2 pixels: a run of two, then a packet of two that stops short.
      {TgaFile(rle, std::string("\x81\x01\x02\x03\x01\x04\x05\x06", 8)), "cut short"},
      {TgaFile(rle, std::string("\x84\x01\x02\x03", 4)), "past its last pixel"},
      {std::string("\x89PNG\r\n\x1a\n and no chunks", 22), "(read as PNG)"},
      {"BM but not much else", "not an image"},
      {std::string("\xFF\xD8\xFF\xE0 broken", 11), "not an image"},
  };
  for (const Case& c : cases) {
    packer::TTglImage image;
    std::string error;
    EXPECT_FALSE(packer::DecodeImageFile(c.bytes, &image, &error));
    // Only a fragment of the message is matched, so its other wording may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
