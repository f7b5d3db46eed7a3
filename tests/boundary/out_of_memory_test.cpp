// Running out of memory inside a slot: every allocation of a load is made to
// fail in turn, and each time the slot answers with its failure value and the
// load's "Failed" line and leaves its table as it was, or (when the failed
// allocation was not needed, a log line say) succeeds whole. Nothing thrown
// reaches the caller: a test would report it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boundary/live_names.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "support/failing_allocations.h"
#include "support/image_fixtures.h"
#include "support/packages.h"
#include "textures/texture_test_support.h"
#include "vortaine/ref.h"
#include "vortaine/streams.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// ---- A driver that allocates nothing of the program's -------------------------
//
// The recording stand-in writes every call down, in memory that would fail as
// well; this one keeps only which texture names live (live_names.h), a
// cube's seven names included.

void VT_GLAPI GenTextures(GLsizei n, GLuint* names) { LiveNames::Gen(n, names); }
void VT_GLAPI DeleteTextures(GLsizei n, const GLuint* names) { LiveNames::Free(n, names); }
void VT_GLAPI Cap(GLenum) {}
GLboolean VT_GLAPI IsEnabled(GLenum) { return 0; }
void VT_GLAPI BindTexture(GLenum, GLuint) {}
void VT_GLAPI PixelStorei(GLenum, GLint) {}
void VT_GLAPI TexEnvi(GLenum, GLenum, GLint) {}
void VT_GLAPI TexParameteri(GLenum, GLenum, GLint) {}
void VT_GLAPI TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {}
GLint VT_GLAPI Build2DMipmaps(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) { return 0; }
void VT_GLAPI CompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const GLvoid*) {}
void VT_GLAPI TexParameterf(GLenum, GLenum, GLfloat) {}
void VT_GLAPI TexImage1D(GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {}
GLint VT_GLAPI Build1DMipmaps(GLenum, GLint, GLsizei, GLenum, GLenum, const void*) { return 0; }
void VT_GLAPI TexImage3D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {}
void VT_GLAPI CompressedTexImage1D(GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const GLvoid*) {}
void VT_GLAPI CompressedTexImage3D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const GLvoid*) {}
GLboolean VT_GLAPI IsTexture(GLuint name) { return LiveNames::IsLive(name) ? 1 : 0; }
void VT_GLAPI GetTexLevelParameteriv(GLenum, GLint, GLenum, GLint* value) { *value = 4; }  // every level taken

vt::TGLTable QuietDriver() {
  vt::TGLTable gl = {};
  gl.glGenTextures = GenTextures;
  gl.glDeleteTextures = DeleteTextures;
  gl.glEnable = Cap;
  gl.glDisable = Cap;
  gl.glIsEnabled = IsEnabled;
  gl.glBindTexture = BindTexture;
  gl.glPixelStorei = PixelStorei;
  gl.glTexEnvi = TexEnvi;
  gl.glTexParameteri = TexParameteri;
  gl.glTexImage2D = TexImage2D;
  gl.gluBuild2DMipmaps = Build2DMipmaps;
  gl.glCompressedTexImage2DARB = CompressedTexImage2D;
  gl.glTexParameterf = TexParameterf;
  gl.glTexImage1D = TexImage1D;
  gl.gluBuild1DMipmaps = Build1DMipmaps;
  gl.glTexImage3DEXT = TexImage3D;
  gl.glCompressedTexImage1DARB = CompressedTexImage1D;
  gl.glCompressedTexImage3DARB = CompressedTexImage3D;
  gl.glIsTexture = IsTexture;
  gl.glGetTexLevelParameteriv = GetTexLevelParameteriv;
  return gl;
}

