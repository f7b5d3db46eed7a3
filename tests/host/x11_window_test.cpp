// Linux only: the window record shared with the GL context code.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "core/registry.h"
#include "host/sys_wnd.h"
#include "platform/platform.h"
#include "support/display_mode.h"
#include "support/synthetic_input.h"
#include "vortaine/vortaine.h"

// Xlib's macros (None, Bool, ...) would break GoogleTest's headers: last.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include "platform/x11/keys.h"
#include "platform/x11/x11_window.h"
// clang-format on

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

void ExpectSize(Display* d, ::Window w, int width, int height) {
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(d, w, &a));
  EXPECT_EQ(a.width, width);
  EXPECT_EQ(a.height, height);
}

// The GL code puts a child with its own visual into the window; it must cover
// the client area whatever changes the client size.
TEST(X11Window, GlChildFollowsTheClientArea) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  auto* record = static_cast<vt::platform::x11::X11Window*>(vt::g.Window->Handle);
  ASSERT_EQ(static_cast<void*>(record), vt::g.Window->DC);
  Display* d = record->display;
  ASSERT_EQ(d, vt::platform::x11::SharedDisplay());
  // Hidden and as small as X allows until its first display mode.
  EXPECT_EQ(record->clientWidth, 1);
  EXPECT_EQ(record->clientHeight, 1);
  record->glChild = XCreateSimpleWindow(d, record->window, 0, 0, static_cast<unsigned>(record->clientWidth),
                                        static_cast<unsigned>(record->clientHeight), 0, 0, 0);
  XMapWindow(d, record->glChild);

  Ref<IWindow> window;
  engine->GetWindow(window.Out());
  window->ApplyDisplayMode();
  vt_test::Pump();
  ExpectSize(d, record->glChild, 320, 240);
  EXPECT_EQ(record->clientWidth, 320);
  EXPECT_EQ(record->clientHeight, 240);

  // Resized from outside, as a window manager or the user would.
  XResizeWindow(d, record->window, 500, 400);
  vt_test::Pump();
  ExpectSize(d, record->glChild, 500, 400);
  EXPECT_EQ(vt::DisplayMode.ResX, 500);
  EXPECT_EQ(vt::DisplayMode.ResY, 400);

  vt::g.Window->Hide();
  vt::g.Window->DestroyWindowAndClass();
  EXPECT_EQ(record->window, 0u);
  EXPECT_EQ(record->glChild, 0u);  // gone with its parent
}

// Modes are matched by size and, when one is given, by refresh rate; the
// depth cannot change on a running X screen and is not compared.
TEST(X11Window, DisplayModesMatchSizeAndRateAmongWhatTheServerOffers) {
  Display* d = vt::platform::x11::SharedDisplay();
  int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
  EXPECT_TRUE(vt::platform::SwitchDisplayMode(sw, sh, 16, -1));
  EXPECT_TRUE(vt::platform::SwitchDisplayMode(sw, sh, 32, -1));
  EXPECT_FALSE(vt::platform::SwitchDisplayMode(sw, sh, 32, 1));
  EXPECT_FALSE(vt::platform::SwitchDisplayMode(sw - 1, sh, 32, -1));
  vt::platform::RestoreDisplayMode();
  EXPECT_EQ(DisplayWidth(d, DefaultScreen(d)), sw);
}

// After a full-screen switch, the desktop mode comes back however the process
// ends: the fatal signals are caught, the mode restored and the signal's own
// end follows; a handler of the host's stays untouched.
// The child runs in a fresh process of its own (a forked one would share
// this process's X connection).
void SwitchThenDieBySignal(int sw, int sh) {
  signal(SIGINT, SIG_IGN);  // the host's choice
  bool switched = vt::platform::SwitchDisplayMode(sw, sh, 32, -1);
  struct sigaction term = {}, interrupt = {};
  sigaction(SIGTERM, nullptr, &term);
  sigaction(SIGINT, nullptr, &interrupt);
  if (!switched || term.sa_handler == SIG_DFL || interrupt.sa_handler != SIG_IGN) _exit(3);
  raise(SIGTERM);
  _exit(4);
}

