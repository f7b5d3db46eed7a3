// Writes the demo's walker as an MD2 model, a format other programs' tools
// write: a figure of boxes (head, body, arms, legs) in eight key frames of
// a walk, which the build converts with modelconv into the engine's model
// file. The figure is built with Y up, facing +Z, its feet at y = 0; MD2
// stores Z up, so the file holds (x, -z, y).
//
//   vortaine_modelgen FILE.md2
#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

using gen::Put16;
using gen::Put32;
using gen::Put8;
using gen::PutFloat;

const float kPi = 3.14159265f;
const int kFrames = 8;
const int kSkin = 64;  // the texture's size, in which MD2 counts its coordinates

struct TVec {
  float X, Y, Z;
};

// A box of the figure: its size, where its pivot sits on the body, the
// point of the box at the pivot (legs and arms hang from theirs), and the
// quarter of the texture it wears.
struct TPart {
  TVec Size;
  TVec Pivot;
  TVec Hang;    // the pivot, from the box's lower corner
  int Quarter;  // 0 shirt, 1 trousers, 2 skin, 3 shoes
  float Swing;  // degrees of swing about X at the walk's peak, by sign of phase
};

const TPart kParts[] = {
    {{0.50f, 0.62f, 0.28f}, {0, 0.92f, 0}, {0.25f, 0, 0.14f}, 0, 0},           // body
    {{0.30f, 0.30f, 0.30f}, {0, 1.56f, 0}, {0.15f, 0, 0.15f}, 2, 0},           // head
    {{0.20f, 0.90f, 0.22f}, {0.14f, 0.92f, 0}, {0.10f, 0.90f, 0.11f}, 1, 30},  // left leg
    {{0.20f, 0.90f, 0.22f}, {-0.14f, 0.92f, 0}, {0.10f, 0.90f, 0.11f}, 1, -30},
    {{0.14f, 0.60f, 0.16f}, {0.33f, 1.52f, 0}, {0.07f, 0.60f, 0.08f}, 0, -35},  // left arm
    {{0.14f, 0.60f, 0.16f}, {-0.33f, 1.52f, 0}, {0.07f, 0.60f, 0.08f}, 0, 35},
};

// The eight corners of a part in one frame: the box turned by the swing
// about its pivot's X axis.
std::vector<TVec> Corners(const TPart& p, float swingDegrees) {
  float a = swingDegrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  std::vector<TVec> out;
  for (int i = 0; i < 8; ++i) {
    TVec local = {(i & 1 ? p.Size.X : 0) - p.Hang.X, (i & 2 ? p.Size.Y : 0) - p.Hang.Y,
                  (i & 4 ? p.Size.Z : 0) - p.Hang.Z};
    TVec r = {local.X, local.Y * c - local.Z * s, local.Y * s + local.Z * c};
    out.push_back({p.Pivot.X + r.X, p.Pivot.Y + r.Y, p.Pivot.Z + r.Z});
  }
  return out;
}

// The six sides of a box as corner numbers of Corners, counter-clockwise
// seen from outside.
const int kSides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {2, 6, 7, 3}, {0, 1, 5, 4}};

std::string Md2() {
  const int parts = sizeof kParts / sizeof kParts[0];
  const int vertices = parts * 8, texCoords = 4 * 4, triangles = parts * 12;
  // Every frame's corners.
  std::vector<std::vector<TVec>> frames;
  for (int f = 0; f < kFrames; ++f) {
    float phase = std::sin(2 * kPi * f / kFrames);
    std::vector<TVec> v;
    for (const TPart& p : kParts) {
      for (const TVec& c : Corners(p, p.Swing * phase)) v.push_back({c.X, -c.Z, c.Y});
    }
    frames.push_back(v);
  }
  const int frameSize = 40 + 4 * vertices;
  const int ofsSt = 68, ofsTris = ofsSt + 4 * texCoords, ofsFrames = ofsTris + 12 * triangles;
  // One OpenGL command word, the list's end: readers expect the block.
  const int ofsCommands = ofsFrames + frameSize * kFrames, ofsEnd = ofsCommands + 4;
  std::string s = "IDP2";
  for (uint32_t v : {8u, static_cast<uint32_t>(kSkin), static_cast<uint32_t>(kSkin), static_cast<uint32_t>(frameSize),
                     0u, static_cast<uint32_t>(vertices), static_cast<uint32_t>(texCoords),
                     static_cast<uint32_t>(triangles), 1u, static_cast<uint32_t>(kFrames), static_cast<uint32_t>(ofsSt),
                     static_cast<uint32_t>(ofsSt), static_cast<uint32_t>(ofsTris), static_cast<uint32_t>(ofsFrames),
                     static_cast<uint32_t>(ofsCommands), static_cast<uint32_t>(ofsEnd)})
    Put32(s, v);
  // Texture coordinates: the corners of a square inside each quarter. MD2
  // counts t from the skin's top row; the skin's first two quarters are its
  // bottom half.
  for (int q = 0; q < 4; ++q) {
    int x0 = (q % 2) * 32 + 4, y0 = (1 - q / 2) * 32 + 4, x1 = x0 + 24, y1 = y0 + 24;
    int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (auto& c : corners) {
      Put16(s, static_cast<uint32_t>(c[0]));
      Put16(s, static_cast<uint32_t>(c[1]));
    }
  }
  for (int p = 0; p < parts; ++p)
    for (const auto& side : kSides) {
      int st = kParts[p].Quarter * 4;
      const int tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
      for (const auto& t : tri) {
        for (int k : t) Put16(s, static_cast<uint32_t>(p * 8 + side[k]));
        for (int k : t) Put16(s, static_cast<uint32_t>(st + k));
      }
    }
  // Frames: positions packed into bytes over the bounds of all frames.
  TVec lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f};
  for (const auto& f : frames)
    for (const TVec& v : f) {
      lo = {std::min(lo.X, v.X), std::min(lo.Y, v.Y), std::min(lo.Z, v.Z)};
      hi = {std::max(hi.X, v.X), std::max(hi.Y, v.Y), std::max(hi.Z, v.Z)};
    }
  TVec scale = {(hi.X - lo.X) / 255, (hi.Y - lo.Y) / 255, (hi.Z - lo.Z) / 255};
  for (int f = 0; f < kFrames; ++f) {
    PutFloat(s, scale.X);
    PutFloat(s, scale.Y);
    PutFloat(s, scale.Z);
    PutFloat(s, lo.X);
    PutFloat(s, lo.Y);
    PutFloat(s, lo.Z);
    std::string name = "walk" + std::to_string(f + 1);
    name.resize(16, '\0');
    s += name;
    for (const TVec& v : frames[f]) {
      Put8(s, static_cast<uint32_t>(std::lround((v.X - lo.X) / scale.X)));
      Put8(s, static_cast<uint32_t>(std::lround((v.Y - lo.Y) / scale.Y)));
      Put8(s, static_cast<uint32_t>(std::lround((v.Z - lo.Z) / scale.Z)));
      Put8(s, 0);
    }
  }
  Put32(s, 0);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortaine_modelgen FILE.md2\n");
    return 2;
  }
  if (!gen::WriteFile(argv[1], Md2())) {
    std::fprintf(stderr, "vortaine_modelgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
