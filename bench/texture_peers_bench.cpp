// Texture loads from a compressed archive: the engine's ITexture.LoadFromFile
// from its package (entries zlib-compressed, and the image flag's TGL form,
// its pixels compressed or not)
// against Irrlicht's driver loading the same TGA files from a zip archive.
// 64 images of 512 x 512, 24 bits, without mip-maps. The engine uploads to
// the OpenGL driver (Mesa's llvmpipe, under Xvfb without a display);
// Irrlicht's software driver keeps each texture in its own pixel format.
#include <irrlicht/irrlicht.h>
// jpeglib.h needs stdio.h before it.
// clang-format off
#include <stdio.h>
#include <jpeglib.h>
// clang-format on

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "bench/zip_writer.h"
#include "io/sys_classes.h"
#include "packer/image_decoder.h"
#include "packer/package_builder.h"
#include "textures/u_image.h"
#include "vortaine/vortaine.h"

namespace {

namespace fs = std::filesystem;

const int kImages = 64, kSide = 512;

// A 24-bit TGA, bottom row first, with gradients and some noise: about as
// compressible as a painted texture.
std::string Tga(int seed) {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = char(kSide & 0xFF), t[13] = char(kSide >> 8), t[14] = char(kSide & 0xFF), t[15] = char(kSide >> 8);
  t[16] = 24;
  uint32_t noise = 2166136261u + static_cast<uint32_t>(seed);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      noise = noise * 1664525u + 1013904223u;
      int n = static_cast<int>(noise >> 28);
      t += char((x / 2 + seed * 9 + n) & 0xFF);
      t += char((y / 2 + n) & 0xFF);
      t += char(((x ^ y) / 4 + seed) & 0xFF);
    }
  return t;
}

struct Setup {
  std::string Dir;
  Ref<IEngine> Engine;
  Ref<ITexture> Texture;
  Ref<IFileSystem> FileSystem;
  irr::IrrlichtDevice* Irrlicht = nullptr;
  bool Ready = false;

  Setup() {
    fs::path dir = fs::temp_directory_path() / "vt_bench_texture_peers";
    fs::remove_all(dir);
    fs::create_directories(dir / "plain");
    fs::create_directories(dir / "tgl");
    fs::create_directories(dir / "raw");
    Dir = dir.string();
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < kImages; ++i) files.push_back({"img" + std::to_string(i) + ".tga", Tga(i)});
    vt_bench::WriteZip((dir / "images.zip").string(), files);
    packer::TPackageBuilder plain, tgl(true), raw(true);
    tgl.SetImageDecoder(packer::DecodeImageFile);
    raw.SetImageDecoder(packer::DecodeImageFile);
    raw.SetCompressImages(false);
    std::string error;
    for (const auto& f : files) {
      plain.AddBytes(f.first, f.second, &error);
      tgl.AddBytes(f.first, f.second, &error);
      raw.AddBytes(f.first, f.second, &error);
    }
    plain.Write((dir / "plain" / "images.pkz").string(), packer::TProgressFn(), &error);
    tgl.Write((dir / "tgl" / "images.pkz").string(), packer::TProgressFn(), &error);
    raw.Write((dir / "raw" / "images.pkz").string(), packer::TProgressFn(), &error);

    TDisplayMode mode = {64, 64, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
    VortaineInit_mode(&mode, Engine.Out());
    if (!Engine) return;
    Engine->GetTexture(Texture.Out());
    Engine->GetFileSystem(FileSystem.Out());
    FileSystem->AddPackages(TText(Dir + "/plain"));
    FileSystem->AddPackages(TText(Dir + "/tgl"));
    FileSystem->AddPackages(TText(Dir + "/raw"));

    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_BURNINGSVIDEO;
    params.WindowSize = irr::core::dimension2d<irr::u32>(64, 64);
    params.LoggingLevel = irr::ELL_NONE;
    Irrlicht = irr::createDeviceEx(params);
    if (!Irrlicht) return;
    Irrlicht->getVideoDriver()->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    Irrlicht->getFileSystem()->addFileArchive((dir / "images.zip").c_str(), true, false, irr::io::EFAT_ZIP);
    Ready = true;
  }
};

Setup& Shared() {
  static Setup s;
  return s;
}

void EngineLoads(benchmark::State& state, const char* folder) {
  Setup& s = Shared();
  if (!s.Ready) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<TText> names;
  for (int i = 0; i < kImages; ++i) names.push_back(TText(s.Dir + "/" + folder + "\\img" + std::to_string(i) + ".tga"));
  for (auto _ : state) {
    for (const TText& name : names)
      if (s.Texture->LoadFromFile(name, 0, 0, 7, TText()) == 0xFFFFFFFFu) state.SkipWithError("not loaded");
    s.Texture->FreeGroup(7);
  }
}

