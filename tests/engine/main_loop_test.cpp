// The main loop: its schedule on an injected clock, its guards, priorities,
// activation and the end of the loop, on a real window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sys_engine.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "platform/platform.h"
#include "support/display_mode.h"
#include "support/log_lines.h"
#include "support/synthetic_input.h"
#include "textures/sys_texture.h"
#include "textures/sys_texture_1D.h"
#include "textures/sys_texture_3D.h"
#include "vortaine/vortaine.h"

namespace {

using vt::platform::PostWindowMessage;

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

int32_t g_now = 0;
int32_t FakeNow() { return g_now; }

// What the callbacks saw; each test sets the behaviour it needs.
struct Scenario {
  std::vector<int32_t> renderTimes, updateTimes;
  std::vector<std::string> trace;
  std::vector<uint32_t> messages;
  int inits = 0, finishes = 0;
  int32_t renderStep = 1;      // clock advance per frame
  int slowFrame = -1;          // this frame takes 100 ms
  int quitAtFrame = -1;        // Quit inside this frame (1-based)
  int quitAtUpdate = -1;       // Quit inside this update (1-based)
  int deactivateAtFrame = -1;  // the system deactivates the application here
  int closeAtFrame = -1;       // the user closes the window here
  bool quitInInit = false;
  bool throwEverywhere = false;
  int32_t priorityInRender = 0, priorityInUpdate = 0;
};
Scenario s;
IEngine* g_engine = nullptr;

void MaybeThrow() {
  if (s.throwEverywhere) throw std::runtime_error("host failure");
}

void VT_CALL OnInit() {
  ++s.inits;
  if (s.quitInInit) g_engine->Quit();
  MaybeThrow();
}

void VT_CALL OnFinish() {
  ++s.finishes;
  MaybeThrow();
}

void VT_CALL OnRender() {
  g_now += s.renderStep;
  int frame = static_cast<int>(s.renderTimes.size()) + 1;
  if (frame == s.slowFrame) g_now += 100;
  s.renderTimes.push_back(g_now);
  TPoint d;
  vt::g.Input->GetMouseDelta(d);
  s.trace.push_back("render dx=" + std::to_string(d.X));
  s.priorityInRender = vt::platform::GetProcessPriority(vt::platform::CurrentProcess());
  if (frame == 1) {
    vt::platform::SendWindowMessage(vt::g.Window->Handle, vt::platform::kWmMouseMove, 0, (50 << 16) | 100);
    vt::platform::SendWindowMessage(vt::g.Window->Handle, vt::platform::kWmMouseMove, 0, (50 << 16) | 110);
  }
  if (frame == s.quitAtFrame) g_engine->Quit();
  if (frame == s.deactivateAtFrame) {
    PostWindowMessage(vt::g.Window->Handle, vt::platform::kWmActivateApp, 0, 0);
    PostWindowMessage(vt::g.Window->Handle, vt::platform::kWmUser, 0, 0);
  }
  if (frame == s.closeAtFrame) vt_test::RequestClose(vt::g.Window->Handle);
  MaybeThrow();
}

void VT_CALL OnUpdate() {
  s.updateTimes.push_back(g_now);
  TPoint d;
  vt::g.Input->GetMouseDelta(d);
  s.trace.push_back("update dx=" + std::to_string(d.X));
  s.priorityInUpdate = vt::platform::GetProcessPriority(vt::platform::CurrentProcess());
  if (static_cast<int>(s.updateTimes.size()) == s.quitAtUpdate) g_engine->Quit();
  MaybeThrow();
}

void VT_CALL OnMessage(uint32_t message, TMessageParam, TMessageParam) {
  s.messages.push_back(message);
  if (message == vt::platform::kWmUser) g_engine->Quit();
  MaybeThrow();
}

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    s = Scenario();
    g_now = 1000;
    vt::SetTimerSource(FakeNow);
    VortaineInit_mode(&kWindowed, engine.Out());
    g_engine = engine.Get();
    engine->SetProc(PROC_INIT, OnInit);
    engine->SetProc(PROC_FINISH, OnFinish);
    engine->SetProc(PROC_RENDER, OnRender);
    engine->SetProc(PROC_UPDATE, OnUpdate);
    engine->SetMessageProc(OnMessage);
  }
  void TearDown() override {
    for (uint8_t kind = PROC_INIT; kind <= PROC_MESSAGE; ++kind) engine->SetProc(kind, nullptr);
    vt::SetTimerSource(nullptr);
    g_engine = nullptr;
    engine.Reset();
  }
  // A fresh engine: a finished loop never runs again.
  void Restart() {
    TearDown();
    SetUp();
  }
  static size_t Find(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i] == line) return i;
    return std::string::npos;
  }
  Ref<IEngine> engine;
};