// The failure value -1 as the unsigned id a load returns.
const uint32_t kFailed = 0xFFFFFFFFu;
// The loads under test put their textures in this one group, so a single FreeGroup call empties
// the table between runs.
const int32_t kGroup = 5;

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loads ask whether a context is current; the first question sets
    // up the platform's GL connection (EGL without a display), whose library
    // does not survive an allocation failing inside it. It is asked here,
    // before any allocation fails.
    vt::GLContextIsCurrent();
    savedGL = vt::GL;
    savedCaps = vt::GLCaps;
    vt::GL = QuietDriver();
    vt::GLCaps = vt::TGLCaps();
    vt::GLCaps.HasTextureCompression = true;
    vt::GLCaps.HasTexture3D = true;
    vt::GLCaps.HasCubeMap = true;
    LiveNames::Forget();
    managers.reset(new TextureManagers());
    TgaFields tga;
    ASSERT_TRUE(WriteFileBytes("wall.tga", TgaFile(tga, Pattern(12))));
    ASSERT_TRUE(WriteFileBytes("wall.dds", DdsFile(Dxt("DXT1", 8, 8, 32, 1), Pattern(32))));
    FreshDirectory("Data");
    Pack("Data\\images.pkz", {{"crate.tga", TgaFile(tga, Pattern(12, 7))}, {"notes.txt", "alpha"}});
  }
  void TearDown() override {
    managers.reset();
    vt::GL = savedGL;
    vt::GLCaps = savedCaps;
  }

  // Every allocation of load failing in turn. A failed load answers -1, adds
  // the failure line once and leaves the table (records() long) and the live
  // texture objects as they were; a load that succeeds adds one record, whose
  // liveNames objects (the cube's seven) live until freeAll(). Each load
  // starts from managers of its own, whose empty tables have to grow.
  void ExpectCleanFailures(const char* what, const std::function<uint32_t()>& load,
                           const std::function<size_t()>& records, const std::function<void()>& freeAll,
                           size_t liveNames, const string& failureLine) {
    managers.reset();  // the old log goes before the new one is made
    managers.reset(new TextureManagers());
    managers->files->AddPackages(TText("Data"));
    uint32_t id = 0;
    int failedLines = 0, failedLoads = 0;
    int runs = ForEachAllocationFailing([&] { id = load(); },
                                        [&](bool allocationFailed) {
                                          int lines = CountOf(LoadLines(), failureLine);
                                          if (id == kFailed) {
                                            ++failedLoads;
                                            EXPECT_TRUE(allocationFailed) << what << " fails on its own";
                                            EXPECT_EQ(lines, failedLines + 1) << what;
                                            EXPECT_EQ(records(), 0u) << what;
                                            EXPECT_EQ(LiveNames::count, 0u) << what;
                                          } else {
                                            EXPECT_EQ(lines, failedLines) << what;
                                            EXPECT_EQ(records(), 1u) << what;
                                            EXPECT_EQ(LiveNames::count, liveNames) << what;
                                            EXPECT_TRUE(LiveNames::IsLive(id)) << what;
                                            freeAll();
                                          }
                                          failedLines = lines;
                                        });
    EXPECT_GT(runs, 0) << what << " allocates nothing";
    EXPECT_GT(failedLoads, 0) << what << " never fails";
  }
  // The same for a load that goes into the 2D manager's table.
  void ExpectCleanFailures(const char* what, uint32_t (*load)(vt::TTexture*, vt::TTextureCompressed*),
                           const string& failureLine) {
    ExpectCleanFailures(
        what, [&] { return load(managers->texture, managers->compressed); },
        [&] { return managers->texture->Table().size(); }, [&] { managers->texture->FreeGroup(kGroup); }, 1,
        failureLine);
  }

  // Rebuilt by each ExpectCleanFailures call, so no pointer to a manager should be kept across
  // one.
  std::unique_ptr<TextureManagers> managers;
  vt::TGLTable savedGL;
  vt::TGLCaps savedCaps;
};

