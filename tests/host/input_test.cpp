// Input state and message translation, driven through the real window with
// synthetic events (the X server's input path on Linux, the message queue on
// Windows).
#include <gtest/gtest.h>
#include <string.h>

#include <stdexcept>
#include <vector>

#include "core/engine_calls.h"
#include "core/registry.h"
#include "host/sys_wnd.h"
#include "platform/platform.h"
#include "support/display_mode.h"
#include "support/slots.h"
#include "support/synthetic_input.h"
#include "vortaine/vortaine.h"

namespace {

using namespace vt_test;
namespace p = vt::platform;

// Most tests send synthetic events to a real window, call Pump to have them delivered, and then
// compare two results: the messages Hook recorded in g_seen and the state the engine keeps in
// vt::g.Input, read through IInput. An event must be pumped before its effect is checked, while
// SendWindowMessage and direct MouseMove calls need no pump. The fixture builds a fresh engine and
// window for each test and empties the record, but the input device outlives them, so a test that
// leaves a key held releases it before it ends.
struct Seen {
  uint32_t message;
  TMessageParam wParam, lParam;
  bool keyAlreadyDown;  // the table's entry when the hook ran
};
std::vector<Seen> g_seen;
bool g_hookThrows = false;

// The table is read at the moment of the call, which lets a test prove that the hook runs before
// the engine's own handling. Since wParam can hold anything for other messages, the range check
// must come before the index. The message is recorded before the throw, so a throwing hook still
// leaves its trace.
void VT_CALL Hook(uint32_t message, TMessageParam wParam, TMessageParam lParam) {
  bool down = vt::g.Input && wParam < 256 && vt::g.Input->Keys[wParam];
  g_seen.push_back(Seen{message, wParam, lParam, down});
  if (g_hookThrows) throw std::runtime_error("hook failure");
}

// Copies keep the order of arrival, so back() is the latest message of that kind.
std::vector<Seen> SeenOf(uint32_t message) {
  std::vector<Seen> out;
  for (const Seen& s : g_seen)
    if (s.message == message) out.push_back(s);
  return out;
}

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

// A shown, focused window, as after the main loop's start.
class InputTest : public ::testing::Test {
 protected:
  // The messages of showing and activating the window are pumped before the hook is installed, so
  // g_seen starts with nothing but what the test itself causes.
  void SetUp() override {
    VortaineInit_mode(&kWindowed, engine.Out());
    engine->GetInput(input.Out());
    engine->GetWindow(window.Out());
    window->ApplyDisplayMode();
    Pump();
    engine->SetMessageProc(Hook);
    g_seen.clear();
    g_hookThrows = false;
  }
  // The hook goes first, so the messages of hiding and destroying the window do not reach it. The
  // window is taken down through vt::g.Window while the Refs still hold the engine; they are
  // released only after that.
  void TearDown() override {
    engine->SetMessageProc(nullptr);
    vt::g.Window->Hide();
    vt::g.Window->DestroyWindowAndClass();
    window.Reset();
    input.Reset();
    engine.Reset();
  }
  void* Handle() { return vt::g.Window->Handle; }
  Ref<IEngine> engine;
  Ref<IInput> input;
  Ref<IWindow> window;
};

TEST_F(InputTest, WindowIsActiveOnceShownAndInactiveWhenFocusGoesElsewhere) {
  EXPECT_TRUE(vt::AppActive);
  FocusElsewhere(Handle());
  Pump();
  EXPECT_FALSE(vt::AppActive);
  ASSERT_FALSE(SeenOf(p::kWmActivateApp).empty());
  EXPECT_EQ(SeenOf(p::kWmActivateApp).back().wParam, 0u);
}

// On x64 Windows a message may carry a pointer in either parameter: the hook
// gets both whole, upper halves included (elsewhere the hook's parameters are
// the 32 bits Windows gives them).
TEST_F(InputTest, TheHookGetsPointerSizedParametersWhole) {
#if defined(_WIN32)
  static_assert(sizeof(TMessageParam) == sizeof(void*), "WPARAM and LPARAM are pointer-sized on Windows");
#endif
  static int object;
  const uint32_t kMessage = p::kWmUser + 7;
  // With 64-bit pointers this is 0xFFFFFFFFFFFFEDCB; a parameter cut to 32 bits would arrive as
  // 0xFFFFEDCB.
  const uintptr_t wide = static_cast<uintptr_t>(~static_cast<uintptr_t>(0) - 0x1234);  // every upper bit set
  const uintptr_t pointer = reinterpret_cast<uintptr_t>(&object);
  // The two values are sent once each way round, so each parameter carries both the pointer and
  // the wide value.
  p::SendWindowMessage(Handle(), kMessage, wide, static_cast<intptr_t>(pointer));
  p::SendWindowMessage(Handle(), kMessage, pointer, static_cast<intptr_t>(wide));
  std::vector<Seen> seen = SeenOf(kMessage);
  ASSERT_EQ(seen.size(), 2u);
  // The expected values go through the same cast as the hook's parameters, so the checks hold for
  // either width of TMessageParam.
  EXPECT_EQ(seen[0].wParam, static_cast<TMessageParam>(wide));
  EXPECT_EQ(seen[0].lParam, static_cast<TMessageParam>(pointer));
  EXPECT_EQ(seen[1].wParam, static_cast<TMessageParam>(pointer));
  EXPECT_EQ(seen[1].lParam, static_cast<TMessageParam>(wide));
#if defined(_WIN32)
  EXPECT_EQ(reinterpret_cast<int*>(seen[0].lParam), &object);
#endif
}

TEST_F(InputTest, KeysGoDownAndUpByVirtualKeyCode) {
  const uint32_t keys[] = {'A',   'Z',    '0',      '9',       kVkLeft,   kVkUp,    kVkRight,  kVkDown,
                           kVkF1, kVkF12, kVkSpace, kVkReturn, kVkEscape, kVkShift, kVkControl};
  for (uint32_t vk : keys) {
    // Emptied for each key, so that exactly one key-down and one key-up are expected below.
    g_seen.clear();
    KeyEvent(Handle(), vk, true);
    Pump();
    EXPECT_NE(input->IsKeyDown(static_cast<uint8_t>(vk)), 0) << vk;
    KeyEvent(Handle(), vk, false);
    Pump();
    EXPECT_EQ(input->IsKeyDown(static_cast<uint8_t>(vk)), 0) << vk;
    std::vector<Seen> down = SeenOf(p::kWmKeyDown), up = SeenOf(p::kWmKeyUp);
    ASSERT_EQ(down.size(), 1u) << vk;
    ASSERT_EQ(up.size(), 1u) << vk;
    EXPECT_EQ(down[0].wParam, vk);
    EXPECT_EQ(up[0].wParam, vk);
    EXPECT_FALSE(down[0].keyAlreadyDown) << "the hook runs before the key table changes";
    EXPECT_EQ(down[0].lParam & 0xC0000000u, 0u);  // first press: not previously down
    // Bit 30 says the key was down before, bit 31 that it is being released; a key-up carries
    // both.
    EXPECT_EQ(up[0].lParam & 0xC0000000u, 0xC0000000u);
  }
}

TEST_F(InputTest, AutoRepeatRepeatsKeyDownAndTheKeyStaysDown) {
  // The repeat must show as a second key-down with no key-up between, or a held key would flicker
  // in the table.
  KeyRepeat(Handle(), 'W');
  Pump();
  std::vector<Seen> down = SeenOf(p::kWmKeyDown);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_TRUE(SeenOf(p::kWmKeyUp).empty());
  EXPECT_NE(down[1].lParam & 0x40000000u, 0u);  // previously down
  EXPECT_NE(input->IsKeyDown('W'), 0);
  KeyEvent(Handle(), 'W', false);
  Pump();
  EXPECT_EQ(input->IsKeyDown('W'), 0);
}

TEST_F(InputTest, AltChordsArriveAsSystemKeysAndStayOutOfTheTable) {
  AltChord(Handle(), 'X');
  Pump();
  EXPECT_EQ(input->IsKeyDown('X'), 0);
  EXPECT_EQ(input->IsKeyDown(static_cast<uint8_t>(kVkMenu)), 0);
  std::vector<Seen> sys = SeenOf(p::kWmSysKeyDown);
  // Alt itself comes first, then the letter. Neither may enter the table, though both were
  // pressed.
  ASSERT_EQ(sys.size(), 2u);
  EXPECT_EQ(sys[0].wParam, kVkMenu);
  EXPECT_EQ(sys[1].wParam, static_cast<uint32_t>('X'));
  EXPECT_NE(sys[1].lParam & (1u << 29), 0u);  // context code: Alt held
  EXPECT_TRUE(SeenOf(p::kWmKeyDown).empty());
}

// Keys must not stick: a release that comes as a system key (Alt pressed
// meanwhile) and the loss of the focus both let the key go.
TEST_F(InputTest, HeldKeysAreReleasedByASystemKeyUpAndByDeactivation) {
  // The plain key-down enters W in the table, but its release arrives as kWmSysKeyUp. System
  // key-downs leave the table alone, yet a system key-up has to clear it.
  KeyEvent(Handle(), 'W', true);
  Pump();
  ASSERT_NE(input->IsKeyDown('W'), 0);
  ReleaseWhileAltHeld(Handle(), 'W');
  Pump();
  EXPECT_FALSE(SeenOf(p::kWmSysKeyUp).empty());
  EXPECT_EQ(input->IsKeyDown('W'), 0);

  KeyEvent(Handle(), 'W', true);
  KeyEvent(Handle(), kVkSpace, true);
  Pump();
  ASSERT_NE(input->IsKeyDown('W'), 0);
  // No key-up has been sent for either key at this point, so only the deactivation can clear them.
  FocusElsewhere(Handle());
  Pump();
  EXPECT_FALSE(vt::AppActive);
  EXPECT_EQ(input->IsKeyDown('W'), 0);
  EXPECT_EQ(input->IsKeyDown(static_cast<uint8_t>(kVkSpace)), 0);
  KeyEvent(Handle(), 'W', false);  // the device's own state, for the tests that follow
  KeyEvent(Handle(), kVkSpace, false);
  Pump();
}

TEST_F(InputTest, MouseMovesReportClientPositionAndTheLastMovementOnly) {
  // Two moves before one pump: the movement is 130 - 100 = 30 and 70 - 50 = 20, measured from the
  // previous message and not from where the pointer began.
  MouseMoveTo(Handle(), 100, 50);
  MouseMoveTo(Handle(), 130, 70);
  Pump();
  TPoint pos, delta;
  input->GetMousePos(pos);
  input->GetMouseDelta(delta);
  EXPECT_EQ(pos.X, 130);
  EXPECT_EQ(pos.Y, 70);
  EXPECT_EQ(delta.X, 30);
  EXPECT_EQ(delta.Y, 20);
  ASSERT_FALSE(SeenOf(p::kWmMouseMove).empty());
  // The message packs y into the upper 16 bits and x into the lower.
  EXPECT_EQ(SeenOf(p::kWmMouseMove).back().lParam, (70u << 16) | 130u);
}

TEST_F(InputTest, ButtonsFollowTheirMessages) {
  struct Case {
    int button;
    TBool (VT_CALL IInput::*held)();
  } cases[] = {{1, &IInput::IsLeftButton}, {2, &IInput::IsMiddleButton}, {3, &IInput::IsRightButton}};
  MouseMoveTo(Handle(), 50, 50);  // over the window
  for (const Case& c : cases) {
    MouseButton(Handle(), c.button, true);
    Pump();
    EXPECT_NE(((*input.Get()).*c.held)(), 0) << c.button;
    MouseButton(Handle(), c.button, false);
    Pump();
    EXPECT_EQ(((*input.Get()).*c.held)(), 0) << c.button;
  }
}

TEST_F(InputTest, ThrowingHookDoesNotStopTheEnginesHandling) {
  // The flag stays set until the next SetUp clears it; the single key-down counted at the end
  // proves that the hook really ran and threw.
  g_hookThrows = true;
  KeyEvent(Handle(), 'Q', true);
  Pump();
  EXPECT_NE(input->IsKeyDown('Q'), 0);
  KeyEvent(Handle(), 'Q', false);
  Pump();
  EXPECT_EQ(input->IsKeyDown('Q'), 0);
  EXPECT_EQ(SeenOf(p::kWmKeyDown).size(), 1u);
}

TEST_F(InputTest, KeyCodesOutsideTheTableChangeNothing) {
  uint8_t before[256];
  memcpy(before, vt::g.Input->Keys, sizeof before);
  // 256 + 'A' is 321, whose low byte is 'A' again, so a code cut to 8 bits would wrongly mark that
  // key. 0xFFFF would likewise land on entry 255.
  p::SendWindowMessage(Handle(), p::kWmKeyDown, 256 + 'A', 0);
  p::SendWindowMessage(Handle(), p::kWmKeyDown, 0xFFFFu, 0);
  EXPECT_EQ(memcmp(before, vt::g.Input->Keys, sizeof before), 0);
}

// The inner region of a 640 x 480 mode is 40..600 by 30..450, bounds included.
TEST_F(InputTest, LockedMouseIsPulledBackToTheCentreOutsideTheInnerRegion) {
  // Only the mode's numbers change; the window keeps its size. MouseMove is called directly, so
  // the limits can be tested to the pixel.
  vt::DisplayMode.ResX = 640;
  vt::DisplayMode.ResY = 480;
  struct Case {
    int32_t x, y;
    bool pulled;
  } cases[] = {{40, 30, false},  {600, 450, false}, {320, 100, false}, {39, 100, true},
               {601, 100, true}, {300, 29, true},   {300, 451, true},  {0, 0, true}};
  input->LockMouse();
  for (const Case& c : cases) {
    // Each case starts from (300, 200). For (39, 100) the position becomes the centre (320, 240),
    // while the movement stays 39 - 300 = -261 and 100 - 200 = -100.
    vt::g.Input->MouseX = 300;
    vt::g.Input->MouseY = 200;
    vt::g.Input->MouseMove(c.x, c.y);
    TPoint pos, delta;
    input->GetMousePos(pos);
    input->GetMouseDelta(delta);
    EXPECT_EQ(pos.X, c.pulled ? 320 : c.x) << c.x << "," << c.y;
    EXPECT_EQ(pos.Y, c.pulled ? 240 : c.y) << c.x << "," << c.y;
    EXPECT_EQ(delta.X, c.x - 300);  // the movement stays that of the message
    EXPECT_EQ(delta.Y, c.y - 200);
    if (c.pulled) {
      // The real pointer must move as well as the stored position, or the next message would again
      // start from the edge.
      int cx, cy;
      CursorPosition(&cx, &cy);
      EXPECT_EQ(cx, 320);
      EXPECT_EQ(cy, 240);
    }
  }
  input->UnlockMouse();
  // The same point that was pulled back under the lock now stays where it is.
  vt::g.Input->MouseMove(601, 100);
  TPoint pos;
  input->GetMousePos(pos);
  EXPECT_EQ(pos.X, 601);
}

TEST_F(InputTest, ResetClearsStateCentresTheCursorAndKeepsTheLock) {
  // A held key and an off-centre pointer give Reset something to clear. The movement must end at
  // zero even though the pointer is sent to the centre, 160, 120 in this 320 x 240 mode.
  KeyEvent(Handle(), 'R', true);
  MouseMoveTo(Handle(), 10, 20);
  Pump();
  input->LockMouse();
  input->Reset();
  EXPECT_EQ(input->IsKeyDown('R'), 0);
  TPoint pos, delta;
  input->GetMousePos(pos);
  input->GetMouseDelta(delta);
  EXPECT_EQ(pos.X, 160);
  EXPECT_EQ(pos.Y, 120);
  EXPECT_EQ(delta.X, 0);
  EXPECT_EQ(delta.Y, 0);
  EXPECT_NE(input->IsMouseLocked(), 0);
  int cx, cy;
  CursorPosition(&cx, &cy);
  EXPECT_EQ(cx, 160);
  EXPECT_EQ(cy, 120);
  input->UnlockMouse();
  KeyEvent(Handle(), 'R', false);
  Pump();
}

TEST_F(InputTest, CursorVisibilityNests) {
  // ShowCursorCount returns the count after its change, so one less is the count before; the next
  // line restores it.
  int32_t base = p::ShowCursorCount(true) - 1;
  p::ShowCursorCount(false);
  input->CursorOff();
  input->CursorOff();
  input->CursorOn();
  // Two CursorOff and one CursorOn leave base - 1, so showing once gives base. The hide after it
  // undoes this probe, and the last CursorOn brings the count back to base.
  EXPECT_EQ(p::ShowCursorCount(true), base);  // one more CursorOn was needed
  EXPECT_EQ(p::ShowCursorCount(false), base - 1);
  input->CursorOn();
}

// Calls go by position in the interface's method table, as a host's binary would make them, so
// moving a method in IInput breaks this test even where the source still compiles.
TEST_F(InputTest, EverySlotInOrder) {
  void* s = input.Get();
  vt_test::CallSlot<void>(s, 4);  // LockMouse
  EXPECT_NE((vt_test::CallSlot<TBool>(s, 14)), 0);
  vt_test::CallSlot<void>(s, 5);  // UnlockMouse
  EXPECT_EQ((vt_test::CallSlot<TBool>(s, 14)), 0);
  vt_test::CallSlot<void>(s, 7);  // CursorOff
  vt_test::CallSlot<void>(s, 6);  // CursorOn
  // The fields are set directly, with position and movement given different values, so that a
  // getter in the wrong slot returns a wrong number.
  vt::g.Input->Keys['K'] = 1;
  vt::g.Input->LeftButton = 1;
  vt::g.Input->RightButton = 0;
  vt::g.Input->MiddleButton = 1;
  vt::g.Input->MouseX = 7;
  vt::g.Input->MouseY = 8;
  vt::g.Input->MouseDX = -3;
  vt::g.Input->MouseDY = 4;
  EXPECT_NE((vt_test::CallSlot<TBool, uint8_t>(s, 8, 'K')), 0);
  EXPECT_EQ((vt_test::CallSlot<TBool, uint8_t>(s, 8, 'J')), 0);
  TPoint pt;
  // The interface takes a TPoint reference, which is passed as a pointer at this level.
  vt_test::CallSlot<void, TPoint*>(s, 9, &pt);
  EXPECT_EQ(pt.X, 7);
  EXPECT_EQ(pt.Y, 8);
  vt_test::CallSlot<void, TPoint*>(s, 10, &pt);
  EXPECT_EQ(pt.X, -3);
  EXPECT_EQ(pt.Y, 4);
  EXPECT_NE((vt_test::CallSlot<TBool>(s, 11)), 0);
  EXPECT_EQ((vt_test::CallSlot<TBool>(s, 12)), 0);
  EXPECT_NE((vt_test::CallSlot<TBool>(s, 13)), 0);
  // Reset comes last because it wipes the values the getters above rely on.
  vt_test::CallSlot<void>(s, 3);  // Reset
  EXPECT_EQ((vt_test::CallSlot<TBool, uint8_t>(s, 8, 'K')), 0);
  EXPECT_EQ((vt_test::CallSlot<TBool>(s, 11)), 0);
}

int g_frames = 0;
// Quits from its first frame, so a loop that runs when it should not ends with a count of 1 and
// does not hang the test.
void VT_CALL CountFrameAndQuit() {
  ++g_frames;
  vt::QuitMainLoop();
}

// Alt+F4 goes to the default handling, which closes and destroys the window;
// the loop then has ended as if Quit had been called: a Run makes no frame.
TEST_F(InputTest, AltF4ClosesTheWindowAndEndsTheLoop) {
  // TearDown still hides and destroys the window after this test, so both calls must accept one
  // that is already gone.
  AltChord(Handle(), kVkF4);
  Pump();
  EXPECT_FALSE(SeenOf(p::kWmClose).empty());
  EXPECT_FALSE(SeenOf(p::kWmDestroy).empty());
  EXPECT_FALSE(IsShown(Handle()));
  g_frames = 0;
  engine->SetProc(PROC_RENDER, CountFrameAndQuit);
  engine->Run(60);
  engine->SetProc(PROC_RENDER, nullptr);
  EXPECT_EQ(g_frames, 0);
}

}  // namespace
