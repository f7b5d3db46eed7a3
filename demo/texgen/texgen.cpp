// Writes the demo's textures: procedural images saved as uncompressed TGA
// and BMP files, which the build then packs into the demo's package. The
// output is the same on every run and every platform (no clock, no random
// device), so a package only changes when this program does.
//
//   vortaine_texgen DIRECTORY
#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

using gen::Put16;
using gen::Put32;
using gen::WriteFile;

struct TRgb {
  float R, G, B;
};

// An image of Width x Height colours, row 0 at the bottom (as both file
// formats store it and as the texture's t = 0). An image with an alpha
// channel keeps one coverage value per pixel beside its colours.
struct TImage {
  int Width;
  int Height;
  std::vector<TRgb> Pixels;
  std::vector<float> Alpha;  // empty: opaque
  TImage(int w, int h) : Width(w), Height(h), Pixels(static_cast<size_t>(w) * h) {}
  TRgb& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
  float& AlphaAt(int x, int y) {
    if (Alpha.empty()) Alpha.assign(Pixels.size(), 1.0f);
    return Alpha[static_cast<size_t>(y) * Width + x];
  }
};

// Integer hash to [0, 1): the seed of every pattern.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// Smooth value noise on a lattice of the given period, wrapping so that the
// textures tile without seams.
float Noise(float x, float y, int period, int seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto corner = [&](int cx, int cy) {
    return Hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
  };
  float a = corner(x0, y0), b = corner(x0 + 1, y0), c = corner(x0, y0 + 1), d = corner(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Several octaves of noise; u and v in [0, 1) across the image.
float Fractal(float u, float v, int period, int seed) {
  float sum = 0, amp = 0.5f, total = 0;
  for (int o = 0; o < 4; ++o) {
    sum += amp * Noise(u * period, v * period, period, seed + o);
    total += amp;
    amp *= 0.5f;
    period *= 2;
  }
  return sum / total;
}

TRgb Mix(TRgb a, TRgb b, float t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }
TRgb Shade(TRgb c, float k) { return {c.R * k, c.G * k, c.B * k}; }

// Square stone tiles with dark joints, every tile a little different.
TImage FloorTiles() {
  const int size = 256, tiles = 4, cell = size / tiles;
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int tx = x / cell, ty = y / cell, cx = x % cell, cy = y % cell;
      float edge = static_cast<float>(std::min(std::min(cx, cell - 1 - cx), std::min(cy, cell - 1 - cy)));
      float grain = Fractal(x / float(size), y / float(size), 8, 11);
      TRgb stone = Mix({0.55f, 0.52f, 0.47f}, {0.72f, 0.68f, 0.60f}, Hash(tx, ty, 3));
      TRgb c = Shade(stone, 0.75f + 0.5f * grain);
      if (edge < 3)
        c = Shade({0.25f, 0.23f, 0.21f}, 0.8f + 0.4f * grain);
      else if (edge < 6)
        c = Shade(c, 0.8f + 0.04f * edge);  // bevel towards the joint
      img.At(x, y) = c;
    }
  return img;
}

// Brick courses in running bond.
TImage Bricks() {
  const int size = 256, rows = 8, bw = 64, bh = size / rows;
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int row = y / bh, sx = x + (row % 2) * (bw / 2);
      int col = (sx / bw) % (size / bw), cx = sx % bw, cy = y % bh;
      float grain = Fractal(x / float(size), y / float(size), 16, 21);
      TRgb brick = Mix({0.55f, 0.22f, 0.15f}, {0.70f, 0.35f, 0.22f}, Hash(col, row, 5));
      TRgb c = Shade(brick, 0.8f + 0.4f * grain);
      if (cx < 3 || cy < 3) c = Shade({0.62f, 0.60f, 0.55f}, 0.85f + 0.3f * grain);
      img.At(x, y) = c;
    }
  return img;
}

// A wooden crate: planks inside a frame with a diagonal brace.
TImage Crate() {
  const int size = 128, frame = 14;
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = x / float(size), v = y / float(size);
      float rings = Fractal(u * 0.25f, v, 8, 31);
      float streak = 0.5f + 0.5f * std::sin((u * 40.0f + rings * 12.0f));
      TRgb wood = Shade(Mix({0.45f, 0.30f, 0.14f}, {0.68f, 0.50f, 0.26f}, streak), 0.85f + 0.3f * rings);
      bool border = x < frame || y < frame || x >= size - frame || y >= size - frame;
      bool brace = std::abs(x - y) < frame / 2;
      bool seam = !border && (x % 25) == 0;
      TRgb c = wood;
      if (border || brace) c = Shade(Mix({0.60f, 0.44f, 0.22f}, {0.75f, 0.58f, 0.32f}, rings), 1.0f);
      if (seam) c = Shade(wood, 0.45f);
      bool nail =
          border && ((x % 32 == 7 && (y < frame || y >= size - frame) && std::abs((y % (size - frame)) - 7) < 2) ||
                     (y % 32 == 7 && (x < frame || x >= size - frame) && std::abs((x % (size - frame)) - 7) < 2));
      if (nail) c = {0.2f, 0.2f, 0.22f};
      img.At(x, y) = c;
    }
  return img;
}

