// The model manager on the recording stand-in: the calls of loading and
// drawing, identifiers counted from 1, replacing and freeing, the files it
// refuses, and a driver without GL_ARB_vertex_buffer_object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/geometry_test_support.h"
#include "geometry/recorded_fixture.h"
#include "support/packages.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// Model files are written to disk, loaded through the model manager and drawn, and the GL calls
// left in the recorder are compared with the expected ones. A test notes the length of rec.Calls,
// acts, and takes what rec.Since returns from that mark, so earlier calls don't count. The buffer
// driver numbers buffers from 1 in the order they are made and keeps the undeleted ones in
// driver.live, which shows both leaks and wrong deletions. Identifiers count from 1 while Table()
// is indexed from 0, so a model's record sits at its identifier minus 1.
class RecordedModels : public RecordedGeometry {
 protected:
  vt::TModel* mdl() { return managers->model; }
  // The argument order differs from LoadModel's, which takes the name last. An empty name makes
  // the manager use the file's own name, so loading one file twice this way replaces the first
  // model instead of adding a second.
  int32_t Load(const char* file, const char* name = "", int32_t group = 0, bool multisample = false) {
    return mdl()->LoadModel(TText(file), group, multisample, TText(name));
  }
  // All quads get the value 0, because the callers look at counts, sizes and buffers only. Each
  // quad is two faces, thus six corners in the buffers.
  int32_t LoadQuads(const char* file, int32_t frames, size_t quads = 1, int32_t group = 0) {
    WriteModel(file, QuadsModel(vector<float>(quads, 0.0f), frames));
    return Load(file, "", group);
  }
  // Returns only what this one DrawModel call issued, so an empty result means the model or frame
  // was refused before GL was touched.
  vector<string> Draw(int32_t id, int32_t frame) {
    size_t mark = rec.Calls.size();
    mdl()->DrawModel(id, frame);
    return rec.Since(mark);
  }
  vector<string> ModelLines() { return TaggedLines("MDL"); }
};

// The 11 calls of drawing a model without multisampling. Texture coordinates are stored once,
// behind each position of the first frame, so their pointer stays at stride 20 and offset 12
// whichever frame supplies the positions. BufferDriver appends the offsets after @, since the
// recorder writes a pointer as p. Both buffers are unbound at the end, because a later pointer
// call with a buffer still bound would be read as an offset into it.
vector<string> DrawCalls(const string& vb, const string& ib, int32_t stride, int32_t offset, int32_t indices,
                         const string& type = "0x1403") {
  return {"glBindBufferARB(0x8892, " + vb + ")",
          "glBindBufferARB(0x8893, " + ib + ")",
          "glEnableClientState(0x8074)",
          "glEnableClientState(0x8078)",
          "glVertexPointer(3, 0x1406, " + std::to_string(stride) + ", p) @" + std::to_string(offset),
          "glTexCoordPointer(2, 0x1406, 20, p) @12",
          "glDrawElements(0x4, " + std::to_string(indices) + ", " + type + ", p) @0",
          "glDisableClientState(0x8074)",
          "glDisableClientState(0x8078)",
          "glBindBufferARB(0x8892, 0x0)",
          "glBindBufferARB(0x8893, 0x0)"};
}

TEST_F(RecordedModels, LoadingUploadsBothBuffersAndNamesTheModelAfterTheFile) {
  ASSERT_TRUE(WriteModel("quad.mdl", QuadsModel({0}, 3)));
  size_t mark = rec.Calls.size();
  int32_t id = Load("quad.mdl");
  // Two faces, three frames: 2 * 60 + 2 * 2 * 36 vertex bytes, 2 * 6 index
  // bytes. The vertex buffer gets its storage first and then each frame in
  // turn (120 bytes of frame 0, 72 of each later one): the model is never
  // held in the GPU layout whole besides the driver's copy.
  EXPECT_EQ(rec.Since(mark),
            (vector<string>{"glGenBuffersARB(1, p)", "glGenBuffersARB(1, p)", "glBindBufferARB(0x8892, 0x1)",
                            "glBufferDataARB(0x8892, 264, p, 0x88e4)", "glBufferSubDataARB(0x8892, 0, 120, p)",
                            "glBufferSubDataARB(0x8892, 120, 72, p)", "glBufferSubDataARB(0x8892, 192, 72, p)",
                            "glBindBufferARB(0x8892, 0x0)", "glBindBufferARB(0x8893, 0x2)",
                            "glBufferDataARB(0x8893, 12, p, 0x88e4)", "glBindBufferARB(0x8893, 0x0)"}));
  EXPECT_EQ(id, 1);
  const vt::TModelRec& r = mdl()->Table().at(0);
  EXPECT_EQ(r.VertexBuffer, 1u);
  EXPECT_EQ(r.IndexBuffer, 2u);
  EXPECT_EQ(r.VertexCount, 4);
  EXPECT_EQ(r.TexCoordCount, 1);
  EXPECT_EQ(r.FaceCount, 2);
  EXPECT_EQ(r.FrameCount, 3);
  EXPECT_EQ(r.Name, TText("quad.mdl"));
  // The centre of the six corners: four of the quad, two of them twice.
  EXPECT_FLOAT_EQ(r.Centre.X, (0 + 0.25f + 0.25f + 0 + 0.25f + 0) / 6);
  EXPECT_EQ(ModelLines(), (vector<string>{"--==INIT==--", "Model: \"quad.mdl\": Loaded"}));
}