TEST(X11Window, FullScreenSwitchRestoresTheDesktopAtFatalSignals) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Display* d = vt::platform::x11::SharedDisplay();
  int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
  EXPECT_EXIT(SwitchThenDieBySignal(sw, sh), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(DisplayWidth(d, DefaultScreen(d)), sw);
}

// Sizes no screen can show, from a settings file or a careless host: the
// window is bounded by the screen and a frame's width around it, as Windows
// bounds it, the mode record says what was applied, and frames are drawn.
TEST(X11Window, WindowSizesAreBoundedByTheScreen) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  Ref<IWindow> window;
  engine->GetWindow(window.Out());
  Ref<IOpenGL> gl;
  engine->GetOpenGL(gl.Out());
  Display* d = vt::platform::x11::SharedDisplay();
  int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
  struct Case {
    int32_t x, y, wantX, wantY;
  } cases[] = {{32767, 32767, sw + 32, sh + 32},
               {100000, 100000, sw + 32, sh + 32},
               {INT32_MIN, INT32_MAX, 1, sh + 32},
               {sw + 16, sh, sw + 16, sh},
               {300, 200, 300, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
    TDisplayMode mode = kWindowed;
    mode.ResX = c.x;
    mode.ResY = c.y;
    window->SetDisplayMode(mode);
    vt_test::Pump();
    TDisplayMode applied;
    window->GetDisplayMode(applied);
    EXPECT_EQ(applied.ResX, c.wantX);
    EXPECT_EQ(applied.ResY, c.wantY);
    gl->Clear(1, 1);
    gl->Flip();
  }
  vt::g.Window->Hide();
  vt::g.Window->DestroyWindowAndClass();
}

// A colour depth no configuration has (48 bits, or the low byte 44 of a
// setting of 300) takes the nearest configuration instead of ending the
// process in the pixel-format step.
TEST(X11Window, ColourDepthsBeyondEveryConfigurationTakeTheNearest) {
  for (uint8_t bpp : {uint8_t(48), uint8_t(44), uint8_t(255)}) {
    SCOPED_TRACE(int(bpp));
    TDisplayMode mode = kWindowed;
    mode.Bpp = bpp;
    Ref<IEngine> engine;
    VortaineInit_mode(&mode, engine.Out());
    Ref<IOpenGL> gl;
    engine->GetOpenGL(gl.Out());
    ASSERT_TRUE(gl);
    EXPECT_NE(vt::platform::CurrentGlContext(), nullptr);
    EXPECT_NE(gl->GetDefaultFont(), 0u);
    vt::g.Window->DestroyWindowAndClass();
  }
}