void EngineFromPackage(benchmark::State& state) { EngineLoads(state, "plain"); }
void EngineFromPackageTGL(benchmark::State& state) { EngineLoads(state, "tgl"); }
// The TGL form with its pixels stored uncompressed: the package read and the upload.
void EngineFromPackageRawTGL(benchmark::State& state) { EngineLoads(state, "raw"); }

void IrrlichtFromZip(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.Ready) {
    state.SkipWithError("no display");
    return;
  }
  irr::video::IVideoDriver* driver = s.Irrlicht->getVideoDriver();
  std::vector<irr::io::path> names;
  for (int i = 0; i < kImages; ++i) names.push_back(irr::io::path(("img" + std::to_string(i) + ".tga").c_str()));
  std::vector<irr::video::ITexture*> loaded;
  for (auto _ : state) {
    loaded.clear();
    for (const irr::io::path& name : names) {
      irr::video::ITexture* t = driver->getTexture(name);
      if (!t) state.SkipWithError("not loaded");
      loaded.push_back(t);
    }
    for (irr::video::ITexture* t : loaded)
      if (t) driver->removeTexture(t);
  }
}

// ---- JPEG ------------------------------------------------------------------------

// A photo-like picture of side x side, compressed by libjpeg-turbo (4:2:0).
std::string JpegFile(int side) {
  std::vector<unsigned char> rgb(static_cast<size_t>(side) * side * 3);
  uint32_t noise = 12345;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      noise = noise * 1664525u + 1013904223u;
      unsigned char* p = &rgb[(static_cast<size_t>(y) * side + x) * 3];
      p[0] = static_cast<unsigned char>(x * 255 / side + (noise >> 29));
      p[1] = static_cast<unsigned char>(y * 255 / side);
      p[2] = static_cast<unsigned char>(((x ^ y) & 63) + 96);
    }
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = c.image_height = static_cast<JDIMENSION>(side);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(c.next_scanline) * side * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string file(reinterpret_cast<char*>(out), size);
  free(out);
  return file;
}

const std::string& Jpeg(int side) {
  static std::string small = JpegFile(1024), large = JpegFile(4096);
  return side == 1024 ? small : large;
}

// The engine's decode of a JPEG stream into the pixels it uploads.
void EngineJpeg(benchmark::State& state) {
  const std::string& file = Jpeg(static_cast<int>(state.range(0)));
  vt::TMemoryStream* stream = new vt::TMemoryStream();
  stream->AddRef();
  stream->Write(file.data(), static_cast<int32_t>(file.size()));
  stream->SetName(TText(".JPG"));
  vt::TImageOptions options;
  options.HasBGRA = true;
  for (auto _ : state) {
    stream->Seek(0, SEEK_FROM_BEGINNING);
    vt::TDecodedImage image;
    if (vt::DecodeImage(stream, image, options) != vt::TDecodeResult::Decoded) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.Pixels.get());
  }
  stream->Release();
}

// Irrlicht's JPEG loader on the same bytes, from a file in memory.
void IrrlichtJpeg(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.Ready) {
    state.SkipWithError("no display");
    return;
  }
  const std::string& file = Jpeg(static_cast<int>(state.range(0)));
  irr::io::IFileSystem* fs = s.Irrlicht->getFileSystem();
  irr::video::IVideoDriver* driver = s.Irrlicht->getVideoDriver();
  for (auto _ : state) {
    irr::io::IReadFile* f =
        fs->createMemoryReadFile(const_cast<char*>(file.data()), static_cast<irr::s32>(file.size()), "x.jpg", false);
    irr::video::IImage* image = driver->createImageFromFile(f);
    f->drop();
    if (!image) {
      state.SkipWithError("not decoded");
      break;
    }
    benchmark::DoNotOptimize(image->lock());
    image->drop();
  }
}

BENCHMARK(EngineFromPackage)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFromPackageTGL)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFromPackageRawTGL)->Unit(benchmark::kMillisecond);
BENCHMARK(IrrlichtFromZip)->Unit(benchmark::kMillisecond);
// At least 1.3 times as fast as Irrlicht, in both package forms.
VT_RATIO("EngineFromPackage", "IrrlichtFromZip", 1 / 1.3);
VT_RATIO("EngineFromPackageTGL", "IrrlichtFromZip", 1 / 1.3);
BENCHMARK(EngineJpeg)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(IrrlichtJpeg)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
// JPEG decoding at least as fast as Irrlicht's, which turns libjpeg's fancy
// upsampling off (other pixels); the engine keeps it.
VT_RATIO("EngineJpeg/1024", "IrrlichtJpeg/1024", 1.0);
VT_RATIO("EngineJpeg/4096", "IrrlichtJpeg/4096", 1.0);
// Uncompressed pixels: at least five times as fast.
VT_RATIO("EngineFromPackageRawTGL", "IrrlichtFromZip", 1 / 5.0);

}  // namespace

VT_RATIO_MAIN()