TEST_F(RecordedModels, AFrameIsChosenByItsPointerOffsetAndWraps) {
  int32_t three = LoadQuads("three.mdl", 3);
  int32_t one = LoadQuads("one.mdl", 1);
  // Frame 1 starts behind the 120 interleaved bytes of frame 0, and frame 2 another 72 bytes on,
  // at 192; both are tightly packed, hence stride 12. Frame 3 of three wraps to 0 and must also
  // return to stride 20.
  struct Case {
    int32_t id, frame, stride, offset;
  } cases[] = {
      {three, 0, 20, 0}, {three, 1, 12, 120}, {three, 2, 12, 192}, {three, 4, 12, 120},  // 4 mod 3
      {three, 3, 20, 0}, {one, 0, 20, 0},     {one, 7, 20, 0},
  };
  for (const Case& c : cases) {
    const vt::TModelRec& r = mdl()->Table().at(static_cast<size_t>(c.id) - 1);
    // Decimal digits after 0x match the recorder's hexadecimal only for names below 10; the two
    // models here use buffers 1 to 4.
    string vb = "0x" + std::to_string(r.VertexBuffer), ib = "0x" + std::to_string(r.IndexBuffer);
    EXPECT_EQ(Draw(c.id, c.frame), DrawCalls(vb, ib, c.stride, c.offset, 6)) << c.id << " frame " << c.frame;
  }
  EXPECT_EQ(rec.Matching("glBufferDataARB(0x8892").back(), "glBufferDataARB(0x8892, 120, p, 0x88e4)");
}

TEST_F(RecordedModels, NothingIsDrawnForWhatIsNotALiveModelFrame) {
  int32_t id = LoadQuads("quad.mdl", 2);
  TVector3 centre = {0, 0, 0};
  // Zero counts and null data still give a record and an identifier. Such a model has no frames,
  // so drawing must stop before a frame number is taken modulo 0.
  int32_t noFrames = mdl()->CreateModel(0, 0, 0, 0, nullptr, nullptr, 0, 0, TText("none"), centre);
  ASSERT_EQ(noFrames, 2);
  int32_t freed = LoadQuads("freed.mdl", 2);
  // FreeModel sets its argument to 0, so the old identifier is copied first to be drawn with
  // later.
  int32_t freedId = freed;
  mdl()->FreeModel(freed);
  // The table holds three records, which makes 4 the first identifier past its end.
  for (int32_t bad : {0, -1, 4, 1000}) EXPECT_TRUE(Draw(bad, 0).empty()) << bad;
  // Negative frames are refused, not wrapped: -4 doesn't become frame 0 of this two-frame model.
  EXPECT_TRUE(Draw(id, -1).empty());
  EXPECT_TRUE(Draw(id, -4).empty());
  EXPECT_TRUE(Draw(noFrames, 0).empty());
  EXPECT_TRUE(Draw(freedId, 0).empty());
  EXPECT_FALSE(Draw(id, 0).empty());
}

TEST_F(RecordedModels, AMultisampledModelSwitchesMultisamplingOnAndLeavesItOn) {
  WriteModel("quad.mdl", QuadsModel({0}, 1));
  int32_t id = Load("quad.mdl", "", 0, true);
  vector<string> calls = Draw(id, 0);
  ASSERT_GE(calls.size(), 3u);
  // The enable comes third, after the two buffer binds. Clearing the model's flag further down
  // drops this call and brings the count back to 11.
  EXPECT_EQ(calls[2], "glEnable(0x809d)");
  EXPECT_TRUE(rec.Matching("glDisable(0x809d)").empty());
  mdl()->SetModelMultisample(id, 0);
  EXPECT_EQ(Draw(id, 0).size(), 11u);
}

