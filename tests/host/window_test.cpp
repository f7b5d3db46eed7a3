// The window: its settings file, mode text, creation, sizing and display modes,
// read back from the system.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "platform/platform.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"
#include "support/slots.h"
#include "support/synthetic_input.h"
#include "vortaine/vortaine.h"

namespace {

// Starts from the defaults, so the fields without a parameter, such as Samples and VSync, keep
// their default values in an expected mode.
TDisplayMode Mode(int32_t w, int32_t h, uint8_t bpp, bool fullscreen, int32_t frequency) {
  TDisplayMode m = vt::DefaultDisplayMode;
  m.ResX = w;
  m.ResY = h;
  m.Bpp = bpp;
  m.Fullscreen = fullscreen ? 1 : 0;
  m.Frequency = frequency;
  return m;
}

// Compares field by field rather than with memcmp, so padding bytes, if the record has them,
// cannot make equal modes differ.
bool SameMode(const TDisplayMode& a, const TDisplayMode& b) {
  return a.ResX == b.ResX && a.ResY == b.ResY && a.Bpp == b.Bpp && a.Fullscreen == b.Fullscreen &&
         a.Frequency == b.Frequency && a.AntiAliasing == b.AntiAliasing && a.Samples == b.Samples &&
         a.Anisotropy == b.Anisotropy && a.VSync == b.VSync;
}

// The settings file lies beside the executable, not in the working directory.
std::string SettingsPath() { return vt::ExtractDir(TText(vt::platform::ExecutablePath())).Str() + "\\Params.ini"; }

// The file's lines without blank ones and line ends.
std::vector<std::string> SettingsLines() {
  std::string bytes;
  vt_test::ReadFileBytes(SettingsPath(), &bytes);
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a line end still counts.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Matches the whole line, so the dash filling and the status column are checked along with the
// text.
bool Logged(const std::string& line) {
  for (const std::string& l : vt_test::UntimedLogLines())
    if (l == line) return true;
  return false;
}

// An engine of its own per test; its window is taken down as the main loop's
// end steps would.
class WindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Tests that loop over several modes call TearDown themselves, and the framework calls it once
    // more at the end. By then engine is null, so the window is not taken down twice.
    if (vt::g.Window && engine) {
      vt::g.Window->Hide();
      vt::g.Window->DestroyWindowAndClass();
      // Comes after the window is gone and matters for the full-screen tests, which would
      // otherwise hand a switched desktop to the next test.
      vt::platform::RestoreDisplayMode();
    }
    window.Reset();
    engine.Reset();
  }
  // With null the engine takes its mode from the settings file; with a mode it does not look at
  // that file.
  void Start(const TDisplayMode* mode) {
    if (mode)
      VortaineInit_mode(mode, engine.Out());
    else
      VortaineInit(engine.Out());
    engine->GetWindow(window.Out());
  }
  void* Handle() { return vt::g.Window->Handle; }
  void ExpectClientSize(int32_t w, int32_t h) {
    int32_t cw = -1, ch = -1;
    // An ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(vt::platform::GetClientSize(Handle(), &cw, &ch));
    EXPECT_EQ(cw, w);
    EXPECT_EQ(ch, h);
  }
  Ref<IEngine> engine;
  Ref<IWindow> window;
};

// ---- Settings file -----------------------------------------------------------

TEST_F(WindowTest, MissingSettingsFileIsWrittenWithTheDefaultsInOrder) {
  vt_test::RemoveFile(SettingsPath());
  Start(nullptr);
  EXPECT_TRUE(SameMode(vt::DisplayMode, vt::DefaultDisplayMode));
  // "Frequensy" is the key's actual spelling in the file. The reading test below uses the same
  // spelling, so changing it would cut off existing settings files.
  EXPECT_EQ(SettingsLines(),
            (std::vector<std::string>{"[Display]", "ResX=640", "ResY=480", "bpp=16", "Frequensy=-1", "Fullscreen=0",
                                      "[OpenGL]", "AntiAliasing=0", "Samples=-1", "Anisotropy=0", "V_SYNC=0"}));
}

