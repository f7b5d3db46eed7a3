// The occlusion manager on the recording GL stand-in: the query and box calls
// of each test, the table's rules, the result reads and a driver without
// occlusion queries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/gpu_test_support.h"
#include "support/gl_recorder.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// Compares the GL calls of the occlusion manager with expected lists, while four small functions
// answer for the driver's query entry points. Those functions share three variables: the next
// query name, and the availability and sample count that a read returns. The fixture restarts the
// names at 1 and installs the functions before the base SetUp builds the managers. Tests then
// create queries, mark the call list, act and compare what was added; the manager's identifiers
// are the driver's names.
GLuint g_nextQuery;
GLint g_available;
GLuint g_samples;

// Names count up and aren't handed out again after a deletion, so the first query of a test is 1,
// the next 2, and an old identifier can't match a newer query.
void VT_GLAPI NewQueries(GLsizei n, GLuint* out) {
  for (GLsizei i = 0; i < n; ++i) out[i] = g_nextQuery++;
}
void VT_GLAPI DeletedQueries(GLsizei, const GLuint* names) {
  // The recorder writes the name array as p, so this extra entry is what shows which query went.
  // Reading names[0] is enough while the manager deletes one name per call.
  GLRecorder::Current->Calls.push_back("query " + std::to_string(names[0]) + " deleted");
}
void VT_GLAPI Available(GLuint, GLenum, GLint* out) { *out = g_available; }
void VT_GLAPI Samples(GLuint, GLenum, GLuint* out) { *out = g_samples; }

class RecordedQueries : public RecordedGpu {
 protected:
  void SetUp() override {
    g_nextQuery = 1;
    rec.Behave.glGenQueriesARB = NewQueries;
    rec.Behave.glDeleteQueriesARB = DeletedQueries;
    rec.Behave.glGetQueryObjectivARB = Available;
    rec.Behave.glGetQueryObjectuivARB = Samples;
    // The base builds the managers, so occ can be taken only afterwards, and must be taken again
    // whenever they are remade.
    RecordedGpu::SetUp();
    occ = managers->occlusion;
  }
  // Identifiers in table order, which makes visible how a deletion rearranges the records.
  vector<uint32_t> Ids() {
    vector<uint32_t> ids;
    for (const vt::TQueryRec& r : occ->Table()) ids.push_back(r.ID);
    return ids;
  }
  // The queries begun since a mark, in order.
  vector<string> Begun(size_t mark) {
    vector<string> out;
    // The compared prefix is 15 characters long. A tested query begins once, so the result gives
    // both the order and the number of tests.
    for (const string& c : rec.Since(mark))
      if (c.compare(0, 15, "glBeginQueryARB") == 0) out.push_back(c);
    return out;
  }

  vt::TOcclusion* occ = nullptr;
};

TBox Box(float x1, float y1, float z1, float x2, float y2, float z2) { return TBox{{x1, y1, z1}, {x2, y2, z2}}; }
// Compares floats exactly, because a box must come back as it was stored, without any arithmetic
// on it.
bool Same(const TBox& a, const TBox& b) {
  return a.P1.X == b.P1.X && a.P1.Y == b.P1.Y && a.P1.Z == b.P1.Z && a.P2.X == b.P2.X && a.P2.Y == b.P2.Y &&
         a.P2.Z == b.P2.Z;
}

TEST_F(RecordedQueries, ATestDrawsTheBoxAsTwoFansInsideOneQuery) {
  size_t mark = rec.Calls.size();
  uint32_t id = occ->CreateQuery(Box(1, 2, 3, 4, 5, 6), 0);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glGenQueriesARB(1, p)"}));  // nothing drawn yet
  mark = rec.Calls.size();
  occ->TestQuery(id);
  // Each fan has a hub and seven ring vertices, thus six triangles or three faces. The first
  // covers the faces meeting at P1, the second those meeting at P2, and each ring starts and ends
  // at (4, 5, 3) to close. With the query's begin and end this makes 22 calls per test.
  EXPECT_EQ(rec.Since(mark), (vector<string>{
                                 "glBeginQueryARB(0x8914, 0x1)",
                                 "glBegin(0x6)",
                                 "glVertex3f(1, 2, 3)",
                                 "glVertex3f(4, 5, 3)",
                                 "glVertex3f(4, 2, 3)",
                                 "glVertex3f(4, 2, 6)",
                                 "glVertex3f(1, 2, 6)",
                                 "glVertex3f(1, 5, 6)",
                                 "glVertex3f(1, 5, 3)",
                                 "glVertex3f(4, 5, 3)",
                                 "glEnd()",
                                 "glBegin(0x6)",
                                 "glVertex3f(4, 5, 6)",
                                 "glVertex3f(4, 5, 3)",
                                 "glVertex3f(1, 5, 3)",
                                 "glVertex3f(1, 5, 6)",
                                 "glVertex3f(1, 2, 6)",
                                 "glVertex3f(4, 2, 6)",
                                 "glVertex3f(4, 2, 3)",
                                 "glVertex3f(4, 5, 3)",
                                 "glEnd()",
                                 "glEndQueryARB(0x8914)",
                             }));
  mark = rec.Calls.size();
  occ->TestQuery(99);  // no record, no box: nothing at all
  EXPECT_TRUE(rec.Since(mark).empty());
}

