/*
 * Builds DDS files in memory, reads them back through ReadDDS or ReadDDSVolume, and checks the
 * image fields and pixel bytes that come out. Read wraps the file bytes in a named stream, picks
 * the reader and returns the filled image; Data turns its pixel block into a string that can be
 * compared with Pattern. The tests cover how large a block the header and the file lead to, which
 * pixel format is chosen, and which headers are refused. A refused file shows as Ok being false,
 * so tests check Ok before they touch the pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/image_fixtures.h"
#include "textures/image_test_support.h"
#include "textures/u_dds.h"

using namespace vt;
using namespace vt_test;

namespace {

// The flags pick the reader and its leniency. AcceptFlat is set on the image before the call
// because it is an input to the volume reader, not a result.
TDDSImage Read(const std::string& file, bool volume = false, bool acceptFlat = false,
               const TImageOptions& options = TImageOptions()) {
  Ref<ICustomStream> s = NamedStream(file, ".DDS");
  s->Seek(7, SEEK_FROM_BEGINNING);  // the readers start from the beginning wherever the stream is
  TDDSImage dds;
  dds.AcceptFlat = acceptFlat;
  if (volume)
    ReadDDSVolume(s.Get(), dds, options);
  else
    ReadDDS(s.Get(), dds, options);
  return dds;
}

// The length comes from DataSize, so zero bytes inside the pixels do not end the string. Call it
// after Ok was checked, since a refused image has no pixels.
std::string Data(const TDDSImage& dds) {
  return std::string(reinterpret_cast<const char*>(dds.Pixels.get()), static_cast<size_t>(dds.DataSize));
}

// With more than one level the block is a multiple of the linear size: four times for DXT3 and
// DXT5 (65536 gives 262144), twice for DXT1 (32768 gives 65536). With 0 or 1 levels it is the
// linear size itself.
TEST(ReadDDS, CompressedSizeLeavesRoomForTheChain) {
  struct Case {
    const char* fourCC;
    uint32_t linearSize, levels;
    int32_t dataSize;
    uint32_t format;
    int32_t components;
  } cases[] = {
      {"DXT5", 65536, 9, 262144, kFormatDXT5, 4}, {"DXT5", 65536, 1, 65536, kFormatDXT5, 4},
      {"DXT3", 65536, 2, 262144, kFormatDXT3, 4}, {"DXT1", 32768, 0, 32768, kFormatDXT1, 3},
      {"DXT1", 32768, 9, 65536, kFormatDXT1, 3},
  };
  for (const Case& c : cases) {
    // 300000 bytes are more than the largest case needs (262144), so the file's length does not
    // shrink a block and no zero filling hides a wrong size.
    TDDSImage dds = Read(DdsFile(Dxt(c.fourCC, 256, 256, c.linearSize, c.levels), Pattern(300000)));
    ASSERT_TRUE(dds.Ok) << c.fourCC << " " << c.levels;
    EXPECT_TRUE(dds.Compressed);
    EXPECT_EQ(dds.DataSize, c.dataSize);
    EXPECT_EQ(dds.Format, c.format);
    EXPECT_EQ(dds.Components, c.components);
    EXPECT_EQ(dds.Width, 256);
    EXPECT_EQ(dds.Height, 256);
    // The count is reported as stored: a header with 0 levels gives 0, not 1.
    EXPECT_EQ(dds.MipMapCount(), c.levels);
    EXPECT_EQ(Data(dds), Pattern(static_cast<size_t>(c.dataSize)));
  }
}

TEST(ReadDDS, UncompressedFormatFollowsAlphaAndDevice) {
  struct Case {
    uint32_t flags;
    bool hasBGRA;
    uint32_t format;
    int32_t components;
  } cases[] = {
      {0, true, kFormatBGR, 3},
      {0, false, kFormatRGB, 3},
      {kDdsAlpha, true, kFormatBGRA, 4},
      {kDdsAlpha, false, kFormatRGBA, 4},
  };
  for (const Case& c : cases) {
    DdsFields f;
    f.Width = 4;
    f.Height = 2;
    f.PixelFlags = c.flags;
    TImageOptions o;
    o.HasBGRA = c.hasBGRA;
    // 64 bytes exceed what either layout takes, 4 x 2 x 3 = 24 or 4 x 2 x 4 = 32, so the expected
    // size follows from Components alone.
    TDDSImage dds = Read(DdsFile(f, Pattern(64)), false, false, o);
    ASSERT_TRUE(dds.Ok);
    EXPECT_FALSE(dds.Compressed);
    EXPECT_EQ(dds.Format, c.format);
    EXPECT_EQ(dds.Components, c.components);
    // taken as it lies: the reader never swaps; a 32-bit file without the
    // alpha flag is read as 3 bytes a pixel
    EXPECT_EQ(Data(dds), Pattern(static_cast<size_t>(4 * 2 * c.components)));
  }
}

TEST(ReadDDS, UnreadableFilesLeaveOkFalse) {
  std::string good = DdsFile(Dxt("DXT1", 8, 8, 32, 1), Pattern(32));
  std::string badSignature = good;
  // Just the last of the four signature bytes differs, so comparing the first three would let this
  // file through.
  badSignature[3] = 'X';
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"signature", badSignature},
      {"FourCC", DdsFile(Dxt("DXT2", 8, 8, 32, 1), Pattern(32))},
      {"linear size 0", DdsFile(Dxt("DXT1", 8, 8, 0, 1), Pattern(32))},
      {"header cut short", good.substr(0, 100)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    TDDSImage dds = Read(c.file);
    EXPECT_FALSE(dds.Ok) << c.what;
    EXPECT_FALSE(dds.Pixels) << c.what;
  }
  // Format stays 0 when the FourCC is refused. The line after it reads the unspoilt file, which
  // shows that the failures above come from the single change made to each.
  EXPECT_EQ(Read(DdsFile(Dxt("DXT2", 8, 8, 32, 1), "")).Format, 0u);
  EXPECT_TRUE(Read(good).Ok);
}

// Sizes a header announces are checked before anything is allocated.
TEST(ReadDDS, RefusesSizesTheHeaderCannotBack) {
  DdsFields wide;
  wide.Width = 16385;
  wide.Height = 1;
  DdsFields huge;
  // Each side is -16 as a signed number, and the product of two such sides is a positive 256, so
  // the sides have to be checked before they are multiplied.
  huge.Width = huge.Height = 0xFFFFFFF0u;  // negative as signed sides
  DdsFields bare;
  bare.Width = 0;
  // In the last case 0x40000000 times the factor 4 is 2^32, which is 0 in 32 bits; the product has
  // to be formed in a wider type or it would look tiny.
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"side past the limit", DdsFile(wide, "")},
      {"negative sides", DdsFile(huge, "")},
      {"no width", DdsFile(bare, "")},
      {"compressed side past the limit", DdsFile(Dxt("DXT5", 16385, 4, 16, 1), "")},
      {"linear size beyond the blocks", DdsFile(Dxt("DXT1", 8, 8, 0x40000000, 1), "")},
      {"linear size times the factor past 32 bits", DdsFile(Dxt("DXT5", 16384, 16384, 0x40000000, 2), "")},
  };
  for (const Case& c : cases) EXPECT_FALSE(Read(c.file).Ok) << c.what;
  TImageOptions small;
  // MaxBytes is inclusive: a 64-byte image fails with 63 and loads with 64.
  small.MaxBytes = 63;
  DdsFields f;
  f.PixelFlags = kDdsAlpha;  // 4 x 4 x 4 = 64 bytes
  EXPECT_FALSE(Read(DdsFile(f, Pattern(64)), false, false, small).Ok);
  small.MaxBytes = 64;
  EXPECT_TRUE(Read(DdsFile(f, Pattern(64)), false, false, small).Ok);
}

// What the data needs is checked against what the file holds: at least half
// of the linear size (or of the uncompressed pixels) must be there, so a
// bare header cannot claim gigabytes; a linear size that counts the whole
// chain, as some writers set it, is fine when the file backs it.
TEST(ReadDDS, DataIsAllocatedAsFarAsTheFileBacksIt) {
  TImageOptions roomy;
  // Raised so that the byte limit is not what refuses the gigabyte cases; the shortage of data in
  // the file has to do it.
  roomy.MaxBytes = 0x7FFFFFFF;
  DdsFields plain;
  plain.Width = plain.Height = 4;  // 48 bytes
  DdsFields hugePlain = plain;
  hugePlain.Width = hugePlain.Height = 16384;
  hugePlain.PixelFlags = kDdsAlpha;
  // DXT5 stores 16 bytes for a 4 x 4 block, so the top level takes 64 x 64 x 16 = 65536. The 2 x 2
  // and 1 x 1 levels still take a whole block, hence three 16s at the end.
  const int32_t kWholeChain = 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16 + 16 + 16;  // DXT5 256 x 256
  struct Case {
    const char* what;
    std::string file;
    bool ok;
    // Room for the chain is cut down to what the file holds, but not below the linear size: 32
    // with four levels asks for 64 and gets the 40 present, while 32 with 16 present stays 32.
    // Refused files leave 0.
    int32_t dataSize;
  } cases[] = {
      {"DXT5 16384 x 16384 in 128 bytes", DdsFile(Dxt("DXT5", 16384, 16384, 16384 * 16384, 15), Pattern(0)), false, 0},
      {"linear size of the whole chain", DdsFile(Dxt("DXT5", 256, 256, kWholeChain, 9), Pattern(kWholeChain)), true,
       kWholeChain},
      {"DXT3 linear size past the top level", DdsFile(Dxt("DXT3", 8, 8, 80, 1), Pattern(80)), true, 80},
      {"room for a chain the file does not hold", DdsFile(Dxt("DXT1", 8, 8, 32, 4), Pattern(40)), true, 40},
      {"half of the linear size", DdsFile(Dxt("DXT1", 8, 8, 32, 1), Pattern(16)), true, 32},
      {"less than half of it", DdsFile(Dxt("DXT1", 8, 8, 32, 1), Pattern(15)), false, 0},
      {"uncompressed, half there", DdsFile(plain, Pattern(24)), true, 48},
      {"uncompressed, less than half", DdsFile(plain, Pattern(23)), false, 0},
      {"uncompressed 1 GiB in no bytes", DdsFile(hugePlain, ""), false, 0},
  };
  for (const Case& c : cases) {
    TDDSImage dds = Read(c.file, false, false, roomy);
    EXPECT_EQ(dds.Ok, c.ok) << c.what;
    EXPECT_EQ(dds.DataSize, c.dataSize) << c.what;
  }
}

// 20 of 32 bytes are past the half that is required, so the file loads and the missing 12 must
// read as zeros rather than leftover memory.
TEST(ReadDDS, ShortFileIsZeroFilled) {
  TDDSImage dds = Read(DdsFile(Dxt("DXT1", 8, 8, 32, 1), Pattern(20)));
  ASSERT_TRUE(dds.Ok);
  EXPECT_EQ(Data(dds), Pattern(20) + std::string(12, '\0'));
}

TEST(ReadDDSVolume, VolumeFlagOrAcceptFlat) {
  DdsFields f;
  f.Width = 64;
  f.Height = 64;
  f.Depth = 16;
  f.PixelFlags = kDdsAlpha;
  f.Caps2 = kDdsVolume;
  std::string volume = DdsFile(f, Pattern(262144));
  // The two files differ in this flag alone; the depth of 16 stays in the flat one.
  f.Caps2 = 0;
  std::string flat = DdsFile(f, Pattern(262144));

  TDDSImage dds = Read(volume, true);
  ASSERT_TRUE(dds.Ok);
  EXPECT_EQ(dds.DataSize, 262144);
  EXPECT_EQ(dds.Depth, 16);
  EXPECT_EQ(Data(dds), Pattern(262144));

  EXPECT_FALSE(Read(flat, true, false).Ok);
  EXPECT_TRUE(Read(flat, true, true).Ok);
  // The caller's setting has to survive the read, so a reader that resets the image first must
  // keep this field.
  EXPECT_TRUE(Read(flat, true, true).AcceptFlat);
  // ReadDDS takes a single slice whatever depth is stored: 64 x 64 x 4 = 16384 bytes.
  TDDSImage asFlat = Read(flat);
  ASSERT_TRUE(asFlat.Ok);
  EXPECT_EQ(asFlat.DataSize, 16384);
}

TEST(ReadDDSVolume, RefusesVolumesPastTheLimits) {
  DdsFields f;
  f.Width = f.Height = 4096;
  // The product is 2^33, whose low 32 bits are 0.
  f.Depth = 128;  // 4096 x 4096 x 128 x 4 bytes: past 32 bits
  f.PixelFlags = kDdsAlpha;
  f.Caps2 = kDdsVolume;
  EXPECT_FALSE(Read(DdsFile(f, ""), true).Ok);
  f.Width = f.Height = 2;
  f.Depth = 16385;
  EXPECT_FALSE(Read(DdsFile(f, ""), true).Ok);
  // As a signed number this depth is negative, so a check against the upper limit alone would let
  // it pass.
  f.Depth = 0x80000000u;
  EXPECT_FALSE(Read(DdsFile(f, ""), true).Ok);
}

}  // namespace
