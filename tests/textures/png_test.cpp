// PNG through the engine: the corpus of tests/support/png_fixtures.py decoded
// and compared with the reference decoder's pixels, damaged and cut files,
// the decoder's limits, and every loader that reads files, loose and from
// packages with and without the image flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/image_decoder.h"
#include "support/image_fixtures.h"
#include "support/packages.h"
#include "textures/image_test_support.h"
#include "textures/png_fixtures.h"
#include "textures/recorded_fixture.h"
#include "textures/u_image.h"

using namespace vt;
using namespace vt_test;
using std::string;
using std::vector;

namespace {

// The length is passed to the constructor because the file bytes are binary: a string built from
// the pointer alone would stop at the first zero byte.
string Bytes(const TPngCase& c) { return string(reinterpret_cast<const char*>(c.Bytes), c.Size); }

// Only the channel order is set; the limits keep the defaults of TImageOptions.
TImageOptions WithBGRA(bool hasBGRA) {
  TImageOptions o;
  o.HasBGRA = hasBGRA;
  return o;
}

TDecodeResult DecodePng(const string& bytes, TDecodedImage& image, const TImageOptions& options) {
  // The stream is a temporary that lives to the end of this full expression, so the pointer from
  // Get() stays good for the whole of DecodeImage, and no longer.
  return DecodeImage(NamedStream(bytes, ".PNG").Get(), image, options);
}

// Treats the block as rows packed without padding. Callers come here only after a decode that gave
// Decoded, so Pixels is set.
string PixelBytes(const TDecodedImage& image) {
  return string(reinterpret_cast<const char*>(image.Pixels.get()),
                static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8));
}

// The reference's pixels as the engine gives them: bottom row first, like a
// TGA's, and B, G, R (, A) where the device takes that order.
string AsTheEngineGives(const TPngCase& c, bool bgra) {
  // With size_t here, the offset y * row below is computed in size_t too. A 13 x 7 picture of 4
  // channels has rows of 52 bytes, and the first one appended starts at byte 312, the last row of
  // the reference.
  size_t row = static_cast<size_t>(c.Width) * c.Channels;
  string out;
  for (int y = c.Height - 1; y >= 0; --y) out.append(reinterpret_cast<const char*>(c.Pixels) + y * row, row);
  // Swaps the first and third byte of each pixel and leaves a fourth, the alpha, in place: R, G,
  // B, A becomes B, G, R, A.
  if (bgra)
    for (size_t i = 0; i + 2 < out.size(); i += c.Channels) std::swap(out[i], out[i + 2]);
  return out;
}

uint16_t FormatOf(const TPngCase& c, bool bgra) {
  if (c.Channels == 4) return bgra ? kFormatBGRA : kFormatRGBA;
  return bgra ? kFormatBGR : kFormatRGB;
}

// ---- The corpus -------------------------------------------------------------------

TEST(PngDecoder, EveryFileGivesTheReferencePixels) {
  // An empty corpus would let the loop below pass without decoding anything.
  ASSERT_GT(kPngCaseCount, 0u);
  for (unsigned i = 0; i < kPngCaseCount; ++i) {
    const TPngCase& c = kPngCases[i];
    for (bool bgra : {false, true}) {
      TDecodedImage image;
      // An assertion, since the pixel comparison below reads the block: the first file that does
      // not decode ends the test, while the expectations after it let the other files run.
      ASSERT_EQ(DecodePng(Bytes(c), image, WithBGRA(bgra)), TDecodeResult::Decoded) << c.Name;
      EXPECT_EQ(image.Width, c.Width) << c.Name;
      EXPECT_EQ(image.Height, c.Height) << c.Name;
      EXPECT_EQ(image.BitsPerPixel, c.Channels * 8) << c.Name;
      EXPECT_EQ(image.Format, FormatOf(c, bgra)) << c.Name << " bgra " << bgra;
      // Compared inside EXPECT_TRUE so that a mismatch prints the case's name and not two strings
      // of raw pixels.
      EXPECT_TRUE(PixelBytes(image) == AsTheEngineGives(c, bgra)) << c.Name << " bgra " << bgra;
    }
  }
}