TEST_F(OutOfMemory, TextureLoadsFailWithTheirLineAndLeaveTheTable) {
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the managers come in
    // as parameters.
    uint32_t (*load)(vt::TTexture*, vt::TTextureCompressed*);
    const char* failureLine;
  } cases[] = {
      {"a loose TGA file",
       [](vt::TTexture* t, vt::TTextureCompressed*) {
         // With an empty name the failure line carries the file name, wall.tga.
         return t->LoadFromFile(TText("wall.tga"), 0, 0, kGroup, TText());
       },
       "TX2D Texture2D: wall.tga: Failed"},
      {"a packaged TGA file, mip-mapped",
       [](vt::TTexture* t, vt::TTextureCompressed*) {
         // A given name takes the place of the path in the failure line: "crate", not
         // Data\crate.tga.
         return t->LoadFromFile(TText("Data\\crate.tga"), 1, 0, kGroup, TText("crate"));
       },
       "TX2D Texture2D: crate: Failed"},
      {"pixels from memory",
       [](vt::TTexture* t, vt::TTextureCompressed*) {
         // Two by two pixels of three bytes each make the 12.
         static const uint8_t pixels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
         return t->LoadFromMemory(pixels, 2, 2, vt::kFormatRGB, 0, 0, TText("pixels"), kGroup);
       },
       "TX2D Texture2D: pixels: Failed"},
      {"a compressed DDS file",
       [](vt::TTexture*, vt::TTextureCompressed* c) {
         return c->LoadCompressed2D(TText("wall.dds"), 0, 0, kGroup, TText());
       },
       "TXC Texture2D: wall.dds: Failed"},
  };
  for (const auto& c : cases) ExpectCleanFailures(c.what, c.load, c.failureLine);
}

TEST_F(OutOfMemory, OneAndThreeDimensionalAndCubeLoadsFailWithTheirLineAndLeaveTheirTables) {
  DdsFields volume;
  volume.Depth = 2;
  volume.Caps2 = kDdsVolume;
  // The data is 4 x 4 texels, 2 slices and 3 bytes a texel: 96 bytes.
  ASSERT_TRUE(WriteFileBytes("cloud.dds", DdsFile(volume, Pattern(4 * 4 * 2 * 3))));
  DdsFields packed = Dxt("DXT1", 4, 4, 8, 1);
  packed.Depth = 4;
  packed.Caps2 = kDdsVolume;
  ASSERT_TRUE(WriteFileBytes("smoke.dds", DdsFile(packed, Pattern(8))));
  // A row of 8 texels still takes whole 4x4 blocks: two of them at 8 bytes, so 16.
  ASSERT_TRUE(WriteFileBytes("ramp.dds", DdsFile(Dxt("DXT1", 8, 1, 16, 1), Pattern(16))));
  // Sized for the largest user, the 4x4x4 volume of three-byte texels (192 bytes). The row needs
  // 12 of them, and so does a 2x2 cube face. Elements after the first three are zero.
  static const uint8_t pixels[4 * 4 * 4 * 3] = {1, 2, 3};
  // These read the managers through the fixture at each call, since ExpectCleanFailures makes new
  // ones for every case.
  auto in1D = [&] { return managers->texture1D->Table().size(); };
  auto in3D = [&] { return managers->texture3D->Table().size(); };
  auto inCube = [&] { return managers->qube->Table().size(); };
  const struct {
    const char* what;
    // std::function rather than a plain pointer, because these lambdas capture the fixture.
    std::function<uint32_t()> load;
    std::function<size_t()> records;
    std::function<void()> freeAll;
    size_t liveNames;
    // Matched letter for letter, and the two cube loads differ: TextureQUBE from files,
    // TextureCUBE from memory.
    const char* failureLine;
  } cases[] = {
      {"a TGA file as a row",
       [&] { return managers->texture1D->LoadFromFile(TText("wall.tga"), 1, 0, kGroup, TText()); }, in1D,
       [&] { managers->texture1D->FreeGroup(kGroup); }, 1, "TX1D Texture1D: wall.tga: Failed"},
      {"a row from memory",
       [&] { return managers->texture1D->LoadFromMemory(pixels, 4, vt::kFormatRGB, 0, 0, TText("row"), kGroup); }, in1D,
       [&] { managers->texture1D->FreeGroup(kGroup); }, 1, "TX1D Texture1D: row: Failed"},
      {"a compressed row",
       [&] { return managers->compressed->LoadCompressed1D(TText("ramp.dds"), 0, 0, kGroup, TText()); }, in1D,
       [&] { managers->texture1D->FreeGroup(kGroup); }, 1, "TXC Texture1D: ramp.dds: Failed"},
      {"a DDS volume", [&] { return managers->texture3D->LoadFromFile(TText("cloud.dds"), 1, 0, kGroup, TText()); },
       in3D, [&] { managers->texture3D->FreeGroup(kGroup); }, 1, "TX3D Texture3D: cloud.dds: Failed"},
      {"a volume from memory",
       [&] { return managers->texture3D->LoadFromMemory(pixels, 4, 4, 4, vt::kFormatRGB, 0, 0, TText("fog"), kGroup); },
       in3D, [&] { managers->texture3D->FreeGroup(kGroup); }, 1, "TX3D Texture3D: fog: Failed"},
      {"a compressed volume",
       [&] { return managers->compressed->LoadCompressed3D(TText("smoke.dds"), 0, 0, kGroup, TText()); }, in3D,
       [&] { managers->texture3D->FreeGroup(kGroup); }, 1, "TXC Texture3D: smoke.dds: Failed"},
      {"six face files",
       [&] {
         // Five loose faces and one from the package, so one cube load goes through both ways of
         // opening a file.
         TText files[6] = {"wall.tga", "wall.tga", "wall.tga", "wall.tga", "Data\\crate.tga", "wall.tga"};
         PText handles[6];
         // The handles are taken from the texts in files, so that array has to live until the load
         // returns.
         for (int i = 0; i < 6; ++i) handles[i] = files[i].Handle();
         return managers->qube->LoadFromFiles(handles, 5, 0, 0, kGroup, TText("sky"));
       },
       inCube, [&] { managers->qube->FreeGroup(kGroup); }, 7, "TXQ TextureQUBE: sky: Failed"},
      {"six faces from memory",
       [&] {
         // The six faces share one buffer; each reads the same first 12 bytes.
         const void* faces[6] = {pixels, pixels, pixels, pixels, pixels, pixels};
         return managers->qube->LoadFromMemory(faces, 5, 2, 2, vt::kFormatRGB, 1, 0, TText("sea"), kGroup);
       },
       inCube, [&] { managers->qube->FreeGroup(kGroup); }, 7, "TXQ TextureCUBE: sea: Failed"},
  };
  for (const auto& k : cases) ExpectCleanFailures(k.what, k.load, k.records, k.freeAll, k.liveNames, k.failureLine);
}

