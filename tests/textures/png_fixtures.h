// The PNG corpus tests/support/png_fixtures.py makes at build time: files
// with the pixels the reference decoder (ImageMagick) gives for them, and
// damaged or cut files that must not decode.
#ifndef VT_TESTS_TEXTURES_PNG_FIXTURES_H
#define VT_TESTS_TEXTURES_PNG_FIXTURES_H

namespace vt_test {

struct TPngCase {
  const char* Name;
  const unsigned char* Bytes;
  unsigned Size;
  int Width, Height;
  int Channels;                 // 3: R, G, B; 4: R, G, B, A
  const unsigned char* Pixels;  // top row first, as the reference decodes them
};

extern const TPngCase kPngCases[];
extern const unsigned kPngCaseCount;
extern const TPngCase kDamagedPngs[];  // no size or pixels
extern const unsigned kDamagedPngCount;

// The case of that name; fails the test when there is none.
const TPngCase& PngCase(const char* name);

}  // namespace vt_test

#endif