TEST_F(WindowTest, PresentKeysAreReadAndTheFileIsLeftAsItWas) {
  struct Case {
    const char* file;
    TDisplayMode expected;
  } cases[] = {
      {"[Display]\r\nResX=1024\r\n", Mode(1024, 480, 16, false, -1)},
      // Names in any case; bpp keeps its low 8 bits; 256 is a false boolean, 2 a true one.
      {"[display]\r\nresx=800\r\nRESY=600\r\nBPP=288\r\nfrequensy=75\r\nfullscreen=1\r\n"
       "[opengl]\r\nantialiasing=2\r\nsamples=4\r\nanisotropy=256\r\nv_sync=1\r\n",
       [] {
         // 288 is 256 + 32, so its low 8 bits give a depth of 32. AntiAliasing=2 becomes 1, and
         // Anisotropy=256 leaves the default 0, which is why that field is not set here.
         TDisplayMode m = Mode(800, 600, 32, true, 75);
         m.AntiAliasing = 1;
         m.Samples = 4;
         m.VSync = 1;
         return m;
       }()},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(vt_test::WriteFileBytes(SettingsPath(), c.file));
    Start(nullptr);
    EXPECT_TRUE(SameMode(vt::DisplayMode, c.expected))
        << c.file << " gave " << vt::DisplayModeText(vt::DisplayMode).Str();
    std::string after;
    ASSERT_TRUE(vt_test::ReadFileBytes(SettingsPath(), &after));
    // The first case gives only ResX; the other keys take their defaults in memory and are not
    // added to the file.
    EXPECT_EQ(after, c.file);
    TearDown();
  }
}

TEST_F(WindowTest, GivenModeNeverTouchesTheSettingsFile) {
  vt_test::RemoveFile(SettingsPath());
  TDisplayMode given = Mode(320, 240, 32, false, -1);
  // Values other than the defaults, so SameMode would notice if the given record were replaced or
  // only partly taken over.
  given.Samples = 2;
  given.Anisotropy = 1;
  Start(&given);
  EXPECT_FALSE(vt_test::FileIsThere(SettingsPath()));
  EXPECT_TRUE(SameMode(vt::DisplayMode, given));
}

// Only a frequency of -1 is written as AUTO_DETECT; 0 and -2 appear as plain numbers.
TEST(DisplayModeText, NamesSizeDepthRateAndFullscreen) {
  struct Case {
    TDisplayMode mode;
    const char* text;
  } cases[] = {
      {vt::DefaultDisplayMode, "640x480x16xAUTO_DETECTx0"},
      {Mode(1024, 768, 32, true, 75), "1024x768x32x75x1"},
      {Mode(800, 600, 24, false, 0), "800x600x24x0x0"},
      {Mode(-1, 0, 0, true, -2), "-1x0x0x-2x1"},
  };
  for (const Case& c : cases) EXPECT_EQ(vt::DisplayModeText(c.mode).Str(), c.text);
}

// ---- Creation and display modes ----------------------------------------------

TEST_F(WindowTest, CreatedHiddenWithItsLogLinesAndHandedOut) {
  TDisplayMode given = Mode(320, 240, 32, false, -1);
  Start(&given);
  // The cast gives the address of the interface part, which is what the engine hands out and may
  // differ from the address of the whole object.
  EXPECT_EQ(window.Get(), static_cast<IWindow*>(vt::g.Window));
  Ref<IInput> input;
  engine->GetInput(input.Out());
  EXPECT_EQ(input.Get(), static_cast<IInput*>(vt::g.Input));
  EXPECT_NE(vt::g.Window->Handle, nullptr);
  EXPECT_NE(vt::g.Window->DC, nullptr);
  EXPECT_FALSE(vt_test::IsShown(Handle()));
  std::vector<std::string> lines = vt_test::UntimedLogLines();
  std::vector<std::string> expected = {"[-INP]\t--==INIT==--", "[FSYS]\t--==INIT==--", "[-WND]\t--==INIT==--",
                                       "[-WND][-----------------Window class registration][------Ok]",
                                       "[-WND][---------------------------Window creation][------Ok]"};
  // Guards the iterators below. The comparison covers entries 1 to 5; the first line is left out
  // of it.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6), expected);
}

TEST_F(WindowTest, WindowedModeGivesADecoratedWindowWithTheClientSize) {
  TDisplayMode given = Mode(320, 240, 32, false, -1);
  Start(&given);
  window->ApplyDisplayMode();
  // Lets the window's pending messages be handled before its state is read back.
  vt_test::Pump();
  EXPECT_TRUE(vt_test::IsShown(Handle()));
  EXPECT_FALSE(vt_test::IsBorderless(Handle()));
  ExpectClientSize(320, 240);
  EXPECT_EQ(vt::DisplayMode.ResX, 320);
  EXPECT_EQ(vt::DisplayMode.ResY, 240);
  EXPECT_TRUE(Logged("[-WND][----Display mode: 320x240x32xAUTO_DETECTx0][------Ok]"));
}

