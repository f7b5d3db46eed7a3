// The Linux backend without a display (VT_HEADLESS=1, no DISPLAY): the
// window's messages, its surface following the client size, the context
// outliving the window, the extension lookup, and input that never comes.
// The engine-level programs (gl_tests, texture_tests, ...) also run this
// way; see tests/CMakeLists.txt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/platform.h"
// The test draws with OpenGL itself (the platform's library).
#include <GL/gl.h>

namespace {

using namespace vt::platform;

struct Seen {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};
std::vector<Seen> g_seen;

intptr_t VT_CALL Record(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  g_seen.push_back({message, wParam, lParam});
  return DefaultWindowProcedure(window, message, wParam, lParam);
}

intptr_t Point(int x, int y) { return static_cast<intptr_t>(x | (y << 16)); }

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(getenv("VT_HEADLESS"), "1") << "run by the test command with VT_HEADLESS=1";
    g_seen.clear();
    ASSERT_TRUE(RegisterWindowClass(cls, "HeadlessTest", CurrentModule(), Record));
    window = CreateEngineWindow("HeadlessTest", "caption", CurrentModule());
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    if (context) DeleteGlContext(context);
    DestroyEngineWindow(window, window);
    UnregisterWindowClass("HeadlessTest", CurrentModule());
  }
  // Every message the pump has.
  void Pump() {
    MessageRec m;
    for (int i = 0; i < 100 && PumpOneMessage(m); ++i) {
    }
  }
  void MakeContext() {
    const PixelFormatRequest request = {32, 24, 0};
    int32_t format = ChooseGlPixelFormat(window, request);
    ASSERT_NE(format, 0);
    SetGlPixelFormat(window, format, request);
    context = CreateGlContext(window);
    ASSERT_NE(context, nullptr);
    MakeGlCurrent(window, context);
    ASSERT_EQ(CurrentGlContext(), context);
  }
  // The colour at (x, y) after the whole surface was cleared to (r, g, b);
  // pixels outside the surface read back as the marker left in them.
  std::vector<unsigned char> ClearAndRead(float r, float g, float b, int x, int y) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> rgba = {7, 7, 7, 7};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    rgba.resize(3);
    return rgba;
  }

  WindowClassRec cls;
  WindowHandle window = nullptr;
  GlContext context = nullptr;
};

TEST_F(Headless, WindowHearsItsOwnMessagesOnly) {
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, kWmCreate);
  g_seen.clear();

  SetWindowFrame(window, false, 320, 240);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, kWmSize);
  EXPECT_EQ(g_seen[0].lParam, Point(320, 240));
  int32_t w = 0, h = 0;
  ASSERT_TRUE(GetClientSize(window, &w, &h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);

  // A full-screen mode is the surface's size too: every mode is available.
  EXPECT_TRUE(SwitchDisplayMode(1920, 1080, 32, -1));
  EXPECT_TRUE(SwitchDisplayMode(123, 45, 16, 75));
  RestoreDisplayMode();

  // Shown and focused, the application becomes active as the pump delivers it.
  g_seen.clear();
  ShowEngineWindow(window, true);
  UpdateAndFocusWindow(window);
  EXPECT_TRUE(g_seen.empty());
  Pump();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, kWmActivateApp);
  EXPECT_EQ(g_seen[0].wParam, 1u);

  // The pointer does not move when told to, and nothing else arrives.
  g_seen.clear();
  SetCursorPosition(160, 120);
  EXPECT_EQ(ShowCursorCount(false), -1);
  EXPECT_EQ(ShowCursorCount(true), 0);
  WaitForMessage();
  Pump();
  EXPECT_TRUE(g_seen.empty());

  // What the engine posts, it hears, in order.
  EXPECT_TRUE(PostWindowMessage(window, kWmUser, 1, 2));
  EXPECT_TRUE(PostWindowMessage(window, kWmUser + 1, 3, 4));
  EXPECT_EQ(SendWindowMessage(window, kWmPaint, 0, 0), 0);
  Pump();
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].message, kWmPaint);
  EXPECT_EQ(g_seen[1].message, kWmUser);
  EXPECT_EQ(g_seen[2].message, kWmUser + 1);

  // Hidden, it takes the activation with it at once; closed, it is destroyed.
  g_seen.clear();
  ShowEngineWindow(window, false);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, kWmActivateApp);
  EXPECT_EQ(g_seen[0].wParam, 0u);
  g_seen.clear();
  PostWindowMessage(window, kWmUser, 0, 0);
  SendWindowMessage(window, kWmSysCommand, kScClose, 0);
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[1].message, kWmClose);
  EXPECT_EQ(g_seen[2].message, kWmDestroy);
  g_seen.clear();
  Pump();
  EXPECT_TRUE(g_seen.empty()) << "a message for a window that is gone is dropped";
  EXPECT_FALSE(PostWindowMessage(window, kWmUser, 0, 0));
  EXPECT_FALSE(GetClientSize(window, &w, &h));
}

