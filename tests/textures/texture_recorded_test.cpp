// The 2D and compressed texture managers on the recording GL stand-in: exact
// call sequences, the name cache's rules, redirects and their log lines,
// the compressed level walk and the screenshot files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/sys_wnd.h"
#include "support/image_fixtures.h"
#include "support/slots.h"
#include "textures/recorded_fixture.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// The pixels the stand-in's glReadPixels gives: byte i is i mod 253.
void VT_GLAPI ReadPattern(GLint, GLint, GLsizei w, GLsizei h, GLenum, GLenum, GLvoid* pixels) {
  // The buffer is filled as w * h * 3 bytes with no gap between rows, so it fits a three-byte
  // pixel format read at a row alignment of 1. A 5 x 3 read gives 45 bytes, 0 to 44, which is the
  // string the screenshot test builds for itself.
  uint8_t* p = static_cast<uint8_t*>(pixels);
  for (GLsizei i = 0; i < w * h * 3; ++i) p[i] = static_cast<uint8_t>(i % 253);
}

// Writes down the format and the six pixel bytes of an upload.
void VT_GLAPI RecordFormatAndPixels(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum format, GLenum,
                                    const GLvoid* data) {
  // The entry goes into the same list as the ordinary calls, with the format in decimal in front,
  // so a test can pick it out by a prefix such as "32992:". Six bytes are copied whatever the size
  // arguments say, so the upload must hold at least that many: two pixels of three bytes are just
  // enough.
  GLRecorder::Current->Calls.push_back(std::to_string(format) + ":" + string(static_cast<const char*>(data), 6));
}

// Fixture for both managers. Tests go through the short helpers below, then compare what the
// recorder, the record table and the log hold afterwards.
class Recorded : public RecordedTextures {
 protected:
  // The base runs first, so the pixel source is put in after its setup. A test that wants a read
  // to deliver nothing sets the same hook to null afterwards.
  void SetUp() override {
    RecordedTextures::SetUp();
    rec.Behave.glReadPixels = ReadPattern;
  }
  // The pointer is fetched from managers on each use, so neither accessor may be called once a
  // test has reset managers.
  vt::TTexture* tex() { return managers->texture; }
  vt::TTextureCompressed* txc() { return managers->compressed; }
  // The argument order differs from the manager's: here the name comes before the group, there the
  // group comes first, and clamp is fixed at 0. With an empty name the record is called after the
  // file without its folders, as the wall.tga test shows.
  uint32_t Load(const char* file, bool mipMap = false, const char* name = "", int32_t group = 0) {
    return tex()->LoadFromFile(TText(file), mipMap, 0, group, TText(name));
  }
  // One 2 x 2 RGB image takes 12 bytes, and the contents play no part in the tests that use this.
  // Note that group comes before mipMap, so Upload("mip", 0, true) is group 0 with mip-maps.
  uint32_t Upload(const char* name, int32_t group = 0, bool mipMap = false) {
    static const uint8_t pixels[12] = {0};
    return tex()->LoadFromMemory(pixels, 2, 2, vt::kFormatRGB, mipMap, 0, TText(name), group);
  }
};

// ---- Upload ------------------------------------------------------------------------

TEST_F(Recorded, UploadSetsFiltersWrapAndLevels) {
  // The two rows differ in every option. Without mip-maps the image goes straight to glTexImage2D
  // and the first filter value is 9729; with them gluBuild2DMipmaps takes over and it becomes
  // 9987. Clamp changes both wrap values from 10497 to 33071. The names 1 and 2 in the bind calls
  // depend on the rows running in this order.
  struct Case {
    bool mipMap, clamp;
    uint16_t format;
    vector<string> calls;
  } cases[] = {
      {false,
       false,
       vt::kFormatBGR,
       {"glEnable(0xde1)", "glGenTextures(1, p)", "glBindTexture(0xde1, 0x1)", "glPixelStorei(0xcf5, 1)",
        "glTexEnvi(0x2300, 0x2200, 8448)", "glTexParameteri(0xde1, 0x2801, 9729)",
        "glTexParameteri(0xde1, 0x2800, 9729)", "glTexParameteri(0xde1, 0x2802, 10497)",
        "glTexParameteri(0xde1, 0x2803, 10497)", "glTexImage2D(0xde1, 0, 3, 2, 2, 0, 0x80e0, 0x1401, p)",
        "glBindTexture(0xde1, 0x0)", "glDisable(0xde1)"}},
      {true,
       true,
       vt::kFormatRGBA,
       {"glEnable(0xde1)", "glGenTextures(1, p)", "glBindTexture(0xde1, 0x2)", "glPixelStorei(0xcf5, 1)",
        "glTexEnvi(0x2300, 0x2200, 8448)", "glTexParameteri(0xde1, 0x2801, 9987)",
        "glTexParameteri(0xde1, 0x2800, 9729)", "glTexParameteri(0xde1, 0x2802, 33071)",
        "glTexParameteri(0xde1, 0x2803, 33071)", "gluBuild2DMipmaps(0xde1, 4, 2, 2, 0x1908, 0x1401, p)",
        "glBindTexture(0xde1, 0x0)", "glDisable(0xde1)"}},
  };
  for (const Case& c : cases) {
    // Sixteen bytes cover the larger row, 2 x 2 pixels of four bytes; the BGR row uses the first
    // twelve.
    uint8_t pixels[16] = {0};
    // The mark is the length of the recording before the call, so the comparison sees what this
    // upload did and not the setup or the row before.
    size_t mark = rec.Calls.size();
    uint32_t id = tex()->LoadFromMemory(pixels, 2, 2, c.format, c.mipMap, c.clamp, TText("img"), 5);
    EXPECT_EQ(CallsOf(mark), c.calls);
    // This has to be an ASSERT, since back() on an empty table is undefined.
    ASSERT_FALSE(tex()->Table().empty());
    EXPECT_EQ(tex()->Table().back().ID, id);
    EXPECT_EQ(tex()->Table().back().Group, 5);
    EXPECT_EQ(tex()->Table().back().MipMap, c.mipMap ? 1 : 0);
  }
  // A second load under a name already in use is logged like the first, and the init line appears
  // once for both.
  EXPECT_EQ(TaggedLines("TX2D"), (vector<string>{"--==INIT==--", "Texture2D: img: Loaded", "Texture2D: img: Loaded"}));
}

