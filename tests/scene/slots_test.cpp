// The slot order of IMath and ICamera, called through the raw vtables the way
// a host that knows only the slot numbers does.
#include "support/slots.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math_fixture.h"
#include "scene/sys_camera.h"

using vt_test::CallRecordSlot;
using vt_test::CallSlot;
using vt_test::Floats;
using vt_test::FloatsOf;
using vt_test::MatrixOf;
using vt_test::Near;

namespace {

// An empty subclass gives these tests a suite name of their own. The math object comes from the
// base with one reference held, which the counts at the end of the first test rely on.
class MathSlots : public vt_test::MathObject {};

// Walks slots 3 to 46 by number, then AddRef and Release. CallRecordSlot serves the slots that
// return a record, CallSlot those that return a scalar or nothing. Inputs mostly tell neighbours
// apart: with 17 and 19 exchanged, {5, 8} would come out as {-3, -4}.
TEST_F(MathSlots, EverySlotInOrder) {
  void* s = math;
  // The pairs differ by (3, 4) and (3, 4, 0), so both distances, slots 25 and 26, are exactly 5.
  const TVector2 a2 = {1, 2}, b2 = {4, 6};
  const TVector3 a3 = {1, 2, 3}, b3 = {4, 6, 3};
  const TMatrix4 t = math->MatrixTranslate({1, 2, 3});
  const TBox box = {{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector2, float, float>(s, 3, 1, 2)), {1, 2}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, float, float, float>(s, 4, 1, 2, 3)), {1, 2, 3}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector4, TVector3, float>(s, 5, a3, 9)), {1, 2, 3, 9}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector4, float, float, float, float>(s, 6, 1, 2, 3, 4)), {1, 2, 3, 4}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector4, float, float, float, float>(s, 7, 4, 3, 2, 1)), {4, 3, 2, 1}, 0));
  // At angle 0 the sine removes the axis and the cosine leaves 1 in the last component, which
  // shows that W is stored last.
  EXPECT_TRUE(
      Near(FloatsOf(CallRecordSlot<TVector4, TVector3, float>(s, 8, TVector3{0, 0, 1}, 0.0f)), {0, 0, 0, 1}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TRect2, TVector2, TVector2>(s, 9, a2, b2)), {1, 2, 4, 6}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TRect2, float, float, float, float>(s, 10, 5, 6, 7, 8)), {5, 6, 7, 8}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TBox, TVector3, TVector3>(s, 11, a3, b3)), {1, 2, 3, 4, 6, 3}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TBox, float, float, float, float, float, float>(s, 12, 1, 2, 3, 4, 5, 6)),
                   {1, 2, 3, 4, 5, 6}, 0));
  // 3-4-5 and 2-3-6-7 (4 + 9 + 36 = 49) have whole roots, so the lengths can be compared exactly.
  EXPECT_EQ((CallSlot<float, TVector2>(s, 13, TVector2{3, 4})), 5.0f);
  EXPECT_EQ((CallSlot<float, TVector3>(s, 14, TVector3{2, 3, 6})), 7.0f);
  EXPECT_EQ((CallSlot<float, TVector2, TVector2>(s, 15, a2, b2)), 16.0f);
  EXPECT_EQ((CallSlot<float, TVector3, TVector3>(s, 16, a3, b3)), 25.0f);
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector2, TVector2, TVector2>(s, 17, a2, b2)), {5, 8}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, TVector3, TVector3>(s, 18, a3, b3)), {5, 8, 6}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector2, TVector2, TVector2>(s, 19, a2, b2)), {-3, -4}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, TVector3, TVector3>(s, 20, a3, b3)), {-3, -4, 0}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector2, TVector2, float>(s, 21, a2, 2)), {2, 4}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, TVector3, float>(s, 22, a3, 2)), {2, 4, 6}, 0));
  // Cross product: (2·3 - 3·6, 3·4 - 1·3, 1·6 - 2·4) = (-12, 9, -2). Exchanged operands would flip
  // every sign.
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, TVector3, TVector3>(s, 23, a3, b3)), {-12, 9, -2}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, TVector3, TMatrix4>(s, 24, a3, t)), {2, 4, 6}, 0));
  EXPECT_EQ((CallSlot<float, TVector2, TVector2>(s, 25, a2, b2)), 5.0f);
  EXPECT_EQ((CallSlot<float, TVector3, TVector3>(s, 26, a3, b3)), 5.0f);
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector2, TVector2>(s, 27, TVector2{0, 3})), {0, 1}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3, TVector3>(s, 28, TVector3{0, 0, -2})), {0, 0, -1}, 0));
  // The length comes from X, Y and Z alone, here 2, and W is divided by it too: 4 / 2 = 2. This is
  // how a plane is normalised; a four-component length would be the root of 20.
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector4, TVector4>(s, 29, TVector4{0, 2, 0, 4})), {0, 1, 0, 2}, 0));
  const TMatrix4 sc = math->MatrixScale({2, 2, 2});
  Floats product = FloatsOf(CallRecordSlot<TMatrix4, TMatrix4, TMatrix4>(s, 30, t, sc));
  // In the other order the translation would stay {1, 2, 3}, so this fixes the order of the
  // operands.
  EXPECT_TRUE(Near({product[12], product[13], product[14]}, {2, 4, 6}, 0));  // translated, then scaled
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, TMatrix4, float>(s, 31, t, 2.0f))[13], 4.0f);
  // Slots 32 to 34 turn about X, Y and Z. Each check reads the element that holds +sin; its mirror
  // across the diagonal holds -sin, so a transposed matrix or a turn the other way fails.
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, float>(s, 32, 0.5f))[6], std::sin(0.5f));
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, float>(s, 33, 0.5f))[8], std::sin(0.5f));
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, float>(s, 34, 0.5f))[1], std::sin(0.5f));
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, TVector3>(s, 35, a3))[14], 3.0f);
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, TVector3>(s, 36, a3))[10], 3.0f);
  // Slots 37 and 39 both shift the box by +a3, slots 38 and 40 both by -a3.
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TBox, TBox, TVector3>(s, 37, box, a3)), {1, 2, 3, 2, 3, 4}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TBox, TBox, TVector3>(s, 38, box, a3)), {-1, -2, -3, 0, -1, -2}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TBox, TBox, TVector3>(s, 39, box, a3)), {1, 2, 3, 2, 3, 4}, 0));
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TBox, TBox, TVector3>(s, 40, box, a3)), {-1, -2, -3, 0, -1, -2}, 0));
  // The quaternion is used without normalising: 2·(0·0 - 1·1) = -2, where a unit one would give
  // -1.
  EXPECT_EQ(FloatsOf(CallRecordSlot<TMatrix4, TVector4>(s, 41, TVector4{0, 0, 1, 1}))[1], -2.0f);
  // {0, 1, 0, 0} is a half turn about Y, so X changes sign.
  EXPECT_TRUE(
      Near(FloatsOf(CallRecordSlot<TVector3, TVector3, TVector4>(s, 42, TVector3{1, 0, 0}, TVector4{0, 1, 0, 0})),
           {-1, 0, 0}, 0));
  // Frustum slots: 45 sets the identity cube, 44 a cube shifted by two, 43
  // (no device here) clears it; 46 answers for a box at the origin each time.
  TMatrix4 identity = MatrixOf(vt_test::Identity16());
  // A point passes when x - 2 lies within -1 to 1, so x must be between 1 and 3 and the box at the
  // origin falls outside.
  TMatrix4 shift = math->MatrixTranslate({-2, 0, 0});
  const TBox origin = {{-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}};
  CallSlot<void, TMatrix4>(s, 45, identity);
  EXPECT_NE((CallSlot<TBool, TBox>(s, 46, origin)), 0);
  CallSlot<void, TMatrix4, TMatrix4>(s, 44, shift, identity);
  EXPECT_EQ((CallSlot<TBool, TBox>(s, 46, origin)), 0);
  // The box was already outside after slot 44. Making it visible again first is what lets the next
  // 0 show that slot 43 changed the planes.
  CallSlot<void, TMatrix4>(s, 45, identity);
  CallSlot<void>(s, 43);
  EXPECT_EQ((CallSlot<TBool, TBox>(s, 46, origin)), 0);
  EXPECT_EQ((CallSlot<uint32_t>(s, 1)), 2u);  // AddRef
  EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);  // Release
}