TEST_F(WindowTest, FullscreenAtTheScreenSizeSwitchesAndIsBorderless) {
  int sw, sh;
  vt_test::ScreenSize(&sw, &sh);
  // The current screen size is a mode the display must offer, whatever machine runs the test.
  TDisplayMode given = Mode(sw, sh, 32, true, -1);
  Start(&given);
  window->ApplyDisplayMode();
  vt_test::Pump();
  EXPECT_TRUE(vt_test::IsBorderless(Handle()));
  ExpectClientSize(sw, sh);
  std::string text = vt::DisplayModeText(given).Str();
  EXPECT_TRUE(Logged("[-WND][" + vt::FillText("Display mode: " + text, 42) + "][------Ok]")) << text;
}

TEST_F(WindowTest, RefusedFullscreenModeKeepsTheDesktopAndABorderlessWindow) {
  int sw, sh;
  vt_test::ScreenSize(&sw, &sh);
  // An odd small size, and one 16 pixels wider than the screen. The message with 333x222 has 54
  // characters, more than the 42 of the column, so it gets no dashes.
  TDisplayMode cases[] = {Mode(333, 222, 32, true, -1), Mode(sw + 16, sh, 32, true, -1)};
  for (const TDisplayMode& given : cases) {
    Start(&given);
    window->ApplyDisplayMode();
    vt_test::Pump();
    std::string text = vt::DisplayModeText(given).Str();
    EXPECT_TRUE(Logged("[-WND][" + vt::FillText("Display doesn't support mode: " + text, 42) + "][--Failed]")) << text;
    EXPECT_TRUE(vt_test::IsBorderless(Handle()));
    ExpectClientSize(given.ResX, given.ResY);
    int w, h;
    vt_test::ScreenSize(&w, &h);
    EXPECT_EQ(w, sw);
    EXPECT_EQ(h, sh);
    TearDown();
  }
}

// Calls by slot number, as a host without the C++ headers would. This pins slots 3 to 6 of
// IWindow: moving a method in the interface breaks this test even if the names still compile.
TEST_F(WindowTest, SetAndRestoreModesThroughTheSlots) {
  TDisplayMode given = Mode(320, 240, 32, false, -1);
  Start(&given);
  void* w = window.Get();
  int sw, sh;
  vt_test::ScreenSize(&sw, &sh);
  TDisplayMode full = Mode(sw, sh, 32, true, -1);
  vt_test::CallSlot<void, const TDisplayMode*>(w, 6, &full);  // SetDisplayMode
  vt_test::Pump();
  EXPECT_TRUE(vt_test::IsBorderless(Handle()));
  TDisplayMode windowed = Mode(400, 300, 32, false, -1);
  vt_test::CallSlot<void, const TDisplayMode*>(w, 6, &windowed);  // back to a window with caption and frame
  vt_test::Pump();
  EXPECT_FALSE(vt_test::IsBorderless(Handle()));
  ExpectClientSize(400, 300);
  TDisplayMode out;
  // Filled with a pattern first, so a field that GetDisplayMode leaves unwritten shows up as a
  // difference.
  memset(&out, 0xAB, sizeof out);
  vt_test::CallSlot<void, TDisplayMode*>(w, 5, &out);  // GetDisplayMode
  EXPECT_TRUE(SameMode(out, windowed));
  vt_test::CallSlot<void>(w, 4);  // RestoreDefaultMode
  vt_test::Pump();
  // Restoring does more than reset the record: the window takes the default size at once, before
  // slot 3 is called.
  EXPECT_TRUE(SameMode(vt::DisplayMode, vt::DefaultDisplayMode));
  ExpectClientSize(640, 480);
  vt_test::CallSlot<void>(w, 3);  // ApplyDisplayMode
  EXPECT_TRUE(Logged("[-WND][----Display mode: 640x480x16xAUTO_DETECTx0][------Ok]"));
}

TEST_F(WindowTest, MinimisedWindowReportsZeroSizeUntilRestored) {
  TDisplayMode given = Mode(320, 240, 32, false, -1);
  Start(&given);
  window->ApplyDisplayMode();
  vt_test::Pump();
  vt_test::Minimise(Handle());
  vt_test::Pump();
  // The mode record follows the client area through the window's messages, so a minimised window
  // reads 0 x 0. Code that divides by ResY has to expect this.
  EXPECT_EQ(vt::DisplayMode.ResX, 0);
  EXPECT_EQ(vt::DisplayMode.ResY, 0);
  vt_test::Restore(Handle());
  vt_test::Pump();
  EXPECT_EQ(vt::DisplayMode.ResX, 320);
  EXPECT_EQ(vt::DisplayMode.ResY, 240);
}

}  // namespace