// ---- Loading from files ---------------------------------------------------------------

TEST_F(Recorded, LoadFromFileNamesAndFailures) {
  // The nested folder is there to show that the default name drops the path. The loads spell the
  // same path with backslashes.
  std::filesystem::create_directories("maps/stone");
  TgaFields f;
  WriteFileBytes("maps/stone/wall.tga", TgaFile(f, Pattern(12)));
  // The fields object is reused, so rle.tga differs from wall.tga in its image type alone.
  f.ImageType = 10;
  WriteFileBytes("rle.tga", TgaFile(f, Pattern(12)));
  WriteFileBytes("broken.jpg", "not a picture");

  // Loading the same file twice is not merged: each load makes its own texture and its own record
  // under the same name.
  uint32_t first = Load("maps\\stone\\wall.tga");
  uint32_t second = Load("maps\\stone\\wall.tga");
  EXPECT_NE(first, second);
  EXPECT_EQ(tex()->FindByName(TText("wall.tga")), second);  // the last record of that name
  // A given name replaces the file's own in the log. The result is 3 because the two loads before
  // it took the names 1 and 2.
  EXPECT_EQ(Load("maps\\stone\\wall.tga", false, "named"), 3u);
  EXPECT_EQ(Load("rle.tga"), TEXTURE_FAILED);
  EXPECT_EQ(Load("missing.tga"), TEXTURE_FAILED);
  EXPECT_EQ(Load("broken.jpg", false, "pic"), TEXTURE_FAILED);
  // Three loads succeeded and three failed; a failure leaves no record behind.
  EXPECT_EQ(tex()->Table().size(), 3u);
  // The list holds five lines for six loads: rle.tga returns TEXTURE_FAILED without a line here,
  // while the missing and the broken file each get one.
  EXPECT_EQ(LoadLines(), (vector<string>{"TX2D Texture2D: wall.tga: Loaded", "TX2D Texture2D: wall.tga: Loaded",
                                         "TX2D Texture2D: named: Loaded", "TX2D Texture2D: missing.tga: Failed",
                                         "TX2D Texture2D: pic: Failed"}));
}

// The file is a bare header with no pixels. Its width, 16385, is one more than the 16384 that the
// upload test further down accepts. Asking for no glGenTextures call also shows that no texture
// name is taken and then left over.
TEST_F(Recorded, HeaderPastTheDeviceLimitFailsBeforeUpload) {
  TgaFields f;
  f.Width = 16385;
  f.Height = 1;
  WriteFileBytes("wide.tga", TgaFile(f, ""));
  EXPECT_EQ(Load("wide.tga"), TEXTURE_FAILED);
  EXPECT_TRUE(rec.Matching("glGenTextures").empty());
  EXPECT_TRUE(rec.Matching("glTexImage2D").empty());
  EXPECT_EQ(LoadLines(), vector<string>{"TX2D Texture2D: wide.tga: Failed"});
}

TEST_F(Recorded, UncompressedDDSIsSwappedOnlyWithoutBGRA) {
  DdsFields f;
  f.Width = 2;
  f.Height = 1;
  // Two pixels of three bytes, with six different letters so that the byte order can be read off
  // the result.
  WriteFileBytes("plain.dds", DdsFile(f, "abcdef"));
  vector<string> seen;
  rec.Behave.glTexImage2D = RecordFormatAndPixels;
  Load("plain.dds");
  // The capability is read at each load, so clearing it between the two loads of one file is
  // enough to change the path. The swap works within a pixel: "abc" becomes "cba" and "def"
  // becomes "fed".
  vt::GLCaps.HasBGRA = false;
  Load("plain.dds");
  EXPECT_EQ(rec.Matching("32992:"), vector<string>{"32992:abcdef"});  // GL_BGR_EXT, as stored
  EXPECT_EQ(rec.Matching("6407:"), vector<string>{"6407:cbafed"});    // GL_RGB, swapped
}

// ---- Name cache ----------------------------------------------------------------------------

