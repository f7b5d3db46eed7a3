// Checks what the timed runs of the demo host left in their directory: the
// screenshots (one TGA, one BMP) and the log. The runs themselves are tests
// of their own (see tests/CMakeLists.txt); this program starts no process.
#include <gtest/gtest.h>
#include <stdint.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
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

// A part of the window, in pixels from the top left, end exclusive.
struct TRegion {
  int X0, Y0, X1, Y1;
};

// What a region holds, sampling every second pixel of every second row:
// how many samples there are, how many match, and how many colours.
struct TRegionCount {
  int Samples = 0, Matching = 0;
  size_t Colours = 0;
};

template <class F>
TRegionCount Count(const TShot& shot, TRegion r, F matches) {
  TRegionCount c;
  std::set<uint32_t> colours;
  for (int y = r.Y0; y < r.Y1; y += 2)
    for (int x = r.X0; x < r.X1; x += 2) {
      TRgb p = shot.At(x, y);
      ++c.Samples;
      if (matches(p)) ++c.Matching;
      colours.insert(static_cast<uint32_t>(p.R << 16 | p.G << 8 | p.B));
    }
  c.Colours = colours.size();
  return c;
}

// The showcase's effects each have a part of the first view to themselves.
const TRegion kPool = {580, 355, 780, 410};    // the water, front right
const TRegion kMonitor = {45, 205, 200, 300};  // the monitor's picture, front left

bool Watery(TRgb c) { return c.B > c.R + 60 && c.B > 110; }
const TRegion kWalker = {290, 220, 420, 345};   // the walker's part of its path during a timed run
const TRegion kFire = {470, 190, 560, 300};     // the brazier's flames, behind the pool
const TRegion kSphere = {276, 248, 302, 272};   // inside the mirror ball's disc, at the left
const TRegion kCrystal = {388, 200, 412, 222};  // the middle of the crystal over the pedestal

// The walker's shirt and trousers: colours nothing else in the hall has.
bool Shirt(TRgb c) { return c.R > 110 && c.B > 110 && c.G < 90; }
bool Trousers(TRgb c) { return c.G > c.R + 40 && c.G > c.B + 40; }
bool Flame(TRgb c) { return c.R > 230 && c.G > 150; }
// The cube map's sunset: orange and pink, warmer than anything in the hall.
bool Sunset(TRgb c) { return c.R > c.G + 60 && c.R > 150; }
// The crystal's bands run from turquoise to yellow: green strong, blue weak.
bool Crystalline(TRgb c) { return c.G > 150 && c.B < 170 && !(c.R > 200 && c.B > 200); }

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

