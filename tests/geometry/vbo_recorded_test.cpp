// The buffer manager on the recording stand-in: exact calls of creation,
// update, binding and drawing, the list's order rules, and a driver without
// GL_ARB_vertex_buffer_object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/geometry_test_support.h"
#include "geometry/recorded_fixture.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// Checks the buffer manager by comparing the whole list of GL calls recorded since a mark, so an
// extra, missing or reordered call fails a test. Alongside the calls, the tests read the manager's
// table for its record order and its "VBO" log lines, which begin with the INIT line from the
// fixture's setup. Each test gets a fresh driver that numbers buffers from 1, which is why literal
// identifiers can stand in the expectations. The mark has to be taken after any preparatory calls,
// or those would be counted too.
class RecordedBuffers : public RecordedGeometry {
 protected:
  vt::TVertexBufferObject* vbo() { return managers->vbo; }
  // Creates an eight-byte buffer of zeros and returns its driver name; the first call in a test
  // gives 1, the second 2, and so on.
  uint32_t Make(const char* name, bool isIndex = false) {
    static const uint8_t data[8] = {0};
    return vbo()->CreateBufferData(8, isIndex, data, TText(name));
  }
  // Lists the names in table order, not creation order, so the moves made by freeing become
  // visible.
  vector<uint32_t> Ids() {
    vector<uint32_t> out;
    for (const vt::TBufferRec& r : vbo()->Table()) out.push_back(r.ID);
    return out;
  }
};

// Each creation is four calls: generate, bind, upload, bind 0. The index flag alone picks the
// target, 0x8893 (element array) instead of 0x8892 (array), and the closing bind of 0 must go to
// that same target.
TEST_F(RecordedBuffers, CreationBindsUploadsAndUnbindsItsTarget) {
  const uint8_t data[12] = {0};
  size_t mark = rec.Calls.size();
  uint32_t vertices = vbo()->CreateBufferData(12, 0, data, TText("v"));
  uint32_t indices = vbo()->CreateBufferData(6, 1, data, TText("i"));
  uint32_t empty = vbo()->CreateBuffer(64, 0, TText("e"));
  EXPECT_EQ(
      rec.Since(mark),
      (vector<string>{"glGenBuffersARB(1, p)", "glBindBufferARB(0x8892, 0x1)", "glBufferDataARB(0x8892, 12, p, 0x88e4)",
                      "glBindBufferARB(0x8892, 0x0)", "glGenBuffersARB(1, p)", "glBindBufferARB(0x8893, 0x2)",
                      "glBufferDataARB(0x8893, 6, p, 0x88e4)", "glBindBufferARB(0x8893, 0x0)", "glGenBuffersARB(1, p)",
                      "glBindBufferARB(0x8892, 0x3)", "glBufferDataARB(0x8892, 64, p, 0x88e4)",
                      "glBindBufferARB(0x8892, 0x0)"}));
  EXPECT_EQ(vertices, 1u);
  EXPECT_EQ(indices, 2u);
  EXPECT_EQ(empty, 3u);
  EXPECT_EQ(Ids(), (vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(TaggedLines("VBO"), vector<string>{"--==INIT==--"});
}

// The first record of a name wins; freeing moves the last record into the
// freed place, so a later lookup sees the moved one first.
TEST_F(RecordedBuffers, LookupTakesTheFirstRecordInListOrder) {
  // The names are 1, 2 and 3. Freeing 1 moves record 3 to the front, giving 3, 2, so "other" then
  // resolves to 3 where it resolved to 2 before.
  uint32_t a = Make("shared"), b = Make("other"), c = Make("other");
  EXPECT_EQ(vbo()->FindBuffer(TText("shared")), static_cast<int32_t>(a));
  EXPECT_EQ(vbo()->FindBuffer(TText("other")), static_cast<int32_t>(b));
  EXPECT_EQ(vbo()->FindBuffer(TText("OTHER")), -1);
  EXPECT_EQ(vbo()->FindBuffer(TText("")), -1);
  vbo()->FreeBuffer(a);
  EXPECT_EQ(Ids(), (vector<uint32_t>{c, b}));
  EXPECT_EQ(vbo()->FindBuffer(TText("other")), static_cast<int32_t>(c));
  EXPECT_EQ(vbo()->FindBuffer(TText("shared")), -1);
}

TEST_F(RecordedBuffers, FreeingDeletesOnceAndIgnoresForeignNames) {
  uint32_t a = Make("a");
  Make("b");
  size_t mark = rec.Calls.size();
  vbo()->FreeBuffer(a);
  // Buffer a has no record any more, and 99 and 0 never had one, so these three calls must not
  // reach the driver; the single delete comes from the first call.
  vbo()->FreeBuffer(a);
  vbo()->FreeBuffer(99);
  vbo()->FreeBuffer(0);
  EXPECT_EQ(rec.Since(mark), vector<string>{"glDeleteBuffersARB(1, p)"});
  EXPECT_EQ(driver.live.count(a), 0u);
  EXPECT_EQ(Ids(), vector<uint32_t>{2});
}

TEST_F(RecordedBuffers, UpdateUsesTheTargetTheCallerNames) {
  uint32_t id = Make("v", false);
  const uint8_t data[4] = {1, 2, 3, 4};
  struct Case {
    uint32_t id;
    TBool isIndex;
    vector<string> calls;
  } cases[] = {
      {id,
       0,
       {"glIsBufferARB(0x1)", "glBindBufferARB(0x8892, 0x1)", "glBufferSubDataARB(0x8892, 2, 4, p)",
        "glBindBufferARB(0x8892, 0x0)"}},
      // A vertex buffer updated as an index buffer binds to the element target.
      {id,
       1,
       {"glIsBufferARB(0x1)", "glBindBufferARB(0x8893, 0x1)", "glBufferSubDataARB(0x8893, 2, 4, p)",
        "glBindBufferARB(0x8893, 0x0)"}},
      {42, 0, {"glIsBufferARB(0x2a)"}},
  };
  // The manager asks the driver whether the name exists before it binds anything: 42 (0x2a) was
  // never generated, so the update ends after that question. The range written, 4 bytes from
  // offset 2, ends at byte 6 of the 8 that Make reserved.
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    vbo()->UpdateBuffer(c.id, c.isIndex, 2, 4, data);
    EXPECT_EQ(rec.Since(mark), c.calls) << "isIndex " << int(c.isIndex) << " id " << c.id;
  }
}

// Names 5 to 8 were never created, yet they are bound as given, with no glIsBufferARB first. The
// paired operations handle the vertex target before the index target.
TEST_F(RecordedBuffers, BindingOperationsBindTheirTargetsInOrder) {
  size_t mark = rec.Calls.size();
  vbo()->BindBuffers(5, 6);
  vbo()->BindIndexBuffer(7);
  vbo()->BindVertexBuffer(8);
  vbo()->UnbindBuffers();
  vbo()->UnbindIndexBuffer();
  vbo()->UnbindVertexBuffer();
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glBindBufferARB(0x8892, 0x5)", "glBindBufferARB(0x8893, 0x6)",
                                             "glBindBufferARB(0x8893, 0x7)", "glBindBufferARB(0x8892, 0x8)",
                                             "glBindBufferARB(0x8892, 0x0)", "glBindBufferARB(0x8893, 0x0)",
                                             "glBindBufferARB(0x8893, 0x0)", "glBindBufferARB(0x8892, 0x0)"}));
}