TEST_F(RecordedQueries, ArraysAndGroupsAreTestedInOrderOncePerQuery) {
  uint32_t a = occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 4);
  uint32_t b = occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 1);
  uint32_t c = occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 4);
  const uint32_t ids[] = {c, a, 42, b};
  size_t mark = rec.Calls.size();
  // The second argument is the index of the last element, not a count: 3 covers all four entries.
  // The unknown 42 is skipped without stopping the pass, so b is still tested.
  occ->TestQueries(ids, 3);
  EXPECT_EQ(Begun(mark), (vector<string>{"glBeginQueryARB(0x8914, 0x3)", "glBeginQueryARB(0x8914, 0x1)",
                                         "glBeginQueryARB(0x8914, 0x2)"}));
  mark = rec.Calls.size();
  occ->TestQueries(ids, -1);  // an empty array
  occ->TestQueries(nullptr, 2);
  EXPECT_TRUE(rec.Since(mark).empty());
  mark = rec.Calls.size();
  // Group members are tested in table order, 1 before 3, while the array above set its own order.
  // Group -1 below takes all three queries.
  occ->TestQueryGroup(4);
  EXPECT_EQ(Begun(mark), (vector<string>{"glBeginQueryARB(0x8914, 0x1)", "glBeginQueryARB(0x8914, 0x3)"}));
  mark = rec.Calls.size();
  occ->TestQueryGroup(-1);
  EXPECT_EQ(Begun(mark).size(), 3u);
  EXPECT_EQ(rec.Since(mark).size(), 3u * 22);
}

TEST_F(RecordedQueries, BoxesAreKeptPerQueryAndDeletionMovesTheLastRecord) {
  uint32_t a = occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 4);
  uint32_t b = occ->CreateQuery(Box(2, 2, 2, 3, 3, 3), 0);
  uint32_t c = occ->CreateQuery(Box(4, 4, 4, 5, 5, 5), 4);
  occ->SetQueryBox(c, Box(-1, -2, -3, 7, 8, 9));
  // Setting the box of an unknown identifier is ignored, and reading one leaves the caller's box
  // as it was, which the 9s check.
  occ->SetQueryBox(77, Box(0, 0, 0, 0, 0, 0));
  TBox got = Box(9, 9, 9, 9, 9, 9);
  occ->GetQueryBox(c, got);
  EXPECT_TRUE(Same(got, Box(-1, -2, -3, 7, 8, 9)));
  TBox untouched = Box(9, 9, 9, 9, 9, 9);
  occ->GetQueryBox(77, untouched);
  EXPECT_TRUE(Same(untouched, Box(9, 9, 9, 9, 9, 9)));
  size_t mark = rec.Calls.size();
  occ->DeleteQuery(77);  // not in the table: nothing
  EXPECT_TRUE(rec.Since(mark).empty());
  occ->DeleteQuery(a);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteQueriesARB(1, p)", "query 1 deleted"}));
  // The last record fills the gap, so the order changes from 1, 2, 3 to 3, 2. Slots are therefore
  // no stable handle; lookups go by identifier.
  EXPECT_EQ(Ids(), (vector<uint32_t>{c, b}));
  // The moved record is still found by its identifier, with its own box.
  occ->GetQueryBox(c, got);
  EXPECT_TRUE(Same(got, Box(-1, -2, -3, 7, 8, 9)));
  mark = rec.Calls.size();
  occ->TestQuery(c);
  // Entry 2 is the first vertex, behind the query's begin and glBegin, and shows P1 of the box
  // that was set.
  EXPECT_EQ(rec.Since(mark)[2], "glVertex3f(-1, -2, -3)");
  uint32_t d = occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 4);
  // The table is now c, b, d. Removing c moves d, also of group 4, into the slot just emptied, so
  // a forward pass that stepped on without looking there again would leave d behind.
  occ->DeleteQueryGroup(4);
  EXPECT_EQ(Ids(), (vector<uint32_t>{b}));
  occ->GetQueryBox(d, untouched);
  EXPECT_TRUE(Same(untouched, Box(9, 9, 9, 9, 9, 9)));
  occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 8);
  occ->DeleteQueryGroup(-1);
  EXPECT_TRUE(occ->Table().empty());
  // Five queries were made in all, and each must have been deleted exactly once, whether singly,
  // by group or by -1.
  EXPECT_EQ(rec.Matching("query ").size(), 5u);
}