// The index takes a directory's packages whole or not at all, and a key of
// the lookup never outlives its record.
TEST_F(OutOfMemory, AddPackagesIndexesAllOrNothing) {
  vt::TFileSystem* files = managers->files;
  // Kept outside the lambdas so that the value of the last run can be checked after the loop.
  size_t entries = 0;
  int runs = ForEachAllocationFailing([&] { files->AddPackages(TText("Data")); },
                                      [&](bool) {
                                        entries = files->GetEntries().size();
                                        // The package has two files, so a count of 1 would be a
                                        // directory indexed by half.
                                        EXPECT_TRUE(entries == 0 || entries == 2) << entries;
                                        // Checks the lookup as well as the list: the name must be
                                        // found exactly when both entries are there.
                                        bool found = files->FindEntry(TText("Data\\notes.txt")) != nullptr;
                                        EXPECT_EQ(found, entries == 2);
                                        // Empties the index so that the next run starts from
                                        // nothing.
                                        files->ClearPackages();
                                      });
  EXPECT_GT(runs, 0);
  EXPECT_EQ(entries, 2u);  // the run that could allocate everything
}

// A stream that cannot be made is not handed out: the caller gets null or the
// resource. A packaged entry that cannot be inflated for want of memory
// reads as one whose data is corrupt: an empty stream of the entry's name.
TEST_F(OutOfMemory, OpenFileGivesTheResourceOrNull) {
  vt::TFileSystem* files = managers->files;
  // Indexed before any allocation is made to fail, so the runs below exercise OpenFile alone.
  files->AddPackages(TText("Data"));
  ASSERT_TRUE(WriteFileBytes("loose.txt", "bravo"));
  const struct {
    const char* name;
    const char* contents;
    // True only for the packaged file, which has to be inflated; a loose file may not come back
    // empty.
    bool mayBeEmpty;
  } cases[] = {{"Data\\notes.txt", "alpha", true}, {"loose.txt", "bravo", false}};
  for (const auto& c : cases) {
    Ref<ICustomStream> stream;
    int nulls = 0;
    ForEachAllocationFailing([&] { files->OpenFile(TText(c.name), stream.Out()); },
                             [&](bool failed) {
                               if (!stream) {
                                 ++nulls;
                                 EXPECT_TRUE(failed) << c.name;
                                 // Leaves only this check; the remaining runs go on.
                                 return;
                               }
                               string contents = Contents(stream.Get());
                               // Both streams are named by their extension in capitals, even when
                               // the contents came out empty.
                               EXPECT_EQ(NameOf(stream.Get()), ".TXT") << c.name;
                               EXPECT_TRUE(contents == c.contents || (failed && c.mayBeEmpty && contents.empty()))
                                   << c.name << ": " << contents;
                               // Released so that the next run starts from null and a stream of
                               // this run cannot pass for a new one.
                               stream.Reset();
                             });
    // At least one refused allocation must lead to null, or the null branch above was never tried.
    EXPECT_GT(nulls, 0) << c.name;
  }
}

