// PNG decoding and loading.
//  - The engine's decoder (DecodeImage on a memory stream named ".PNG", the
//    device taking B, G, R, as a package lookup delivers it) against
//    stbi_load_from_memory and libpng's simplified API decoding the same
//    bytes into a block: 1024 and 4096 pixels square, RGB and RGBA, pictures
//    with gradients and some noise that libpng's default settings encode.
//  - 64 PNG textures of 512 x 512 loaded through ITexture.LoadFromFile from a
//    package, against the same 64 images packed in TGL form (--images), its
//    pixels zlib-compressed (the packer's default) or not (--raw-images).
//    Only reported: what the packer's conversion saves at load time.
#include <png.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "io/sys_classes.h"
#include "packer/image_decoder.h"
#include "packer/package_builder.h"
#include "textures/u_image.h"
#include "vortaine/vortaine.h"

namespace {

namespace fs = std::filesystem;

// Gradients with a little noise in every channel, alpha a gradient of its own:
// about as compressible as a painted texture.
std::vector<unsigned char> Picture(int side, int channels, int seed) {
  std::vector<unsigned char> p(static_cast<size_t>(side) * side * channels);
  // The seed sets where the noise sequence starts, so the same side, channels and seed give the
  // same picture on every run.
  uint32_t noise = 2166136261u + static_cast<uint32_t>(seed);
  size_t i = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // A linear congruential step, wrapping modulo 2^32. The low bits of such a generator repeat
      // quickly, so the noise is taken from the top four, which gives n from 0 to 15.
      noise = noise * 1664525u + 1013904223u;
      int n = static_cast<int>(noise >> 28);
      // The mask makes the gradient wrap instead of saturating: with seed 0, x = 600 and n = 5
      // give 300 + 5 = 305, stored as 49.
      p[i++] = static_cast<unsigned char>((x / 2 + seed * 9 + n) & 0xFF);
      p[i++] = static_cast<unsigned char>((y / 2 + n) & 0xFF);
      p[i++] = static_cast<unsigned char>(((x ^ y) / 4 + seed) & 0xFF);
      if (channels == 4) p[i++] = static_cast<unsigned char>(((x + y) / 8) & 0xFF);
    }
  return p;
}

// Returns the picture as the bytes of a PNG file, or an empty string if libpng fails.
std::string EncodePng(int side, int channels, int seed) {
  std::vector<unsigned char> pixels = Picture(side, channels, seed);
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With a null buffer libpng writes nothing and only stores the size needed. The row stride of 0
  // means tightly packed rows, which is how Picture lays them out.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return std::string();
  std::string file(size, '\0');
  if (!png_image_write_to_memory(&image, &file[0], &size, 0, pixels.data(), 0, nullptr)) return std::string();
  // The second call sets size to the bytes really written, so the string is cut to the exact file.
  file.resize(size);
  return file;
}

// Encodes each picture once and hands every decoder the same bytes. The key stays unique because
// channels is a single digit: 1024 with 3 channels is 10243, with 4 it is 10244. References into a
// std::map survive later insertions, so a caller may keep the one returned here.
const std::string& File(int side, int channels) {
  static std::map<int, std::string> files;
  std::string& f = files[side * 10 + channels];
  if (f.empty()) f = EncodePng(side, channels, 0);
  return f;
}

void Engine(benchmark::State& state, int side, int channels) {
  const std::string& file = File(side, channels);
  vt::TMemoryStream* stream = new vt::TMemoryStream();
  stream->AddRef();
  stream->Write(file.data(), static_cast<int32_t>(file.size()));
  stream->SetName(TText(".PNG"));
  vt::TImageOptions options;
  options.HasBGRA = true;
  for (auto _ : state) {
    // The stream is filled once, before timing, so each pass has to go back to the first byte
    // before decoding.
    stream->Seek(0, SEEK_FROM_BEGINNING);
    // Declared inside the loop so that its destruction is timed too, as the other two decoders
    // free their block on each pass.
    vt::TDecodedImage image;
    if (vt::DecodeImage(stream, image, options) != vt::TDecodeResult::Decoded) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.Pixels.get());
  }
  stream->Release();
  // Counts decoded pixel bytes, not the size of the PNG: 1024 x 1024 x 3 is 3145728 per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * channels);
}

void Stb(benchmark::State& state, int side, int channels) {
  const std::string& file = File(side, channels);
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    // The last argument sets the channels of the output; n only receives the count found in the
    // file.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()),
                                            static_cast<int>(file.size()), &w, &h, &n, channels);
    if (!pixels) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * channels);
}

void Libpng(benchmark::State& state, int side, int channels) {
  const std::string& file = File(side, channels);
  for (auto _ : state) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) state.SkipWithError("no header");
    // Reading the header sets format to the file's own, so the wanted layout must be set after it
    // and before PNG_IMAGE_SIZE, which computes the block from format, width and height.
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    unsigned char* pixels = static_cast<unsigned char*>(malloc(PNG_IMAGE_SIZE(image)));  // a new block, as the others
    // Finishing the read also releases the state libpng attached to image, so only the pixel block
    // is left to free.
    if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(pixels);
    free(pixels);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * channels);
}

// The captured name becomes the part after the slash, as in Engine/rgb1024. The VT_RATIO strings
// below must match it exactly, or PrintRatios leaves the pair out.
BENCHMARK_CAPTURE(Engine, rgb1024, 1024, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, rgb1024, 1024, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libpng, rgb1024, 1024, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Engine, rgba1024, 1024, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, rgba1024, 1024, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libpng, rgba1024, 1024, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Engine, rgb4096, 4096, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, rgb4096, 4096, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libpng, rgb4096, 4096, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Engine, rgba4096, 4096, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, rgba4096, 4096, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libpng, rgba4096, 4096, 4)->Unit(benchmark::kMillisecond);