TEST_F(RecordedQueries, ResultsAndWriteMasksAreOneCallEach) {
  uint32_t id = occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 0);
  size_t mark = rec.Calls.size();
  g_available = 1;
  g_samples = 1234;
  EXPECT_EQ(occ->IsResultReady(id), 1);
  EXPECT_EQ(occ->GetResult(id), 1234u);
  // The driver writes a full integer, but 0x100 has a low byte of 0 and so counts as not ready.
  g_available = 0x100;  // only the low byte is the answer
  EXPECT_EQ(occ->IsResultReady(id), 0);
  // Colour and depth writes are switched as a pair, so boxes can be drawn for counting without
  // changing the picture or the depth buffer.
  occ->DisableWrites();
  occ->EnableWrites();
  EXPECT_EQ(rec.Since(mark), (vector<string>{
                                 "glGetQueryObjectivARB(0x1, 0x8867, p)",
                                 "glGetQueryObjectuivARB(0x1, 0x8866, p)",
                                 "glGetQueryObjectivARB(0x1, 0x8867, p)",
                                 "glColorMask(0, 0, 0, 0)",
                                 "glDepthMask(0)",
                                 "glColorMask(1, 1, 1, 1)",
                                 "glDepthMask(1)",
                             }));
}

TEST_F(RecordedQueries, DestructionDeletesEveryQuery) {
  occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 0);
  occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 0);
  size_t mark = rec.Calls.size();
  // The recorder outlives the managers, so their last calls can still be read; TearDown's own
  // reset then finds nothing to release.
  managers.reset();
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteQueriesARB(1, p)", "query 1 deleted", "glDeleteQueriesARB(1, p)",
                                             "query 2 deleted"}));
  // GpuManagers clears only the FileSystem pointer itself, so this one has to be cleared by the
  // occlusion manager's end.
  EXPECT_EQ(vt::g.Occlusion, nullptr);
  EXPECT_EQ(TaggedLines("OCC").back(), "--==FREE==--");
}

// No occlusion queries: no entry point is called (they are null here), no
// query is made, and every box counts as visible at once. The write masks
// are plain OpenGL and still work.
TEST_F(RecordedQueries, WithoutTheExtensionEveryBoxCountsAsVisible) {
  WithoutExtensions();
  // The managers were made again, and the pointer taken in SetUp refers to the released one.
  occ = managers->occlusion;
  size_t mark = rec.Calls.size();
  EXPECT_EQ(occ->CreateQuery(Box(0, 0, 0, 1, 1, 1), 0), 0u);
  const uint32_t ids[] = {0, 1};
  occ->TestQuery(0);
  // The last index 1 passes both entries, the failure value 0 and a number that was never made.
  occ->TestQueries(ids, 1);
  occ->TestQueryGroup(-1);
  occ->DeleteQuery(0);
  occ->DeleteQueryGroup(-1);
  EXPECT_EQ(occ->IsResultReady(0), 1);
  // The largest 32-bit count passes any threshold a caller may compare it with, so nothing is left
  // undrawn for want of a query.
  EXPECT_EQ(occ->GetResult(0), 0xFFFFFFFFu);
  EXPECT_TRUE(rec.Since(mark).empty());
  occ->DisableWrites();
  // The mark is still the one from before the queries, so this list also proves that nothing else
  // was called since.
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glColorMask(0, 0, 0, 0)", "glDepthMask(0)"}));
  EXPECT_TRUE(occ->Table().empty());
}

}  // namespace
