// The 1D, 3D and cube-map managers and the compressed loader's 1D and 3D
// paths on the recording GL stand-in: exact call sequences, the driver
// profiles in which an extension is missing, the cube's face rules, the
// redirects and every slot through the raw vtable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/image_fixtures.h"
#include "support/slots.h"
#include "textures/recorded_fixture.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// The names each glDeleteTextures call deletes, added up.
GLsizei g_deleted = 0;
// Sums n rather than counting calls, so seven names deleted in one call and seven calls of one
// name give the same total. Nothing here sets the total back, so a test that compares it zeroes it
// just before the step it measures.
void VT_GLAPI CountDeleted(GLsizei n, const GLuint*) { g_deleted += n; }

// Stands in for a driver that confirms the names it is asked about. A cube load asks glIsTexture
// at its end and logs "Loaded" or "Failed" by the answer, so the cube tests that expect "Loaded"
// install this hook.
GLboolean VT_GLAPI EveryNameIsATexture(GLuint) { return 1; }

// The format and the first three pixels of each 2D upload (the cube faces).
void VT_GLAPI RecordFacePixels(GLenum target, GLint, GLint, GLsizei, GLsizei, GLint, GLenum format, GLenum,
                               const GLvoid* data) {
  // The longest text written here, such as "face 0x8515 0x80e0:", takes 19 characters and the
  // terminator, well within 32.
  char head[32];
  snprintf(head, sizeof head, "face 0x%x 0x%x:", target, format);
  // The length is given outright because pixel bytes may hold zeros, which would cut a C string
  // short. It reads nine bytes whatever the face size, so a face needs at least three 24-bit
  // pixels; the 2x2 faces used with it have 12 bytes. The entry goes into the same list as
  // ordinary calls, so marks and Matching work on it.
  GLRecorder::Current->Calls.push_back(head + string(static_cast<const char*>(data), 9));
}

// The format and the first six pixel bytes of each volume upload.
void VT_GLAPI RecordVolumePixels(GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLenum format, GLenum,
                                 const GLvoid* data) {
  // The format is written in decimal here, unlike in the face hook: 0x80e0 shows up as 32992 and
  // 0x1907 as 6407. Six bytes are the whole of a 1x1x2 volume of 24-bit pixels, so the data must
  // be at least that long.
  GLRecorder::Current->Calls.push_back("volume " + std::to_string(format) + ":" +
                                       string(static_cast<const char*>(data), 6));
}

// Fills in the sizes and the volume flag and leaves the pixel layout at the defaults of DdsFields.
// The tests pair it with three bytes a pixel: a 2x2x2 volume gets 2 * 2 * 2 * 3 = 24 bytes of
// data.
DdsFields Volume(uint32_t width, uint32_t height, uint32_t depth) {
  DdsFields f;
  f.Width = width;
  f.Height = height;
  f.Depth = depth;
  f.Caps2 = kDdsVolume;
  return f;
}

// Depth is in bits per pixel, so a 2x2 file of depth 24 carries 2 * 2 * 24 / 8 = 12 bytes. The
// seed changes the pixel pattern, which lets a test tell one file's pixels from another's after
// the upload.
string Tga(uint16_t width, uint16_t height, uint8_t depth, int seed = 1) {
  TgaFields f;
  f.Width = width;
  f.Height = height;
  f.Depth = depth;
  return TgaFile(f, Pattern(static_cast<size_t>(width) * height * depth / 8, seed));
}

// The accessors go through managers on each call instead of keeping a pointer. Several tests run
// TearDown and SetUp between cases, and the lambdas in their tables must reach the managers that
// exist when they run.
class Kinds : public RecordedTextures {
 protected:
  vt::TTexture1D* tex1D() { return managers->texture1D; }
  vt::TTexture3D* tex3D() { return managers->texture3D; }
  vt::TTextureQube* qube() { return managers->qube; }
  vt::TTextureCompressed* txc() { return managers->compressed; }
  // Loads a 2x2 RGB cube whose six faces share one 12-byte buffer. The second argument of
  // LoadFromMemory is the index of the last face, so 5 stands for six faces. A successful load
  // uses up seven texture names, one for the cube and six for the faces, and the expected numbers
  // in the tests build on that.
  uint32_t Cube(const char* name, int32_t group = 0, bool mipMap = false) {
    static const uint8_t pixels[12] = {0};
    const void* faces[6] = {pixels, pixels, pixels, pixels, pixels, pixels};
    return qube()->LoadFromMemory(faces, 5, 2, 2, vt::kFormatRGB, mipMap, 0, TText(name), group);
  }
  // The strings live in texts and handles merely points into them, so texts must be complete
  // before the first handle is taken and must outlive the load. The loader gets the last index,
  // not the count: six files pass 5, and five files pass 4, which it refuses. An empty name makes
  // the cube take the first file's name.
  uint32_t CubeFromFiles(const vector<string>& files, const char* name = "sky") {
    vector<TText> texts(files.begin(), files.end());
    vector<PText> handles;
    // Goes by reference so that the handles belong to the elements of texts and not to a copy that
    // ends with each turn of the loop.
    for (const TText& t : texts) handles.push_back(t.Handle());
    return qube()->LoadFromFiles(handles.data(), static_cast<int32_t>(handles.size()) - 1, 0, 0, 0, TText(name));
  }
};

// ---- Uploads from memory ------------------------------------------------------------------

TEST_F(Kinds, OneDimensionalUploads) {
  // Two cases cover both values of each flag. mipMap switches the minifying filter from 9729 to
  // 9987 and the upload from glTexImage1D to gluBuild1DMipmaps; clamp switches the wrap mode from
  // 10497 to 33071. The format sets the component count, 3 for BGR and 4 for RGBA.
  struct Case {
    bool mipMap, clamp;
    uint16_t format;
    vector<string> calls;
  } cases[] = {
      {false,
       false,
       vt::kFormatBGR,
       {"glEnable(0xde0)", "glGenTextures(1, p)", "glBindTexture(0xde0, 0x1)", "glPixelStorei(0xcf5, 1)",
        "glTexEnvi(0x2300, 0x2200, 8448)", "glTexParameteri(0xde0, 0x2801, 9729)",
        "glTexParameteri(0xde0, 0x2800, 9729)", "glTexParameteri(0xde0, 0x2802, 10497)",
        "glTexImage1D(0xde0, 0, 3, 4, 0, 0x80e0, 0x1401, p)", "glBindTexture(0xde0, 0x0)", "glDisable(0xde0)"}},
      {true,
       true,
       vt::kFormatRGBA,
       {"glEnable(0xde0)", "glGenTextures(1, p)", "glBindTexture(0xde0, 0x2)", "glPixelStorei(0xcf5, 1)",
        "glTexEnvi(0x2300, 0x2200, 8448)", "glTexParameteri(0xde0, 0x2801, 9987)",
        "glTexParameteri(0xde0, 0x2800, 9729)", "glTexParameteri(0xde0, 0x2802, 33071)",
        "gluBuild1DMipmaps(0xde0, 4, 4, 0x1908, 0x1401, p)", "glBindTexture(0xde0, 0x0)", "glDisable(0xde0)"}},
  };
  // Both cases run on the same recorder, which hands out names in sequence, so the first binds 0x1
  // and the second 0x2. Changing their order or adding a load in front changes the expected text.
  for (const Case& c : cases) {
    // Sixteen bytes cover the larger case, four RGBA pixels; four BGR pixels need 12.
    const uint8_t pixels[16] = {0};
    // The recorder goes on appending across cases, so the length before the load marks where this
    // case's calls begin.
    size_t mark = rec.Calls.size();
    uint32_t id = tex1D()->LoadFromMemory(pixels, 4, c.format, c.mipMap, c.clamp, TText("row"), 6);
    EXPECT_EQ(CallsOf(mark), c.calls);
    // Stops the test here if no record was added, because back() on an empty table is undefined
    // behaviour.
    ASSERT_FALSE(tex1D()->Table().empty());
    EXPECT_EQ(tex1D()->Table().back().ID, id);
    EXPECT_EQ(tex1D()->Table().back().Group, 6);
  }
  // Both loads log under the same name, and the second line shows that a name already in the table
  // does not stop a load from memory.
  EXPECT_EQ(LoadLines(), (vector<string>{"TX1D Texture1D: row: Loaded", "TX1D Texture1D: row: Loaded"}));
}