// Identifiers count from 1, so that 0 (the failure value) is never a model.
TEST_F(RecordedModels, IdentifiersCountFromOneAndANameKeepsItsIdentifier) {
  ASSERT_TRUE(WriteModel("a.mdl", QuadsModel({0}, 1)));
  ASSERT_TRUE(WriteModel("b.mdl", QuadsModel({0, 1}, 2)));
  // The first model takes buffers 1 and 2, the second 3 and 4; the checks on driver.live below
  // rely on these numbers.
  EXPECT_EQ(Load("a.mdl"), 1);
  EXPECT_EQ(Load("b.mdl"), 2);
  EXPECT_EQ(Load("missing.mdl"), MODEL_NONE);
  EXPECT_EQ(mdl()->Table().size(), 2u);  // a failed load adds no record
  EXPECT_EQ(mdl()->FindModel(TText("a.mdl")), 1);
  EXPECT_EQ(mdl()->FindModel(TText("b.mdl")), 2);
  // Names are compared with case. A miss is reported as -1 here, unlike the MODEL_NONE of a failed
  // load.
  EXPECT_EQ(mdl()->FindModel(TText("A.MDL")), -1);

  // Loading b's file again under a's name replaces a: same identifier, new
  // counts, and a's old buffers are deleted first.
  size_t mark = rec.Calls.size();
  EXPECT_EQ(Load("b.mdl", "a.mdl"), 1);
  vector<string> calls = rec.Since(mark);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "glDeleteBuffersARB(1, p)");
  EXPECT_EQ(calls[1], "glDeleteBuffersARB(1, p)");
  EXPECT_EQ(driver.live.count(1), 0u);
  EXPECT_EQ(driver.live.count(2), 0u);
  // Buffers 3 and 4 of b and the new 5 and 6 remain. The count would be 6 if the replaced pair had
  // leaked.
  EXPECT_EQ(driver.live.size(), 4u);
  EXPECT_EQ(mdl()->Table().at(0).FaceCount, 4);
  EXPECT_EQ(mdl()->Table().at(0).FrameCount, 2);

  // CreateModel replaces by name as well.
  const float vertices[15 * 3] = {0};
  const uint16_t indices[3] = {0, 1, 2};
  TVector3 centre = {1, 2, 3};
  // One face in one frame needs three corners of five floats. The old pair 3 and 4 makes way for 7
  // and 8, so four buffers stay live, while the unused name further down appends a third record.
  EXPECT_EQ(mdl()->CreateModel(3, 1, 1, 1, vertices, indices, 7, 0, TText("b.mdl"), centre), 2);
  EXPECT_EQ(driver.live.size(), 4u);
  EXPECT_EQ(mdl()->Table().at(1).Group, 7);
  EXPECT_EQ(mdl()->Table().at(1).Centre.Z, 3.0f);
  EXPECT_EQ(mdl()->CreateModel(3, 1, 1, 1, vertices, indices, 7, 0, TText("c"), centre), 3);
}

TEST_F(RecordedModels, AFreedModelKeepsItsSlotAndIsLeftAloneAfterwards) {
  int32_t a = LoadQuads("a.mdl", 1, 1, 5);
  int32_t b = LoadQuads("b.mdl", 1, 1, 5);
  int32_t id = a;
  size_t mark = rec.Calls.size();
  mdl()->FreeModel(id);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteBuffersARB(1, p)", "glDeleteBuffersARB(1, p)"}));
  // The record keeps its name after the free, which is what lets a later load under that name take
  // the same slot and identifier.
  EXPECT_EQ(mdl()->FindModel(TText("a.mdl")), a);

  // The freed names go to someone else; the dead model never deletes them.
  uint32_t other = managers->vbo->CreateBuffer(16, 0, TText("other"));
  mark = rec.Calls.size();
  // Freeing the dead model a second time issues nothing, so the two deletes counted below are both
  // b's.
  id = a;
  mdl()->FreeModel(id);
  mdl()->FreeGroup(5);  // frees b only
  EXPECT_EQ(rec.Since(mark).size(), 2u);
  EXPECT_EQ(driver.live.count(other), 1u);

  mdl()->SetGroupMultisample(1, -1);  // dead slots stay as they are
  EXPECT_EQ(mdl()->Table().at(0).Multisample, 0);
  EXPECT_EQ(mdl()->Table().at(1).Multisample, 0);
  EXPECT_EQ(Load("a.mdl", "", 5), a);  // loading the name again reuses the slot
  // Both slots belong to group 5, but only the first is alive again, so the second keeps its 0.
  mdl()->SetGroupMultisample(1, 5);
  EXPECT_NE(mdl()->Table().at(0).Multisample, 0);
  EXPECT_EQ(mdl()->Table().at(1).Multisample, 0);
  // Identifiers 0 and 12 have no record; freeing or changing them is ignored and doesn't grow the
  // table.
  int32_t none = 0;
  mdl()->FreeModel(none);
  mdl()->SetModelMultisample(0, 1);
  mdl()->SetModelMultisample(b + 10, 1);
  EXPECT_EQ(mdl()->Table().size(), 2u);
}