TEST_F(OutOfMemory, StreamExportsHandOutNullOrAWorkingStream) {
  Ref<IFileStream> file;
  ForEachAllocationFailing([&] { CreateFileStream(TText("made.bin"), 0, file.Out()); },
                           [&](bool failed) {
                             EXPECT_TRUE(!file || file->IsOpen() != 0);
                             // Null is acceptable only in a run where an allocation was refused.
                             EXPECT_TRUE(failed || file);
                             file.Reset();
                           });
  Ref<IMemoryStream> memory;
  // Made before the failing runs, so that the first of them fails inside Write and not while
  // creating the stream.
  CreateMemoryStream(memory.Out());
  ASSERT_TRUE(memory);
  const string bytes = Pattern(5000);
  ForEachAllocationFailing([&] { memory->Write(bytes.data(), static_cast<int32_t>(bytes.size())); },
                           [&](bool) {
                             int32_t size = memory->GetSize();
                             // A write is whole or has no effect: 5000 bytes or none, never a part
                             // of them.
                             EXPECT_TRUE(size == 0 || size == 5000) << size;
                             // The write leaves the position after the last byte, so the stream is
                             // rewound before its contents are compared.
                             memory->Seek(0, SEEK_FROM_BEGINNING);
                             EXPECT_TRUE(size == 0 || Contents(memory.Get()) == bytes);
                             // A new stream for each run: one that had already grown might take
                             // the next write without allocating, and there would be nothing left
                             // to fail.
                             memory.Reset();
                             CreateMemoryStream(memory.Out());
                           });
  // The last check left a new, empty stream, so it is filled again before the saves.
  memory->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  ForEachAllocationFailing([&] { memory->SaveToFile(TText("saved.bin")); },
                           [&](bool failed) {
                             string saved;
                             if (!ReadFileBytes("saved.bin", &saved)) return;
                             // A failed save may leave an empty file behind, but not one with part
                             // of the data.
                             EXPECT_TRUE(saved.empty() || saved == bytes) << saved.size();
                             EXPECT_TRUE(failed || saved == bytes);
                             // Removed so that the next run cannot read this run's file as its
                             // own.
                             RemoveFile("saved.bin");
                           });
}

// A log line that cannot be built is left out whole: the log never holds
// part of one.
TEST_F(OutOfMemory, TheLogWritesWholeLinesOrNone) {
  Ref<ILog> log = Ref<ILog>::Adopt(vt::g.Log);
  // The global keeps its own reference to the log; this adds the one that the Ref gives up at the
  // end of the test.
  log->AddRef();
  // This log has no time column.
  auto lines = [] {
    string bytes;
    ReadFileBytes(vt::kLogFileName, &bytes);
    return CrLfLines(bytes);
  };
  // The log already has lines from the set-up, so the checks compare against this count rather
  // than zero.
  size_t before = lines().size();
  ForEachAllocationFailing([&] { log->PrintStatus(TText("HOST"), TText("a line"), TText("Ok")); },
                           [&](bool failed) {
                             vector<string> now = lines();
                             ASSERT_LE(now.size(), before + 1);
                             if (now.size() == before + 1) {
                               // The message is right-aligned in dashes to 42 characters, 36 + 6
                               // for "a line", and the status to 8, six dashes and "Ok".
                               EXPECT_EQ(now.back(), "[HOST][" + string(36, '-') + "a line][------Ok]");
                             }
                             EXPECT_TRUE(failed || now.size() == before + 1);
                             // The next run is measured from here, whether or not this one added
                             // its line.
                             before = now.size();
                           });
}

}  // namespace