// The expected sequence is put together from pieces, since the opening, the wrap modes and the
// closing calls are alike in every case and only the calls between them depend on the flags and
// the driver.
TEST_F(Kinds, VolumeUploads) {
  // Builds the calls up to the magnifying filter. The two things that vary are the texture name,
  // which goes up by one for each load in this test, and the minifying filter, which is 9987 with
  // mip-maps and 9729 without.
  auto begin = [](const char* id, int minFilter) {
    return vector<string>{"glEnable(0x806f)",
                          "glGenTextures(1, p)",
                          string("glBindTexture(0x806f, ") + id + ")",
                          "glPixelStorei(0xcf5, 1)",
                          "glTexEnvi(0x2300, 0x2200, 8448)",
                          "glTexParameteri(0x806f, 0x2801, " + std::to_string(minFilter) + ")",
                          "glTexParameteri(0x806f, 0x2800, 9729)"};
  };
  // A volume has three wrap axes and they are set in the order S, T, R. The R axis has the distant
  // number 0x8072, so the list cannot be made by counting up from 0x2802.
  auto wrap = [](int mode) {
    vector<string> w;
    for (const char* axis : {"0x2802", "0x2803", "0x8072"})
      w.push_back(string("glTexParameteri(0x806f, ") + axis + ", " + std::to_string(mode) + ")");
    return w;
  };
  const vector<string> end = {"glBindTexture(0x806f, 0x0)", "glDisable(0x806f)"};
  // generateMipmap is what the driver claims to support, while mipMap is what the caller asks for.
  // The 0x8191 parameter is expected only when both are true: the first case has the driver
  // support without the request, the third the request without the support.
  struct Case {
    bool mipMap, clamp, generateMipmap;
    uint16_t format;
    vector<vector<string>> calls;
  } cases[] = {
      {false,
       false,
       true,
       vt::kFormatRGB,
       {begin("0x1", 9729), wrap(10497), {"glTexImage3DEXT(0x806f, 0, 0x3, 2, 2, 2, 0, 0x1907, 0x1401, p)"}, end}},
      {true,
       true,
       true,
       vt::kFormatBGRA,
       {begin("0x2", 9987),
        {"glTexParameterf(0x806f, 0x84fe, 8)"},
        wrap(33071),
        {"glTexParameteri(0x806f, 0x8191, 1)", "glTexImage3DEXT(0x806f, 0, 0x4, 2, 2, 2, 0, 0x80e1, 0x1401, p)"},
        end}},
      {true,
       false,
       false,
       vt::kFormatRGBA,
       {begin("0x3", 9987),
        {"glTexParameterf(0x806f, 0x84fe, 8)"},
        wrap(10497),
        {"glTexImage3DEXT(0x806f, 0, 0x4, 2, 2, 2, 0, 0x1908, 0x1401, p)"},
        end}},
  };
  for (const Case& c : cases) {
    // Set before the load because the manager chooses its calls by the capability while loading.
    vt::GLCaps.HasGenerateMipmap = c.generateMipmap;
    // Two by two by two RGBA pixels take 32 bytes, the most that a case here needs; the RGB case
    // uses the first 24.
    const uint8_t pixels[32] = {0};
    size_t mark = rec.Calls.size();
    tex3D()->LoadFromMemory(pixels, 2, 2, 2, c.format, c.mipMap, c.clamp, TText("vol"), 1);
    vector<string> expected;
    // Joins the pieces into one flat list, so that the comparison also covers the order across
    // their borders.
    for (const vector<string>& part : c.calls) expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(CallsOf(mark), expected) << c.mipMap << c.clamp << c.generateMipmap;
  }
  // All three loads used the name "vol" and group 1, and each got a record of its own: loading
  // from memory does not replace or reuse a texture of the same name.
  EXPECT_EQ(tex3D()->Table().size(), 3u);
}

TEST_F(Kinds, CubeUploadAndItsLogLine) {
  // Without this answer the loads below would still return their names but log "Failed", as the
  // last part of the test shows.
  rec.Behave.glIsTexture = EveryNameIsATexture;
  for (bool mipMap : {false, true}) {
    size_t mark = rec.Calls.size();
    uint32_t id = Cube("sky", 0, mipMap);  // each cube takes seven names
    // The first cube takes names 1 to 7, so the second one starts at 8. The cube is bound once,
    // before its faces, and its wrap modes are set before the first upload.
    vector<string> expected = {"glEnable(0x8513)",
                               "glGenTextures(1, p)",
                               "glBindTexture(0x8513, " + string(mipMap ? "0x8" : "0x1") + ")",
                               "glPixelStorei(0xcf5, 1)",
                               "glTexParameteri(0x8513, 0x2802, 10497)",
                               "glTexParameteri(0x8513, 0x2803, 10497)"};
    // Each face gets a name from glGenTextures but is not bound; its pixels go to the face target
    // of the cube already bound. The targets run from 0x8515 to 0x851a in steps of one.
    for (int face = 0; face < 6; ++face) {
      // Six characters such as "0x8515" and the terminator make seven, so eight are enough.
      char target[8];
      snprintf(target, sizeof target, "0x%x", 0x8515 + face);
      expected.push_back("glGenTextures(1, p)");
      expected.push_back("glTexEnvi(0x2300, 0x2200, 8448)");
      expected.push_back(mipMap ? string("gluBuild2DMipmaps(") + target + ", 3, 2, 2, 0x1907, 0x1401, p)"
                                : string("glTexImage2D(") + target + ", 0, 3, 2, 2, 0, 0x1907, 0x1401, p)");
    }
    // The filters come after the six faces, and glIsTexture is asked last, once the cube has been
    // unbound and the target disabled. Its answer affects the log line, not the returned name.
    expected.insert(expected.end(), {"glTexParameteri(0x8513, 0x2801, " + string(mipMap ? "9987" : "9729") + ")",
                                     "glTexParameteri(0x8513, 0x2800, 9729)", "glBindTexture(0x8513, 0x0)",
                                     "glDisable(0x8513)", "glIsTexture(" + string(mipMap ? "0x8" : "0x1") + ")"});
    EXPECT_EQ(CallsOf(mark), expected) << mipMap;
    EXPECT_EQ(id, mipMap ? 8u : 1u);
  }
  // A cube OpenGL did not take is logged as such, and kept and answered.
  rec.Behave.glIsTexture = nullptr;
  // The two cubes before it used names 1 to 14, hence 15 here.
  uint32_t refused = Cube("refused");
  EXPECT_EQ(refused, 15u);
  EXPECT_EQ(qube()->FindByName(TText("refused")), refused);
  // Five faces are announced by a last index of 4. This load returns TEXTURE_FAILED, unlike the
  // refused cube above, though both log the same word: the log line alone does not tell whether a
  // texture was kept.
  const void* five[5] = {nullptr};
  EXPECT_EQ(qube()->LoadFromMemory(five, 4, 2, 2, vt::kFormatRGB, 0, 0, TText("short"), 0), TEXTURE_FAILED);
  EXPECT_EQ(LoadLines(), (vector<string>{"TXQ TextureCUBE: sky: Loaded", "TXQ TextureCUBE: sky: Loaded",
                                         "TXQ TextureCUBE: refused: Failed", "TXQ TextureCUBE: short: Failed"}));
}