TEST_F(RecordedModels, GroupOperationsActOnTheirGroupOrOnAll) {
  int32_t a = LoadQuads("a.mdl", 1, 1, 1);
  int32_t b = LoadQuads("b.mdl", 1, 1, 2);
  int32_t c = LoadQuads("c.mdl", 1, 1, 1);
  mdl()->SetGroupMultisample(1, 1);
  EXPECT_NE(mdl()->Table().at(a - 1).Multisample, 0);
  EXPECT_EQ(mdl()->Table().at(b - 1).Multisample, 0);
  EXPECT_NE(mdl()->Table().at(c - 1).Multisample, 0);
  // The three models hold buffers 1 and 2, 3 and 4, 5 and 6. Freeing group 1 leaves the middle
  // pair, and group -1 then takes in every group.
  mdl()->FreeGroup(1);
  EXPECT_EQ(driver.live.size(), 2u);
  EXPECT_EQ(mdl()->Table().at(b - 1).VertexBuffer, 3u);
  mdl()->FreeGroup(-1);
  EXPECT_TRUE(driver.live.empty());
}

TEST_F(RecordedModels, TheManagersEndFreesEveryModel) {
  LoadQuads("a.mdl", 1);
  LoadQuads("b.mdl", 2);
  // ReleaseModel runs before TearDown destroys the managers, so the empty live set can't be the
  // work of the later teardown.
  managers->ReleaseModel();
  EXPECT_TRUE(driver.live.empty());
  EXPECT_EQ(vt::g.Model, nullptr);
  EXPECT_EQ(ModelLines(),
            (vector<string>{"--==INIT==--", "Model: \"a.mdl\": Loaded", "Model: \"b.mdl\": Loaded", "--==FREE==--"}));
}

TEST_F(RecordedModels, FilesWhoseCountsCannotBeUsedAreRefused) {
  modelconv::TModelFile good = QuadsModel({0}, 2);
  struct Case {
    const char* what;
    modelconv::TModelFile file;
  } cases[] = {
      {"negative vertex count", good},
      {"negative face count", good},
      {"negative pair count", good},
      {"no frames", good},
      {"position index at V", good},
      {"negative position index", good},
      {"pair index at T", good},
      {"no pairs", good},
      {"claims more than twice its size", good},
      {"counts that overflow", good},
  };
  cases[0].file.VertexCount = -1;
  cases[1].file.FaceCount = -2;
  cases[2].file.TexCoordCount = -1;
  cases[3].file.FrameCount = 0;
  // With four positions and one pair, valid indices are 0 to 3 and just 0. The two upper cases use
  // the first value outside, which a check written with > instead of >= would let through.
  cases[4].file.PositionIndices[4] = 4;
  cases[5].file.PositionIndices[0] = -1;
  cases[6].file.TexCoordIndices[5] = 1;
  cases[7].file.TexCoordCount = 0;
  cases[8].file.FrameCount = 20;  // 1032 bytes announced, 168 there
  // 2^30 positions of 12 bytes in 2^30 frames come to 12 * 2^60 bytes. The low 32 bits of that are
  // all 0, so a size kept in 32 bits would look small enough to accept.
  cases[9].file.VertexCount = 0x40000000;
  cases[9].file.FrameCount = 0x40000000;
  for (const Case& c : cases) {
    // The cases share one file but load under their own description, so the log line tells which
    // one was refused. The checks after the loop make sure no refusal left a record or buffer
    // behind.
    WriteModel("bad.mdl", c.file);
    EXPECT_EQ(Load("bad.mdl", c.what), MODEL_NONE) << c.what;
    EXPECT_EQ(ModelLines().back(), string("Model: \"") + c.what + "\": Failed");
  }
  EXPECT_TRUE(mdl()->Table().empty());
  EXPECT_TRUE(driver.live.empty());
}

