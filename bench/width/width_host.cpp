// A timed host of the public interface, built by each Windows preset, so that
// the x64 DLL can be set against the 32-bit one under Wine: the draw calls
// (IOpenGL's wrappers, whole frames), a record-returning slot, and texture
// loads from memory and from TGA and BMP files. It prints one line per
// measure, "name value unit", each the median of five rounds;
// scripts/bench-wine-width.sh runs both builds and gives the ratios. Wine's
// figures are relative only: there is no target.
#include <vortaine/vortaine.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using vortaine::Ref;

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture> textures;
Ref<IMath> math;

const int kRounds = 5;
const uint16_t kPoints = 0x0000, kTriangles = 0x0004, kRGBA = 0x1908;

// The median of kRounds timings of `run`, in `unit`s per item of `items`.
void Measure(const char* name, const char* unit, double perSecond, int items, const std::function<void()>& run) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count() * perSecond / items);
  }
  std::sort(times.begin(), times.end());
  std::printf("%s %.4g %s\n", name, times[kRounds / 2], unit);
}

void WriteFile(const char* name, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(name, "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void Put16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// 24-bit pictures of side x side pixels with a pattern, as files do.
std::vector<unsigned char> Pixels(int side) {
  std::vector<unsigned char> p(static_cast<size_t>(side) * side * 3);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
  return p;
}
void WriteTga(const char* name, int side) {
  std::vector<unsigned char> b(18);
  b[2] = 2;
  Put16(b, 12, side);
  Put16(b, 14, side);
  b[16] = 24;
  std::vector<unsigned char> p = Pixels(side);
  b.insert(b.end(), p.begin(), p.end());
  WriteFile(name, b);
}
void WriteBmp(const char* name, int side) {
  std::vector<unsigned char> b(54);
  std::vector<unsigned char> p = Pixels(side);  // rows of side * 3 bytes: no padding for a side of 4k pixels
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(54 + p.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, side);
  Put32(b, 22, side);
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  b.insert(b.end(), p.begin(), p.end());
  WriteFile(name, b);
}

void Draws() {
  const int kCalls = 200000;
  // Batches of a thousand points, as the Linux benchmark of the wrappers has.
  Measure("draw_vertex3", "ns/call", 1e9, kCalls, [] {
    for (int batch = 0; batch < kCalls / 1000; ++batch) {
      gl->BeginPrimitive(kPoints);
      for (int i = 0; i < 1000; ++i) gl->Vertex3(static_cast<float>(i & 63), 0.5f, 0.75f);
      gl->EndPrimitive();
    }
  });
  Measure("draw_color4", "ns/call", 1e9, kCalls, [] {
    for (int i = 0; i < kCalls; ++i) gl->Color4(static_cast<float>(i & 1), 0.5f, 0.75f, 1);
  });
  Measure("draw_translate", "ns/call", 1e9, kCalls, [] {
    for (int i = 0; i < kCalls; ++i) gl->Translate(i & 1 ? 0.001f : -0.001f, 0, 0);
  });
  // Whole frames: clear, a few thousand triangles through the wrappers, swap.
  const int kFrames = 20;
  Measure("draw_frame", "ms/frame", 1e3, kFrames, [] {
    for (int f = 0; f < kFrames; ++f) {
      gl->Clear(1, 1);
      gl->Begin2D();
      gl->BeginPrimitive(kTriangles);
      for (int t = 0; t < 3000; ++t) {
        float x = static_cast<float>((t * 37) % 600), y = static_cast<float>((t * 53) % 440);
        gl->Color3((t & 7) / 7.0f, 0.5f, 1);
        gl->Vertex2(x, y);
        gl->Vertex2(x + 20, y);
        gl->Vertex2(x, y + 20);
      }
      gl->EndPrimitive();
      gl->Flip();
    }
  });
}

void Records() {
  const int kCalls = 200000;
  TMatrix4 a = math->MatrixRotateX(0.5f), b = math->MatrixTranslate(TVector3{1, 2, 3});
  Measure("math_matrix_multiply", "ns/call", 1e9, kCalls, [&] {
    for (int i = 0; i < kCalls; ++i) a = math->MatrixMultiply(a, b);
  });
  TVector3 v = {1, 2, 3};
  Measure("math_add3", "ns/call", 1e9, kCalls, [&] {
    for (int i = 0; i < kCalls; ++i) v = math->Add3(v, TVector3{0.001f, 0, 0});
  });
}

void TextureLoads() {
  const int kSide = 256;
  std::vector<unsigned char> rgba(kSide * kSide * 4, 0x7F);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 13);
  const int kLoads = 20;
  Measure("texture_memory_256_mipmapped", "ms/load", 1e3, kLoads, [&] {
    for (int i = 0; i < kLoads; ++i)
      textures->LoadFromMemory(rgba.data(), kSide, kSide, kRGBA, 1, 0, TText("memory"), 7);
    textures->FreeGroup(7);
  });
  WriteTga("width.tga", 512);
  WriteBmp("width.bmp", 512);
  Measure("texture_tga_512", "ms/load", 1e3, kLoads, [] {
    for (int i = 0; i < kLoads; ++i) textures->LoadFromFile(TText("width.tga"), 0, 0, 8, TText(""));
    textures->FreeGroup(8);
  });
  Measure("texture_bmp_512", "ms/load", 1e3, kLoads, [] {
    for (int i = 0; i < kLoads; ++i) textures->LoadFromFile(TText("width.bmp"), 0, 0, 9, TText(""));
    textures->FreeGroup(9);
  });
}

// Everything is measured in the first pass of the main loop, with the
// context current and the window shown.
void VT_CALL Render() {
  static bool done = false;
  if (done) return;
  done = true;
  gl->Flip();  // a first swap, so that the window has been drawn
  Draws();
  Records();
  TextureLoads();
  engine->Quit();
}

}  // namespace

int main() {
  TDisplayMode mode = {};
  mode.ResX = 640;
  mode.ResY = 480;
  mode.Bpp = 32;
  mode.Frequency = -1;
  mode.Samples = -1;
  VortaineInit_mode(&mode, engine.Out());
  std::printf("pointer_bits %d bits\n", static_cast<int>(sizeof(void*) * 8));
  engine->GetOpenGL(gl.Out());
  engine->GetTexture(textures.Out());
  engine->GetMath(math.Out());
  engine->SetProc(PROC_RENDER, Render);
  engine->Run(60);
  math.Reset();
  textures.Reset();
  gl.Reset();
  engine.Reset();
  return 0;
}
