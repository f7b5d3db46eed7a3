// The slot order of IVertexBufferObject and IModel, called through the raw
// vtables the way a host that knows only the slot numbers does, on the
// recording stand-in; and the identifiers each answers to.
#include "support/slots.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/geometry_test_support.h"
#include "geometry/recorded_fixture.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// Calls the buffer and model managers by slot number alone, so an interface method that changes
// place shows up as a wrong result. The fixture supplies both managers on the recorded driver, and
// CallSlot gets one of them as a bare interface pointer. A slot is recognised by its return value,
// by a change in the manager's table, or by the first GL call recorded after a mark. The steps
// build on each other: the identifiers written into later calls hold only while the creation order
// stays as it is.
class GeometrySlots : public RecordedGeometry {
 protected:
  // The first call each slot made.
  string FirstCallOf(size_t mark) { return rec.Calls.size() > mark ? rec.Calls[mark] : "nothing"; }
};

TEST_F(GeometrySlots, EveryBufferSlotInOrder) {
  void* s = static_cast<IVertexBufferObject*>(managers->vbo);
  // The cast to the interface comes before the conversion to void*, because the slot call takes
  // its vtable from this very address and a void* no longer knows the class.
  const uint8_t data[8] = {0};
  const void* at4 = reinterpret_cast<const void*>(uintptr_t{4});
  EXPECT_EQ((CallSlot<uint32_t, int32_t, TBool, PText>(s, 3, 8, 0, TText("a"))), 1u);
  EXPECT_EQ((CallSlot<uint32_t, int32_t, TBool, const void*, PText>(s, 4, 8, 1, data, TText("b"))), 2u);
  EXPECT_EQ(rec.Matching("glBufferDataARB").back(), "glBufferDataARB(0x8893, 8, p, 0x88e4)");
  EXPECT_EQ((CallSlot<int32_t, PText>(s, 5, TText("b"))), 2);
  struct Case {
    int slot;
    std::function<void()> call;
    string first;
  } cases[] = {
      {7, [&] { CallSlot<void, uint32_t, TBool, int32_t, int32_t, const void*>(s, 7, 1, 0, 0, 4, data); },
       "glIsBufferARB(0x1)"},
      {8, [&] { CallSlot<void, uint32_t, uint32_t>(s, 8, 1, 2); }, "glBindBufferARB(0x8892, 0x1)"},
      {9, [&] { CallSlot<void, uint32_t>(s, 9, 2); }, "glBindBufferARB(0x8893, 0x2)"},
      {10, [&] { CallSlot<void, uint32_t>(s, 10, 1); }, "glBindBufferARB(0x8892, 0x1)"},
      {11, [&] { CallSlot<void>(s, 11); }, "glBindBufferARB(0x8892, 0x0)"},
      {12, [&] { CallSlot<void>(s, 12); }, "glBindBufferARB(0x8893, 0x0)"},
      {13, [&] { CallSlot<void>(s, 13); }, "glBindBufferARB(0x8892, 0x0)"},
      {14, [&] { CallSlot<void, int32_t, const void*, int32_t>(s, 14, 12, at4, 3); },
       "glVertexPointer(3, 0x1406, 12, p) @4"},
      {15, [&] { CallSlot<void, int32_t, const void*, int32_t>(s, 15, 16, at4, 4); },
       "glColorPointer(4, 0x1406, 16, p) @4"},
      {16, [&] { CallSlot<void, int32_t, const void*, int32_t, uint8_t>(s, 16, 8, at4, 2, 2); },
       "glClientActiveTextureARB(0x84c2)"},
      {17, [&] { CallSlot<void, int32_t, const void*>(s, 17, 12, at4); }, "glNormalPointer(0x1406, 12, p) @4"},
      {18, [&] { CallSlot<void, uint8_t>(s, 18, 1); }, "glDisableClientState(0x8075)"},
      {19, [&] { CallSlot<void, uint8_t>(s, 19, 3); }, "glEnableClientState(0x8076)"},
      {20, [&] { CallSlot<void, int32_t, int32_t, const void*>(s, 20, 4, 3, at4); },
       "glDrawElements(0x4, 3, 0x1403, p) @4"},
      {21, [&] { CallSlot<void, int32_t, int32_t, const void*, uint8_t>(s, 21, 4, 3, at4, 4); },
       "glDrawElements(0x4, 3, 0x1405, p) @4"},
      {22, [&] { CallSlot<void, int32_t, int32_t, int32_t>(s, 22, 0, 1, 2); }, "glDrawArrays(0x0, 1, 2)"},
      {6, [&] { CallSlot<void, uint32_t>(s, 6, 1); }, "glDeleteBuffersARB(1, p)"},
  };
  // Slot 6 stands last in the table because it deletes buffer 1, which the earlier cases name; the
  // lookup of "a" after the loop relies on that deletion. The mark is taken before the call, so
  // rec.Calls[mark] is the first entry the slot added.
  for (const Case& c : cases) {
    size_t mark = rec.Calls.size();
    c.call();
    EXPECT_EQ(FirstCallOf(mark), c.first) << "slot " << c.slot;
  }
  EXPECT_EQ((CallSlot<int32_t, PText>(s, 5, TText("a"))), -1);
  // The fixture's own reference makes the count 1, so AddRef answers 2 and Release brings it back
  // to 1; the pair must stay balanced for the teardown to end the manager.
  EXPECT_EQ((CallSlot<uint32_t>(s, 1)), 2u);  // AddRef
  EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);  // Release
}

