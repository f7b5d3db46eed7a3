// Image decoding against the plain work underneath it.
//  - A 2048x2048 24-bit TGA from a memory stream, channel swap included (no
//    GL_EXT_bgra), against memcpy of the same pixel bytes into a block.
//  - A 1024x1024 24-bit BMP, against one copy of its pixels into a new block.
//  - A 1024x1024 JPEG through the engine's picture path (file copy and all)
//    against libjpeg-turbo decoding the same bytes straight into a block.
// jpeglib.h needs stdio.h before it.
// clang-format off
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if !defined(_WIN32)
#include <jpeglib.h>
#endif
// clang-format on

#include <string>
#include <vector>

#include "bench/ratio.h"
#include "io/sys_classes.h"
#include "textures/u_image.h"

namespace {

const int kTgaSide = 2048;
const size_t kTgaPixelBytes = static_cast<size_t>(kTgaSide) * kTgaSide * 3;
const int kJpegSide = 1024;

std::string TgaFile() {
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = static_cast<char>(kTgaSide & 0xFF);
  s[13] = static_cast<char>(kTgaSide >> 8);
  s[14] = s[12];
  s[15] = s[13];
  s[16] = 24;
  s.resize(18 + kTgaPixelBytes);
  for (size_t i = 18; i < s.size(); ++i) s[i] = static_cast<char>(i * 7);
  return s;
}

vt::TMemoryStream* StreamOf(const std::string& bytes, const char* name) {
  vt::TMemoryStream* m = new vt::TMemoryStream();
  m->AddRef();
  m->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  m->SetName(TText(name));
  return m;
}

void MemcpyTgaPixels(benchmark::State& state) {
  std::string file = TgaFile();
  std::vector<char> block(kTgaPixelBytes);
  for (auto _ : state) {
    memcpy(block.data(), file.data() + 18, kTgaPixelBytes);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTgaPixelBytes));
}

// A 1024 x 1024 24-bit BMP (rows of 3072 bytes, no padding), decoded where
// the device takes B, G, R as it is: its floor is one copy of the pixels.
const int kBmpSide = 1024;
const size_t kBmpPixelBytes = static_cast<size_t>(kBmpSide) * kBmpSide * 3;

std::string BmpFile() {
  std::string s(54, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  s[0] = 'B', s[1] = 'M';
  put32(2, static_cast<uint32_t>(54 + kBmpPixelBytes));
  put32(10, 54);
  put32(14, 40);
  put32(18, kBmpSide);
  put32(22, kBmpSide);
  s[26] = 1, s[28] = 24;
  s.resize(54 + kBmpPixelBytes);
  for (size_t i = 54; i < s.size(); ++i) s[i] = static_cast<char>(i * 13);
  return s;
}

void MemcpyBmpPixels(benchmark::State& state) {
  std::string file = BmpFile();
  for (auto _ : state) {
    uint8_t* block = static_cast<uint8_t*>(malloc(kBmpPixelBytes));  // a new block, as the decoder makes
    memcpy(block, file.data() + 54, kBmpPixelBytes);
    benchmark::DoNotOptimize(block);
    free(block);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBmpPixelBytes));
}

// The engine's decoder over one file, again and again, from a memory stream
// as a package lookup delivers it (the stream is released at the end); bytes,
// when given, is the pixel block's size. The file's own bytes are gone by
// then: what the heap holds during the loop is only what a host's would.
void DecodeRepeatedly(benchmark::State& state, vt::TMemoryStream* stream, bool hasBgra, size_t bytes) {
  vt::TImageOptions options;
  options.HasBGRA = hasBgra;
  for (auto _ : state) {
    stream->Seek(0, SEEK_FROM_BEGINNING);
    vt::TDecodedImage image;
    if (vt::DecodeImage(stream, image, options) != vt::TDecodeResult::Decoded) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.Pixels.get());
  }
  if (bytes) state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  stream->Release();
}

void DecodeBmp24(benchmark::State& state) {
  vt::TMemoryStream* stream = StreamOf(BmpFile(), ".BMP");
  DecodeRepeatedly(state, stream, true, kBmpPixelBytes);
}

// No GL_EXT_bgra: every pixel is swapped.
void DecodeTga24WithSwap(benchmark::State& state) {
  vt::TMemoryStream* stream = StreamOf(TgaFile(), ".TGA");
  DecodeRepeatedly(state, stream, false, kTgaPixelBytes);
}

// No libjpeg for MinGW: the 32-bit build has no JPEG comparison.
#if !defined(_WIN32)
// A photo-like gradient with some texture, compressed by libjpeg-turbo.
std::string JpegFile() {
  std::vector<unsigned char> rgb(static_cast<size_t>(kJpegSide) * kJpegSide * 3);
  for (int y = 0; y < kJpegSide; ++y)
    for (int x = 0; x < kJpegSide; ++x) {
      unsigned char* p = &rgb[(static_cast<size_t>(y) * kJpegSide + x) * 3];
      p[0] = static_cast<unsigned char>(x / 4);
      p[1] = static_cast<unsigned char>(y / 4);
      p[2] = static_cast<unsigned char>((x * y) % 251);
    }
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = c.image_height = kJpegSide;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(c.next_scanline) * kJpegSide * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string file(reinterpret_cast<char*>(out), size);
  free(out);
  return file;
}

void LibjpegDirect(benchmark::State& state) {
  std::string file = JpegFile();
  std::vector<unsigned char> block(static_cast<size_t>(kJpegSide) * kJpegSide * 4);
  for (auto _ : state) {
    jpeg_decompress_struct d;
    jpeg_error_mgr errors;
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
      JSAMPROW row = &block[static_cast<size_t>(d.output_scanline) * kJpegSide * 4];
      jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    benchmark::DoNotOptimize(block.data());
  }
}

void DecodeJpegThroughTheEngine(benchmark::State& state) {
  vt::TMemoryStream* stream = StreamOf(JpegFile(), ".JPG");
  DecodeRepeatedly(state, stream, true, 0);
}

#endif

BENCHMARK(MemcpyTgaPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeTga24WithSwap)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyBmpPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeBmp24)->Unit(benchmark::kMillisecond);
#if !defined(_WIN32)
BENCHMARK(LibjpegDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJpegThroughTheEngine)->Unit(benchmark::kMillisecond);
#endif

// Throughput at least half of memcpy's: at most twice its time.
VT_RATIO("DecodeTga24WithSwap", "MemcpyTgaPixels", 2.0);
VT_RATIO("DecodeJpegThroughTheEngine", "LibjpegDirect", 1.05);
// At least 0.95 of the floor's throughput.
VT_RATIO("DecodeBmp24", "MemcpyBmpPixels", 1 / 0.95);

}  // namespace

VT_RATIO_MAIN()