// A model of a few vertices and many faces and frames asks for GPU data out
// of all proportion to its file (each face repeats its corners' positions in
// every frame): past 64 bytes for each byte of the file it is refused,
// before anything is allocated; below that it loads.
TEST_F(RecordedModels, GPUDataOutOfProportionToTheFileIsRefused) {
  auto fan = [](int32_t faces, int32_t frames) {
    modelconv::TModelFile m;  // three vertices, every face the same triangle
    m.FrameCount = frames;
    m.TexCoords = {0, 0};
    for (int32_t i = 0; i < faces * 3; ++i) {
      m.PositionIndices.push_back(i % 3);
      m.TexCoordIndices.push_back(0);
    }
    m.Positions.assign(static_cast<size_t>(frames) * 9, 0.5f);
    modelconv::FillCounts(m);
    return m;
  };
  struct Case {
    const char* name;
    modelconv::TModelFile file;
    bool loads;
  } cases[] = {
      // 48,024 + 36 N file bytes; 120,000 + 72,000 (N - 1) GPU bytes.
      {"forty frames", fan(2000, 40), true},     // 2,928,000 for 49,464: 59 times
      {"fifty frames", fan(2000, 50), false},    // 3,648,000 for 49,824: 73 times
      {"one frame", fan(2000, 1), true},         // 2.5 times
      {"many frames", fan(40000, 1480), false},  // 2,132,160,000 for 1,013,304
  };
  for (const Case& c : cases) {
    WriteModel("fan.mdl", c.file);
    size_t buffers = rec.Matching("glBufferDataARB").size();
    EXPECT_EQ(Load("fan.mdl", c.name) > 0, c.loads) << c.name;
    EXPECT_EQ(ModelLines().back(), string("Model: \"") + c.name + "\": " + (c.loads ? "Loaded" : "Failed"));
    EXPECT_EQ(rec.Matching("glBufferDataARB").size(), buffers + (c.loads ? 2 : 0)) << c.name;
  }
}

// The engine hands the driver no whole copy of a loaded model: the vertex
// buffer gets its storage without data, then one frame at a time, so the
// engine never holds the GPU layout besides the driver's copy.
vector<int64_t> g_uploads;  // bytes of each upload, -1 for storage without data
void VT_GLAPI NoteData(GLenum target, GLsizeiptrARB size, const GLvoid* data, GLenum) {
  if (target == vt::GL_ARRAY_BUFFER_ARB) g_uploads.push_back(data ? static_cast<int64_t>(size) : -1);
}
void VT_GLAPI NoteSubData(GLenum, GLintptrARB, GLsizeiptrARB size, const GLvoid*) { g_uploads.push_back(size); }

TEST_F(RecordedModels, ALoadedModelGoesToTheDriverOneFrameAtATime) {
  ASSERT_TRUE(WriteModel("long.mdl", QuadsModel(vector<float>(200, 0.0f), 200)));  // 400 faces, 200 frames
  rec.Behave.glBufferDataARB = NoteData;
  rec.Behave.glBufferSubDataARB = NoteSubData;
  g_uploads.clear();
  ASSERT_GT(Load("long.mdl"), 0);
  ASSERT_EQ(g_uploads.size(), 201u);
  EXPECT_EQ(g_uploads[0], -1);         // storage only
  EXPECT_EQ(g_uploads[1], 1200 * 20);  // frame 0: x, y, z, u, v for each of 1,200 corners
  for (size_t k = 2; k < g_uploads.size(); ++k) ASSERT_EQ(g_uploads[k], 1200 * 12) << k;
  // Models from the host's own data still go up in one piece.
  g_uploads.clear();
  vector<float> vertices(6 * 5, 0.0f);
  const uint16_t indices[3] = {0, 1, 2};
  ASSERT_GT(mdl()->CreateModel(3, 1, 1, 1, vertices.data(), indices, 0, 0, TText("made"), TVector3{0, 0, 0}), 0);
  EXPECT_EQ(g_uploads, vector<int64_t>{60});
}