// At least 1.5 times as fast as stb_image and 1.2 times as fast as libpng.
VT_RATIO("Engine/rgb1024", "Stb/rgb1024", 1 / 1.5);
// Targets limit subject time over baseline time, so a speedup is written as its inverse: 8 ms
// against 10 ms is 0.8, within 1 / 1.2 = 0.833. Keep one VT_RATIO to a line, since the macro names
// its variable after the line number.
VT_RATIO("Engine/rgb1024", "Libpng/rgb1024", 1 / 1.2);
VT_RATIO("Engine/rgba1024", "Stb/rgba1024", 1 / 1.5);
VT_RATIO("Engine/rgba1024", "Libpng/rgba1024", 1 / 1.2);
VT_RATIO("Engine/rgb4096", "Stb/rgb4096", 1 / 1.5);
VT_RATIO("Engine/rgb4096", "Libpng/rgb4096", 1 / 1.2);
VT_RATIO("Engine/rgba4096", "Stb/rgba4096", 1 / 1.5);
VT_RATIO("Engine/rgba4096", "Libpng/rgba4096", 1 / 1.2);

// ---- 64 textures from a package -------------------------------------------------------

const int kImages = 64, kSide = 512;

// The three packages of the same images and the engine that loads from them. Members are destroyed
// in reverse order, so FileSystem and Texture go before Engine.
struct Packages {
  std::string Dir;
  Ref<IEngine> Engine;
  Ref<ITexture> Texture;
  Ref<IFileSystem> FileSystem;
  // Set last in the constructor; it stays false if a package cannot be written or no engine is
  // created, and LoadsFromPackage then skips.
  bool Ready = false;

  Packages() {
    fs::path dir = fs::temp_directory_path() / "vt_bench_png_packages";
    // Clears what an earlier run left, so the engine finds only packages built by this one.
    fs::remove_all(dir);
    fs::create_directories(dir / "png");
    fs::create_directories(dir / "tgl");
    fs::create_directories(dir / "raw");
    Dir = dir.string();
    packer::TPackageBuilder png, tgl(true), raw(true);
    tgl.SetImageDecoder(packer::DecodeImageFile);
    raw.SetImageDecoder(packer::DecodeImageFile);
    raw.SetCompressImages(false);
    std::string error;
    for (int i = 0; i < kImages; ++i) {
      std::string name = "img" + std::to_string(i) + ".png", file = EncodePng(kSide, 3, i);
      // All three builders get the same bytes under the same name, so the packages differ only in
      // how the builder stores them.
      png.AddBytes(name, file, &error);
      tgl.AddBytes(name, file, &error);
      raw.AddBytes(name, file, &error);
    }
    if (!png.Write((dir / "png" / "images.pkz").string(), packer::TProgressFn(), &error)) return;
    if (!tgl.Write((dir / "tgl" / "images.pkz").string(), packer::TProgressFn(), &error)) return;
    if (!raw.Write((dir / "raw" / "images.pkz").string(), packer::TProgressFn(), &error)) return;
    TDisplayMode mode = {64, 64, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
    VortaineInit_mode(&mode, Engine.Out());
    if (!Engine) return;
    Engine->GetTexture(Texture.Out());
    Engine->GetFileSystem(FileSystem.Out());
    FileSystem->AddPackages(TText(Dir + "/png"));
    FileSystem->AddPackages(TText(Dir + "/tgl"));
    FileSystem->AddPackages(TText(Dir + "/raw"));
    Ready = true;
  }
};

// Built on the first call, which comes before the timed loop, so packing and starting the engine
// are not measured.
Packages& Shared() {
  static Packages p;
  return p;
}

void LoadsFromPackage(benchmark::State& state, const char* folder) {
  Packages& p = Shared();
  if (!p.Ready) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<TText> names;
  // The text before the backslash is a folder given to AddPackages, the rest the entry's name, as
  // in png\img5.png. The folder alone decides which form is loaded.
  for (int i = 0; i < kImages; ++i) names.push_back(TText(p.Dir + "/" + folder + "\\img" + std::to_string(i) + ".png"));
  for (auto _ : state) {
    for (const TText& name : names)
      if (p.Texture->LoadFromFile(name, 0, 0, 7, TText()) == 0xFFFFFFFFu) state.SkipWithError("not loaded");
    // Frees the pass's 64 textures before the next one loads them again; this is inside the loop,
    // so it counts in the time.
    p.Texture->FreeGroup(7);
  }
}

void PngFromPackage(benchmark::State& state) { LoadsFromPackage(state, "png"); }
void TglFromPackage(benchmark::State& state) { LoadsFromPackage(state, "tgl"); }
void RawTglFromPackage(benchmark::State& state) { LoadsFromPackage(state, "raw"); }

BENCHMARK(PngFromPackage)->Unit(benchmark::kMillisecond);
BENCHMARK(TglFromPackage)->Unit(benchmark::kMillisecond);
BENCHMARK(RawTglFromPackage)->Unit(benchmark::kMillisecond);
// PNG is the subject here, so a ratio above 1 is time saved by converting: 90 ms against 30 ms
// prints 3. A target of 0 prints no verdict.
VT_RATIO("PngFromPackage", "TglFromPackage", 0);
VT_RATIO("PngFromPackage", "RawTglFromPackage", 0);

}  // namespace

VT_RATIO_MAIN()
