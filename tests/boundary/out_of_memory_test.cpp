// Running out of memory inside a slot: every allocation of a load is made to
// fail in turn, and each time the slot answers with its failure value and the
// load's "Failed" line and leaves its table as it was, or (when the failed
// allocation was not needed, a log line say) succeeds whole. Nothing thrown
// reaches the caller: a test would report it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gl/gl_api.h"
#include "gl/gl_caps.h"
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
// well; this one keeps only the texture names alive, in a set grown before the
// test fails anything.

std::set<GLuint> g_liveTextures;
GLuint g_nextTexture = 1;

void VT_GLAPI GenTextures(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) {
    names[i] = g_nextTexture++;
    g_liveTextures.insert(names[i]);
  }
}
void VT_GLAPI DeleteTextures(GLsizei n, const GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) g_liveTextures.erase(names[i]);
}
void VT_GLAPI Cap(GLenum) {}
GLboolean VT_GLAPI IsEnabled(GLenum) { return 0; }
void VT_GLAPI BindTexture(GLenum, GLuint) {}
void VT_GLAPI PixelStorei(GLenum, GLint) {}
void VT_GLAPI TexEnvi(GLenum, GLenum, GLint) {}
void VT_GLAPI TexParameteri(GLenum, GLenum, GLint) {}
void VT_GLAPI TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {}
GLint VT_GLAPI Build2DMipmaps(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) { return 0; }
void VT_GLAPI CompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const GLvoid*) {}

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
  return gl;
}

const uint32_t kFailed = 0xFFFFFFFFu;
const int32_t kGroup = 5;

int Count(const vector<string>& lines, const string& line) {
  int n = 0;
  for (const string& l : lines) n += l == line;
  return n;
}

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGL = vt::GL;
    savedCaps = vt::GLCaps;
    vt::GL = QuietDriver();
    vt::GLCaps = vt::TGLCaps();
    vt::GLCaps.HasTextureCompression = true;
    g_liveTextures.clear();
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
  // the failure line once and leaves the table and the live texture objects
  // as they were; a load that succeeds adds one record, whose object lives.
  void ExpectCleanFailures(const char* what, uint32_t (*load)(vt::TTexture*, vt::TTextureCompressed*),
                           const string& failureLine) {
    vt::TTexture* tex = managers->texture;
    uint32_t id = 0;
    int failedLines = 0, failedLoads = 0;
    int runs = ForEachAllocationFailing([&] { id = load(tex, managers->compressed); },
                                        [&](bool allocationFailed) {
                                          int lines = Count(LoadLines(), failureLine);
                                          if (id == kFailed) {
                                            ++failedLoads;
                                            EXPECT_TRUE(allocationFailed) << what << " fails on its own";
                                            EXPECT_EQ(lines, failedLines + 1) << what;
                                            EXPECT_TRUE(tex->Table().empty()) << what;
                                            EXPECT_TRUE(g_liveTextures.empty()) << what;
                                          } else {
                                            EXPECT_EQ(lines, failedLines) << what;
                                            ASSERT_EQ(tex->Table().size(), 1u) << what;
                                            EXPECT_EQ(tex->Table()[0].ID, id) << what;
                                            EXPECT_EQ(g_liveTextures, std::set<GLuint>{id}) << what;
                                            tex->FreeGroup(kGroup);
                                          }
                                          failedLines = lines;
                                        });
    EXPECT_GT(runs, 0) << what << " allocates nothing";
    EXPECT_GT(failedLoads, 0) << what << " never fails";
  }

  std::unique_ptr<TextureManagers> managers;
  vt::TGLTable savedGL;
  vt::TGLCaps savedCaps;
};