// Between the middle pillars, above the far wall and below the overlay, the
// view sees only the sky: the dome coloured by the 1D ramp, blue all the way
// and deepening upwards, from near the clear colour (0.56, 0.66, 0.80) just
// above the wall. The camera looks along the hall, upright. Without the
// ramp the whole band is the clear colour.
TEST_P(DemoShot, SkyAboveTheFarWall) {
  const TRgb horizon = {143, 168, 204};
  TRgb previous = {255, 255, 255};
  for (int y = 190; y >= 130; y -= 15) {
    TRgb c = Shot.At(Shot.Width / 2, y);
    EXPECT_GT(c.B, c.R + 60) << "at y " << y << ": " << c.R << "," << c.G << "," << c.B;
    EXPECT_LE(Diff(c, horizon), 120) << "at y " << y << ": " << c.R << "," << c.G << "," << c.B;
    EXPECT_LE(c.R, previous.R) << "darker upwards, at y " << y;
    previous = c;
  }
  EXPECT_GE(Shot.At(Shot.Width / 2, 190).R - Shot.At(Shot.Width / 2, 130).R, 12) << "a ramp, not one colour";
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

// The pool is drawn by the GLSL program: deep blue water with lighter
// ripples. Without the program the floor's stone shows there instead.
TEST_P(DemoShot, PoolShowsRipplingWater) {
  TRegionCount c = Count(Shot, kPool, Watery);
  EXPECT_GT(c.Matching, c.Samples * 3 / 4) << c.Matching << " of " << c.Samples << " samples are water";
  EXPECT_GT(c.Colours, 100u) << "the ripples vary the water's colour";
}

// The monitor shows the hall rendered into its frame buffer: the floor's
// tiles, walls and pillars in many colours. A frame buffer that never
// received a picture leaves its texture black.
TEST_P(DemoShot, MonitorShowsTheHall) {
  TRegionCount c = Count(Shot, kMonitor, [](TRgb p) { return p.R + p.G + p.B > 120; });
  EXPECT_GT(c.Matching, c.Samples * 9 / 10) << c.Matching << " of " << c.Samples << " samples are lit";
  EXPECT_GT(c.Colours, 300u);
  TRegionCount water = Count(Shot, kMonitor, Watery);
  EXPECT_GT(water.Matching, 0) << "the pool is in the monitor's picture";
}

// The walker's model is drawn with its skin: the shirt above, the trousers
// below. A model without its texture coordinates, or drawn untextured,
// shows one plain colour.
TEST_P(DemoShot, WalkerWearsItsSkin) {
  EXPECT_GT(Count(Shot, kWalker, Shirt).Matching, 100);
  EXPECT_GT(Count(Shot, kWalker, Trousers).Matching, 60);
}

// The fire's additive sprites pile up to a white-hot yellow over the brazier.
TEST_P(DemoShot, FireBurnsOverTheBrazier) { EXPECT_GT(Count(Shot, kFire, Flame).Matching, 60); }

// The mirror ball reflects the cube map's sunset: an untextured sphere is
// lit grey, a sphere without generated coordinates one flat colour.
TEST_P(DemoShot, SphereReflectsTheSunset) {
  TRegionCount c = Count(Shot, kSphere, Sunset);
  EXPECT_GT(c.Matching, c.Samples * 2 / 5) << c.Matching << " of " << c.Samples;
  EXPECT_GT(c.Colours, 40u);
}

// The crystal shows the volume's bands on its faces.
TEST_P(DemoShot, CrystalShowsTheVolume) {
  TRegionCount c = Count(Shot, kCrystal, Crystalline);
  EXPECT_GT(c.Matching, c.Samples * 7 / 10) << c.Matching << " of " << c.Samples;
}

// On Linux the TGA run is also made without a display (VT_HEADLESS).
const char* const kShots[] = {"demo_shot.tga", "demo_shot.bmp",
#ifndef _WIN32
                              "headless/demo_shot.tga"
#endif
};
INSTANTIATE_TEST_SUITE_P(Formats, DemoShot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string file = info.param;
                           return (file.find('/') != std::string::npos ? "headless_" : "") +
                                  file.substr(file.size() - 3);
                         });

#ifndef _WIN32
// The run without a display (VT_HEADLESS) draws the same frame as the runs
// in a window on the X display, by the same Mesa: pixel for pixel, within
// the few steps of a colour the other checks allow, wherever the two X
// display runs agree with each other, outside the flames (each run's
// particles start at random), the monitor's picture of them and the
// overlay's frame rate (each run measures it by its own clock).
TEST(DemoShots, HeadlessFrameIsTheXDisplays) {
  const TRegion kFrameRate = {0, 0, 200, 26};  // the overlay's first line, "FPS: n"
  auto inside = [](TRegion r, int x, int y) { return x >= r.X0 && x < r.X1 && y >= r.Y0 && y < r.Y1; };
  TShot tga, bmp, headless;
  std::string why;
  ASSERT_TRUE(ReadShot("demo_shot.tga", &tga, &why)) << why;
  ASSERT_TRUE(ReadShot("demo_shot.bmp", &bmp, &why)) << why;
  ASSERT_TRUE(ReadShot("headless/demo_shot.tga", &headless, &why)) << why;
  ASSERT_EQ(headless.Width, tga.Width);
  ASSERT_EQ(headless.Height, tga.Height);
  ASSERT_EQ(bmp.Width, tga.Width);
  ASSERT_EQ(bmp.Height, tga.Height);
  int compared = 0, differing = 0, worst = 0;
  for (int y = 0; y < tga.Height; ++y)
    for (int x = 0; x < tga.Width; ++x) {
      if (inside(kFrameRate, x, y) || inside(kFire, x, y) || inside(kMonitor, x, y)) continue;
      if (Diff(tga.At(x, y), bmp.At(x, y)) > 6) continue;
      ++compared;
      int d = Diff(tga.At(x, y), headless.At(x, y));
      worst = std::max(worst, d);
      if (d > 6) ++differing;
    }
  EXPECT_GT(compared, tga.Width * tga.Height * 9 / 10) << "the X display's runs agree on too little";
  EXPECT_EQ(differing, 0) << differing << " of " << compared << " pixels differ by more than 6, at most by " << worst;
}
#endif