// The name caches of the 2D, 1D and 3D managers age once per update, after
// the host's update: an entry made by one lookup is seen by two updates and
// gone at the third.
std::vector<std::vector<int>> g_cacheHits;
void VT_CALL LookUpInInit() {
  static const uint8_t pixel[3] = {0, 0, 0};
  vt::g.Texture->LoadFromMemory(pixel, 1, 1, vt::kFormatRGB, 0, 0, TText("t"), 0);
  vt::g.Texture1D->TextureTable().Add(7, 0, TText("t"), 0);
  vt::g.Texture3D->TextureTable().Add(8, 0, TText("t"), 0);
  vt::g.Texture->FindByName(TText("t"));
  vt::g.Texture1D->FindByName(TText("t"));
  vt::g.Texture3D->FindByName(TText("t"));
}
void VT_CALL RecordCacheInUpdate() {
  std::vector<int> hits;
  for (const std::vector<vt::TNameCacheEntry>* cache :
       {&vt::g.Texture->Cache(), &vt::g.Texture1D->Cache(), &vt::g.Texture3D->Cache()})
    hits.push_back(cache->empty() ? -1 : (*cache)[0].Hits);
  g_cacheHits.push_back(hits);
  if (g_cacheHits.size() == 3) g_engine->Quit();
}

TEST_F(MainLoop, TextureNameCachesAgeAfterEachUpdate) {
  g_cacheHits.clear();
  engine->SetProc(PROC_INIT, LookUpInInit);
  engine->SetProc(PROC_UPDATE, RecordCacheInUpdate);
  engine->Run(60);
  EXPECT_EQ(g_cacheHits, (std::vector<std::vector<int>>{{1, 1, 1}, {0, 0, 0}, {-1, -1, -1}}));
}

TEST(UpdateInterval, RoundsToNearestWithTiesToEven) {
  struct Case {
    int32_t ups, interval;
  } cases[] = {{60, 17}, {80, 12}, {40, 25}, {16, 62}, {1000, 1}, {2000, 0}, {1, 1000}, {0, 1000}, {-7, 1000}};
  for (const Case& c : cases) EXPECT_EQ(vt::UpdateInterval(c.ups), c.interval) << c.ups << " UPS";
}

// With one millisecond per frame the updates fall exactly one interval apart.
TEST_F(MainLoop, UpdatesFollowTheIntervalOfTheRate) {
  struct Case {
    int32_t ups, gap;
  } cases[] = {{60, 17}, {80, 12}, {16, 62}, {0, 1000}, {-3, 1000}};
  for (const Case& c : cases) {
    Restart();
    s.quitAtUpdate = 4;
    engine->Run(c.ups);
    ASSERT_EQ(s.updateTimes.size(), 4u) << c.ups;
    EXPECT_EQ(s.updateTimes[0], 1001) << c.ups;  // the first frame is already due
    for (size_t i = 1; i < s.updateTimes.size(); ++i)
      EXPECT_EQ(s.updateTimes[i] - s.updateTimes[i - 1], c.gap) << c.ups << " UPS, update " << i;
    EXPECT_EQ(s.renderTimes.size(), static_cast<size_t>(1 + 3 * c.gap)) << c.ups;  // one frame per pass
  }
}

TEST_F(MainLoop, SlowPassGivesOneUpdateAndTheScheduleRestarts) {
  s.slowFrame = 2;
  s.quitAtUpdate = 3;
  engine->Run(60);
  EXPECT_EQ(s.updateTimes, (std::vector<int32_t>{1001, 1102, 1119}));
}

// Within a pass the frame comes first; the movement read by an update is
// cleared after it, so the next frame sees none.
TEST_F(MainLoop, RenderPrecedesUpdateAndMovementIsClearedAfterEachUpdate) {
  s.quitAtUpdate = 2;
  engine->Run(60);
  ASSERT_GE(s.trace.size(), 4u);
  EXPECT_EQ(s.trace[0].substr(0, 6), "render");
  EXPECT_EQ(s.trace[1], "update dx=10");  // the last of the moves sent during frame 1
  EXPECT_EQ(s.trace[2], "render dx=0");
  EXPECT_EQ(s.trace.back(), "update dx=0");
}

TEST_F(MainLoop, QuitInsideRenderStillRunsTheDueUpdateOfThatPass) {
  s.quitAtFrame = 1;
  engine->Run(60);
  EXPECT_EQ(s.renderTimes.size(), 1u);
  EXPECT_EQ(s.updateTimes.size(), 1u);

  Restart();
  s.quitAtFrame = 2;  // not due then
  engine->Run(60);
  EXPECT_EQ(s.renderTimes.size(), 2u);
  EXPECT_EQ(s.updateTimes.size(), 1u);
  EXPECT_EQ(s.finishes, 1);
}