TEST_F(RecordedBuffers, PointersArraysAndDraws) {
  const void* at24 = reinterpret_cast<const void*>(uintptr_t{24});
  size_t mark = rec.Calls.size();
  vbo()->VertexPointer(32, at24, 3);
  vbo()->ColorPointer(16, at24, 4);
  vbo()->TexCoordPointer(8, at24, 2, 1);  // the client unit stays selected
  vbo()->NormalPointer(12, at24);
  // Kinds 0 to 3 select the vertex, normal, texture coordinate and colour arrays, in that order.
  // Kind 4 here and kind 200 below select nothing, so five calls each way leave four lines each
  // way.
  for (uint8_t kind = 0; kind <= 4; ++kind) vbo()->EnableArray(kind);
  for (uint8_t kind : {3, 2, 1, 0, 200}) vbo()->DisableArray(kind);
  vbo()->DrawElements(4, 6, at24);
  // Size 1 draws with byte indices (0x1401) and size 4 with 32-bit ones (0x1405); the others,
  // including 0, 3 and 8, fall back to 16-bit (0x1403), the type DrawElements uses.
  for (uint8_t size : {0, 1, 2, 3, 4, 8}) vbo()->DrawElementsEx(5, 3, at24, size);
  vbo()->DrawArrays(1, 2, 3);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glVertexPointer(3, 0x1406, 32, p) @24",
                                             "glColorPointer(4, 0x1406, 16, p) @24",
                                             "glClientActiveTextureARB(0x84c1)",
                                             "glTexCoordPointer(2, 0x1406, 8, p) @24",
                                             "glNormalPointer(0x1406, 12, p) @24",
                                             "glEnableClientState(0x8074)",
                                             "glEnableClientState(0x8075)",
                                             "glEnableClientState(0x8078)",
                                             "glEnableClientState(0x8076)",
                                             "glDisableClientState(0x8076)",
                                             "glDisableClientState(0x8078)",
                                             "glDisableClientState(0x8075)",
                                             "glDisableClientState(0x8074)",
                                             "glDrawElements(0x4, 6, 0x1403, p) @24",
                                             "glDrawElements(0x5, 3, 0x1403, p) @24",
                                             "glDrawElements(0x5, 3, 0x1401, p) @24",
                                             "glDrawElements(0x5, 3, 0x1403, p) @24",
                                             "glDrawElements(0x5, 3, 0x1403, p) @24",
                                             "glDrawElements(0x5, 3, 0x1405, p) @24",
                                             "glDrawElements(0x5, 3, 0x1403, p) @24",
                                             "glDrawArrays(0x1, 2, 3)"}));
}

