// The glyphs the headless backend carries are the ones glXUseXFont makes
// from the X server's "fixed" family at each of its heights: read here from
// the server as Mesa reads them (each character drawn into a 1-bit pixmap at
// -lbearing, ascent, and taken back upside down), and the lists of both
// backends drawn side by side. Run on an X display.
//
// With VT_WRITE_GLYPHS=FILE the program writes the table it read to FILE
// (platform/headless/fixed_fonts.cpp) instead of checking it.
#include <gtest/gtest.h>
// Xlib's macros (None, Bool) after GoogleTest's names.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

using vt::platform::headless::FixedGlyph;

// The heights the backend carries: those the engine and the usual hosts ask for.
const int kHeights[] = {10, 12, 13, 14, 15, 16, 18, 20, 24};

struct ReadFont {
  int height = 0;
  std::vector<FixedGlyph> glyphs;
  std::vector<uint8_t> bits;
};

// The X11 backend's choice for a face the server lacks: "fixed" at the height.
XFontStruct* LoadFixed(Display* d, int height) {
  char pattern[128];
  snprintf(pattern, sizeof pattern, "-*-fixed-medium-r-normal--%d-*-*-*-*-*-iso8859-1", height);
  return XLoadQueryFont(d, pattern);
}

const XCharStruct* Glyph(const XFontStruct* font, unsigned c) {
  if (font->min_byte1 != 0 || c < font->min_char_or_byte2 || c > font->max_char_or_byte2) return nullptr;
  return font->per_char ? &font->per_char[c - font->min_char_or_byte2] : &font->min_bounds;
}

ReadFont Read(Display* d, int height) {
  ReadFont out;
  out.height = height;
  XFontStruct* font = LoadFixed(d, height);
  if (!font) return out;
  ::Window root = DefaultRootWindow(d);
  for (unsigned c = 0; c < 256; ++c) {
    FixedGlyph g = {};
    const XCharStruct* ch = Glyph(font, c);
    g.valid = ch != nullptr;
    if (!ch) ch = &font->max_bounds;
    g.advance = static_cast<int8_t>(ch->width);
    int width = ch->rbearing - ch->lbearing, rows = ch->ascent + ch->descent;
    if (g.valid && width > 0 && rows > 0) {
      int rowBytes = (width + 7) / 8;
      g.width = static_cast<uint8_t>(width);
      g.height = static_cast<uint8_t>(rows);
      g.x0 = static_cast<int8_t>(-ch->lbearing);
      // Mesa's glXUseXFont puts the glyph's bottom row one above the
      // baseline's descent (so measured on its GLX: "H" at raster row 10
      // lights rows 11 to 23).
      g.y0 = static_cast<int8_t>(ch->descent - 1);
      g.offset = static_cast<uint16_t>(out.bits.size());
      Pixmap pixmap = XCreatePixmap(d, root, static_cast<unsigned>(8 * rowBytes), static_cast<unsigned>(rows), 1);
      GC gc = XCreateGC(d, pixmap, 0, nullptr);
      XSetFont(d, gc, font->fid);
      XSetForeground(d, gc, 0);
      XFillRectangle(d, pixmap, gc, 0, 0, static_cast<unsigned>(8 * rowBytes), static_cast<unsigned>(rows));
      XSetForeground(d, gc, 1);
      char text = static_cast<char>(c);
      XDrawString(d, pixmap, gc, -ch->lbearing, ch->ascent, &text, 1);
      XImage* image =
          XGetImage(d, pixmap, 0, 0, static_cast<unsigned>(8 * rowBytes), static_cast<unsigned>(rows), 1, XYPixmap);
      std::vector<uint8_t> bitmap(static_cast<size_t>(rowBytes * rows));
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 8 * rowBytes; ++x)
          if (XGetPixel(image, x, y))
            bitmap[static_cast<size_t>(rowBytes * (rows - y - 1) + x / 8)] |= 1 << (7 - x % 8);
      XDestroyImage(image);
      XFreeGC(d, gc);
      XFreePixmap(d, pixmap);
      out.bits.insert(out.bits.end(), bitmap.begin(), bitmap.end());
    }
    out.glyphs.push_back(g);
  }
  XFreeFont(d, font);
  return out;
}

void Write(const char* path, const std::vector<ReadFont>& fonts) {
  FILE* f = fopen(path, "w");
  ASSERT_NE(f, nullptr) << path;
  fprintf(f,
          "// The glyphs of the X server's \"fixed\" family at the heights the headless\n"
          "// backend carries, as glXUseXFont builds them. Written by\n"
          "// tests/headless/glyphs_test.cpp (VT_WRITE_GLYPHS=this file), which also\n"
          "// checks them against the server's fonts.\n"
          "// clang-format off\n"
          "#include \"platform/headless/headless.h\"\n\n"
          "namespace vt {\nnamespace platform {\nnamespace headless {\n\nnamespace {\n\n");
  for (const ReadFont& font : fonts) {
    fprintf(f, "const FixedGlyph kGlyphs%d[256] = {\n", font.height);
    for (size_t c = 0; c < font.glyphs.size(); ++c) {
      const FixedGlyph& g = font.glyphs[c];
      fprintf(f, "{%d,%d,%d,%d,%d,%d,%d},%s", g.valid, g.width, g.height, g.x0, g.y0, g.advance, g.offset,
              c % 6 == 5 ? "\n" : "");
    }
    fprintf(f, "};\nconst uint8_t kBits%d[%zu] = {\n", font.height, font.bits.size() + 1);
    for (size_t i = 0; i < font.bits.size(); ++i) fprintf(f, "%d,%s", font.bits[i], i % 24 == 23 ? "\n" : "");
    fprintf(f, "0};\n\n");
  }
  fprintf(f, "}  // namespace\n\nconst FixedFont kFixedFonts[] = {\n");
  for (const ReadFont& font : fonts) fprintf(f, "{%d, kGlyphs%d, kBits%d},\n", font.height, font.height, font.height);
  fprintf(f,
          "};\nconst int kFixedFontCount = %zu;\n\n}  // namespace headless\n}  // namespace platform\n"
          "}  // namespace vt\n",
          fonts.size());
  fclose(f);
}