// Steps: "a" looks a name up, "-" is one update tick, "x" frees group 1.
TEST_F(Recorded, NameCacheFollowsLookupsAndTicks) {
  // The rows pin down these rules: a lookup adds one hit, a tick takes one away, and an entry
  // already at 0 when a tick comes is removed. Three lookups and three ticks therefore go 3, 2, 1,
  // 0 and the entry is still there. In the "a", "b", "b" row the second tick removes a, moves b
  // into its place and must still take b from 1 to 0.
  struct Case {
    const char* what;
    vector<string> steps;
    vector<std::pair<int32_t, int32_t>> cache;  // Index, Hits
  } cases[] = {
      {"a lookup enters with one hit", {"a"}, {{0, 1}}},
      {"hits count up", {"a", "a", "a"}, {{0, 3}}},
      {"one tick later it is still there", {"a", "-"}, {{0, 0}}},
      {"two ticks without hits remove it", {"a", "-", "-"}, {}},
      {"two more lookups last two more ticks", {"a", "a", "a", "-", "-", "-"}, {{0, 0}}},
      {"unknown names leave the cache alone", {"a", "nothing"}, {{0, 1}}},
      {"the moved entry is aged in the same tick", {"a", "b", "b", "-", "-"}, {{1, 0}}},
      {"a stale entry is passed over, and serves the record now at its place", {"b", "x", "b", "c"}, {{1, 2}}},
  };
  for (const Case& c : cases) {
    // Freeing the records does not empty the cache, as the stale-entry row relies on, so both have
    // to be cleared before each row.
    tex()->FreeGroup(-1);
    tex()->ClearNameCache();
    // The upload order fixes the indices the rows expect: a is 0, b is 1, c is 2. When step "x"
    // frees b, c moves from 2 to 1. The cache entry for index 1 then no longer matches "b", and
    // its hit count stays at 1 until the lookup of "c" finds it and makes it 2.
    Upload("a", 0);
    Upload("b", 1);
    Upload("c", 0);
    for (const string& step : c.steps) {
      if (step == "-") {
        tex()->TickNameCache();
        continue;
      }
      if (step == "x") {
        tex()->FreeGroup(1);
        continue;
      }
      // With nothing loaded in between, the cache never changes the answer:
      // the last record of that name.
      uint32_t expected = TEXTURE_FAILED;
      // A plain scan of the whole table serves as the reference. Later matches overwrite earlier
      // ones, which gives the last record of the name.
      for (const vt::TTexRec& r : tex()->Table())
        if (r.Name == TText(step.c_str())) expected = r.ID;
      EXPECT_EQ(tex()->FindByName(TText(step.c_str())), expected) << c.what << ": " << step;
    }
    vector<std::pair<int32_t, int32_t>> cache;
    // Index and Hits are compared in cache order, so an entry moved to another place would show as
    // a difference.
    for (const vt::TNameCacheEntry& e : tex()->Cache()) cache.push_back({e.Index, e.Hits});
    EXPECT_EQ(cache, c.cache) << c.what;
  }
}

TEST_F(Recorded, FullCacheReplacesTheEntryWithFewestHits) {
  vector<uint32_t> ids;
  // The cache holds 128 entries, so t0 to t127 fill it and t128 is the first name that needs room
  // made for it.
  for (int i = 0; i < 130; ++i) ids.push_back(Upload(("t" + std::to_string(i)).c_str()));
  for (int i = 0; i < 128; ++i) tex()->FindByName(TText(("t" + std::to_string(i)).c_str()));
  // A second lookup raises every entry to two hits except 5 and 9, which leaves a tie between
  // exactly those two. Because the names were looked up in order, entry i refers to record i.
  for (int i = 0; i < 128; ++i)
    if (i != 5 && i != 9) tex()->FindByName(TText(("t" + std::to_string(i)).c_str()));
  ASSERT_EQ(tex()->Cache().size(), 128u);
  // The new entry takes over the place of the one it evicts, so the size stays at 128 and the
  // others keep their positions.
  EXPECT_EQ(tex()->FindByName(TText("t128")), ids[128]);
  EXPECT_EQ(tex()->Cache()[5].Index, 128);  // entries 5 and 9 had one hit; the first of them goes
  EXPECT_EQ(tex()->Cache()[9].Index, 9);
  EXPECT_EQ(tex()->Cache().size(), 128u);
  // A name that is not found has no record index to store, so a full cache gives up nothing for
  // it.
  EXPECT_EQ(tex()->FindByName(TText("nobody")), TEXTURE_FAILED);
  EXPECT_EQ(tex()->Cache()[9].Index, 9);
}

// ---- Freeing, filters, units ---------------------------------------------------------------

TEST_F(Recorded, FreeGroupExaminesEveryRecordOnce) {
  // Group 1 starts as a, c and d around b. Removing a gives d, b, c; removing d gives c, b;
  // removing c leaves b. Each time the place just refilled has to be looked at again. A loop that
  // stepped on after a removal would pass over d and make two deletions in place of three.
  Upload("a", 1);
  Upload("b", 2);
  Upload("c", 1);
  Upload("d", 1);  // moves into a's place when a goes, and must be freed too
  size_t mark = rec.Calls.size();
  tex()->FreeGroup(1);
  EXPECT_EQ(rec.Since(mark).size(), 3u);
  ASSERT_EQ(tex()->Table().size(), 1u);
  EXPECT_EQ(tex()->Table()[0].Name, TText("b"));
  Upload("e", 3);
  Upload("f", 4);
  mark = rec.Calls.size();
  // Group -1 stands for every group: b, e and f are in groups 2, 3 and 4 and all go.
  tex()->FreeGroup(-1);
  EXPECT_EQ(CallsOf(mark),
            (vector<string>{"glDeleteTextures(1, p)", "glDeleteTextures(1, p)", "glDeleteTextures(1, p)"}));
  EXPECT_TRUE(tex()->Table().empty());
}