// The refusal comes before a name is generated, so the driver sees no call and no record is left;
// only the failure line in the log tells of it.
TEST_F(RecordedBuffers, ANegativeSizeIsRefused) {
  size_t mark = rec.Calls.size();
  EXPECT_EQ(vbo()->CreateBuffer(-1, 0, TText("bad")), VBO_NO_BUFFER);
  EXPECT_TRUE(rec.Since(mark).empty());
  EXPECT_TRUE(vbo()->Table().empty());
  EXPECT_EQ(TaggedLines("VBO"), (vector<string>{"--==INIT==--", "buffer compile ID: 0: Failed"}));
}

TEST_F(RecordedBuffers, TheManagersEndDeletesEveryBufferInListOrder) {
  Make("a");
  Make("b");
  Make("c");
  vbo()->FreeBuffer(1);  // the list is now 3, 2
  // Taken after FreeBuffer so that only the deletions made by the manager's end are counted. The
  // recorded lines show a pointer, not the name, so the empty driver.live is what confirms that
  // both 3 and 2 went.
  size_t mark = rec.Calls.size();
  managers->ReleaseBuffers();
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteBuffersARB(1, p)", "glDeleteBuffersARB(1, p)"}));
  EXPECT_TRUE(driver.live.empty());
  EXPECT_EQ(vt::g.VertexBufferObject, nullptr);
  EXPECT_EQ(TaggedLines("VBO"), (vector<string>{"--==INIT==--", "--==FREE==--"}));
}

// A driver without the extension: nothing calls its missing entry points.
// The creators fail; binding, updating and freeing do nothing; the client
// array operations are OpenGL 1.1 and still work on client memory.
TEST_F(RecordedBuffers, WithoutTheExtensionNothingCallsItsEntryPoints) {
  // The manager already exists and was built with the extension present. Installing again resets
  // the capabilities and nulls the entry points beneath it, so the test holds only if the manager
  // checks for support when an operation is called, not just at construction.
  driver.Install(rec, false, false);
  const uint8_t data[4] = {0};
  size_t mark = rec.Calls.size();
  EXPECT_EQ(vbo()->CreateBuffer(4, 0, TText("a")), VBO_NO_BUFFER);
  EXPECT_EQ(vbo()->CreateBufferData(4, 1, data, TText("b")), VBO_NO_BUFFER);
  EXPECT_EQ(vbo()->FindBuffer(TText("a")), -1);
  vbo()->FreeBuffer(1);
  vbo()->UpdateBuffer(1, 0, 0, 4, data);
  vbo()->BindBuffers(1, 2);
  vbo()->BindIndexBuffer(1);
  vbo()->BindVertexBuffer(1);
  vbo()->UnbindBuffers();
  vbo()->UnbindIndexBuffer();
  vbo()->UnbindVertexBuffer();
  vbo()->TexCoordPointer(8, data, 2, 0);  // one texture unit: the pointer goes to it
  // Without multitexture no client unit is selected first. The pointer is a real address in client
  // memory here, so the expected text has to be built at run time.
  EXPECT_EQ(rec.Since(mark),
            vector<string>{"glTexCoordPointer(2, 0x1406, 8, p) @" + std::to_string(reinterpret_cast<uintptr_t>(data))});
  EXPECT_TRUE(vbo()->Table().empty());
  EXPECT_EQ(TaggedLines("VBO"),
            (vector<string>{"--==INIT==--", "buffer compile ID: 0: Failed", "buffer compile ID: 0: Failed"}));
}

}  // namespace