// The timed run's earlier screenshot shows the walker further back on its
// path and in another frame of its stride: its clothes cover other pixels.
TEST(DemoShots, WalkerMovesBetweenScreenshots) {
  TShot early, last;
  std::string why;
  ASSERT_TRUE(ReadShot("demo_early.tga", &early, &why)) << why;
  ASSERT_TRUE(ReadShot("demo_shot.tga", &last, &why)) << why;
  std::set<std::pair<int, int>> a, b, either, changed;
  for (int y = kWalker.Y0; y < kWalker.Y1; y += 2)
    for (int x = kWalker.X0; x < kWalker.X1; x += 2) {
      bool inEarly = Shirt(early.At(x, y)) || Trousers(early.At(x, y));
      bool inLast = Shirt(last.At(x, y)) || Trousers(last.At(x, y));
      if (inEarly || inLast) either.insert({x, y});
      if (inEarly != inLast) changed.insert({x, y});
    }
  ASSERT_GT(either.size(), 100u);
  EXPECT_GT(changed.size(), either.size() / 5) << changed.size() << " of " << either.size() << " pixels changed";
}

// With every effect switched off by its key, each leaves its region to the
// hall: no water, walker, fire, sunset or crystal, and the sky between the
// middle pillars is the clear colour (0.56, 0.66, 0.80) alone.
TEST(DemoShots, EffectsSwitchedOffLeaveNothing) {
  TShot off;
  std::string why;
  ASSERT_TRUE(ReadShot("off/demo_off.tga", &off, &why)) << why;
  EXPECT_EQ(Count(off, kPool, Watery).Matching, 0);
  EXPECT_EQ(Count(off, kWalker, Shirt).Matching + Count(off, kWalker, Trousers).Matching, 0);
  EXPECT_EQ(Count(off, kFire, Flame).Matching, 0);
  EXPECT_EQ(Count(off, kSphere, Sunset).Matching, 0);
  EXPECT_EQ(Count(off, kCrystal, Crystalline).Matching, 0);
  const TRgb sky = {143, 168, 204};
  for (int y = 130; y <= 190; y += 15) {
    TRgb c = off.At(off.Width / 2, y);
    EXPECT_LE(Diff(c, sky), 6) << "at y " << y << ": " << c.R << "," << c.G << "," << c.B;
  }
}

