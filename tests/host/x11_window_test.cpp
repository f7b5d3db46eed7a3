// Linux only: the window record shared with the GL context code.
#include <gtest/gtest.h>

#include "engine/managers.h"
#include "host/sys_wnd.h"
#include "platform/platform.h"
#include "support/display_mode.h"
#include "support/synthetic_input.h"
#include "vortaine/vortaine.h"

// Xlib's macros (None, Bool, ...) would break GoogleTest's headers: last.
// clang-format off
#include <X11/Xlib.h>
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

}  // namespace
