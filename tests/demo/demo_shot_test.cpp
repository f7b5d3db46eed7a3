// Checks what the timed runs of the demo host left in their directory: the
// screenshots (one TGA, one BMP) and the log. The runs themselves are tests
// of their own (see tests/CMakeLists.txt); this program starts no process.
#include <gtest/gtest.h>
#include <stdint.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const int kWidth = 800, kHeight = 600;  // the demo's default window

std::string ReadAll(const char* path) {
  std::string bytes;
  FILE* f = std::fopen(path, "rb");
  if (!f) return bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

struct TRgb {
  int R, G, B;
};

// A screenshot's pixels, read back as the file stores them: B, G, R, bottom row first.
struct TShot {
  int Width = 0, Height = 0;
  std::string Pixels;
  // y counts from the top, as on the screen.
  TRgb At(int x, int y) const {
    size_t i = (static_cast<size_t>(Height - 1 - y) * Width + x) * 3;
    return {static_cast<uint8_t>(Pixels[i + 2]), static_cast<uint8_t>(Pixels[i + 1]), static_cast<uint8_t>(Pixels[i])};
  }
};

// The header the engine writes for each format; false with a message when
// the file is not exactly that header followed by width x height pixels.
bool ReadShot(const std::string& file, TShot* shot, std::string* why) {
  std::string b = ReadAll(file.c_str());
  bool tga = file.size() > 4 && file.substr(file.size() - 4) == ".tga";
  size_t header = tga ? 18 : 54;
  if (b.size() < header) {
    *why = file + ": missing or shorter than its header (" + std::to_string(b.size()) + " bytes)";
    return false;
  }
  if (tga) {
    if (b[2] != 2 || static_cast<uint8_t>(b[16]) != 24) {
      *why = file + ": not an uncompressed 24-bit TGA";
      return false;
    }
    shot->Width = static_cast<int>(Le(b, 12, 2));
    shot->Height = static_cast<int>(Le(b, 14, 2));
  } else {
    if (b.substr(0, 2) != "BM" || Le(b, 10, 4) != 54 || Le(b, 28, 2) != 24) {
      *why = file + ": not a 24-bit BMP with its pixels at 54";
      return false;
    }
    shot->Width = static_cast<int>(Le(b, 18, 4));
    shot->Height = static_cast<int>(Le(b, 22, 4));
  }
  size_t want = header + static_cast<size_t>(shot->Width) * shot->Height * 3;
  if (b.size() != want) {
    *why = file + ": " + std::to_string(b.size()) + " bytes, " + std::to_string(want) + " expected";
    return false;
  }
  shot->Pixels = b.substr(header);
  return true;
}

int Diff(TRgb a, TRgb b) { return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B); }

class DemoShot : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(ReadShot(GetParam(), &Shot, &why)) << why;
  }
  TShot Shot;
};

TEST_P(DemoShot, HasTheWindowSize) {
  EXPECT_EQ(Shot.Width, kWidth);
  EXPECT_EQ(Shot.Height, kHeight);
}

// A blank, single-colour or nearly flat frame (no scene, a failed
// projection, a read of the wrong buffer) has few colours.
TEST_P(DemoShot, ShowsAManyColouredScene) {
  std::set<uint32_t> colours;
  for (int y = 0; y < Shot.Height; y += 2)
    for (int x = 0; x < Shot.Width; x += 2) {
      TRgb c = Shot.At(x, y);
      colours.insert(static_cast<uint32_t>(c.R << 16 | c.G << 8 | c.B));
    }
  EXPECT_GT(colours.size(), 2000u);
}

// Between the middle pillars, above the far wall, the view sees only the
// clear colour (0.56, 0.66, 0.80): the camera looks along the hall, upright.
TEST_P(DemoShot, SkyAboveTheFarWall) {
  const TRgb sky = {143, 168, 204};
  for (int y = 90; y <= 150; y += 15) {
    TRgb c = Shot.At(Shot.Width / 2, y);
    EXPECT_LE(Diff(c, sky), 6) << "at y " << y << ": " << c.R << "," << c.G << "," << c.B;
  }
}

// The floor in front of the camera carries the tile texture: neighbouring
// pixels differ (joints, grain). An untextured floor is smooth there, lit
// and fogged alike from one pixel to the next.
TEST_P(DemoShot, FloorIsTextured) {
  int steps = 0, pairs = 0;
  for (int y = Shot.Height - 120; y < Shot.Height - 20; y += 4)
    for (int x = Shot.Width / 2 - 150; x < Shot.Width / 2 + 150; ++x) {
      ++pairs;
      if (Diff(Shot.At(x, y), Shot.At(x + 1, y)) > 6) ++steps;
    }
  EXPECT_GT(steps, pairs / 20) << steps << " of " << pairs << " neighbouring pixels differ";
}

// The overlay's first line, "FPS: n", is drawn in yellow at the top left.
TEST_P(DemoShot, OverlayShowsTheFrameRate) {
  int yellow = 0;
  for (int y = 4; y < 24; ++y)
    for (int x = 8; x < 120; ++x) {
      TRgb c = Shot.At(x, y);
      if (c.R > 200 && c.G > 180 && c.B < 150) ++yellow;
    }
  EXPECT_GT(yellow, 30);
}

INSTANTIATE_TEST_SUITE_P(Formats, DemoShot, ::testing::Values("demo_shot.tga", "demo_shot.bmp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(std::string(info.param).size() - 3);
                         });

// Every texture came out of the package: no loose file of those names
// exists next to the demo, and each load logged its "Loaded" status.
TEST(DemoLog, TexturesLoadedFromThePackage) {
  std::string log = ReadAll("SysLog.log");
  ASSERT_FALSE(log.empty()) << "no SysLog.log in the run directory";
  for (const char* name : {"floor.tga", "bricks.bmp", "crate.tga", "marble.bmp"}) {
    std::string text = std::string("Texture2D: ") + name;
    size_t at = log.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    size_t end = log.find('\n', at);
    std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    EXPECT_NE(line.find("Loaded"), std::string::npos) << line;
  }
}

}  // namespace