// Drivers hand a deleted name out again. After Delete the record stays, but
// nothing deletes, filters or hands out that name through it any more, so
// the next owner of the name keeps its texture.
TEST_F(Recorded, DeletedNamesAreNeverReachedAgain) {
  uint32_t id = Upload("gone", 1);
  tex()->FindByName(TText("gone"));  // in the cache too
  // The record is kept in the table but must stop answering to its name, by way of the cache entry
  // made just before as well as by the table scan.
  tex()->Delete(id);
  EXPECT_EQ(rec.Matching("glDeleteTextures").size(), 1u);
  ASSERT_EQ(tex()->Table().size(), 1u);
  EXPECT_EQ(tex()->FindByName(TText("gone")), TEXTURE_FAILED);
  // From here two records carry the same number, the dead one called "gone" and the live one
  // called "again". Each check below would show an extra call or a wrong answer if the dead one
  // were still matched.
  NextTextureName() = id;  // the driver reuses the name for the next texture
  uint32_t again = Upload("again", 1);
  ASSERT_EQ(again, id);
  size_t mark = rec.Calls.size();
  tex()->SetFilter(0, id);
  EXPECT_EQ(rec.Since(mark).size(), 5u);  // the new texture's filters, once
  EXPECT_EQ(tex()->FindByName(TText("again")), id);
  EXPECT_EQ(tex()->FindByName(TText("gone")), TEXTURE_FAILED);
  mark = rec.Calls.size();
  // Both records belong to group 1 and both leave the table, yet OpenGL is asked to delete once. A
  // second deletion would hit whatever texture then owned the number.
  tex()->FreeGroup(1);
  EXPECT_EQ(CallsOf(mark), vector<string>{"glDeleteTextures(1, p)"});  // the new texture only
  EXPECT_TRUE(tex()->Table().empty());
  uint32_t last = Upload("last");
  tex()->Delete(last);
  mark = rec.Calls.size();
  // The one record left is already deleted, so destruction has nothing to send to OpenGL. tex()
  // cannot be used after this, and the last check reads the recorder alone.
  managers.reset();  // the destructor leaves the deleted name alone
  EXPECT_TRUE(rec.Since(mark).empty());
}

// The upload slot is a host's to call with anything: sizes outside
// 1 .. the device's limit, a format the upload does not know and null
// pixels for GLU's mip-map builder fail before OpenGL sees them.
TEST_F(Recorded, UploadRefusesArgumentsOpenGLCannotTake) {
  static const uint8_t pixels[12] = {0};
  struct Case {
    const char* what;
    const void* data;
    int32_t width, height;
    uint16_t format;
    bool mipMap;
    bool loads;
  } cases[] = {
      {"null pixels with mip-maps", nullptr, 2, 2, vt::kFormatRGB, true, false},
      {"null pixels without: an empty image", nullptr, 2, 2, vt::kFormatRGB, false, true},
      {"width INT_MAX", pixels, 0x7FFFFFFF, 1, vt::kFormatRGB, false, false},
      {"width past the limit", pixels, 16385, 1, vt::kFormatRGB, false, false},
      {"the limit itself", pixels, 16384, 1, vt::kFormatRGB, false, true},
      {"no height", pixels, 2, 0, vt::kFormatRGB, false, false},
      {"negative width", pixels, -2, 2, vt::kFormatBGRA, true, false},
      {"unknown format", pixels, 2, 2, 0x1234, false, false},
      {"luminance, not one of the four", pixels, 2, 2, 0x1909, false, false},
  };
  // A refusal has to come before glGenTextures, so a failing row must record none; a loading row
  // records exactly one. Either way one line is logged, and the last line tells the outcome.
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    uint32_t id = tex()->LoadFromMemory(c.data, c.width, c.height, c.format, c.mipMap, 0, TText("m"), 0);
    EXPECT_EQ(id != TEXTURE_FAILED, c.loads) << c.what;
    vector<string> calls = rec.Since(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glGenTextures(1, p)"), c.loads ? 1 : 0) << c.what;
    EXPECT_EQ(TaggedLines("TX2D").back(), c.loads ? "Texture2D: m: Loaded" : "Texture2D: m: Failed") << c.what;
  }
  // The two records are the empty image without mip-maps and the image of width 16384.
  EXPECT_EQ(tex()->Table().size(), 2u);
}

TEST_F(Recorded, FiltersByModeAndMipMaps) {
  // Declarators in one declaration are evaluated from left to right, so plain is 1 and mip is 2.
  // The expected bind calls are written with those numbers.
  uint32_t plain = Upload("plain", 0, false), mip = Upload("mip", 0, true);
  // The same mode sets different values depending on the record's mip-map flag: mode 3 gives 9729
  // for plain and 9987 for mip. The glTexParameterf call is made for the mip-mapped texture alone,
  // with 8 for mode 3 and 1 for modes 0 and 1. Mode 4 is outside the known modes: the texture is
  // bound but no filter is touched.
  struct Case {
    uint8_t mode;
    uint32_t id;
    vector<string> calls;
  } cases[] = {
      {3,
       plain,
       {"glEnable(0xde1)", "glBindTexture(0xde1, 0x1)", "glTexParameteri(0xde1, 0x2801, 9729)",
        "glTexParameteri(0xde1, 0x2800, 9729)", "glDisable(0xde1)"}},
      {0,
       plain,
       {"glEnable(0xde1)", "glBindTexture(0xde1, 0x1)", "glTexParameteri(0xde1, 0x2801, 9728)",
        "glTexParameteri(0xde1, 0x2800, 9728)", "glDisable(0xde1)"}},
      {3,
       mip,
       {"glEnable(0xde1)", "glBindTexture(0xde1, 0x2)", "glTexParameteri(0xde1, 0x2801, 9987)",
        "glTexParameteri(0xde1, 0x2800, 9729)", "glTexParameterf(0xde1, 0x84fe, 8)", "glDisable(0xde1)"}},
      {1,
       mip,
       {"glEnable(0xde1)", "glBindTexture(0xde1, 0x2)", "glTexParameteri(0xde1, 0x2801, 9985)",
        "glTexParameteri(0xde1, 0x2800, 9729)", "glTexParameterf(0xde1, 0x84fe, 1)", "glDisable(0xde1)"}},
      {4, mip, {"glEnable(0xde1)", "glBindTexture(0xde1, 0x2)", "glDisable(0xde1)"}},
      {2, 77, {"glEnable(0xde1)"}},  // not in the table: nothing changes, the target stays on
  };
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    tex()->SetFilter(c.mode, c.id);
    EXPECT_EQ(CallsOf(mark), c.calls) << int(c.mode) << " " << c.id;
  }
  size_t mark = rec.Calls.size();
  // The group form switches the target on and off once around all the records and binds 0 after
  // each, which SetFilter does not do. With -1 both textures are covered, in table order.
  tex()->SetFilterGroup(0, -1);
  EXPECT_EQ(
      CallsOf(mark),
      (vector<string>{"glEnable(0xde1)", "glBindTexture(0xde1, 0x1)", "glTexParameteri(0xde1, 0x2801, 9728)",
                      "glTexParameteri(0xde1, 0x2800, 9728)", "glBindTexture(0xde1, 0x0)", "glBindTexture(0xde1, 0x2)",
                      "glTexParameteri(0xde1, 0x2801, 9984)", "glTexParameteri(0xde1, 0x2800, 9728)",
                      "glTexParameterf(0xde1, 0x84fe, 1)", "glBindTexture(0xde1, 0x0)", "glDisable(0xde1)"}));
}