TEST_F(OutOfMemory, TextureLoadsFailWithTheirLineAndLeaveTheTable) {
  const struct {
    const char* what;
    uint32_t (*load)(vt::TTexture*, vt::TTextureCompressed*);
    const char* failureLine;
  } cases[] = {
      {"a loose TGA file",
       [](vt::TTexture* t, vt::TTextureCompressed*) {
         return t->LoadFromFile(TText("wall.tga"), 0, 0, kGroup, TText());
       },
       "TX2D Texture2D: wall.tga: Failed"},
      {"a packaged TGA file, mip-mapped",
       [](vt::TTexture* t, vt::TTextureCompressed*) {
         return t->LoadFromFile(TText("Data\\crate.tga"), 1, 0, kGroup, TText("crate"));
       },
       "TX2D Texture2D: crate: Failed"},
      {"pixels from memory",
       [](vt::TTexture* t, vt::TTextureCompressed*) {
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
  managers->files->AddPackages(TText("Data"));
  for (const auto& c : cases) ExpectCleanFailures(c.what, c.load, c.failureLine);
}

// The index takes a directory's packages whole or not at all, and a key of
// the lookup never outlives its record.
TEST_F(OutOfMemory, AddPackagesIndexesAllOrNothing) {
  vt::TFileSystem* files = managers->files;
  size_t entries = 0;
  int runs = ForEachAllocationFailing([&] { files->AddPackages(TText("Data")); },
                                      [&](bool) {
                                        entries = files->GetEntries().size();
                                        EXPECT_TRUE(entries == 0 || entries == 2) << entries;
                                        bool found = files->FindEntry(TText("Data\\notes.txt")) != nullptr;
                                        EXPECT_EQ(found, entries == 2);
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
  files->AddPackages(TText("Data"));
  ASSERT_TRUE(WriteFileBytes("loose.txt", "bravo"));
  const struct {
    const char* name;
    const char* contents;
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
                                 return;
                               }
                               string contents = Contents(stream.Get());
                               EXPECT_EQ(NameOf(stream.Get()), ".TXT") << c.name;
                               EXPECT_TRUE(contents == c.contents || (failed && c.mayBeEmpty && contents.empty()))
                                   << c.name << ": " << contents;
                               stream.Reset();
                             });
    EXPECT_GT(nulls, 0) << c.name;
  }
}

TEST_F(OutOfMemory, StreamExportsHandOutNullOrAWorkingStream) {
  Ref<IFileStream> file;
  ForEachAllocationFailing([&] { CreateFileStream(TText("made.bin"), 0, file.Out()); },
                           [&](bool failed) {
                             EXPECT_TRUE(!file || file->IsOpen() != 0);
                             EXPECT_TRUE(failed || file);
                             file.Reset();
                           });
  Ref<IMemoryStream> memory;
  CreateMemoryStream(memory.Out());
  ASSERT_TRUE(memory);
  const string bytes = Pattern(5000);
  ForEachAllocationFailing([&] { memory->Write(bytes.data(), static_cast<int32_t>(bytes.size())); },
                           [&](bool) {
                             int32_t size = memory->GetSize();
                             EXPECT_TRUE(size == 0 || size == 5000) << size;
                             memory->Seek(0, SEEK_FROM_BEGINNING);
                             EXPECT_TRUE(size == 0 || Contents(memory.Get()) == bytes);
                             memory.Reset();
                             CreateMemoryStream(memory.Out());
                           });
  memory->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  ForEachAllocationFailing([&] { memory->SaveToFile(TText("saved.bin")); },
                           [&](bool failed) {
                             string saved;
                             if (!ReadFileBytes("saved.bin", &saved)) return;
                             EXPECT_TRUE(saved.empty() || saved == bytes) << saved.size();
                             EXPECT_TRUE(failed || saved == bytes);
                             RemoveFile("saved.bin");
                           });
}

// A log line that cannot be built is left out whole: the log never holds
// part of one.
TEST_F(OutOfMemory, TheLogWritesWholeLinesOrNone) {
  Ref<ILog> log = Ref<ILog>::Adopt(vt::g.Log);
  log->AddRef();
  // This log has no time column.
  auto lines = [] {
    string bytes;
    ReadFileBytes(vt::kLogFileName, &bytes);
    return CrLfLines(bytes);
  };
  size_t before = lines().size();
  ForEachAllocationFailing([&] { log->PrintStatus(TText("HOST"), TText("a line"), TText("Ok")); },
                           [&](bool failed) {
                             vector<string> now = lines();
                             ASSERT_LE(now.size(), before + 1);
                             if (now.size() == before + 1) {
                               EXPECT_EQ(now.back(), "[HOST][" + string(36, '-') + "a line][------Ok]");
                             }
                             EXPECT_TRUE(failed || now.size() == before + 1);
                             before = now.size();
                           });
}

}  // namespace