TEST_F(MainLoop, QuitInsideInitRunsNoPassButTheEndSteps) {
  s.quitInInit = true;
  engine->Run(60);
  EXPECT_EQ(s.inits, 1);
  EXPECT_TRUE(s.renderTimes.empty());
  EXPECT_TRUE(s.updateTimes.empty());
  EXPECT_EQ(s.finishes, 1);
  std::vector<std::string> lines = vt_test::UntimedLogLines();
  size_t shown = Find(lines, "[-WND][----Display mode: 320x240x32xAUTO_DETECTx0][------Ok]");
  size_t loop = Find(lines, "[-ENG]\tMain loop: 60 UPS");
  size_t end = Find(lines, "[-ENG]\tAverage FPS ~0");
  ASSERT_NE(shown, std::string::npos);
  ASSERT_NE(loop, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(shown, loop);
  EXPECT_LT(loop, end);
}

TEST_F(MainLoop, SecondRunAfterQuitOnlyStartsAndEnds) {
  s.quitAtFrame = 3;
  engine->Run(60);
  size_t frames = s.renderTimes.size();
  engine->Run(30);
  EXPECT_EQ(s.inits, 2);
  EXPECT_EQ(s.finishes, 2);
  EXPECT_EQ(s.renderTimes.size(), frames);
  std::vector<std::string> lines = vt_test::UntimedLogLines();
  size_t second = Find(lines, "[-ENG]\tMain loop: 30 UPS");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(Find(lines, "[-ENG]\tAverage FPS ~0", second), std::string::npos);
}

TEST_F(MainLoop, ThrowingCallbacksAndHookAreContained) {
  s.throwEverywhere = true;
  s.quitAtUpdate = 3;
  engine->Run(60);  // returns normally
  EXPECT_EQ(s.inits, 1);
  EXPECT_EQ(s.updateTimes.size(), 3u);
  EXPECT_GT(s.renderTimes.size(), 3u);
  EXPECT_FALSE(s.messages.empty());
  EXPECT_EQ(s.finishes, 1);
}

TEST_F(MainLoop, FailingRenderLeavesThePrioritiesRestored) {
  vt::platform::ProcessHandle process = vt::platform::CurrentProcess();
  int32_t saved = vt::platform::GetProcessPriority(process);
  // Whether this process may raise itself at all (Linux: only with the right to).
  vt::platform::SetProcessPriority(process, vt::platform::kRealtimePriorityClass);
  bool canRaise = vt::platform::GetProcessPriority(process) == vt::platform::kRealtimePriorityClass;
  vt::platform::SetProcessPriority(process, saved);
  ASSERT_EQ(vt::platform::GetProcessPriority(process), saved);

  s.throwEverywhere = true;
  s.quitAtUpdate = 2;
  engine->Run(60);
  EXPECT_EQ(s.priorityInUpdate, saved);
  if (canRaise) {
    EXPECT_EQ(s.priorityInRender, vt::platform::kRealtimePriorityClass);
  }
  EXPECT_EQ(vt::platform::GetProcessPriority(process), saved);
  EXPECT_EQ(vt::platform::GetThreadPriorityOf(vt::platform::CurrentThread()), 0);
}

TEST_F(MainLoop, InactiveApplicationGetsNoFrames) {
  s.deactivateAtFrame = 3;  // the hook quits on the message posted after the deactivation
  engine->Run(60);
  EXPECT_FALSE(vt::AppActive);
  EXPECT_EQ(s.renderTimes.size(), 3u);
}

TEST_F(MainLoop, ClosingTheWindowEndsTheLoopAfterTheHookSawCloseAndDestroy) {
  s.closeAtFrame = 2;
  engine->Run(60);
  EXPECT_EQ(s.finishes, 1);
  size_t close = std::find(s.messages.begin(), s.messages.end(), vt::platform::kWmClose) - s.messages.begin();
  size_t destroy = std::find(s.messages.begin(), s.messages.end(), vt::platform::kWmDestroy) - s.messages.begin();
  ASSERT_LT(close, s.messages.size());
  ASSERT_LT(destroy, s.messages.size());
  EXPECT_LT(close, destroy);
  EXPECT_GE(s.renderTimes.size(), 2u);  // the X server answers the close request a little later
}

// On the real clock: Run(60) renders until the frame callback quits.
TEST_F(MainLoop, RealTimeRunRendersUntilQuit) {
  vt::SetTimerSource(nullptr);
  s.renderStep = 0;
  s.quitAtFrame = 5;
  engine->Run(60);
  EXPECT_EQ(s.renderTimes.size(), 5u);
  EXPECT_GE(s.updateTimes.size(), 1u);
  EXPECT_EQ(s.finishes, 1);
  EXPECT_FALSE(vt::AppActive);  // the hidden window took the activation with it
}

}  // namespace