// Veined marble for the pillars.
TImage Marble() {
  const int size = 128;
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = x / float(size), v = y / float(size);
      float t = Fractal(u, v, 4, 41);
      float vein = std::fabs(std::sin((u + v * 0.5f) * 6.2831853f * 2.0f + t * 9.0f));
      vein = std::pow(vein, 0.25f);
      img.At(x, y) = Mix({0.35f, 0.38f, 0.45f}, {0.92f, 0.91f, 0.88f}, vein);
    }
  return img;
}

// The sky's colour from the horizon (first pixel) to high above (last): one
// row, which the 1D texture manager takes as it is.
TImage SkyRamp() {
  const int width = 256;
  TImage img(width, 1);
  for (int x = 0; x < width; ++x) {
    float t = x / float(width - 1);
    TRgb c = t < 0.1f ? Mix({0.56f, 0.66f, 0.80f}, {0.50f, 0.62f, 0.82f}, t / 0.1f)
                      : Mix({0.50f, 0.62f, 0.82f}, {0.14f, 0.26f, 0.62f}, std::pow((t - 0.1f) / 0.9f, 0.7f));
    img.At(x, 0) = c;
  }
  return img;
}

// The particles' sprite: a soft round flame, white-hot at the centre,
// transparent at the rim.
TImage FlameSprite() {
  const int size = 64;
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float k = std::max(0.0f, 1 - r);
      img.At(x, y) = Mix({1.0f, 0.45f, 0.08f}, {1.0f, 0.95f, 0.70f}, k * k);
      img.AlphaAt(x, y) = k * k * (3 - 2 * k);
    }
  return img;
}

// The walker's clothes on one square: the four quarters are the shirt
// (violet), the trousers (green), the skin and the shoes, each with a little
// grain so that the model reads as cloth rather than a flat colour.
TImage WalkerSkin() {
  const int size = 64, half = size / 2;
  const TRgb parts[4] = {{0.62f, 0.16f, 0.70f}, {0.16f, 0.55f, 0.22f}, {0.93f, 0.74f, 0.58f}, {0.18f, 0.12f, 0.08f}};
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const TRgb& base = parts[(y / half) * 2 + x / half];
      img.At(x, y) = Shade(base, 0.85f + 0.3f * Fractal(x / float(size), y / float(size), 8, 51));
    }
  return img;
}

// The six faces of the sphere's surroundings, +X, -X, +Y, -Y, +Z, -Z: a warm
// sunset sky all round above an orange horizon band, a bright top and a
// dark ground, so that the reflection shows colours the hall has nowhere
// else.
TImage CubeFace(int face) {
  const int size = 64;
  TImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float v = y / float(size - 1);  // the face's bottom row is its lower edge for the side faces
      TRgb c;
      if (face == 2) {
        c = {0.98f, 0.90f, 0.55f};
      } else if (face == 3) {
        c = Shade({0.20f, 0.12f, 0.18f}, 0.8f + 0.4f * Fractal(x / float(size), v, 4, 61));
      } else {
        c = v < 0.45f ? Mix({0.30f, 0.10f, 0.30f}, {1.0f, 0.50f, 0.10f}, v / 0.45f)
                      : Mix({1.0f, 0.50f, 0.10f}, {0.95f, 0.25f, 0.55f}, (v - 0.45f) / 0.55f);
        if ((x / 8 + face) % 2 == 0 && v > 0.3f && v < 0.6f) c = Shade(c, 0.75f);  // a band of cloud
      }
      img.At(x, y) = c;
    }
  return img;
}