TEST_F(Headless, SurfaceFollowsTheClientSize) {
  SetWindowFrame(window, false, 64, 48);
  ASSERT_NO_FATAL_FAILURE(MakeContext());
  // 8 bits a channel, as on an X screen of depth 24 (EGL lists Mesa's
  // 10-10-10-2 formats first, whose 2-bit alpha blends differently).
  GLint red = 0, alpha = 0;
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_ALPHA_BITS, &alpha);
  EXPECT_EQ(red, 8);
  EXPECT_EQ(alpha, 8);
  EXPECT_EQ(ClearAndRead(1, 0, 0, 63, 47), (std::vector<unsigned char>{255, 0, 0}));
  EXPECT_EQ(ClearAndRead(1, 0, 0, 64, 0), (std::vector<unsigned char>{7, 7, 7})) << "past the surface's edge";

  // Larger, full-screen: the context stays current, on a surface of the new size.
  SetWindowFrame(window, true, 200, 150);
  EXPECT_EQ(CurrentGlContext(), context);
  EXPECT_EQ(ClearAndRead(0, 1, 0, 199, 149), (std::vector<unsigned char>{0, 255, 0}));
  SetWindowFrame(window, false, 16, 8);
  EXPECT_EQ(ClearAndRead(0, 0, 1, 15, 7), (std::vector<unsigned char>{0, 0, 255}));
  EXPECT_EQ(ClearAndRead(0, 0, 1, 16, 7), (std::vector<unsigned char>{7, 7, 7}));

  // A size past the largest surface is bounded, and WM_SIZE says so.
  g_seen.clear();
  SetWindowFrame(window, false, 1 << 20, 8);
  ASSERT_FALSE(g_seen.empty());
  int32_t w = 0, h = 0;
  ASSERT_TRUE(GetClientSize(window, &w, &h));
  EXPECT_LT(w, 1 << 20);
  EXPECT_GT(w, 16);
  EXPECT_EQ(g_seen.back().lParam, Point(w & 0xFFFF, 8));
}

// Managers release their textures after the main loop has destroyed the
// window: the context is still current and takes GL calls.
TEST_F(Headless, ContextOutlivesTheWindow) {
  SetWindowFrame(window, false, 32, 32);
  ASSERT_NO_FATAL_FAILURE(MakeContext());
  GLuint texture = 0;
  glGenTextures(1, &texture);
  DestroyEngineWindow(window, window);
  EXPECT_EQ(CurrentGlContext(), context);
  glDeleteTextures(1, &texture);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

// EGL's lookup answers for any name: an extension function is found only
// when the driver advertises one of its providers.
TEST_F(Headless, ExtensionFunctionsFollowTheExtensionString) {
  EXPECT_EQ(GlExtensionProc("glGenBuffersARB", "GL_ARB_vertex_buffer_object"), nullptr) << "no context yet";
  ASSERT_NO_FATAL_FAILURE(MakeContext());
  EXPECT_NE(GlExtensionProc("glGenBuffersARB", "GL_ARB_vertex_buffer_object"), nullptr);
  EXPECT_NE(GlExtensionProc("glGenBuffersARB", "GL_NO_such_extension GL_ARB_vertex_buffer_object"), nullptr);
  EXPECT_EQ(GlExtensionProc("glGenBuffersARB", "GL_NO_such_extension"), nullptr);
  EXPECT_EQ(GlExtensionProc("glNoSuchFunctionEXT", "GL_NO_such_extension"), nullptr);

  // The swap interval of a surface without a retrace: kept and reported.
  typedef int32_t (*Set)(int32_t);
  typedef int32_t (*Get)();
  Set set = reinterpret_cast<Set>(GlExtensionProc("wglSwapIntervalEXT", "WGL_EXT_swap_control"));
  Get get = reinterpret_cast<Get>(GlExtensionProc("wglGetSwapIntervalEXT", "WGL_EXT_swap_control"));
  ASSERT_NE(set, nullptr);
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(set(1), 1);
  EXPECT_EQ(get(), 1);
  EXPECT_EQ(set(0), 1);
  EXPECT_EQ(get(), 0);
  EXPECT_EQ(GlExtensionProc("wglSwapIntervalEXT", "WGL_ARB_other"), nullptr);
}

// The font's lists draw ink and advance as X's would; the space moves the
// raster position though it draws nothing.
TEST_F(Headless, BitmapFontDrawsAndAdvances) {
  SetWindowFrame(window, false, 64, 32);
  ASSERT_NO_FATAL_FAILURE(MakeContext());
  GLuint lists = glGenLists(256);
  BuildGlBitmapFont(window, "FixedSys", 16, 16, lists);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 32, -1, 1);
  glColor3f(1, 1, 1);
  glRasterPos2i(2, 10);
  glListBase(lists);
  glCallLists(3, GL_UNSIGNED_BYTE, "H H");
  float position[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  EXPECT_EQ(position[0], 2 + 3 * 8) << "three characters of the 16-pixel font, 8 pixels apart";
  std::vector<unsigned char> pixels(64 * 32 * 4);
  glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  int lit[3] = {0, 0, 0};  // per character cell
  for (int y = 0; y < 32; ++y)
    for (int x = 2; x < 26; ++x)
      if (pixels[(y * 64 + x) * 4] > 128) ++lit[(x - 2) / 8];
  EXPECT_GT(lit[0], 10);
  EXPECT_EQ(lit[1], 0);
  EXPECT_EQ(lit[2], lit[0]);
  glDeleteLists(lists, 256);
}

}  // namespace