// The upload slots are a host's to call with anything; what OpenGL cannot
// take fails before it sees it, as for the 2D manager.
TEST_F(Kinds, UploadsRefuseArgumentsOpenGLCannotTake) {
  static const uint8_t pixels[64 * 3] = {0};
  const void* faces[6] = {pixels, pixels, pixels, pixels, pixels, pixels};
  // The gap is at the third face, so a check that looked at the first face alone would miss it.
  const void* oneMissing[6] = {pixels, pixels, nullptr, pixels, pixels, pixels};
  // The field loads decides two checks at once: whether the call returns a name, and whether
  // OpenGL was called at all. The byte limit is tested right at its edge: 1024 * 1024 * 512 RGBA
  // pixels of four bytes are 2147483648 bytes, one more than a signed 32-bit size can hold. Null
  // pixels stand in for these volumes, so no such memory is needed.
  struct Case {
    const char* what;
    std::function<uint32_t()> load;
    bool loads;
    string line;
  } cases[] = {
      {"a row of no pixels", [&] { return tex1D()->LoadFromMemory(pixels, 0, vt::kFormatRGB, 0, 0, TText("r"), 0); },
       false, "TX1D Texture1D: r: Failed"},
      {"a row past the limit",
       [&] { return tex1D()->LoadFromMemory(pixels, 16385, vt::kFormatRGB, 0, 0, TText("r"), 0); }, false,
       "TX1D Texture1D: r: Failed"},
      {"null pixels for the mip-map builder",
       [&] { return tex1D()->LoadFromMemory(nullptr, 4, vt::kFormatRGB, 1, 0, TText("r"), 0); }, false,
       "TX1D Texture1D: r: Failed"},
      {"a volume of unknown format",
       [&] { return tex3D()->LoadFromMemory(pixels, 2, 2, 2, 0x1909, 0, 0, TText("v"), 0); }, false,
       "TX3D Texture3D: v: Failed"},
      {"a volume without depth",
       [&] { return tex3D()->LoadFromMemory(pixels, 2, 2, 0, vt::kFormatRGB, 0, 0, TText("v"), 0); }, false,
       "TX3D Texture3D: v: Failed"},
      {"an empty volume (null pixels, as OpenGL allows)",
       [&] { return tex3D()->LoadFromMemory(nullptr, 2, 2, 2, vt::kFormatRGB, 1, 0, TText("v"), 0); }, true,
       "TX3D Texture3D: v: Loaded"},
      {"a cube with a face missing for the mip-map builder",
       [&] { return qube()->LoadFromMemory(oneMissing, 5, 2, 2, vt::kFormatRGB, 1, 0, TText("c"), 0); }, false,
       "TXQ TextureCUBE: c: Failed"},
      {"a cube of negative faces",
       [&] { return qube()->LoadFromMemory(faces, 5, -2, 2, vt::kFormatRGB, 0, 0, TText("c"), 0); }, false,
       "TXQ TextureCUBE: c: Failed"},
      // OpenGL takes square cube faces only (GL_INVALID_VALUE for each face).
      {"a cube of faces wider than high",
       [&] { return qube()->LoadFromMemory(faces, 5, 4, 2, vt::kFormatRGB, 0, 0, TText("c"), 0); }, false,
       "TXQ TextureCUBE: c: Failed"},
      {"a mip-mapped cube of faces higher than wide",
       [&] { return qube()->LoadFromMemory(faces, 5, 2, 4, vt::kFormatRGB, 1, 0, TText("c"), 0); }, false,
       "TXQ TextureCUBE: c: Failed"},
      // Past 2^31 - 1 bytes, as the file loaders refuse them (32 GiB here,
      // within every side limit): GL_OUT_OF_MEMORY behind a "Loaded" line.
      {"a volume of more bytes than a file may hold",
       [&] { return tex3D()->LoadFromMemory(nullptr, 2048, 2048, 2048, vt::kFormatRGBA, 0, 0, TText("v"), 0); }, false,
       "TX3D Texture3D: v: Failed"},
      {"a volume of 2^31 bytes",
       [&] { return tex3D()->LoadFromMemory(nullptr, 1024, 1024, 512, vt::kFormatRGBA, 0, 0, TText("v"), 0); }, false,
       "TX3D Texture3D: v: Failed"},
  };
  // The cases share one fixture and the log grows with each, which is why the last line is
  // compared and not the whole log.
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    EXPECT_EQ(c.load() != TEXTURE_FAILED, c.loads) << c.what;
    EXPECT_EQ(rec.Since(mark).empty(), !c.loads) << c.what;  // refused before any OpenGL call
    EXPECT_EQ(LoadLines().back(), c.line) << c.what;
  }
}

// ---- Texture-coordinate generation, filters and units -----------------------------------

TEST_F(Kinds, GenerationFiltersAndUnits) {
  // The six letters are two RGB pixels. This load must come first: it takes name 1 and the cube
  // after it takes 2 to 8, and the cases below expect the binds 0x1 and 0x2.
  uint32_t row = tex1D()->LoadFromMemory("abcdef", 2, vt::kFormatRGB, 1, 0, TText("row"), 0);
  uint32_t cube = Cube("sky", 0, true);
  // Unit numbers show up as 0x84c0 plus the unit, so unit 1 gives 0x84c1 and unit 3 gives 0x84c3,
  // the last of the four units here. An empty call list means the method must return before any
  // OpenGL call. Filter 3 sets 0x84fe to 8, while 0 and 1 set it to 1.
  struct Case {
    const char* what;
    std::function<void()> call;
    vector<string> calls;
  } cases[] = {
      {"1D SphereMapOn",
       [&] { tex1D()->SphereMapOn(); },
       {"glIsEnabled(0xde0)", "glEnable(0xde0)", "glEnable(0xc60)", "glTexGeni(0x2000, 0x2500, 9218)"}},
      {"1D SphereMapOff", [&] { tex1D()->SphereMapOff(); }, {"glDisable(0xc60)"}},
      {"3D SphereMapOn",
       [&] { tex3D()->SphereMapOn(); },
       {"glIsEnabled(0x806f)", "glEnable(0x806f)", "glEnable(0xc60)", "glEnable(0xc61)", "glEnable(0xc62)",
        "glTexGeni(0x2000, 0x2500, 9218)", "glTexGeni(0x2001, 0x2500, 9218)", "glTexGeni(0x2002, 0x2500, 9218)"}},
      {"3D SphereMapOff",
       [&] { tex3D()->SphereMapOff(); },
       {"glDisable(0xc60)", "glDisable(0xc61)", "glDisable(0xc62)"}},
      {"reflection",
       [&] { qube()->TexGenOn(1); },
       {"glEnable(0xc60)", "glEnable(0xc61)", "glEnable(0xc62)", "glTexGeni(0x2000, 0x2500, 34066)",
        "glTexGeni(0x2001, 0x2500, 34066)", "glTexGeni(0x2002, 0x2500, 34066)"}},
      {"normal vectors",
       [&] { qube()->TexGenOn(0); },
       {"glEnable(0xc60)", "glEnable(0xc61)", "glEnable(0xc62)", "glTexGeni(0x2000, 0x2500, 34065)",
        "glTexGeni(0x2001, 0x2500, 34065)", "glTexGeni(0x2002, 0x2500, 34065)"}},
      {"TexGenOff", [&] { qube()->TexGenOff(); }, {"glDisable(0xc60)", "glDisable(0xc61)", "glDisable(0xc62)"}},
      {"1D SetFilter",
       [&] { tex1D()->SetFilter(3, row); },
       {"glEnable(0xde0)", "glBindTexture(0xde0, 0x1)", "glTexParameteri(0xde0, 0x2801, 9987)",
        "glTexParameteri(0xde0, 0x2800, 9729)", "glTexParameterf(0xde0, 0x84fe, 8)", "glDisable(0xde0)"}},
      {"1D SetFilter, unknown", [&] { tex1D()->SetFilter(0, 99); }, {"glEnable(0xde0)"}},
      {"cube SetFilter",
       [&] { qube()->SetFilter(1, cube); },
       {"glEnable(0x8513)", "glBindTexture(0x8513, 0x2)", "glTexParameteri(0x8513, 0x2801, 9985)",
        "glTexParameteri(0x8513, 0x2800, 9729)", "glTexParameterf(0x8513, 0x84fe, 1)", "glBindTexture(0x8513, 0x0)",
        "glDisable(0x8513)"}},
      {"cube SetFilter, unknown", [&] { qube()->SetFilter(1, 99); }, {}},
      {"cube SetFilterGroup",
       [&] { qube()->SetFilterGroup(0, 0); },
       {"glEnable(0x8513)", "glBindTexture(0x8513, 0x2)", "glTexParameteri(0x8513, 0x2801, 9984)",
        "glTexParameteri(0x8513, 0x2800, 9728)", "glTexParameterf(0x8513, 0x84fe, 1)", "glBindTexture(0x8513, 0x0)",
        "glDisable(0x8513)"}},
      {"cube BindUnitMode",
       [&] { qube()->BindUnitMode(7, 1, 0x2101); },
       {"glActiveTextureARB(0x84c1)", "glIsEnabled(0x8513)", "glEnable(0x8513)", "glBindTexture(0x8513, 0x7)",
        "glTexEnvi(0x2300, 0x2200, 8449)"}},
      {"cube UnbindUnit below the unit count",
       [&] { qube()->UnbindUnit(3); },
       {"glActiveTextureARB(0x84c3)", "glIsEnabled(0x8513)", "glEnable(0x8513)", "glBindTexture(0x8513, 0x0)"}},
      // Units the device does not have do nothing, in every manager.
      {"cube UnbindUnit at the unit count", [&] { qube()->UnbindUnit(4); }, {}},
      {"cube UnbindUnit past the unit count", [&] { qube()->UnbindUnit(9); }, {}},
      {"cube UnbindUnit(256), unit 0 in 8 bits", [&] { qube()->UnbindUnit(256); }, {}},
      {"3D UnbindUnit at the unit count", [&] { tex3D()->UnbindUnit(4); }, {}},
      {"3D UnbindUnit(-1)", [&] { tex3D()->UnbindUnit(-1); }, {}},
      {"1D UnbindUnit(-1)", [&] { tex1D()->UnbindUnit(-1); }, {}},
      {"1D UnbindUnit(INT32_MIN)", [&] { tex1D()->UnbindUnit(INT32_MIN); }, {}},
  };
  for (const Case& c : cases) {
    // Methods that ask glIsEnabled are expected to go on to glEnable. Forgetting what earlier
    // cases enabled makes each case start from disabled targets, so its list does not depend on
    // its place in the table.
    rec.Enabled.clear();
    size_t mark = rec.Calls.size();
    c.call();
    EXPECT_EQ(CallsOf(mark), c.calls) << c.what;
  }
  // Comes after the loop because the cases above need the entry point. The bind still happens,
  // merely without a unit being selected first. Enabled was cleared for the last case, which made
  // no calls, so glEnable is expected here as well.
  vt::GL.glActiveTextureARB = nullptr;  // no GL_ARB_multitexture: no unit is selected
  size_t mark = rec.Calls.size();
  qube()->BindUnit(7, 2);
  EXPECT_EQ(CallsOf(mark), (vector<string>{"glIsEnabled(0x8513)", "glEnable(0x8513)", "glBindTexture(0x8513, 0x7)"}));
}