TEST_F(Recorded, UnitsAndSphereMapping) {
  // BindUnitMode asks whether the target is on and enables it if not, while BindUnit enables it
  // without asking. The UnbindUnit rows set the bound: unit 3 is accepted and unit 4 is not, so
  // valid units are below the unit count.
  struct Case {
    const char* what;
    void (*call)(vt::TTexture*);
    vector<string> calls;
  } cases[] = {
      {"BindUnitMode",
       [](vt::TTexture* t) { t->BindUnitMode(7, 2, 0x2101); },
       {"glActiveTextureARB(0x84c2)", "glIsEnabled(0xde1)", "glEnable(0xde1)", "glBindTexture(0xde1, 0x7)",
        "glTexEnvi(0x2300, 0x2200, 8449)"}},
      {"BindUnit",
       [](vt::TTexture* t) { t->BindUnit(7, 1); },
       {"glActiveTextureARB(0x84c1)", "glEnable(0xde1)", "glBindTexture(0xde1, 0x7)"}},
      {"UnbindUnit below the count",
       [](vt::TTexture* t) { t->UnbindUnit(3); },
       {"glActiveTextureARB(0x84c3)", "glIsEnabled(0xde1)", "glBindTexture(0xde1, 0x0)"}},
      {"UnbindUnit at the count", [](vt::TTexture* t) { t->UnbindUnit(4); }, {}},
      {"UnbindUnit(-1), not the active unit", [](vt::TTexture* t) { t->UnbindUnit(-1); }, {}},
      {"SphereMapOn",
       [](vt::TTexture* t) { t->SphereMapOn(); },
       {"glIsEnabled(0xde1)", "glEnable(0xc60)", "glEnable(0xc61)", "glTexGeni(0x2000, 0x2500, 9218)",
        "glTexGeni(0x2001, 0x2500, 9218)"}},
      {"SphereMapOff", [](vt::TTexture* t) { t->SphereMapOff(); }, {"glDisable(0xc60)", "glDisable(0xc61)"}},
      {"SetEnv", [](vt::TTexture* t) { t->SetEnv(0x2200, 0x1E01); }, {"glTexEnvi(0x2300, 0x2200, 7681)"}},
  };
  for (const Case& c : cases) {
    // Enabled is what glIsEnabled answers from, so each row starts with the target off unless it
    // is put in below.
    rec.Enabled.clear();
    // The rows are picked out by their label, so renaming either label also changes the state its
    // row runs in.
    if (string(c.what) == "UnbindUnit below the count" || string(c.what) == "SphereMapOn")
      rec.Enabled.insert(0xDE1);  // already on: not enabled again
    size_t mark = rec.Calls.size();
    c.call(tex());
    EXPECT_EQ(CallsOf(mark), c.calls) << c.what;
  }
  // This comes after the table because it takes away the function the rows above expect to be
  // called. Without it BindUnit skips choosing a unit but still enables and binds. UnbindUnit(0)
  // does nothing, since 0 is not below a count of 0.
  vt::GL.glActiveTextureARB = nullptr;  // no GL_ARB_multitexture
  vt::GLCaps.MaxTextureUnits = 0;
  size_t mark = rec.Calls.size();
  tex()->BindUnit(7, 1);
  tex()->UnbindUnit(0);
  EXPECT_EQ(CallsOf(mark), (vector<string>{"glEnable(0xde1)", "glBindTexture(0xde1, 0x7)"}));
}

// ---- Compressed textures -------------------------------------------------------------------