// The log line holding text, or empty.
std::string LogLine(const std::string& log, const std::string& text) {
  size_t at = log.find(text);
  if (at == std::string::npos) return std::string();
  size_t start = log.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  size_t end = log.find('\n', at);
  return log.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every resource came out of the package (no loose file of those names
// exists next to the demo) and its load logged its success.
TEST(DemoLog, EveryResourceLoaded) {
  std::string log = ReadAll("SysLog.log");
  ASSERT_FALSE(log.empty()) << "no SysLog.log in the run directory";
  const struct {
    const char* Text;
    const char* Status;
  } lines[] = {
      // clang-format off
      {"Texture2D: floor.tga]", "Loaded"},
      {"Texture2D: bricks.bmp]", "Loaded"},
      {"Texture2D: crate.tga]", "Loaded"},
      {"Texture2D: marble.bmp]", "Loaded"},
      {"Texture2D: monitor]", "Loaded"},
      {"Texture2D: walker.tga]", "Loaded"},
      {"Texture2D: flame.tga]", "Loaded"},
      {"Fragment shader: \"water.fsh\"", "Done"},
      {"Vertex shader: \"water.vsh\"", "Done"},
      {" link]", "Done"},
      {"FrameBuffer: monitor]", "Compiled"},
      {"Model: \"walker.mdl\"]", "Loaded"},
      {"TextureCUBE: sunset]", "Loaded"},
      {"Texture1D: sky.tga]", "Loaded"},
      {"Texture3D: crystal.dds]", "Loaded"},
      // clang-format on
  };
  for (const auto& l : lines) {
    std::string line = LogLine(log, l.Text);
    ASSERT_FALSE(line.empty()) << "no line with " << l.Text;
    EXPECT_NE(line.find(std::string(l.Status) + "]"), std::string::npos) << line;
  }
  EXPECT_EQ(log.find("Failed]"), std::string::npos) << LogLine(log, "Failed]");
}

// Whether the demo's runs have an OpenAL library: the Windows runs get OpenAL
// Soft's own release only when the build found the kept source to build it
// from; without it the panel rightly says the sound is missing.
#if defined(VT_DEMO_WITHOUT_OPENAL)
const bool kDemoHasOpenAL = false;
#else
const bool kDemoHasOpenAL = true;
#endif

// The panel's line without its sound entry.
std::string WithoutSound(std::string effects) {
  size_t at = effects.find("Sound ");
  return at == std::string::npos ? effects : effects.substr(0, at);
}

// Every effect found what it needs, and at the screenshot the occlusion
// queries had culled each crate behind the pillars: none of them can be
// seen from the start of the walk.
TEST(DemoLog, EffectsRanAndCulledTheHiddenCrates) {
  std::string log = ReadAll("SysLog.log");
  std::string effects = LogLine(log, "Effects: ");
  ASSERT_FALSE(effects.empty());
  std::string others = WithoutSound(effects);
  EXPECT_EQ(others.find("missing"), std::string::npos) << effects;
  if (kDemoHasOpenAL) EXPECT_NE(effects.find("Sound on"), std::string::npos) << effects;
  EXPECT_NE(LogLine(log, "Culled: 6 of 6 crates"), "") << LogLine(log, "Culled: ");
}

// The run that starts with every effect off says so, and culls nothing.
TEST(DemoLog, EffectsSwitchedOff) {
  std::string log = ReadAll("off/SysLog.log");
  std::string effects = LogLine(log, "Effects: ");
  ASSERT_FALSE(effects.empty());
  for (const char* name : {"Water", "Monitor", "Culling", "Walker", "Fire", "Sphere", "Sky", "Crystal"})
    EXPECT_NE(effects.find(std::string(name) + " off"), std::string::npos) << name << ": " << effects;
  EXPECT_NE(effects.find(kDemoHasOpenAL ? "Sound off" : "Sound missing"), std::string::npos) << effects;
  EXPECT_EQ(LogLine(log, "Culled: "), "");
}

// Without a sound device (or without OpenAL) the sound is missing, with its
// reason in the log, and every other effect runs as before.
TEST(DemoLog, SoundMissingWithoutADevice) {
  std::string log = ReadAll("nosound/SysLog.log");
  std::string effects = LogLine(log, "Effects: ");
  ASSERT_FALSE(effects.empty());
  EXPECT_NE(effects.find("Sound missing"), std::string::npos) << effects;
  for (const char* name : {"Water", "Monitor", "Culling", "Walker", "Fire", "Sphere", "Sky", "Crystal"})
    EXPECT_NE(effects.find(std::string(name) + " on"), std::string::npos) << name << ": " << effects;
  EXPECT_NE(LogLine(log, "Sound off: no OpenAL source"), "");
}

// The overlay's frame rate is measured over the frames drawn so far, so a
// run of well under a second shows what the machine managed, not the count
// of frames in the first one (1).
TEST(DemoLog, FrameRateOfAShortRun) {
  std::string line = LogLine(ReadAll("SysLog.log"), "Frame rate: ");
  ASSERT_FALSE(line.empty());
  int rate = std::atoi(line.c_str() + line.find("Frame rate: ") + 12);
  EXPECT_GT(rate, 1) << line;
}

}  // namespace