// ---- Drivers without the extensions -------------------------------------------------------

TEST_F(Kinds, MissingExtensionsFailTheirLoadsWithoutCallingThem) {
  // The files are complete and well formed, so a load that fails does so for want of the extension
  // and not because of its input.
  WriteFileBytes("vol.dds", DdsFile(Volume(2, 2, 2), Pattern(24)));
  // DXT1 packs 4x4 pixels into 8 bytes, so a row eight pixels wide is two blocks, 16 bytes, which
  // is also the linear size in the header.
  WriteFileBytes("ramp.dds", DdsFile(Dxt("DXT1", 8, 1, 16, 1), Pattern(16)));
  // One 4x4 block of DXT5 takes 16 bytes and the volume has two slices, hence 32 both as the
  // linear size and as the data.
  DdsFields dxtVolume = Dxt("DXT5", 4, 4, 32, 1);
  dxtVolume.Depth = 2;
  dxtVolume.Caps2 = kDdsVolume;
  WriteFileBytes("dxtvol.dds", DdsFile(dxtVolume, Pattern(32)));
  for (const char* face : {"a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tga"}) WriteFileBytes(face, Tga(2, 2, 24));
  const uint8_t pixels[32] = {0};
  // takeAway is separate from load because it has to run after SetUp, just before the load. In the
  // log a cube from memory is called "TextureCUBE" and one that fails on the way from files
  // "TextureQUBE"; the expected lines keep that difference.
  struct Case {
    const char* what;
    std::function<void()> takeAway;
    std::function<uint32_t()> load;
    string line;
  } cases[] = {
      {"3D from memory without 3D textures",
       [] {
         vt::GL.glTexImage3DEXT = nullptr;
         vt::GLCaps.HasTexture3D = false;
       },
       [&] { return tex3D()->LoadFromMemory(pixels, 2, 2, 2, vt::kFormatRGB, 0, 0, TText("v"), 0); },
       "TX3D Texture3D: v: Failed"},
      {"3D from a file without 3D textures",
       [] {
         vt::GL.glTexImage3DEXT = nullptr;
         vt::GLCaps.HasTexture3D = false;
       },
       [&] { return tex3D()->LoadFromFile(TText("vol.dds"), 0, 0, 0, TText("")); }, "TX3D Texture3D: vol.dds: Failed"},
      {"compressed 1D without its entry point", [] { vt::GL.glCompressedTexImage1DARB = nullptr; },
       [&] { return txc()->LoadCompressed1D(TText("ramp.dds"), 0, 0, 0, TText("")); },
       "TXC Texture1D: ramp.dds: Failed"},
      {"compressed 1D without compression", [] { vt::GLCaps.HasTextureCompression = false; },
       [&] { return txc()->LoadCompressed1D(TText("ramp.dds"), 0, 0, 0, TText("")); },
       "TXC Texture1D: ramp.dds: Failed"},
      {"compressed 3D without its entry point", [] { vt::GL.glCompressedTexImage3DARB = nullptr; },
       [&] { return txc()->LoadCompressed3D(TText("dxtvol.dds"), 0, 0, 0, TText("")); },
       "TXC Texture3D: dxtvol.dds: Failed"},
      {"compressed 3D without 3D textures", [] { vt::GLCaps.HasTexture3D = false; },
       [&] { return txc()->LoadCompressed3D(TText("dxtvol.dds"), 0, 0, 0, TText("")); },
       "TXC Texture3D: dxtvol.dds: Failed"},
      {"cube from memory without cube maps", [] { vt::GLCaps.HasCubeMap = false; }, [&] { return Cube("sky"); },
       "TXQ TextureCUBE: sky: Failed"},
      {"cube from files without cube maps", [] { vt::GLCaps.HasCubeMap = false; },
       [&] {
         return CubeFromFiles({"a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tga"});
       },
       "TXQ TextureQUBE: sky: Failed"},
  };
  for (const Case& c : cases) {
    // Starts each case on a fresh fixture, so that what the previous case took away and logged
    // does not carry over. The check of the log below compares all of it with a single line.
    TearDown();
    SetUp();
    // Drops the calls recorded up to this point, so that the searches below see nothing but the
    // load.
    rec.Calls.clear();
    c.takeAway();
    EXPECT_EQ(c.load(), TEXTURE_FAILED) << c.what;
    EXPECT_EQ(LoadLines(), vector<string>{c.line}) << c.what;
    // No name may be generated either: the check for the extension has to come before
    // glGenTextures, or a failed load would leave a texture name behind.
    EXPECT_TRUE(rec.Matching("glGenTextures").empty()) << c.what;
    // The search text is the common start of the 1D, 2D and 3D upload calls, so one check covers
    // the three.
    EXPECT_TRUE(rec.Matching("glTexImage").empty()) << c.what;
    EXPECT_TRUE(rec.Matching("glCompressed").empty()) << c.what;
  }
}

// ---- Compressed 1D and 3D files ---------------------------------------------------------