// Keys map as Windows maps them: by the active layout and the key's
// position, with NumLock honoured.
TEST(X11Keys, LayoutsPositionsAndNumLockGiveWindowsCodes) {
  using vt::platform::x11::VirtualKeyOfKey;
  struct Case {
    const char* what;
    unsigned keycode;
    KeySym unshifted, shifted;
    bool numLock;
    uint32_t vk;
  } cases[] = {
      {"keypad 7, NumLock on", 79, XK_KP_Home, XK_KP_7, true, 0x67},
      {"keypad 7, NumLock off", 79, XK_KP_Home, XK_KP_7, false, 0x24},
      {"keypad 0, NumLock on", 90, XK_KP_Insert, XK_KP_0, true, 0x60},
      {"keypad decimal", 91, XK_KP_Delete, XK_KP_Decimal, true, 0x6E},
      {"keypad comma (German)", 91, XK_KP_Delete, XK_KP_Separator, true, 0x6E},
      {"AZERTY number row 1", 10, XK_ampersand, XK_1, false, '1'},
      {"AZERTY number row 2", 11, XK_eacute, XK_2, false, '2'},
      {"AZERTY number row 0", 19, XK_agrave, XK_0, false, '0'},
      {"AZERTY letter A on the Q key", 24, XK_a, XK_A, false, 'A'},
      {"German u umlaut", 34, XK_udiaeresis, XK_Udiaeresis, false, 0xDB},
      {"German o umlaut", 47, XK_odiaeresis, XK_Odiaeresis, false, 0xBA},
      {"German a umlaut", 48, XK_adiaeresis, XK_Adiaeresis, false, 0xDE},
      {"dead circumflex", 49, XK_dead_circumflex, XK_degree, false, 0xC0},
      {"Cyrillic short i", 24, XK_Cyrillic_shorti, XK_Cyrillic_SHORTI, false, 'Q'},
      {"Cyrillic ef", 38, XK_Cyrillic_ef, XK_Cyrillic_EF, false, 'A'},
      {"US letter", 25, XK_w, XK_W, false, 'W'},
      {"US digit", 10, XK_1, XK_exclam, false, '1'},
      {"an unknown key", 200, 0x1008FF12, NoSymbol, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyOfKey(c.keycode, c.unshifted, c.shifted, c.numLock), c.vk) << c.what;
}

// The same through the X server: NumLock pressed turns the keypad's 7 from
// Home into VK_NUMPAD7.
std::vector<uint32_t> g_keyDowns;
void VT_CALL RecordKeyDown(uint32_t message, TMessageParam wParam, TMessageParam) {
  if (message == vt::platform::kWmKeyDown) g_keyDowns.push_back(wParam);
}

TEST(X11Keys, NumLockTurnsTheKeypadIntoDigits) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  Ref<IWindow> window;
  engine->GetWindow(window.Out());
  window->ApplyDisplayMode();
  vt_test::Pump();
  engine->SetMessageProc(RecordKeyDown);
  Display* d = vt::platform::x11::SharedDisplay();
  KeyCode numLock = XKeysymToKeycode(d, XK_Num_Lock), seven = XKeysymToKeycode(d, XK_KP_Home);
  auto press = [&](KeyCode k) {
    XTestFakeKeyEvent(d, k, True, CurrentTime);
    XTestFakeKeyEvent(d, k, False, CurrentTime);
    vt_test::Pump();
  };
  g_keyDowns.clear();
  press(seven);
  press(numLock);
  press(seven);
  press(numLock);  // off again for the tests that follow
  press(seven);
  engine->SetMessageProc(nullptr);
  EXPECT_EQ(g_keyDowns, (std::vector<uint32_t>{0x24, 0x90, 0x67, 0x90, 0x24}));
  vt::g.Window->Hide();
  vt::g.Window->DestroyWindowAndClass();
}

// An inactive application sleeps until its next message rather than
// polling: a 300 ms spell without the focus costs next to no CPU time.
int g_passFrames = 0;
std::atomic<bool> g_refocused{false};
IEngine* g_loopEngine = nullptr;
void VT_CALL LoseFocusThenQuit() {
  if (++g_passFrames == 1) vt_test::FocusElsewhere(vt::g.Window->Handle);
  if (g_refocused) g_loopEngine->Quit();
}

TEST(X11Window, InactiveLoopWaitsForMessagesInsteadOfPolling) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  g_loopEngine = engine.Get();
  g_passFrames = 0;
  g_refocused = false;
  ::Window xid = static_cast<vt::platform::x11::X11Window*>(vt::g.Window->Handle)->window;
  // Another client gives the focus back a while later.
  std::thread refocus([xid] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Display* other = XOpenDisplay(nullptr);
    g_refocused = true;
    XSetInputFocus(other, xid, RevertToParent, CurrentTime);
    XCloseDisplay(other);
  });
  engine->SetProc(PROC_RENDER, LoseFocusThenQuit);
  std::clock_t cpu = std::clock();
  auto wall = std::chrono::steady_clock::now();
  engine->Run(60);
  double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
  refocus.join();
  engine->SetProc(PROC_RENDER, nullptr);
  EXPECT_LT(g_passFrames, 50);  // a few frames until the focus has gone, then the last
  EXPECT_GE(wallMs, 300.0);
  EXPECT_LT(cpuMs, wallMs / 3) << "cpu " << cpuMs << " ms of " << wallMs << " ms";
}

}  // namespace