TEST(PngDecoder, DamagedFilesFail) {
  for (unsigned i = 0; i < kDamagedPngCount; ++i) {
    // A new image for each file, so that pixels left by an earlier decode cannot be taken for this
    // one's.
    TDecodedImage image;
    EXPECT_EQ(DecodePng(Bytes(kDamagedPngs[i]), image, TImageOptions()), TDecodeResult::Failed) << kDamagedPngs[i].Name;
    EXPECT_FALSE(image.Pixels) << kDamagedPngs[i].Name;
  }
  // Not a PNG at all, under a PNG's name.
  TDecodedImage image;
  // The bytes make up a TGA file but the stream is named .PNG: the decode must fail rather than
  // fall back on what the content looks like.
  EXPECT_EQ(DecodePng(TgaFile(TgaFields(), Pattern(12)), image, TImageOptions()), TDecodeResult::Failed);
  EXPECT_EQ(DecodePng("", image, TImageOptions()), TDecodeResult::Failed);
}

// A file cut anywhere either fails or, once all of its image data is in,
// gives the whole picture: never pixels the file does not hold.
TEST(PngDecoder, EveryCutFailsOrGivesTheWholePicture) {
  // Each name costs one decode per byte of its file, so the work grows roughly with the square of
  // the file size; keep that in mind when adding larger cases.
  for (const char* name : {"type2_8bit_13x7", "type6_16bit_13x7_interlaced", "type3_2bit_13x7_interlaced", "many_idat",
                           "im_rgba_interlaced"}) {
    const TPngCase& c = PngCase(name);
    string file = Bytes(c), whole = AsTheEngineGives(c, true);
    size_t lastData = file.rfind("IDAT");  // the last image-data chunk's type
    ASSERT_NE(lastData, string::npos);
    // A PNG chunk is a four-byte big-endian length, the type, the data and a CRC. The three low
    // length bytes just before the type are read here, so 00 01 2C gives 300 and the data ends 304
    // bytes after the start of the type. The CRC is not counted.
    size_t dataEnd = lastData + 4 +
                     (static_cast<uint8_t>(file[lastData - 1]) | static_cast<uint8_t>(file[lastData - 2]) << 8 |
                      static_cast<uint8_t>(file[lastData - 3]) << 16);
    for (size_t size = 0; size < file.size(); ++size) {
      TDecodedImage image;
      TDecodeResult result = DecodePng(file.substr(0, size), image, WithBGRA(true));
      // Short of the last data byte the decode must fail. From there on only the CRC or later
      // chunks are cut, and either result is allowed, but a decoded picture must be complete.
      if (size < dataEnd)
        ASSERT_EQ(result, TDecodeResult::Failed) << name << " cut at " << size;
      else if (result == TDecodeResult::Decoded)
        ASSERT_TRUE(PixelBytes(image) == whole) << name << " cut at " << size;
    }
  }
}

TEST(PngDecoder, LimitsRefuseThePicture) {
  const TPngCase& c = PngCase("large_rgba");
  // The first case sits exactly on both limits and must pass, so the limits are inclusive; this
  // needs a picture no taller than it is wide. The other two go one below a single limit while the
  // other limit is roomy, so each refusal has one cause. The byte counts assume 4 channels.
  struct Case {
    int32_t maxSide, maxBytes;
    TDecodeResult result;
  } cases[] = {
      {c.Width, c.Width * c.Height * 4, TDecodeResult::Decoded},
      {c.Width - 1, 0x7FFFFFFF, TDecodeResult::Failed},
      {16384, c.Width * c.Height * 4 - 1, TDecodeResult::Failed},
  };
  for (const Case& k : cases) {
    TImageOptions options;
    options.MaxSide = k.maxSide;
    options.MaxBytes = k.maxBytes;
    TDecodedImage image;
    EXPECT_EQ(DecodePng(Bytes(c), image, options), k.result) << k.maxSide << " " << k.maxBytes;
  }
}