TEST(HeadlessGlyphs, AreTheXServersFixedFont) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr) << "needs an X display";
  std::vector<ReadFont> fonts;
  for (int height : kHeights) {
    fonts.push_back(Read(d, height));
    ASSERT_EQ(fonts.back().glyphs.size(), 256u) << "the server has no fixed font of " << height << " pixels";
  }
  XCloseDisplay(d);
  if (const char* path = getenv("VT_WRITE_GLYPHS")) return Write(path, fonts);

  using vt::platform::headless::kFixedFontCount;
  using vt::platform::headless::kFixedFonts;
  ASSERT_EQ(kFixedFontCount, static_cast<int>(fonts.size()));
  for (int i = 0; i < kFixedFontCount; ++i) {
    const ReadFont& want = fonts[static_cast<size_t>(i)];
    const auto& have = kFixedFonts[i];
    EXPECT_EQ(have.pixelHeight, want.height);
    for (unsigned c = 0; c < 256; ++c) {
      const FixedGlyph& a = have.glyphs[c];
      const FixedGlyph& b = want.glyphs[c];
      SCOPED_TRACE("height " + std::to_string(want.height) + ", character " + std::to_string(c));
      ASSERT_EQ(a.valid, b.valid);
      ASSERT_EQ(a.advance, b.advance);
      ASSERT_EQ(a.width, b.width);
      ASSERT_EQ(a.height, b.height);
      if (!b.width) continue;
      ASSERT_EQ(a.x0, b.x0);
      ASSERT_EQ(a.y0, b.y0);
      size_t bytes = static_cast<size_t>((b.width + 7) / 8 * b.height);
      ASSERT_EQ(std::vector<uint8_t>(have.bits + a.offset, have.bits + a.offset + bytes),
                std::vector<uint8_t>(want.bits.begin() + b.offset, want.bits.begin() + b.offset + bytes));
    }
  }
}

// What each list draws, and how far it moves the raster position: the X11
// backend's (glXUseXFont, blank glyphs rebuilt) and the headless backend's,
// in one GLX context on the X display.
class DrawnGlyphs : public ::testing::Test {
 protected:
  static const int kSide = 48;
  void SetUp() override {
    using namespace vt::platform;
    dc = CreateGlSurfaceWindow(kSide, kSide);
    ASSERT_NE(dc, nullptr) << "needs an X display";
    const PixelFormatRequest request = {32, 24, 0};
    int32_t format = ChooseGlPixelFormat(dc, request);
    ASSERT_NE(format, 0);
    SetGlPixelFormat(dc, format, request);
    context = CreateGlContext(dc);
    ASSERT_NE(context, nullptr);
    MakeGlCurrent(dc, context);
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSide, 0, kSide, -1, 1);
    glColor3f(1, 1, 1);
  }
  void TearDown() override {
    if (context) vt::platform::DeleteGlContext(context);
    if (dc) vt::platform::DestroyGlSurfaceWindow(dc);
  }
  // The lit pixels of one list called at raster (12, 16), and the raster's
  // move, as text.
  std::string Draw(GLuint list) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(12, 16);
    glCallList(list);
    float position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    std::vector<unsigned char> rgba(kSide * kSide * 4);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::string out = "advance " + std::to_string(position[0] - 12) + "\n";
    for (int y = kSide - 1; y >= 0; --y) {
      for (int x = 0; x < kSide; ++x) out += rgba[static_cast<size_t>(y * kSide + x) * 4] > 128 ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  vt::platform::DeviceContext dc = nullptr;
  vt::platform::GlContext context = nullptr;
};

TEST_F(DrawnGlyphs, HeadlessListsDrawAsTheX11Backends) {
  for (int height : kHeights) {
    GLuint onX = glGenLists(256), headless = glGenLists(256);
    vt::platform::BuildGlBitmapFont(dc, "FixedSys", 0, height, onX);
    vt::platform::headless::BuildGlBitmapFont(height, headless);
    int differing = 0;
    for (unsigned c = 0; c < 256 && differing < 3; ++c) {
      std::string want = Draw(onX + c), have = Draw(headless + c);
      if (have == want) continue;
      ++differing;
      ADD_FAILURE() << "height " << height << ", character " << c << "\nX11 backend:\n"
                    << want << "headless:\n"
                    << have;
    }
    glDeleteLists(onX, 256);
    glDeleteLists(headless, 256);
  }
}

// A height the backend does not carry takes the nearest one it does.
TEST(HeadlessGlyphs, NearestHeight) {
  using vt::platform::headless::NearestFixedFont;
  const struct { int asked, given; } cases[] = {{16, 16}, {1, 10}, {11, 10}, {17, 16}, {19, 18}, {22, 20}, {100, 24}};
  for (const auto& c : cases) EXPECT_EQ(NearestFixedFont(c.asked).pixelHeight, c.given) << c.asked;
}

}  // namespace