TEST_F(Recorded, CompressedLevelsAndTheirSizes) {
  // A DXT1 block covers 4 x 4 pixels in 8 bytes, so 256 x 256 takes 64 * 64 * 8 = 32768. Each
  // further level is a quarter of that down to 4 x 4; the 2 x 2 and 1 x 1 levels still fill a
  // whole block of 8. The nine levels add up to 43704 bytes, so the 65536 stored are enough.
  WriteFileBytes("dxt1.dds", DdsFile(Dxt("DXT1", 256, 256, 32768, 9), Pattern(65536)));
  WriteFileBytes("none.dds", DdsFile(Dxt("DXT5", 64, 64, 4096, 0), Pattern(4096)));
  // The data would hold more levels, so it is the count of 3 in the header that ends the walk
  // here.
  WriteFileBytes("three.dds", DdsFile(Dxt("DXT1", 256, 256, 32768, 3), Pattern(65536)));
  struct Case {
    const char* file;
    bool mipMap;
    vector<string> uploads;
    int minFilter;
  } cases[] = {
      {"dxt1.dds",
       true,
       {"(0xde1, 0, 0x83f1, 256, 256, 0, 32768, p)", "(0xde1, 1, 0x83f1, 128, 128, 0, 8192, p)",
        "(0xde1, 2, 0x83f1, 64, 64, 0, 2048, p)", "(0xde1, 3, 0x83f1, 32, 32, 0, 512, p)",
        "(0xde1, 4, 0x83f1, 16, 16, 0, 128, p)", "(0xde1, 5, 0x83f1, 8, 8, 0, 32, p)",
        "(0xde1, 6, 0x83f1, 4, 4, 0, 8, p)", "(0xde1, 7, 0x83f1, 2, 2, 0, 8, p)", "(0xde1, 8, 0x83f1, 1, 1, 0, 8, p)"},
       9987},
      {"dxt1.dds", false, {"(0xde1, 0, 0x83f1, 256, 256, 0, 32768, p)"}, 9729},
      {"none.dds", true, {"(0xde1, 0, 0x83f3, 64, 64, 0, 4096, p)"}, 9987},  // a level count of 0 is one level
      {"three.dds",
       true,
       {"(0xde1, 0, 0x83f1, 256, 256, 0, 32768, p)", "(0xde1, 1, 0x83f1, 128, 128, 0, 8192, p)",
        "(0xde1, 2, 0x83f1, 64, 64, 0, 2048, p)"},
       9987},
  };
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    uint32_t id = txc()->LoadCompressed2D(TText(c.file), c.mipMap, 0, 3, TText(""));
    vector<string> uploads;
    // The function's name is 25 characters long; what follows it, from the bracket on, is what the
    // rows list.
    for (const string& call : CallsOf(mark))
      if (call.compare(0, 25, "glCompressedTexImage2DARB") == 0) uploads.push_back(call.substr(25));
    EXPECT_EQ(uploads, c.uploads) << c.file << " " << c.mipMap;
    // The highest level is the last one stored: a short chain is complete.
    string maxLevel = "glTexParameteri(0xde1, 0x813d, " + std::to_string(c.uploads.size() - 1) + ")";
    vector<string> calls = CallsOf(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), maxLevel), 1) << c.file << " " << c.mipMap;
    EXPECT_EQ(rec.Matching("glTexParameteri(0xde1, 0x2801, " + std::to_string(c.minFilter)).empty(), false);
    ASSERT_NE(id, TEXTURE_FAILED);
    // The compressed manager has no table of its own in play here: its textures are recorded with
    // the 2D manager, where lookups and group freeing find them.
    EXPECT_EQ(tex()->Table().back().ID, id);
    EXPECT_EQ(tex()->Table().back().Name, TText(c.file));
    EXPECT_EQ(tex()->Table().back().Group, 3);
  }
}