// A PNG and the same picture saved as TGA decode to the same block.
TEST(PngDecoder, LoadsAsTheSamePictureSavedAsTga) {
  for (const char* name : {"type2_8bit_13x7", "type6_8bit_13x7_interlaced"}) {
    const TPngCase& c = PngCase(name);
    TgaFields f;
    f.Width = static_cast<uint16_t>(c.Width);
    f.Height = static_cast<uint16_t>(c.Height);
    f.Depth = static_cast<uint8_t>(c.Channels * 8);
    string tga = TgaFile(f, AsTheEngineGives(c, true));  // bottom row first, B, G, R (, A)
    // The two orders exercise opposite swaps: without BGRA the TGA's stored B, G, R has to be
    // turned round, with it the PNG's R, G, B.
    for (bool bgra : {false, true}) {
      TDecodedImage fromPng, fromTga;
      ASSERT_EQ(DecodePng(Bytes(c), fromPng, WithBGRA(bgra)), TDecodeResult::Decoded);
      ASSERT_EQ(DecodeImage(NamedStream(tga, ".TGA").Get(), fromTga, WithBGRA(bgra)), TDecodeResult::Decoded);
      EXPECT_EQ(fromPng.Format, fromTga.Format) << name;
      EXPECT_TRUE(PixelBytes(fromPng) == PixelBytes(fromTga)) << name << " bgra " << bgra;
    }
  }
}

// ---- The loaders ------------------------------------------------------------------

void VT_GLAPI Record2D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum format, GLenum, const GLvoid* data) {
  // Any format other than these two counts as 3 bytes a pixel.
  int channels = format == GL_RGBA || format == GL_BGRA_EXT ? 4 : 3;
  // The pixels are copied during the call, because OpenGL lets the caller free them once it
  // returns. An RGBA upload of one pixel is recorded as "upload 6408:" and its four bytes.
  GLRecorder::Current->Calls.push_back("upload " + std::to_string(format) + ":" +
                                       string(static_cast<const char*>(data), static_cast<size_t>(w) * h * channels));
}

// Writes the same form of entry as Record2D, less the height, so that Uploads reads both.
void VT_GLAPI Record1D(GLenum, GLint, GLint, GLsizei w, GLint, GLenum format, GLenum, const GLvoid* data) {
  int channels = format == GL_RGBA || format == GL_BGRA_EXT ? 4 : 3;
  GLRecorder::Current->Calls.push_back("upload " + std::to_string(format) + ":" +
                                       string(static_cast<const char*>(data), static_cast<size_t>(w) * channels));
}

// The names come from a counter with no driver behind them, so a loader that asks whether its
// texture exists must be told yes.
GLboolean VT_GLAPI AlwaysATexture(GLuint) { return 1; }

class PngLoads : public RecordedTextures {
 protected:
  void SetUp() override {
    // Runs first because it builds the managers and sets up the recorder; the replacements below
    // then apply to the loads made by the tests.
    RecordedTextures::SetUp();
    rec.Behave.glTexImage2D = Record2D;
    rec.Behave.glTexImage1D = Record1D;
    rec.Behave.glIsTexture = AlwaysATexture;
  }
  // Gives the uploads recorded from mark on, in call order, without the seven characters of
  // "upload ", leaving the format number, a colon and the pixels.
  vector<string> Uploads(size_t mark) {
    vector<string> out;
    for (const string& call : CallsOf(mark))
      if (call.compare(0, 7, "upload ") == 0) out.push_back(call.substr(7));
    return out;
  }
};