TEST_F(GeometrySlots, EveryModelSlotInOrder) {
  void* s = static_cast<IModel*>(managers->model);
  const float vertices[30] = {0};
  const uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
  const TVector3 centre = {1, 2, 3};
  const TVector3* pc = &centre;  // a record passed by reference is its address
  // Distinct values show whether the arguments arrive in their places: 4 must land in Group, and
  // Centre.Y must read 2 through the passed address. Identifiers start at 1, so model 1 is
  // Table().at(0).
  EXPECT_EQ((CallSlot<int32_t, int32_t, int32_t, int32_t, int32_t, const void*, const uint16_t*, int32_t, TBool, PText,
                      const TVector3*>(s, 3, 3, 2, 1, 1, vertices, indices, 4, 0, TText("made"), pc)),
            1);
  EXPECT_EQ(managers->model->Table().at(0).Centre.Y, 2.0f);
  EXPECT_EQ(managers->model->Table().at(0).Group, 4);
  EXPECT_EQ((CallSlot<int32_t, PText>(s, 4, TText("made"))), 1);
  WriteModel("slots.mdl", QuadsModel({0}, 2));
  EXPECT_EQ((CallSlot<int32_t, PText, int32_t, TBool, PText>(s, 5, TText("slots.mdl"), 4, 0, TText("loaded"))), 2);
  // Both models were put in group 4, so this switches both on; the next call switches off model 2
  // alone, and model 1 must keep its setting.
  CallSlot<void, TBool, int32_t>(s, 7, 1, 4);  // SetGroupMultisample
  EXPECT_NE(managers->model->Table().at(1).Multisample, 0);
  CallSlot<void, int32_t, TBool>(s, 8, 2, 0);  // SetModelMultisample
  EXPECT_EQ(managers->model->Table().at(1).Multisample, 0);
  EXPECT_NE(managers->model->Table().at(0).Multisample, 0);
  size_t mark = rec.Calls.size();
  CallSlot<void, int32_t, int32_t>(s, 10, 2, 1);  // DrawModel
  EXPECT_EQ(rec.Matching("glVertexPointer").back(), "glVertexPointer(3, 0x1406, 12, p) @120");
  EXPECT_GT(rec.Calls.size(), mark);
  int32_t id = 2;
  CallSlot<void, int32_t*>(s, 6, &id);  // FreeModel: the caller's identifier becomes 0
  EXPECT_EQ(id, 0);
  // The freed model's record keeps its place with its buffer name set to 0, unlike the buffer
  // list, where the last record moves into the gap.
  EXPECT_EQ(managers->model->Table().at(1).VertexBuffer, 0u);
  CallSlot<void, int32_t>(s, 9, 4);  // FreeGroup
  EXPECT_TRUE(driver.live.empty());
}

TEST_F(GeometrySlots, EachAnswersItsOwnIdentifierOnly) {
  IInterface* objects[] = {managers->vbo, managers->model};
  const TGuid* own[] = {&IVertexBufferObject::IID(), &IModel::IID()};
  for (int i = 0; i < 2; ++i) {
    void* out = nullptr;
    EXPECT_EQ(objects[i]->QueryInterface(*own[i], &out), VT_S_OK);
    EXPECT_EQ(out, objects[i]);
    static_cast<IInterface*>(out)->Release();
    // out still holds the pointer from the successful query, so the null check below proves that a
    // refused query clears it.
    EXPECT_EQ(objects[i]->QueryInterface(*own[1 - i], &out), VT_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  // The identifiers as hosts spell them.
  EXPECT_EQ(IVertexBufferObject::IID(),
            (TGuid{0x47E97486, 0x3D1B, 0x46C8, {0x8D, 0x12, 0xA9, 0x82, 0x3E, 0xFE, 0xE1, 0x1F}}));
  EXPECT_EQ(IModel::IID(), (TGuid{0x0985B5CB, 0xF4C5, 0x43A6, {0x83, 0x0A, 0x4D, 0xED, 0xBF, 0xDF, 0x73, 0xFF}}));
}

}  // namespace