TEST_F(Kinds, CompressedLevelWalks) {
  // A row of 64 pixels is 16 blocks of 16 bytes, 256 in all, in a single level.
  WriteFileBytes("dxt5.dds", DdsFile(Dxt("DXT5", 64, 1, 256, 1), Pattern(256)));
  // 64 bytes are read for five DXT1 levels (the linear size twice): the
  // fifth would reach past them.
  WriteFileBytes("dxt1.dds", DdsFile(Dxt("DXT1", 16, 1, 32, 5), Pattern(64)));
  // Five levels bring 16x16x8 down to a single pixel. Each side is halved on its own and stays at
  // 1 once there, so the depth goes 8, 4, 2, 1, 1 while the width goes 16, 8, 4, 2, 1.
  DdsFields volume = Dxt("DXT3", 16, 16, 512, 5);
  volume.Depth = 8;
  volume.Caps2 = kDdsVolume;
  WriteFileBytes("dxt3.dds", DdsFile(volume, Pattern(2048)));
  // For the DXT1 row the level sizes are 32, 16, 8 and 8 bytes, as a block of 8 bytes is the least
  // a level can take. They add up to the 64 bytes read, so a fifth level would need bytes 65 to 72
  // and is left out although the header announces it. Without mipMap one level is uploaded,
  // however many the file has.
  struct Case {
    int dimensions;
    const char* file;
    bool mipMap;
    vector<string> uploads;
  } cases[] = {
      {1, "dxt5.dds", false, {"glCompressedTexImage1DARB(0xde0, 0, 0x83f3, 64, 0, 256, p)"}},
      {1,
       "dxt1.dds",
       true,
       {"glCompressedTexImage1DARB(0xde0, 0, 0x83f1, 16, 0, 32, p)",
        "glCompressedTexImage1DARB(0xde0, 1, 0x83f1, 8, 0, 16, p)",
        "glCompressedTexImage1DARB(0xde0, 2, 0x83f1, 4, 0, 8, p)",
        "glCompressedTexImage1DARB(0xde0, 3, 0x83f1, 2, 0, 8, p)"}},
      {3,
       "dxt3.dds",
       true,
       {"glCompressedTexImage3DARB(0x806f, 0, 0x83f2, 16, 16, 8, 0, 512, p)",
        "glCompressedTexImage3DARB(0x806f, 1, 0x83f2, 8, 8, 4, 0, 64, p)",
        "glCompressedTexImage3DARB(0x806f, 2, 0x83f2, 4, 4, 2, 0, 16, p)",
        "glCompressedTexImage3DARB(0x806f, 3, 0x83f2, 2, 2, 1, 0, 16, p)",
        "glCompressedTexImage3DARB(0x806f, 4, 0x83f2, 1, 1, 1, 0, 16, p)"}},
      {3, "dxt3.dds", false, {"glCompressedTexImage3DARB(0x806f, 0, 0x83f2, 16, 16, 8, 0, 512, p)"}},
  };
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    // The 1 asks for clamping, which the wrap count below relies on, and 4 is the group. The empty
    // name makes the record take the file's name.
    uint32_t id = c.dimensions == 1 ? txc()->LoadCompressed1D(TText(c.file), c.mipMap, 1, 4, TText(""))
                                    : txc()->LoadCompressed3D(TText(c.file), c.mipMap, 1, 4, TText(""));
    // The whole sequence is not compared here, just the uploads and the wrap modes, which are
    // sorted out of the calls by the loop below.
    vector<string> calls = CallsOf(mark), uploads, wraps;
    for (const string& call : calls) {
      if (call.compare(0, 12, "glCompressed") == 0) uploads.push_back(call);
      // The first test finds the S and T axes, 0x2802 and 0x2803, and asks for 33071 as well
      // because the filters 0x2800 and 0x2801 share the same beginning. The R axis, 0x8072, does
      // not match it and has its own test, so no call is counted twice.
      if (call.find(", 0x280") != string::npos && call.find("33071") != string::npos) wraps.push_back(call);
      if (call.find(", 0x8072, 33071") != string::npos) wraps.push_back(call);
    }
    EXPECT_EQ(uploads, c.uploads) << c.file << " " << c.mipMap;
    EXPECT_EQ(wraps.size(), static_cast<size_t>(c.dimensions)) << c.file;  // S only, or S, T and R
    // The compressed loader files its textures in the table of the manager for their dimension, so
    // the record is looked for there and not in the loader.
    const vector<vt::TTexRec>& table = c.dimensions == 1 ? tex1D()->Table() : tex3D()->Table();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.back().ID, id);
    EXPECT_EQ(table.back().Name, TText(c.file));
    EXPECT_EQ(table.back().Group, 4);
  }
}

// A driver that refuses S3TC on a target (most do for 1D and 3D) leaves
// level 0 empty: the load fails and leaves neither texture nor record.
TEST_F(Kinds, CompressedLevelTheDriverRefusesLeavesNothing) {
  // A DXT1 row of four pixels is one block of 8 bytes; the flat 4x4 file holds one block too.
  WriteFileBytes("row.dds", DdsFile(Dxt("DXT1", 4, 1, 8, 1), Pattern(8)));
  WriteFileBytes("flat.dds", DdsFile(Dxt("DXT1", 4, 4, 8, 1), Pattern(8)));
  DdsFields volume = Dxt("DXT1", 4, 4, 8, 1);
  volume.Depth = 4;
  volume.Caps2 = kDdsVolume;
  WriteFileBytes("vol.dds", DdsFile(volume, Pattern(8)));
  // The table is held by reference, so it shows the state after the load. That holds while the
  // managers stay the same, which is why this test does not rebuild the fixture between its cases.
  struct Case {
    const char* file;
    std::function<uint32_t()> load;
    const vector<vt::TTexRec>& table;
    string line;
  } cases[] = {
      {"row.dds", [&] { return txc()->LoadCompressed1D(TText("row.dds"), 0, 0, 0, TText("")); }, tex1D()->Table(),
       "TXC Texture1D: row.dds: Failed"},
      {"flat.dds", [&] { return txc()->LoadCompressed2D(TText("flat.dds"), 0, 0, 0, TText("")); },
       managers->texture->Table(), "TXC Texture2D: flat.dds: Failed"},
      {"vol.dds", [&] { return txc()->LoadCompressed3D(TText("vol.dds"), 0, 0, 0, TText("")); }, tex3D()->Table(),
       "TXC Texture3D: vol.dds: Failed"},
  };
  // The width the recorder reports for a level. Zero plays the driver that took the call but kept
  // nothing.
  rec.LevelWidth = 0;
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    EXPECT_EQ(c.load(), TEXTURE_FAILED) << c.file;
    vector<string> calls = CallsOf(mark);
    // One name made and one deleted shows that the failure comes after the texture was created and
    // that the loader then cleans up after itself.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glGenTextures(1, p)"), 1) << c.file;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glDeleteTextures(1, p)"), 1) << c.file;
    EXPECT_TRUE(c.table.empty()) << c.file;
    EXPECT_EQ(LoadLines().back(), c.line);
  }
  // The same file loads once the level has a width again, here the four pixels of row.dds. This
  // shows that the failures above came from the reported width and not from the files.
  rec.LevelWidth = 4;
  EXPECT_NE(cases[0].load(), TEXTURE_FAILED);
  EXPECT_EQ(LoadLines().back(), "TXC Texture1D: row.dds: Loaded");
}

TEST_F(Kinds, RedirectsBothWays) {
  // Each file is made for one of the two kinds of loader and is then given to the other, which has
  // to pass it on. A DXT file goes from the 1D or 3D manager to the compressed loader, an
  // uncompressed one the opposite way.
  WriteFileBytes("ramp.dds", DdsFile(Dxt("DXT5", 64, 1, 256, 1), Pattern(256)));
  DdsFields plain;
  // Three by two pixels of three bytes give the 18 bytes of data.
  plain.Width = 3;
  plain.Height = 2;
  WriteFileBytes("plain.dds", DdsFile(plain, Pattern(18)));
  WriteFileBytes("row.tga", Tga(4, 2, 24));
  DdsFields cloud = Dxt("DXT1", 4, 4, 8, 1);
  // Four slices of one 8-byte DXT1 block each make up the 32 bytes written below.
  cloud.Depth = 4;
  cloud.Caps2 = kDdsVolume;
  WriteFileBytes("cloud.dds", DdsFile(cloud, Pattern(32)));
  WriteFileBytes("plainvol.dds", DdsFile(Volume(2, 2, 2), Pattern(24)));
  // The order of the lines is the order of control. For DDS files the redirect is logged first and
  // then the outcome by the loader that did the work. For files that are not DDS the other manager
  // logs its outcome first, and the compressed loader adds its "isn't DDS" line afterwards, even
  // when the load succeeded.
  struct Case {
    std::function<uint32_t()> load;
    vector<string> lines;
    int dimensions;  // the manager that finds the texture afterwards; 0 for none
    const char* name;
  } cases[] = {
      {[&] { return tex1D()->LoadFromFile(TText("ramp.dds"), 0, 0, 0, TText("ramp")); },
       {"TX1D Redirect to TXC: >", "TXC Texture1D: ramp: Loaded"},
       1,
       "ramp"},
      {[&] { return txc()->LoadCompressed1D(TText("plain.dds"), 0, 0, 0, TText("p")); },
       {"TXC Redirect to TX1D: >", "TX1D Texture1D: p: Loaded"},
       1,
       "p"},
      {[&] { return txc()->LoadCompressed1D(TText("row.tga"), 0, 0, 0, TText("")); },
       {"TX1D Texture1D: row.tga: Loaded", "TXC Texture1D:  isn't DDS: Failed"},
       1,
       "row.tga"},
      {[&] { return tex3D()->LoadFromFile(TText("cloud.dds"), 0, 0, 0, TText("")); },
       {"TX3D Redirect to TXC: >", "TXC Texture3D: cloud.dds: Loaded"},
       3,
       "cloud.dds"},
      {[&] { return txc()->LoadCompressed3D(TText("plainvol.dds"), 0, 0, 0, TText("")); },
       {"TXC Redirect to TX3D: >", "TX3D Texture3D: plainvol.dds: Loaded"},
       3,
       "plainvol.dds"},
      // The 3D manager takes DDS volumes only, decoding nothing else.
      {[&] { return txc()->LoadCompressed3D(TText("row.tga"), 0, 0, 0, TText("")); },
       {"TX3D Texture3D: row.tga: Failed", "TXC Texture3D:  isn't DDS: Failed"},
       0,
       ""},
      {[&] { return tex3D()->LoadFromFile(TText("plain.dds"), 0, 0, 0, TText("")); },
       {"TX3D Texture3D: plain.dds: Failed"},
       0,
       ""},
  };
  // The files were written once, before the loop, and are still there after TearDown and SetUp;
  // only the managers and the log start anew.
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    rec.Calls.clear();
    uint32_t id = c.load();
    EXPECT_EQ(LoadLines(), c.lines);
    // A case without a manager expects failure, so there is no record to look up and the rest of
    // the checks are skipped.
    if (!c.dimensions) {
      EXPECT_EQ(id, TEXTURE_FAILED) << c.lines[0];
      continue;
    }
    ASSERT_NE(id, TEXTURE_FAILED) << c.lines[0];
    // The lookup goes to the manager of the right dimension, which shows that a redirected texture
    // ends up there and that the name given by the caller, such as "ramp", travels along.
    vt::TTextureTable& table = c.dimensions == 1 ? tex1D()->TextureTable() : tex3D()->TextureTable();
    EXPECT_EQ(table.FindByName(TText(c.name)), id) << c.lines[0];
  }
}