TEST_F(PngLoads, EveryLoaderReadsPngLooseAndPackaged) {
  const TPngCase& c = PngCase("square_interlaced");  // cube faces are square
  string png = Bytes(c);
  WriteFileBytes("wall.png", png);
  FreshDirectory("Plain");
  Pack("Plain\\plain.pkz", {{"wall.png", png}}, false);
  FreshDirectory("Tgl");
  packer::TPackageBuilder images(true);
  // The decoder is handed over before AddBytes puts the PNG in, so the picture is stored decoded,
  // unlike the package above, which holds the PNG itself.
  images.SetImageDecoder(packer::DecodeImageFile);
  string error;
  ASSERT_TRUE(images.AddBytes("wall.png", png, &error)) << error;
  Write(images, "Tgl\\images.pkz");
  managers->files->AddPackages(TText("Plain"));
  managers->files->AddPackages(TText("Tgl"));

  // A 1D texture takes the first stored row, which is the picture's bottom one. The 4 is the
  // channel count, so the case must have alpha.
  string bottomRow = AsTheEngineGives(c, true).substr(0, static_cast<size_t>(c.Width) * 4);
  string bgra = std::to_string(GL_BGRA_EXT) + ":" + AsTheEngineGives(c, true);
  // The TGL form keeps R, G, B, A whatever the device takes.
  string rgba = std::to_string(GL_RGBA) + ":" + AsTheEngineGives(c, false);
  string rgbaRow = std::to_string(GL_RGBA) + ":" + AsTheEngineGives(c, false).substr(0, bottomRow.size());
  struct Case {
    const char* file;
    string picture, row;
  } cases[] = {
      {"wall.png", bgra, std::to_string(GL_BGRA_EXT) + ":" + bottomRow},
      {"Plain\\wall.png", bgra, std::to_string(GL_BGRA_EXT) + ":" + bottomRow},
      {"Tgl\\wall.png", rgba, rgbaRow},
  };
  for (const Case& k : cases) {
    TText file(k.file);
    // Marks the end of the record so far, so that Uploads sees only the calls of the loads that
    // follow.
    size_t mark = rec.Calls.size();
    EXPECT_NE(managers->texture->LoadFromFile(file, 0, 0, 0, TText()), TEXTURE_FAILED) << k.file;
    // The compressed manager must accept a picture that holds no compressed blocks and upload it
    // just as the 2D manager does, hence the same entry twice below.
    EXPECT_NE(managers->compressed->LoadCompressed2D(file, 0, 0, 0, TText()), TEXTURE_FAILED) << k.file;
    EXPECT_EQ(Uploads(mark), (vector<string>{k.picture, k.picture})) << k.file;
    mark = rec.Calls.size();
    EXPECT_NE(managers->texture1D->LoadFromFile(file, 0, 0, 0, TText()), TEXTURE_FAILED) << k.file;
    EXPECT_EQ(Uploads(mark), vector<string>{k.row}) << k.file;
    // Cube faces must be square: this 13 x 7 picture decodes, and the cube
    // is refused before OpenGL sees it.
    mark = rec.Calls.size();
    vector<PText> faces(6, file.Handle());
    EXPECT_EQ(managers->qube->LoadFromFiles(faces.data(), 5, 0, 0, 0, TText()), TEXTURE_FAILED) << k.file;
    EXPECT_TRUE(Uploads(mark).empty()) << k.file;
  }
  const TPngCase& square = PngCase("one_pixel_interlaced");
  WriteFileBytes("face.png", Bytes(square));
  TText face("face.png");
  vector<PText> faces(6, face.Handle());
  size_t mark = rec.Calls.size();
  // The 5 is the index of the last face, not a count: six handles go in and six uploads are
  // expected.
  EXPECT_NE(managers->qube->LoadFromFiles(faces.data(), 5, 0, 0, 0, TText()), TEXTURE_FAILED);
  EXPECT_EQ(Uploads(mark), vector<string>(6, std::to_string(GL_BGRA_EXT) + ":" + AsTheEngineGives(square, true)));
}

TEST_F(PngLoads, DamagedFilesGiveTheFailedLine) {
  WriteFileBytes("cut.png", Bytes(kDamagedPngs[0]));
  FreshDirectory("Plain");
  // Needs at least one damaged case: with a count of 0 the unsigned subtraction would wrap to a
  // huge index.
  Pack("Plain\\plain.pkz", {{"crc.png", Bytes(kDamagedPngs[kDamagedPngCount - 1])}}, false);
  managers->files->AddPackages(TText("Plain"));
  EXPECT_EQ(managers->texture->LoadFromFile(TText("cut.png"), 0, 0, 0, TText()), TEXTURE_FAILED);
  EXPECT_EQ(managers->texture->LoadFromFile(TText("Plain\\crc.png"), 0, 0, 0, TText()), TEXTURE_FAILED);
  EXPECT_EQ(managers->texture1D->LoadFromFile(TText("cut.png"), 0, 0, 0, TText()), TEXTURE_FAILED);
  // One line for each load, in the order of the loads. The packaged file appears under its bare
  // name, without the Plain directory it was asked for with.
  EXPECT_EQ(LoadLines(), (vector<string>{"TX2D Texture2D: cut.png: Failed", "TX2D Texture2D: crc.png: Failed",
                                         "TX1D Texture1D: cut.png: Failed"}));
  // Mark 0 takes in the whole recording, so none of the three loads may have passed pixels to
  // OpenGL before failing.
  EXPECT_TRUE(Uploads(0).empty());
}

}  // namespace