uint8_t Byte(float c) {
  float v = c * 255.0f + 0.5f;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// B, G, R per pixel, bottom row first: the pixel order of both formats.
std::string BgrRows(const TImage& img) {
  std::string out;
  for (const TRgb& c : img.Pixels) {
    out += static_cast<char>(Byte(c.B));
    out += static_cast<char>(Byte(c.G));
    out += static_cast<char>(Byte(c.R));
  }
  return out;
}

// B, G, R, A per pixel.
std::string BgraRows(const TImage& img) {
  std::string out;
  for (size_t i = 0; i < img.Pixels.size(); ++i) {
    const TRgb& c = img.Pixels[i];
    out += static_cast<char>(Byte(c.B));
    out += static_cast<char>(Byte(c.G));
    out += static_cast<char>(Byte(c.R));
    out += static_cast<char>(Byte(img.Alpha[i]));
  }
  return out;
}

std::string Tga(const TImage& img) {
  bool alpha = !img.Alpha.empty();
  std::string s;
  s += '\0';  // no image ID
  s += '\0';  // no colour map
  s += '\2';  // uncompressed true colour
  s.append(5, '\0');
  Put16(s, 0);
  Put16(s, 0);
  Put16(s, static_cast<uint32_t>(img.Width));
  Put16(s, static_cast<uint32_t>(img.Height));
  s += static_cast<char>(alpha ? 32 : 24);
  s += static_cast<char>(alpha ? 8 : 0);  // lower-left origin, and the alpha bits
  return s + (alpha ? BgraRows(img) : BgrRows(img));
}

// Rows of a multiple of four bytes need no padding; every image here has one.
std::string Bmp(const TImage& img) {
  std::string pixels = BgrRows(img);
  std::string s = "BM";
  Put32(s, static_cast<uint32_t>(54 + pixels.size()));
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(img.Width));
  Put32(s, static_cast<uint32_t>(img.Height));
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);
  Put32(s, static_cast<uint32_t>(pixels.size()));
  s.append(16, '\0');
  return s + pixels;
}

// A crystal block for the 3D texture: bands of colour through the volume
// with a noise twist, so that every face of the block cuts it differently.
// Written as an uncompressed 32-bit DDS volume, the one file kind the 3D
// texture manager reads.
std::string CrystalVolume() {
  const int size = 32;
  std::string s = "DDS ";
  Put32(s, 124);
  Put32(s, 0x1 | 0x2 | 0x4 | 0x1000 | 0x8 | 0x800000);  // caps, height, width, pixel format, pitch, depth
  Put32(s, size);                                       // height
  Put32(s, size);                                       // width
  Put32(s, size * 4);                                   // pitch
  Put32(s, size);                                       // depth
  Put32(s, 0);                                          // mipmaps
  s.append(44, '\0');
  Put32(s, 32);
  Put32(s, 0x1 | 0x40);  // alpha pixels, RGB
  Put32(s, 0);
  Put32(s, 32);
  Put32(s, 0x00FF0000);
  Put32(s, 0x0000FF00);
  Put32(s, 0x000000FF);
  Put32(s, 0xFF000000);
  Put32(s, 0x1000 | 0x8);  // texture, complex
  Put32(s, 0x200000);      // volume
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, 0);
  for (int z = 0; z < size; ++z)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = x / float(size), v = y / float(size), w = z / float(size);
        float t = 0.5f + 0.5f * std::sin((u + v + w) * 9.0f + 5.0f * Noise(u * 4, (v + w) * 4, 4, 71));
        TRgb c = Mix({0.10f, 0.85f, 0.80f}, {0.95f, 0.95f, 0.30f}, t);
        s += static_cast<char>(Byte(c.B));
        s += static_cast<char>(Byte(c.G));
        s += static_cast<char>(Byte(c.R));
        s += static_cast<char>(255);
      }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortaine_texgen DIRECTORY\n");
    return 2;
  }
  std::string dir = argv[1];
  struct {
    const char* Name;
    std::string Bytes;
  } files[] = {
      {"floor.tga", Tga(FloorTiles())},  {"bricks.bmp", Bmp(Bricks())},    {"crate.tga", Tga(Crate())},
      {"marble.bmp", Bmp(Marble())},     {"sky.tga", Tga(SkyRamp())},      {"flame.tga", Tga(FlameSprite())},
      {"walker.tga", Tga(WalkerSkin())}, {"env_px.tga", Tga(CubeFace(0))}, {"env_nx.tga", Tga(CubeFace(1))},
      {"env_py.tga", Tga(CubeFace(2))},  {"env_ny.tga", Tga(CubeFace(3))}, {"env_pz.tga", Tga(CubeFace(4))},
      {"env_nz.tga", Tga(CubeFace(5))},  {"crystal.dds", CrystalVolume()},
  };
  for (const auto& f : files)
    if (!WriteFile(dir + "/" + f.Name, f.Bytes)) {
      std::fprintf(stderr, "vortaine_texgen: cannot write %s/%s\n", dir.c_str(), f.Name);
      return 1;
    }
  return 0;
}