// What a file does not hold reads as 0 (here the last frame's positions);
// a model without faces may still have frames.
TEST_F(RecordedModels, ShortFilesAndEmptyModelsLoad) {
  string shortFile = modelconv::ModelFileBytes(QuadsModel({0}, 2));
  // Cutting 20 of 168 bytes leaves 148. The counts still announce 168, less than twice what is
  // there, so the file is accepted and the vertex buffer keeps its full 192 bytes.
  shortFile.resize(shortFile.size() - 20);
  modelconv::TModelFile empty;
  empty.FrameCount = 47;
  struct Case {
    const char* name;
    string bytes;
    int32_t vertexBytes;
  } cases[] = {{"short", shortFile, 2 * 60 + 2 * 36}, {"empty", modelconv::ModelFileBytes(empty), 0}};
  for (const Case& c : cases) {
    WriteFileBytes("file.mdl", c.bytes);
    EXPECT_GT(Load("file.mdl", c.name), 0) << c.name;
    EXPECT_EQ(ModelLines().back(), string("Model: \"") + c.name + "\": Loaded");
    EXPECT_EQ(rec.Matching("glBufferDataARB(0x8892").back(),
              "glBufferDataARB(0x8892, " + std::to_string(c.vertexBytes) + ", p, 0x88e4)");
  }
}

TEST_F(RecordedModels, AnEmptyNameIsTheFilesLastComponent) {
  FreshDirectory("models");
  ASSERT_TRUE(WriteModel("models\\walk.anim.mdl", QuadsModel({0}, 1)));
  // The name starts behind the last backslash and keeps both dots and the extension; a failed load
  // logs the same short form.
  EXPECT_EQ(Load("models\\walk.anim.mdl"), 1);
  EXPECT_EQ(mdl()->FindModel(TText("walk.anim.mdl")), 1);
  EXPECT_EQ(Load("models\\gone.mdl"), MODEL_NONE);
  EXPECT_EQ(ModelLines(),
            (vector<string>{"--==INIT==--", "Model: \"walk.anim.mdl\": Loaded", "Model: \"gone.mdl\": Failed"}));
}

// More corners than 16-bit indices count: the model gets 32-bit indices
// instead of indices taken modulo 65536.
TEST_F(RecordedModels, LargeModelsGetThirtyTwoBitIndices) {
  // 10922 quads are the most whose corners 16 bits can number: the highest index is 65531. One
  // quad more needs four bytes per index. Both cases load the same file name, so the second
  // replaces the first and the identifier stays 1.
  struct Case {
    size_t quads;
    int32_t indexBytes;
    string type;
  } cases[] = {{10922, 10922 * 6 * 2, "0x1403"},   // 65532 corners
               {10923, 10923 * 6 * 4, "0x1405"}};  // 65538 corners
  for (const Case& c : cases) {
    WriteModel("big.mdl", QuadsModel(vector<float>(c.quads, 0.0f), 1));
    int32_t id = Load("big.mdl");
    ASSERT_EQ(id, 1);
    EXPECT_EQ(rec.Matching("glBufferDataARB(0x8893").back(),
              "glBufferDataARB(0x8893, " + std::to_string(c.indexBytes) + ", p, 0x88e4)");
    vector<string> calls = Draw(id, 0);
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[6], "glDrawElements(0x4, " + std::to_string(c.quads * 6) + ", " + c.type + ", p) @0");
  }
}

TEST_F(RecordedModels, WithoutTheExtensionNoModelIsMadeAndNothingIsCalled) {
  // Installed after the managers exist, so the extension has to be checked at each call, not once
  // at creation. The buffer entry points are null from here on, and calling one would crash the
  // test.
  driver.Install(rec, false);
  WriteModel("quad.mdl", QuadsModel({0}, 1));
  const float vertices[15] = {0};
  const uint16_t indices[3] = {0, 1, 2};
  TVector3 centre = {0, 0, 0};
  size_t mark = rec.Calls.size();
  EXPECT_EQ(Load("quad.mdl"), MODEL_NONE);
  // CreateModel fails without a log line; the single Failed line expected below comes from the
  // load.
  EXPECT_EQ(mdl()->CreateModel(3, 1, 1, 1, vertices, indices, 0, 0, TText("c"), centre), MODEL_NONE);
  mdl()->DrawModel(1, 0);
  mdl()->FreeGroup(-1);
  int32_t id = 1;
  mdl()->FreeModel(id);
  EXPECT_TRUE(rec.Since(mark).empty());
  EXPECT_TRUE(mdl()->Table().empty());
  EXPECT_EQ(ModelLines(), (vector<string>{"--==INIT==--", "Model: \"quad.mdl\": Failed"}));
}

}  // namespace
