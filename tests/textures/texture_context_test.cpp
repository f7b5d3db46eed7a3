// The 2D and compressed texture managers on the real driver (Mesa under
// Xvfb, natively or under Wine): uploads read back with glGetTexImage and
// drawn, a packed image loaded end to end, screenshots against glReadPixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/image_decoder.h"
#include "support/image_fixtures.h"
#include "support/packages.h"
#include "textures/context_fixture.h"

using namespace vt_test;
using std::string;
using std::vector;

extern const unsigned char kQuadrantsJpeg[];
extern const unsigned kQuadrantsJpegSize;

namespace {

TEST_F(RealTextures, UploadsReadBackExactly) {
  ASSERT_DEVICE();
  TgaFields tga;
  tga.Width = 3;
  tga.Height = 2;
  WriteFileBytes("rgb.tga", TgaFile(tga, Pattern(18)));
  tga.Depth = 32;
  WriteFileBytes("rgba.tga", TgaFile(tga, Pattern(24, 3)));
  WriteFileBytes("padded.bmp", BmpFile(3, 2, 2, Pattern(18, 5)));
  WriteFileBytes("packed.tgl", TglFile(3, 2, 32, Pattern(24, 9), true));
  DdsFields dds;
  dds.Width = 3;
  dds.Height = 2;
  WriteFileBytes("plain.dds", DdsFile(dds, Pattern(18, 11)));
  struct Case {
    const char* file;
    string rgba;
  } cases[] = {
      {"rgb.tga", AsRGBA(Pattern(18), 3)},       {"rgba.tga", AsRGBA(Pattern(24, 3), 4)},
      {"padded.bmp", AsRGBA(Pattern(18, 5), 3)}, {"packed.tgl", Pattern(24, 9)},  // already R, G, B, A
      {"plain.dds", AsRGBA(Pattern(18, 11), 3)},
  };
  for (bool bgra : {true, false}) {
    vt::GLCaps.HasBGRA = bgra && vt::GLCaps.HasBGRA;
    for (const Case& c : cases) {
      uint32_t id = tex()->LoadFromFile(TText(c.file), 0, 0, 0, TText(""));
      ASSERT_NE(id, TEXTURE_FAILED) << c.file;
      EXPECT_EQ(ReadBack(id, 3, 2), c.rgba) << c.file << (bgra ? " with" : " without") << " GL_EXT_bgra";
    }
  }
}

TEST_F(RealTextures, JpegUploadsTopRowFirst) {
  ASSERT_DEVICE();
  WriteFileBytes("quadrants.jpg", string(reinterpret_cast<const char*>(kQuadrantsJpeg), kQuadrantsJpegSize));
  uint32_t id = tex()->LoadFromFile(TText("quadrants.jpg"), 1, 1, 0, TText(""));
  ASSERT_NE(id, TEXTURE_FAILED);
  string rgba = ReadBack(id, 16, 16);
  auto at = [&](int x, int y, int channel) { return static_cast<unsigned char>(rgba[(y * 16 + x) * 4 + channel]); };
  EXPECT_NEAR(at(4, 4, 0), 255, 8);    // the first row in memory is the picture's top: red on the left
  EXPECT_NEAR(at(12, 4, 1), 255, 8);   // green on the right
  EXPECT_NEAR(at(4, 12, 2), 255, 8);   // blue below
  EXPECT_NEAR(at(12, 12, 0), 255, 8);  // white
  EXPECT_EQ(at(0, 0, 3), 255);
}

// The request of the engine's overview: a package directory, an image in it,
// loaded by name, bound and drawn.
TEST_F(RealTextures, PackedImageLoadsAndDraws) {
  ASSERT_DEVICE();
  string solid;
  for (int i = 0; i < 4; ++i) solid += string("\x5A\xC8\x0A", 3);  // B 90, G 200, R 10
  TgaFields f;
  packer::TPackageBuilder builder(true);
  builder.SetImageDecoder(packer::DecodeImageFile);
  string error;
  ASSERT_TRUE(builder.AddBytes("wall.tga", TgaFile(f, solid), &error)) << error;
  FreshDirectory("Data");
  Write(builder, "Data\\textures.pkz");
  managers->files->AddPackages(TText("Data"));
  uint32_t id = tex()->LoadFromFile(TText("Data\\wall.tga"), 1, 0, 0, TText(""));
  ASSERT_NE(id, TEXTURE_FAILED);
  EXPECT_EQ(TaggedLines("TX2D").back(), "Texture2D: wall.tga: Loaded");
  vector<int> centre = DrawnCentre(id);
  EXPECT_NEAR(centre[0], 10, 3);
  EXPECT_NEAR(centre[1], 200, 3);
  EXPECT_NEAR(centre[2], 90, 3);
  EXPECT_EQ(tex()->FindByName(TText("wall.tga")), id);
}

TEST_F(RealTextures, CompressedFileUploadsItsBlocks) {
  ASSERT_DEVICE();
  if (!vt::GLCaps.HasTextureCompression) GTEST_SKIP() << "the driver has no S3TC";
  // One DXT1 block: colour 0 pure red (5:6:5), every texel index 0.
  string block("\x00\xF8\x00\x00\x00\x00\x00\x00", 8);
  WriteFileBytes("red.dds", DdsFile(Dxt("DXT1", 4, 4, 8, 1), block));
  uint32_t id = tex()->LoadFromFile(TText("red.dds"), 0, 0, 7, TText("red"));
  ASSERT_NE(id, TEXTURE_FAILED);
  EXPECT_EQ(LoadLines(), (vector<string>{"TX2D Redirect to TXC: >", "TXC Texture2D: red: Loaded"}));
  string expected;
  for (int i = 0; i < 16; ++i) expected += string("\xFF\x00\x00\xFF", 4);
  EXPECT_EQ(ReadBack(id, 4, 4), expected);
  EXPECT_EQ(tex()->FindByName(TText("red")), id);
  tex()->FreeGroup(7);
  EXPECT_FALSE(vt::GL.glIsTexture(id));
}

// Mip-mapped DXT1 files with fewer levels than a full chain (or a level
// count of 0, as writers of single-level files leave it) draw their texels:
// the driver is told where the chain ends, so the texture is complete.
TEST_F(RealTextures, ShortCompressedChainsDrawTheirTexels) {
  ASSERT_DEVICE();
  if (!vt::GLCaps.HasTextureCompression) GTEST_SKIP() << "the driver has no S3TC";
  string red("\x00\xF8\x00\x00\x00\x00\x00\x00", 8);  // one block, every texel colour 0
  string level0, level1 = red;
  for (int i = 0; i < 4; ++i) level0 += red;
  struct Case {
    const char* file;
    uint32_t levels;
    string data;
  } cases[] = {{"two.dds", 2, level0 + level1}, {"one.dds", 1, level0}, {"uncounted.dds", 0, level0}};
  for (const Case& c : cases) {
    WriteFileBytes(c.file, DdsFile(Dxt("DXT1", 8, 8, 32, c.levels), c.data));
    uint32_t id = tex()->LoadFromFile(TText(c.file), 1, 0, 0, TText(""));
    ASSERT_NE(id, TEXTURE_FAILED) << c.file;
    vector<int> centre = DrawnCentre(id);
    EXPECT_EQ(centre, (vector<int>{255, 0, 0})) << c.file;  // white would be the untextured quad
  }
}

TEST_F(RealTextures, ScreenshotsHoldWhatReadPixelsGives) {
  ASSERT_DEVICE();
  string pixels(static_cast<size_t>(kWidth) * 3, '\x30');
  TgaFields f;
  f.Width = static_cast<uint16_t>(kWidth);
  f.Height = 1;
  WriteFileBytes("row.tga", TgaFile(f, Pattern(static_cast<size_t>(kWidth) * 3)));
  uint32_t id = tex()->LoadFromFile(TText("row.tga"), 0, 1, 0, TText(""));
  DrawnCentre(id);
  string read(static_cast<size_t>(kWidth) * kHeight * 3, '\0');
  vt::GL.glPixelStorei(vt::GL_PACK_ALIGNMENT, 1);
  vt::GL.glReadPixels(0, 0, kWidth, kHeight, vt::GL_BGR_EXT, vt::GL_UNSIGNED_BYTE, &read[0]);
  tex()->Screenshot(TText("shot.tga"));
  tex()->Screenshot(TText("shot.bmp"));
  string tga, bmp;
  ASSERT_TRUE(ReadFileBytes("shot.tga", &tga));
  ASSERT_TRUE(ReadFileBytes("shot.bmp", &bmp));
  f.Height = static_cast<uint16_t>(kHeight);
  EXPECT_EQ(tga, TgaFile(f, read));
  ASSERT_EQ(bmp.size(), 54u + 184u * kHeight);
  string unpadded;
  for (int y = 0; y < kHeight; ++y) unpadded += bmp.substr(54 + static_cast<size_t>(y) * 184, 183);
  EXPECT_EQ(unpadded, read);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
}

}  // namespace