// A successful query hands out a reference, which the test gives back. For the refused one, out
// still holds the earlier pointer, so finding null proves that it was overwritten.
TEST_F(MathSlots, QueryInterfaceAnswersIMathOnly) {
  void* out = nullptr;
  EXPECT_EQ(math->QueryInterface(IMath::IID(), &out), VT_S_OK);
  EXPECT_EQ(out, math);
  static_cast<IMath*>(out)->Release();
  EXPECT_EQ(math->QueryInterface(ICamera::IID(), &out), VT_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

// One camera carries its position and angles from step to step, so the expected values depend on
// the order of the calls.
TEST(CameraSlots, EverySlotInOrder) {
  vt::TCamera* camera = new vt::TCamera();
  camera->AddRef();
  // The cast to ICamera comes before the conversion to void*, so that s points at the part of the
  // object whose vtable has these slots.
  void* s = static_cast<ICamera*>(camera);
  CallSlot<void, TVector3, TVector3>(s, 3, TVector3{1, 2, 3}, TVector3{0, 90, 0});  // SetPositionAngles
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3>(s, 11)), {1, 2, 3}, 0));       // GetPosition
  EXPECT_TRUE(Near(FloatsOf(CallRecordSlot<TVector3>(s, 10)), {0, 90, 0}, 0));      // GetAngles
  CallSlot<void>(s, 5);                                                             // Update
  // Yaw 90 looks along +X, one unit from (1, 2, 3). The tolerance covers the cosine of 90 degrees
  // not being exactly 0 in floating point.
  EXPECT_TRUE(Near(FloatsOf(camera->Target), {2, 2, 3}, 1e-6f));
  CallSlot<void, float, float, float, float>(s, 4, 60, 1, 1, 10);  // Apply (no device)
  // The offset is added along the world axes: the yaw is still 90, yet the result is the plain
  // sum.
  CallSlot<void, TVector3>(s, 6, TVector3{1, 1, 1});               // Move
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {2, 3, 4}, 0));
  CallSlot<void, TVector3>(s, 7, TVector3{0, 5, 0});  // SetPosition
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {0, 5, 0}, 0));
  CallSlot<void, TVector3>(s, 8, TVector3{0, -90, 0});  // Rotate
  EXPECT_TRUE(Near(FloatsOf(camera->GetAngles()), {0, 0, 0}, 0));
  CallSlot<void, TVector3>(s, 9, TVector3{0, 0, 0});  // SetAngles
  // No call to Update stands between, and the last one looked along +X. Moving along +Z shows that
  // the step follows the current angles.
  CallSlot<void, float>(s, 12, 2.0f);                 // MoveForward
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {0, 5, 2}, 1e-6f));
  CallSlot<void, float>(s, 13, 1.0f);  // MoveBackward
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {0, 5, 1}, 1e-6f));
  // Looking along +Z with Y up, left is +X, so strafing left raises X and strafing right lowers
  // it.
  CallSlot<void, float>(s, 14, 1.0f);  // StrafeLeft
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {1, 5, 1}, 1e-6f));
  CallSlot<void, float>(s, 15, 3.0f);  // StrafeRight
  EXPECT_TRUE(Near(FloatsOf(camera->GetPosition()), {-2, 5, 1}, 1e-6f));
  void* out = nullptr;
  EXPECT_EQ(camera->QueryInterface(ICamera::IID(), &out), VT_S_OK);
  static_cast<ICamera*>(out)->Release();
  EXPECT_EQ(camera->QueryInterface(IMath::IID(), &out), VT_E_NOINTERFACE);
  camera->Release();
}

}  // namespace
