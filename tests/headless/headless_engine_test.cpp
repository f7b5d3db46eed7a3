// A host's engine without a display (VT_HEADLESS=1, no DISPLAY): the main
// loop runs and draws, full-screen as windowed, at the display mode's size;
// the screenshot of a frame is what was drawn; and the input never changes,
// with the mouse locked (the engine moving the pointer back) or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/display_mode.h"
#include "support/scratch_dir.h"
#include "vortaine/vortaine.h"

namespace {

// A case creates an engine from its display mode, takes the engine's interfaces into local Refs
// and installs Render, which Run calls once a frame. Render has no parameters, so it reaches those
// interfaces through the raw globals and adds what it hears to g_seen. On the fifth frame it saves
// a picture and asks to quit; the test then checks the totals, the picture's bytes and the log.
struct Seen {
  int frames = 0;
  int keysDown = 0;
  int mouseMoves = 0;
  int buttons = 0;
  // Neither coordinate can be a window's centre, so a position that was not written fails the
  // check.
  TPoint position = {-1, -1};
};

// Borrowed from the Refs in the test body, so they are valid only while that body runs and must be
// set before Run.
IEngine* g_engine = nullptr;
IInput* g_input = nullptr;
IOpenGL* g_gl = nullptr;
ITexture* g_texture = nullptr;
Seen g_seen;

void VT_CALL Render() {
  for (int key = 0; key < 256; ++key) g_seen.keysDown += g_input->IsKeyDown(static_cast<uint8_t>(key)) ? 1 : 0;
  TPoint d = {0, 0};
  g_input->GetMouseDelta(d);
  if (d.X || d.Y) ++g_seen.mouseMoves;
  g_seen.buttons += g_input->IsLeftButton() + g_input->IsRightButton() + g_input->IsMiddleButton();
  g_input->GetMousePos(g_seen.position);
  g_gl->SetClearColor(0.2f, 0.4f, 0.6f, 1);
  g_gl->Clear(1, 1);
  // The picture is taken between Clear and Flip, since a swap may leave the back buffer undefined.
  if (++g_seen.frames == 5) {
    g_texture->Screenshot(TText("frame.tga"));
    g_engine->Quit();
  }
  g_gl->Flip();
}

struct Case {
  const char* name;
  bool fullscreen;
  bool lockMouse;
  int32_t width, height;
};

class HeadlessEngine : public ::testing::TestWithParam<Case> {};

TEST_P(HeadlessEngine, DrawsFramesAndHearsNoInput) {
  const Case& c = GetParam();
  ASSERT_EQ(getenv("DISPLAY"), nullptr) << "run by the test command without a display";
  TDisplayMode mode = vt_test::WindowedMode(c.width, c.height);
  mode.Fullscreen = c.fullscreen ? 1 : 0;
  Ref<IEngine> engine;
  VortaineInit_mode(&mode, engine.Out());
  ASSERT_TRUE(engine);
  Ref<IInput> input;
  Ref<IOpenGL> gl;
  Ref<ITexture> texture;
  engine->GetInput(input.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture(texture.Out());
  g_engine = engine.Get();
  g_input = input.Get();
  g_gl = gl.Get();
  g_texture = texture.Get();
  // The cases share this global, so totals left by an earlier one must go first.
  g_seen = Seen();
  if (c.lockMouse) input->LockMouse();
  engine->SetProc(PROC_RENDER, Render);
  engine->Run(60);
  engine->SetProc(PROC_RENDER, nullptr);

  EXPECT_EQ(g_seen.frames, 5);
  EXPECT_EQ(g_seen.keysDown, 0);
  EXPECT_EQ(g_seen.mouseMoves, 0);
  EXPECT_EQ(g_seen.buttons, 0);
  EXPECT_EQ(g_seen.position.X, c.width / 2);
  EXPECT_EQ(g_seen.position.Y, c.height / 2);

  std::string shot;
  ASSERT_TRUE(vt_test::ReadFileBytes("frame.tga", &shot));
  // An 18-byte TGA header, then three bytes a pixel: 320 x 240 gives 18 + 230400 = 230418.
  ASSERT_EQ(shot.size(), 18u + static_cast<size_t>(c.width) * c.height * 3);
  // Width and height are little-endian 16-bit values: 1366 is stored as 0x56, 0x05.
  EXPECT_EQ(static_cast<uint8_t>(shot[12]) | static_cast<uint8_t>(shot[13]) << 8, c.width);
  EXPECT_EQ(static_cast<uint8_t>(shot[14]) | static_cast<uint8_t>(shot[15]) << 8, c.height);
  int wrong = 0;
  for (size_t i = 18; i + 2 < shot.size(); i += 3) {
    // TGA stores blue first. The clear colour times 255 is 51, 102, 153, with one step allowed for
    // rounding.
    int b = static_cast<uint8_t>(shot[i]), g = static_cast<uint8_t>(shot[i + 1]), r = static_cast<uint8_t>(shot[i + 2]);
    if (std::abs(r - 51) > 1 || std::abs(g - 102) > 1 || std::abs(b - 153) > 1) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "pixels not of the clear colour";

  std::string log;
  ASSERT_TRUE(vt_test::ReadFileBytes("SysLog.log", &log));
  std::string modeLine = "Display mode: " + std::to_string(c.width) + "x" + std::to_string(c.height) + "x32";
  EXPECT_NE(log.find(modeLine), std::string::npos) << "every mode is available without a display";
  g_engine = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Modes, HeadlessEngine,
                         ::testing::Values(Case{"Windowed", false, false, 320, 240},
                                           Case{"WindowedMouseLocked", false, true, 200, 100},
                                           Case{"FullScreenOfNoScreensSize", true, true, 1366, 768}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