// A flat file that the compressed 3D loader accepts is one slice deep.
TEST_F(Kinds, FlatFileThroughTheVolumeLoaderIsOneSlice) {
  // Neither a depth nor the volume flag is set. The expected uploads show a depth of 1 for both
  // files.
  DdsFields flat;
  flat.Width = 2;
  flat.Height = 2;
  WriteFileBytes("flat.dds", DdsFile(flat, Pattern(12)));
  // The header announces no mip-map levels at all, and the file still has to load with its one
  // level.
  WriteFileBytes("flatdxt.dds", DdsFile(Dxt("DXT1", 4, 4, 8, 0), Pattern(8)));
  EXPECT_NE(txc()->LoadCompressed3D(TText("flat.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_NE(txc()->LoadCompressed3D(TText("flatdxt.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  // The uncompressed file reaches glTexImage3DEXT through the redirect to the 3D manager, and the
  // DXT file goes straight to the compressed upload. One call of each kind shows that neither file
  // took both ways.
  EXPECT_EQ(rec.Matching("glTexImage3DEXT"),
            vector<string>{"glTexImage3DEXT(0x806f, 0, 0x3, 2, 2, 1, 0, 0x80e0, 0x1401, p)"});
  EXPECT_EQ(rec.Matching("glCompressedTexImage3DARB"),
            vector<string>{"glCompressedTexImage3DARB(0x806f, 0, 0x83f1, 4, 4, 1, 0, 8, p)"});
}

TEST_F(Kinds, UncompressedVolumeIsSwappedOnlyWithoutBGRA) {
  // Two pixels, "abc" and "def", in two slices. With letters as the bytes, the order after the
  // upload can be read from the recorded text.
  WriteFileBytes("vol.dds", DdsFile(Volume(1, 1, 2), "abcdef"));
  rec.Behave.glTexImage3DEXT = RecordVolumePixels;
  tex3D()->LoadFromFile(TText("vol.dds"), 0, 0, 0, TText(""));
  // Changed between two loads of the same file, so the driver's capability is all that differs.
  // The second load reads and uploads again although the name is already in the table.
  vt::GLCaps.HasBGRA = false;
  tex3D()->LoadFromFile(TText("vol.dds"), 0, 0, 0, TText(""));
  // With BGRA support the bytes go up as stored, under format 32992. Without it the first and
  // third byte of each pixel change places, "abc" to "cba" and "def" to "fed", and the format
  // becomes 6407.
  EXPECT_EQ(rec.Matching("volume "), (vector<string>{"volume 32992:abcdef", "volume 6407:cbafed"}));
}

// ---- Cube maps from files -------------------------------------------------------------------

TEST_F(Kinds, CubeFromSixFiles) {
  // The list follows the order of the cube's face targets, since the position in the list decides
  // the target and the file names mean nothing to the loader.
  const vector<string> tga = {"px.tga", "nx.tga", "py.tga", "ny.tga", "pz.tga", "nz.tga"};
  // The seed is the face's index, so each face has pixels of its own and a mix-up of two faces
  // would show.
  for (size_t i = 0; i < tga.size(); ++i) WriteFileBytes(tga[i], Tga(2, 2, 24, static_cast<int>(i)));
  rec.Behave.glIsTexture = EveryNameIsATexture;
  rec.Behave.glTexImage2D = RecordFacePixels;
  uint32_t id = CubeFromFiles(tga, "");
  EXPECT_EQ(LoadLines(), vector<string>{"TXQ TextureCUBE: px.tga: Loaded"});  // named after the first file
  EXPECT_EQ(qube()->FindByName(TText("px.tga")), id);
  vector<string> faces = rec.Matching("face ");
  ASSERT_EQ(faces.size(), 6u);
  // Face i must arrive at target 0x8515 + i with the pixels of file i. This holds because the
  // first nine bytes of a pattern do not depend on how long the pattern is.
  for (int i = 0; i < 6; ++i) {
    char head[32];
    snprintf(head, sizeof head, "face 0x%x 0x80e0:", 0x8515 + i);  // GL_BGR_EXT, as the files store them
    EXPECT_EQ(faces[i], head + Pattern(9, i)) << i;
  }
}

TEST_F(Kinds, CubeFaceFormats) {
  // All TGL faces have the same content, made with seed 7, while the TGA faces use seed 3. A last
  // face that shows the pattern of seed 7 therefore came from the TGL file.
  string tgl = TglFile(2, 2, 24, Pattern(12, 7), true);
  for (const char* name : {"a.tgl", "b.tgl", "c.tgl", "d.tgl", "e.tgl", "f.tgl"}) WriteFileBytes(name, tgl);
  for (const char* name : {"a.tga", "b.tga", "c.tga", "d.tga", "e.tga"}) WriteFileBytes(name, Tga(2, 2, 24, 3));
  rec.Behave.glTexImage2D = RecordFacePixels;
  // The first face sets the format for the whole cube. Six TGL faces go up as 0x1907 whether or
  // not the driver has BGRA; after a TGA first face the format is 0x80e0, and the expected pixels
  // of the TGL face are swapped within each group of three bytes.
  struct Case {
    vector<string> files;
    bool bgra;
    uint32_t format;
    string lastFace;  // the first three pixels of -Z as uploaded
  } cases[] = {
      {{"a.tgl", "b.tgl", "c.tgl", "d.tgl", "e.tgl", "f.tgl"}, true, 0x1907, Pattern(9, 7)},
      {{"a.tgl", "b.tgl", "c.tgl", "d.tgl", "e.tgl", "f.tgl"}, false, 0x1907, Pattern(9, 7)},
      // A TGL face among BGR ones is turned round to their order.
      {{"a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tgl"},
       true,
       0x80e0,
       [] {
         string p = Pattern(9, 7);
         for (size_t i = 0; i < p.size(); i += 3) std::swap(p[i], p[i + 2]);
         return p;
       }()},
  };
  for (const Case& c : cases) {
    vt::GLCaps.HasBGRA = c.bgra;
    // The cubes pile up in one fixture under the same name, so the mark keeps the faces of earlier
    // cases out of the count.
    size_t mark = rec.Calls.size();
    ASSERT_NE(CubeFromFiles(c.files), TEXTURE_FAILED);
    vector<string> faces;
    for (const string& call : CallsOf(mark))
      if (call.compare(0, 5, "face ") == 0) faces.push_back(call);
    ASSERT_EQ(faces.size(), 6u);
    char head[32];
    // 0x851a is 0x8515 + 5, the target of the sixth face.
    snprintf(head, sizeof head, "face 0x851a 0x%x:", c.format);
    EXPECT_EQ(faces[5], head + c.lastFace) << c.files[0] << " " << c.bgra;
  }
}

TEST_F(Kinds, CubeFaceFailures) {
  // The name missing.tga, used in a case below, is not written on purpose.
  for (const char* name : {"a.tga", "b.tga", "c.tga", "e.tga", "f.tga"}) WriteFileBytes(name, Tga(2, 2, 24));
  WriteFileBytes("wide.tga", Tga(4, 2, 24));
  WriteFileBytes("alpha.tga", Tga(2, 2, 32));
  WriteFileBytes("16bit.tga", Tga(2, 2, 16));
  // The first file sets the size and pixel depth that the others must match, so with wide.tga in
  // front it is the ordinary a.tga that gets reported. The "Invalid file" line gives the name
  // without its folder, and the line for the whole cube follows it.
  struct Case {
    vector<string> files;
    vector<string> lines;
  } cases[] = {
      {{"a.tga", "b.tga", "c.tga", "e.tga", "f.tga"}, {"TXQ TextureQUBE: sky: Failed"}},
      {{"a.tga", "b.tga", "c.tga", "missing.tga", "e.tga", "f.tga"},
       {"TXQ Invalid file: missing.tga: Failed", "TXQ TextureQUBE: sky: Failed"}},
      {{"a.tga", "b.tga", "c.tga", "maps\\packed.dds", "e.tga", "f.tga"},
       {"TXQ Invalid file: packed.dds: Failed", "TXQ TextureQUBE: sky: Failed"}},
      // Faces of another size or pixel size than the first would be read
      // past their ends (or not read whole).
      {{"a.tga", "b.tga", "c.tga", "wide.tga", "e.tga", "f.tga"},
       {"TXQ Invalid file: wide.tga: Failed", "TXQ TextureQUBE: sky: Failed"}},
      {{"wide.tga", "a.tga", "b.tga", "c.tga", "e.tga", "f.tga"},
       {"TXQ Invalid file: a.tga: Failed", "TXQ TextureQUBE: sky: Failed"}},
      {{"a.tga", "b.tga", "c.tga", "e.tga", "f.tga", "alpha.tga"},
       {"TXQ Invalid file: alpha.tga: Failed", "TXQ TextureQUBE: sky: Failed"}},
      // Six faces alike, but not square: OpenGL would refuse every one.
      {{"wide.tga", "wide.tga", "wide.tga", "wide.tga", "wide.tga", "wide.tga"}, {"TXQ TextureQUBE: sky: Failed"}},
      // A TGA header the decoder rejects fails the face without a line of its own.
      {{"a.tga", "16bit.tga", "b.tga", "c.tga", "e.tga", "f.tga"}, {"TXQ TextureQUBE: sky: Failed"}},
  };
  // Writing the file needs the folder to exist. An existing folder is no error for this call, so a
  // second run in the same place works.
  std::filesystem::create_directories("maps");
  WriteFileBytes("maps/packed.dds", DdsFile(Dxt("DXT1", 4, 4, 8, 1), Pattern(8)));
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Cleared after SetUp, so the check for glGenTextures below covers the load alone.
    rec.Calls.clear();
    EXPECT_EQ(CubeFromFiles(c.files), TEXTURE_FAILED) << c.lines[0];
    EXPECT_EQ(LoadLines(), c.lines);
    // Holds even when the last of the six files is the bad one: all faces are read and compared
    // before the first texture name is made, so a failure has nothing to undo.
    EXPECT_TRUE(rec.Matching("glGenTextures").empty()) << c.lines[0];
    EXPECT_TRUE(qube()->Table().empty());
  }
}

// ---- Cube lookups and freeing ---------------------------------------------------------------

TEST_F(Kinds, CubeFacesLookupsAndFreeing) {
  // The names follow from the order: sky has 1 to 7 and sea has 8 to 14.
  uint32_t sky = Cube("sky", 1), sea = Cube("sea", 2);
  // Slots 6-11 find a face by the cube's name, 12-17 by its identifier.
  void* q = static_cast<ITextureQube*>(qube());
  // The lookups ask for sea, the second record, so a search that just answered with the first one
  // would fail. For face 0 the answer is 8 + 1 = 9. An unknown name or identifier gives 0.
  for (int face = 0; face < 6; ++face) {
    uint32_t expected = sea + 1 + static_cast<uint32_t>(face);  // names handed out after the cube's own
    EXPECT_EQ((CallSlot<uint32_t, PText>(q, 6 + face, TText("sea").Handle())), expected) << face;
    EXPECT_EQ((CallSlot<uint32_t, uint32_t>(q, 12 + face, sea)), expected) << face;
    EXPECT_EQ((CallSlot<uint32_t, PText>(q, 6 + face, TText("none").Handle())), 0u) << face;
    EXPECT_EQ((CallSlot<uint32_t, uint32_t>(q, 12 + face, 99)), 0u) << face;
  }
  EXPECT_EQ(qube()->FindByName(TText("sky")), sky);
  EXPECT_EQ(qube()->FindByName(TText("none")), 0u);

  // Installed after the lookups, since from here on the number of deleted names matters and not
  // the calls themselves.
  rec.Behave.glDeleteTextures = CountDeleted;
  g_deleted = 0;
  qube()->Delete(99);  // not a cube: that one name goes all the same
  EXPECT_EQ(g_deleted, 1);
  Cube("cloud", 1);
  // Seven names for each of the two cubes and the one from before make 15. Removing sky at index 0
  // puts the last record, cloud, in its place, so the loop has to look at the same index again or
  // cloud would be left over.
  qube()->FreeGroup(1);  // sky and cloud, cloud moving into sky's place
  EXPECT_EQ(g_deleted, 15);
  ASSERT_EQ(qube()->Table().size(), 1u);
  EXPECT_EQ(qube()->Table()[0].Name, TText("sea"));
  Cube("dawn", 3);
  g_deleted = 0;
  // A group of -1 frees whatever group a cube is in: sea from group 2 and dawn from group 3, twice
  // seven names.
  qube()->FreeGroup(-1);
  EXPECT_EQ(g_deleted, 14);
  EXPECT_TRUE(qube()->Table().empty());
}

// ---- Slot order --------------------------------------------------------------------------------

// Each slot known by the first call it makes (or its result), called through
// the raw vtable the way a host that knows only the slot numbers does.
struct SlotCase {
  int slot;
  // Gets the object and the slot number from Check, so the number is written once for each case
  // and serves both the call and the failure message.
  std::function<void(void*, int)> call;
  string firstCall;
};

// Adds the checks for calls by slot number. A method that moved within an interface would still
// compile and pass the named calls above, but it would make another first call here.
class KindsSlots : public Kinds {
 protected:
  // Runs the cases in the order given, on one object whose state carries over. A slot that frees
  // the test texture therefore has to come after the slots that still need it.
  void Check(void* object, const vector<SlotCase>& cases) {
    for (const SlotCase& c : cases) {
      size_t mark = rec.Calls.size();
      rec.Enabled.clear();
      c.call(object, c.slot);
      // Compares with the word "nothing" when the slot made no call, which avoids reading past the
      // end of the list.
      EXPECT_EQ(rec.Calls.size() > mark ? rec.Calls[mark] : string("nothing"), c.firstCall) << "slot " << c.slot;
    }
  }
  // An object must answer for its own interface with the very pointer it was asked through, and
  // must refuse the identifier of ITexture. The successful query adds a reference, so Release
  // follows to keep the count balanced.
  template <class I>
  void ExpectIdentity(I* object) {
    void* out = nullptr;
    ASSERT_EQ(object->QueryInterface(I::IID(), &out), VT_S_OK);
    EXPECT_EQ(out, static_cast<void*>(object));
    object->Release();
    EXPECT_EQ(object->QueryInterface(ITexture::IID(), &out), VT_E_NOINTERFACE);
  }
};

// The argument types are deduced from what is written and become the signature of the raw call, so
// each one must have the slot's exact type: 5u for an identifier, uint8_t(1) for a unit. Nothing
// converts them or warns of a mismatch. The arguments are captured by copy, as the call is made
// long after this function has returned.
template <class... A>
std::function<void(void*, int)> Slot(A... args) {
  return [=](void* o, int s) { CallSlot<void, A...>(o, s, args...); };
}

TEST_F(KindsSlots, Texture1D) {
  ExpectIdentity<ITexture1D>(tex1D());
  // Converts to the interface first and to void afterwards. Going directly from the class would
  // give the address of the whole object, which need not be where this interface's vtable pointer
  // lies.
  void* t = static_cast<ITexture1D*>(tex1D());
  const uint8_t pixels[6] = {0};
  // The first slot after the three of IUnknown. The texture gets group 9, which later slots use to
  // find it.
  uint32_t id = CallSlot<uint32_t, const void*, int32_t, uint16_t, TBool, TBool, PText, int32_t>(
      t, 3, pixels, 2, vt::kFormatRGB, 0, 0, TText("s").Handle(), 9);
  EXPECT_EQ(rec.Matching("glTexImage1D").size(), 1u);
  EXPECT_EQ((CallSlot<uint32_t, PText>(t, 4, TText("s").Handle())), id);
  CallSlot<void>(t, 5);
  EXPECT_TRUE(tex1D()->Cache().empty());
  EXPECT_EQ((CallSlot<uint32_t, PText, TBool, TBool, int32_t, PText>(t, 6, TText("none.tga").Handle(), 0, 0, 0,
                                                                     TText("").Handle())),
            TEXTURE_FAILED);
  // Slots 13 and 14 set filters by group and by identifier, so they come before slot 15 frees
  // group 9. The identifier 1 is the name the load above received. Slot 17 switches off what slot
  // 16 switched on.
  Check(t, {
               {7, Slot(77u), "glDeleteTextures(1, p)"},
               {8, Slot(5u), "glBindTexture(0xde0, 0x5)"},
               {9, Slot(5u, uint8_t(1), uint16_t(0x2100)), "glActiveTextureARB(0x84c1)"},
               {10, Slot(5u, uint8_t(2)), "glActiveTextureARB(0x84c2)"},
               {11, Slot(), "glBindTexture(0xde0, 0x0)"},
               {12, Slot(int32_t(3)), "glActiveTextureARB(0x84c3)"},
               {13, Slot(uint8_t(0), int32_t(9)), "glEnable(0xde0)"},
               {14, Slot(uint8_t(0), 1u), "glEnable(0xde0)"},
               {15, Slot(int32_t(9)), "glDeleteTextures(1, p)"},
               {16, Slot(), "glIsEnabled(0xde0)"},
               {17, Slot(), "glDisable(0xc60)"},
               {18, Slot(), "glEnable(0xde0)"},
               {19, Slot(), "glDisable(0xde0)"},
               {20, Slot(0x2200u, int32_t(7681)), "glTexEnvi(0x2300, 0x2200, 7681)"},
           });
  EXPECT_TRUE(tex1D()->Table().empty());  // slot 15 freed group 9
}

// This interface has no filter slots, so from slot 13 on its numbers lie two below those of the 1D
// one: freeing a group is 13 here and 15 there.
TEST_F(KindsSlots, Texture3D) {
  ExpectIdentity<ITexture3D>(tex3D());
  void* t = static_cast<ITexture3D*>(tex3D());
  const uint8_t pixels[24] = {0};
  uint32_t id = CallSlot<uint32_t, const void*, int32_t, int32_t, int32_t, uint16_t, TBool, TBool, PText, int32_t>(
      t, 3, pixels, 2, 2, 2, vt::kFormatRGB, 0, 0, TText("s").Handle(), 9);
  EXPECT_EQ(rec.Matching("glTexImage3DEXT"),
            vector<string>{"glTexImage3DEXT(0x806f, 0, 0x3, 2, 2, 2, 0, 0x1907, 0x1401, p)"});
  EXPECT_EQ((CallSlot<uint32_t, PText>(t, 4, TText("s").Handle())), id);
  CallSlot<void>(t, 5);
  EXPECT_TRUE(tex3D()->Cache().empty());
  EXPECT_EQ((CallSlot<uint32_t, PText, TBool, TBool, int32_t, PText>(t, 6, TText("none.dds").Handle(), 0, 0, 0,
                                                                     TText("").Handle())),
            TEXTURE_FAILED);
  Check(t, {
               {7, Slot(77u), "glDeleteTextures(1, p)"},
               {8, Slot(5u), "glBindTexture(0x806f, 0x5)"},
               {9, Slot(5u, uint8_t(1), uint16_t(0x2100)), "glActiveTextureARB(0x84c1)"},
               {10, Slot(5u, uint8_t(2)), "glActiveTextureARB(0x84c2)"},
               {11, Slot(), "glBindTexture(0x806f, 0x0)"},
               {12, Slot(int32_t(3)), "glActiveTextureARB(0x84c3)"},
               {13, Slot(int32_t(9)), "glDeleteTextures(1, p)"},
               {14, Slot(), "glIsEnabled(0x806f)"},
               {15, Slot(), "glDisable(0xc60)"},
               {16, Slot(), "glEnable(0x806f)"},
               {17, Slot(), "glDisable(0x806f)"},
               {18, Slot(0x2200u, int32_t(7681)), "glTexEnvi(0x2300, 0x2200, 7681)"},
           });
  EXPECT_TRUE(tex3D()->Table().empty());  // slot 13 freed group 9
}

TEST_F(KindsSlots, TextureQube) {
  ExpectIdentity<ITextureQube>(qube());
  void* t = static_cast<ITextureQube*>(qube());
  const uint8_t pixels[12] = {0};
  const void* faces[6] = {pixels, pixels, pixels, pixels, pixels, pixels};
  uint32_t id =
      CallSlot<uint32_t, const void* const*, int32_t, int32_t, int32_t, uint16_t, TBool, TBool, PText, int32_t>(
          t, 3, faces, 5, 2, 2, vt::kFormatRGB, 0, 0, TText("s").Handle(), 9);
  EXPECT_EQ(id, 1u);
  // None of these files exist, so slot 4 has to fail, and with an empty name the log names the
  // cube after the first of them. The array keeps the strings alive while the handles are in use.
  TText files[6] = {"1.tga", "2.tga", "3.tga", "4.tga", "5.tga", "6.tga"};
  PText handles[6];
  for (int i = 0; i < 6; ++i) handles[i] = files[i].Handle();
  EXPECT_EQ((CallSlot<uint32_t, const PText*, int32_t, TBool, TBool, int32_t, PText>(t, 4, handles, 5, 0, 0, 0,
                                                                                     TText("").Handle())),
            TEXTURE_FAILED);
  EXPECT_EQ(LoadLines().back(), "TXQ TextureQUBE: 1.tga: Failed");
  EXPECT_EQ((CallSlot<uint32_t, PText>(t, 5, TText("s").Handle())), id);
  // The cube has name 1 and its faces 2 to 7. Slot 6 must therefore answer 2, which is slot - 4,
  // and slot 12 below answers 2 again, which is slot - 10.
  for (int slot = 6; slot <= 11; ++slot)
    EXPECT_EQ((CallSlot<uint32_t, PText>(t, slot, TText("s").Handle())), static_cast<uint32_t>(slot - 4)) << slot;
  for (int slot = 12; slot <= 17; ++slot)
    EXPECT_EQ((CallSlot<uint32_t, uint32_t>(t, slot, id)), static_cast<uint32_t>(slot - 10)) << slot;
  // Slot 19 is out of sequence on purpose: it frees group 9, and slots 29 and 30 still need the
  // cube for their filters. Binding a unit and binding it with a mode are the other way round from
  // the 1D and 3D interfaces, 23 and 24 here, and slot 26 takes a 16-bit unit where those take 32
  // bits.
  Check(t, {
               {18, Slot(77u), "glDeleteTextures(1, p)"},
               {20, Slot(), "glEnable(0x8513)"},
               {21, Slot(), "glDisable(0x8513)"},
               {22, Slot(5u), "glBindTexture(0x8513, 0x5)"},
               {23, Slot(5u, uint8_t(2)), "glActiveTextureARB(0x84c2)"},
               {24, Slot(5u, uint8_t(1), uint16_t(0x2100)), "glActiveTextureARB(0x84c1)"},
               {25, Slot(), "glBindTexture(0x8513, 0x0)"},
               {26, Slot(uint16_t(3)), "glActiveTextureARB(0x84c3)"},
               {27, Slot(TBool(1)), "glEnable(0xc60)"},
               {28, Slot(), "glDisable(0xc60)"},
               {29, Slot(uint8_t(0), int32_t(9)), "glEnable(0x8513)"},
               {30, Slot(uint8_t(0), id), "glEnable(0x8513)"},
               {19, Slot(int32_t(9)), "glDeleteTextures(1, p)"},
           });
  EXPECT_TRUE(qube()->Table().empty());  // slot 19 freed group 9
}

}  // namespace