// The walk stops at a level whose data the file's size does not hold, also
// for the one level uploaded without mip-maps; a file that holds no whole
// level makes no texture and says so.
TEST_F(Recorded, CompressedLevelsNeverReadPastTheData) {
  // A 64 x 64 DXT5 level needs 16 * 16 blocks of 16 bytes, 4096 in all, and both the header's size
  // and the file offer 16. Even the first level does not fit.
  WriteFileBytes("short.dds", DdsFile(Dxt("DXT5", 64, 64, 16, 1), Pattern(16)));
  EXPECT_EQ(txc()->LoadCompressed2D(TText("short.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_TRUE(rec.Matching("glCompressedTexImage2DARB").empty());
  // Comparing the two counts allows for a name taken before the data is checked, as long as it is
  // given back.
  EXPECT_EQ(rec.Matching("glGenTextures").size(), rec.Matching("glDeleteTextures").size());
  EXPECT_TRUE(tex()->Table().empty());
  EXPECT_EQ(LoadLines().back(), "TXC Texture2D: short.dds: Failed");
}

TEST_F(Recorded, RedirectsBothWays) {
  WriteFileBytes("pak.dds", DdsFile(Dxt("DXT3", 8, 8, 64, 1), Pattern(64)));
  DdsFields plain;
  WriteFileBytes("plain.dds", DdsFile(plain, Pattern(48)));
  WriteFileBytes("pic.tga", TgaFile(TgaFields(), Pattern(12)));
  // Each load below takes the next texture name whichever manager ends up making it, so the
  // results 1 to 4 also show that no redirect makes a second texture.
  EXPECT_EQ(Load("pak.dds", false, "stone"), 1u);
  EXPECT_EQ(txc()->LoadCompressed2D(TText("pic.tga"), 0, 0, 0, TText("")), 2u);
  // Two lines come from the compressed manager before the 2D one reports success, and the first of
  // them ends in "Failed" though the load returns a texture. A file that is no DDS by its
  // extension, like pic.tga, is passed on without either line.
  EXPECT_EQ(txc()->LoadCompressed2D(TText("plain.dds"), 0, 0, 0, TText("p")), 3u);
  EXPECT_EQ(txc()->LoadCompressed1D(TText("pak.dds"), 0, 0, 0, TText("")), 4u);
  EXPECT_EQ(LoadLines(),
            (vector<string>{"TX2D Redirect to TXC: >", "TXC Texture2D: stone: Loaded",
                            "TX2D Texture2D: pic.tga: Loaded", "TXC Texture2D:  isn't DDS: Failed",
                            "TXC Redirect to TX2D: >", "TX2D Texture2D: p: Loaded", "TXC Texture1D: pak.dds: Loaded"}));
  // The same file loaded above, so the missing capability is what makes it fail now. The failure
  // is still logged under the file's name.
  vt::GLCaps.HasTextureCompression = false;
  EXPECT_EQ(txc()->LoadCompressed2D(TText("pak.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_EQ(LoadLines().back(), "TXC Texture2D: pak.dds: Failed");
  EXPECT_EQ(txc()->LoadCompressed2D(TText("absent.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_EQ(LoadLines().back(), "TXC Texture2D: absent.dds: Failed");
}

TEST_F(Recorded, CompressionHint) {
  // Modes 0, 1 and 2 give 0x1101, 0x1100 and 0x1102, which is not numeric order. Modes 3 and 7
  // make no call, hence three hints for five calls.
  for (uint8_t mode : {0, 1, 2, 3, 7}) txc()->SetCompressionHint(mode);
  EXPECT_EQ(rec.Matching("glHint"),
            (vector<string>{"glHint(0x84ef, 0x1101)", "glHint(0x84ef, 0x1100)", "glHint(0x84ef, 0x1102)"}));
}

// ---- Screenshots -----------------------------------------------------------------------------

TEST_F(Recorded, ScreenshotHeadersByteForByte) {
  // The display mode is global and sets the size of a screenshot, so it is put back at the end.
  TDisplayMode saved = vt::DisplayMode;
  vt::DisplayMode.ResX = 5;  // rows of 15 bytes: 1 byte of padding in a BMP
  vt::DisplayMode.ResY = 3;
  string pixels;
  for (int i = 0; i < 45; ++i) pixels.push_back(static_cast<char>(i % 253));
  string tga = TgaFile(
      [] {
        TgaFields f;
        f.Width = 5;
        f.Height = 3;
        return f;
      }(),
      pixels);
  // The header is 14 bytes for the file and 40 for the image, which is why the pixels start at 54.
  // Three rows of 15 bytes, each padded to 16, make the 48 bytes of image data.
  string bmp;
  PutU8(bmp, 'B');
  PutU8(bmp, 'M');
  PutU32(bmp, 54 + 48);
  PutU32(bmp, 0);
  PutU32(bmp, 54);
  PutU32(bmp, 40);
  PutU32(bmp, 5);
  PutU32(bmp, 3);
  PutU16(bmp, 1);
  PutU16(bmp, 24);
  PutU32(bmp, 0);
  PutU32(bmp, 48);
  PutZeros(bmp, 16);
  // Rows are written in the order they were read. OpenGL returns the bottom row first and a BMP of
  // positive height stores it first, so nothing is flipped.
  for (int y = 0; y < 3; ++y) bmp += pixels.substr(static_cast<size_t>(y) * 15, 15) + string(1, '\0');
  // The extension is compared without regard to case and "tga" is the one that matters: everything
  // else, a missing extension included, gets BMP contents under the name as given.
  struct Case {
    const char* file;
    const string* expected;
  } cases[] = {{"shot.tga", &tga}, {"shot.TgA", &tga}, {"shot.bmp", &bmp}, {"shot", &bmp}, {"shot.png", &bmp}};
  for (const Case& c : cases) {
    // The alignment of 1 has to be set before the read. With OpenGL's default of 4, each 15-byte
    // row would take up 16 bytes.
    size_t mark = rec.Calls.size();
    tex()->Screenshot(TText(c.file));
    EXPECT_EQ(CallsOf(mark),
              (vector<string>{"glPixelStorei(0xd05, 1)", "glReadPixels(0, 0, 5, 3, 0x80e0, 0x1401, p)"}));
    string written;
    ASSERT_TRUE(ReadFileBytes(c.file, &written)) << c.file;
    EXPECT_EQ(written, *c.expected) << c.file;
  }
  vt::DisplayMode = saved;
}

// Where glReadPixels fills nothing (no context, a window smaller than the
// display mode), the file holds zeros, not old heap bytes. A size the format
// cannot record writes no file and leaves an old one alone.
TEST_F(Recorded, ScreenshotsStartFromZeroAndRefuseWhatTheyCannotRecord) {
  TDisplayMode saved = vt::DisplayMode;
  rec.Behave.glReadPixels = nullptr;  // reads nothing
  vt::DisplayMode.ResX = 64;
  vt::DisplayMode.ResY = 40;
  tex()->Screenshot(TText("empty.tga"));
  string written;
  ASSERT_TRUE(ReadFileBytes("empty.tga", &written));
  // The 18-byte header and 64 * 40 * 3 = 7680 bytes of pixels make 7698.
  ASSERT_EQ(written.size(), 18u + 64 * 40 * 3);
  EXPECT_EQ(written.substr(18), string(64 * 40 * 3, '\0'));
  struct Case {
    int32_t width, height;
    const char* file;
    bool written;
  } cases[] = {
      {70000, 1, "wide.tga", false},  // a TGA side has 16 bits
      {70000, 1, "wide.bmp", true},
      {30000, 30000, "huge.bmp", false},  // 2.7 GB: past what the engine's streams can write
      {-5, 3, "negative.bmp", false},
  };
  for (const Case& c : cases) {
    // The old contents make a refusal visible. The size has to be checked before the file is
    // opened for writing, since opening it would already empty it. For huge.bmp, 30000 * 30000 * 3
    // is 2700000000, more than a signed 32-bit size of 2147483647 can express.
    WriteFileBytes(c.file, "old");
    vt::DisplayMode.ResX = c.width;
    vt::DisplayMode.ResY = c.height;
    tex()->Screenshot(TText(c.file));
    ASSERT_TRUE(ReadFileBytes(c.file, &written));
    EXPECT_EQ(written != "old", c.written) << c.file;
  }
  vt::DisplayMode = saved;
}

// ---- Slot order ---------------------------------------------------------------------------

// Every operation called by its slot number, the way a host sees them; each
// is known by the first call it makes (or its result).
TEST_F(Recorded, SlotsInTheirOrder) {
  // The cast to the interface comes before the one to void*, so the pointer is the interface's own
  // address, where its slot table is found. From there on the compiler checks nothing: the types
  // listed in each CallSlot must match the operation.
  void* t = static_cast<ITexture*>(tex());
  const uint8_t pixels[12] = {0};
  TDisplayMode saved = vt::DisplayMode;
  vt::DisplayMode.ResX = vt::DisplayMode.ResY = 2;
  // Returns the first call made since the mark, or "nothing", so a slot that makes no call fails
  // its comparison rather than reading past the list.
  auto first = [&](size_t mark) { return rec.Calls.size() > mark ? rec.Calls[mark] : string("nothing"); };
  size_t m = rec.Calls.size();
  uint32_t id = CallSlot<uint32_t, const void*, int32_t, int32_t, uint16_t, TBool, TBool, PText, int32_t>(
      t, 3, pixels, 2, 2, vt::kFormatRGB, 0, 0, TText("s").Handle(), 9);
  EXPECT_EQ(first(m), "glEnable(0xde1)");
  // Besides checking the result, this lookup puts an entry in the cache, so that slot 5 has
  // something to clear.
  EXPECT_EQ((CallSlot<uint32_t, PText>(t, 4, TText("s").Handle())), id);
  CallSlot<void>(t, 5);
  EXPECT_TRUE(tex()->Cache().empty());
  EXPECT_EQ((CallSlot<uint32_t, PText, TBool, TBool, int32_t, PText>(t, 6, TText("none.tga").Handle(), 0, 0, 0,
                                                                     TText("").Handle())),
            TEXTURE_FAILED);
  // The order of the rows matters. The filter slots 13 and 14 run while the texture uploaded
  // above, in group 9, still exists, and slot 15 then frees that group.
  struct Case {
    int slot;
    void (*call)(void*, int);
    string firstCall;
  } cases[] = {
      {7, [](void* o, int s) { CallSlot<void, uint32_t>(o, s, 5u); }, "glDeleteTextures(1, p)"},
      {8, [](void* o, int s) { CallSlot<void, uint32_t>(o, s, 5u); }, "glBindTexture(0xde1, 0x5)"},
      {9, [](void* o, int s) { CallSlot<void, uint32_t, uint8_t, uint16_t>(o, s, 5u, 1, 0x2100); },
       "glActiveTextureARB(0x84c1)"},
      {10, [](void* o, int s) { CallSlot<void, uint32_t, uint8_t>(o, s, 5u, 2); }, "glActiveTextureARB(0x84c2)"},
      {11, [](void* o, int s) { CallSlot<void>(o, s); }, "glBindTexture(0xde1, 0x0)"},
      {12, [](void* o, int s) { CallSlot<void, int32_t>(o, s, 3); }, "glActiveTextureARB(0x84c3)"},
      {13, [](void* o, int s) { CallSlot<void, uint8_t, int32_t>(o, s, 0, 9); }, "glEnable(0xde1)"},
      {14, [](void* o, int s) { CallSlot<void, uint8_t, uint32_t>(o, s, 0, 1u); }, "glEnable(0xde1)"},
      {15, [](void* o, int s) { CallSlot<void, int32_t>(o, s, 9); }, "glDeleteTextures(1, p)"},
      {16, [](void* o, int s) { CallSlot<void>(o, s); }, "glIsEnabled(0xde1)"},
      {17, [](void* o, int s) { CallSlot<void>(o, s); }, "glDisable(0xc60)"},
      {18, [](void* o, int s) { CallSlot<void, PText>(o, s, TText("slot.bmp").Handle()); }, "glPixelStorei(0xd05, 1)"},
      {19, [](void* o, int s) { CallSlot<void>(o, s); }, "glEnable(0xde1)"},
      {20, [](void* o, int s) { CallSlot<void>(o, s); }, "glDisable(0xde1)"},
      {21, [](void* o, int s) { CallSlot<void, uint32_t, int32_t>(o, s, 0x2200u, 7681); },
       "glTexEnvi(0x2300, 0x2200, 7681)"},
  };
  for (const Case& c : cases) {
    m = rec.Calls.size();
    c.call(t, c.slot);
    EXPECT_EQ(first(m), c.firstCall) << "slot " << c.slot;
  }
  EXPECT_TRUE(tex()->Table().empty());  // slot 15 freed group 9
  vt::DisplayMode = saved;

  // The three load slots take the same arguments and all fail on an absent file, so the dimension
  // in the log line is what tells them apart.
  void* x = static_cast<ITextureCompressed*>(txc());
  for (int slot : {3, 4, 5})
    EXPECT_EQ((CallSlot<uint32_t, PText, TBool, TBool, int32_t, PText>(x, slot, TText("absent.dds").Handle(), 0, 0, 0,
                                                                       TText("").Handle())),
              TEXTURE_FAILED)
        << "slot " << slot;
  vector<string> lines = LoadLines();
  // Just the last three lines are compared, because the calls above have already added to the log.
  EXPECT_EQ(vector<string>(lines.end() - 3, lines.end()),
            (vector<string>{"TXC Texture1D: absent.dds: Failed", "TXC Texture2D: absent.dds: Failed",
                            "TXC Texture3D: absent.dds: Failed"}));
  m = rec.Calls.size();
  CallSlot<void, uint8_t>(x, 6, 2);
  EXPECT_EQ(first(m), "glHint(0x84ef, 0x1102)");
}

}  // namespace
