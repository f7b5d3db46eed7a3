#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sys_engine.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "support/display_mode.h"
#include "support/scratch_dir.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

TEST(EngineEntry, LaterCallsHandOutTheSameEngine) {
  IEngine* first = nullptr;
  VortaineInit_mode(&kWindowed, &first);
  ASSERT_NE(first, nullptr);
  IEngine* second = nullptr;
  VortaineInit(&second);
  EXPECT_EQ(first, second);
  IEngine* third = first;
  third->AddRef();
  VortaineInit_mode(&kWindowed, &third);  // releases what the variable held, adds one
  EXPECT_EQ(third, first);
  EXPECT_EQ(first->AddRef(), 4u);
  first->Release();
  third->Release();
  second->Release();
  first->Release();
}

class Engine : public ::testing::Test {
 protected:
  void SetUp() override { VortaineInit_mode(&kWindowed, engine.Out()); }
  Ref<IEngine> engine;
};

TEST_F(Engine, VersionIsOneConstantText) {
  const char* v = engine->GetVersion();
  EXPECT_STREQ(v, "Vortaine v 1.9a");
  EXPECT_EQ(engine->GetVersion(), v);
}

TEST_F(Engine, FpsIsZeroBeforeAnyFrame) { EXPECT_EQ(engine->GetFPS(), 0); }

void VT_CALL Marker() {}

TEST_F(Engine, SetProcFillsAndEmptiesSlotsAndIgnoresUnknownKinds) {
  for (uint8_t kind = PROC_INIT; kind <= PROC_MESSAGE; ++kind) {
    engine->SetProc(kind, Marker);
    EXPECT_EQ(vt::Procs[kind], &Marker);
    engine->SetProc(kind, nullptr);
    EXPECT_EQ(vt::Procs[kind], nullptr);
  }
  TEngineProc before[5];
  std::copy(vt::Procs, vt::Procs + 5, before);
  engine->SetProc(5, Marker);
  engine->SetProc(255, Marker);
  EXPECT_TRUE(std::equal(before, before + 5, vt::Procs));
}

TEST_F(Engine, GetLogHandsOutTheLogWithOneReference) {
  ILog* log = nullptr;
  engine->GetLog(&log);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log, static_cast<ILog*>(vt::g.Log));
  ILog* again = log;
  engine->GetLog(&again);  // the variable's old reference is released first
  EXPECT_EQ(again, log);
  EXPECT_EQ(log->AddRef(), 3u);  // the engine's own, the host's and this one
  log->Release();
  log->Release();
}

// Every manager exists now; a getter still releases what the variable held
// before it stores the manager.
TEST_F(Engine, GettersReleaseWhatTheVariableHeld) {
  Ref<ILog> held;
  engine->GetLog(held.Out());
  held->AddRef();
  ITextureQube* cubes = reinterpret_cast<ITextureQube*>(held.Get());  // a variable that held something
  engine->GetTextureQube(&cubes);
  ASSERT_NE(cubes, nullptr);
  EXPECT_NE(static_cast<void*>(cubes), static_cast<void*>(held.Get()));
  EXPECT_EQ(held->AddRef(), 3u);  // the reference that variable held was released
  held->Release();
  cubes->Release();
}

TEST_F(Engine, QueryInterfaceAnswersOnlyItsOwnChain) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(engine->QueryInterface(IEngine::IID(), &out), VT_S_OK);
  EXPECT_EQ(out, engine.Get());
  static_cast<IEngine*>(out)->Release();
  EXPECT_EQ(engine->QueryInterface(vt::UnknownIID(), &out), VT_S_OK);
  static_cast<IEngine*>(out)->Release();
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(engine->QueryInterface(ILog::IID(), &out), VT_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Engine, TheFileSystemIsCreatedAfterTheLogAndLivesWhileTheEngineOrTheHostHoldsIt) {
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "---===<<<Vortaine v 1.9a>>>===---");
  auto init = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("[FSYS]\t--==INIT==--") != std::string::npos; });
  EXPECT_NE(init, lines.end());

  Ref<IFileSystem> fs;
  engine->GetFileSystem(fs.Out());
  ASSERT_TRUE(fs);
  EXPECT_EQ(fs.Get(), static_cast<IFileSystem*>(vt::g.FileSystem));
  fs.Reset();  // the host's last reference: the engine still uses it
  EXPECT_NE(vt::g.FileSystem, nullptr);
  engine->GetFileSystem(fs.Out());
  EXPECT_TRUE(fs);
  engine.Reset();  // the engine's end: the host's reference keeps it
  EXPECT_NE(vt::g.FileSystem, nullptr);
  fs.Reset();
  EXPECT_EQ(vt::g.FileSystem, nullptr);
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  lines = vt_test::CrLfLines(bytes);
  EXPECT_NE(lines.back().find("[FSYS]\t--==FREE==--"), std::string::npos) << lines.back();
}

// ---- Lifetime: what the host holds never stops the engine's own work ----

int g_frames = 0;
IEngine* g_running = nullptr;
bool g_releaseInRender = false;
void VT_CALL CountAndQuit() {
  if (++g_frames < 3) return;
  g_running->Quit();
  if (g_releaseInRender) g_running->Release();  // the host's last reference, inside the loop
}

size_t CountLines(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// A host that takes a manager for a moment (a scoped reference to read the
// mode, say) and lets it go before Run: the loop still shows the window and
// renders, and every manager logs its end once, when its last holder goes.
TEST(EngineLifetime, ManagersReleasedByTheHostBeforeRunStillServeTheLoop) {
  const char* which[] = {"window", "input", "file system", "all three"};
  for (const char* name : which) {
    SCOPED_TRACE(name);
    std::string w(name);
    Ref<IEngine> engine;
    VortaineInit_mode(&kWindowed, engine.Out());
    if (w == "window" || w == "all three") {
      Ref<IWindow> window;
      engine->GetWindow(window.Out());
      TDisplayMode mode;
      window->GetDisplayMode(mode);
    }
    if (w == "input" || w == "all three") {
      Ref<IInput> input;
      engine->GetInput(input.Out());
    }
    if (w == "file system" || w == "all three") {
      Ref<IFileSystem> fs;
      engine->GetFileSystem(fs.Out());
    }
    ASSERT_NE(vt::g.Window, nullptr);
    ASSERT_NE(vt::g.Input, nullptr);
    ASSERT_NE(vt::g.FileSystem, nullptr);
    g_frames = 0;
    g_running = engine.Get();
    g_releaseInRender = false;
    engine->SetProc(PROC_RENDER, CountAndQuit);
    engine->Run(60);
    engine->SetProc(PROC_RENDER, nullptr);
    EXPECT_EQ(g_frames, 3);
    engine.Reset();
    EXPECT_EQ(vt::g.Window, nullptr);
    EXPECT_EQ(vt::g.Input, nullptr);
    EXPECT_EQ(vt::g.FileSystem, nullptr);
    std::string bytes;
    ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
    std::vector<std::string> lines = vt_test::CrLfLines(bytes);
    for (const char* tag : {"[-WND]\t--==FREE==--", "[-INP]\t--==FREE==--", "[FSYS]\t--==FREE==--",
                            "[TX2D]\t--==FREE==--", "[-OGL]\t--==FREE==--"})
      EXPECT_EQ(CountLines(lines, tag), 1u) << tag;
  }
}

// The host's last engine reference let go inside a callback: Run finishes
// its pass and its end steps on a live engine, which goes when Run returns.
TEST(EngineLifetime, LastEngineReleaseInsideACallbackEndsTheEngineWhenRunReturns) {
  IEngine* engine = nullptr;
  VortaineInit_mode(&kWindowed, &engine);
  ASSERT_NE(engine, nullptr);
  g_frames = 0;
  g_running = engine;
  g_releaseInRender = true;
  engine->SetProc(PROC_RENDER, CountAndQuit);
  engine->Run(60);
  g_releaseInRender = false;
  EXPECT_EQ(g_frames, 3);
  EXPECT_EQ(vt::g.Engine, nullptr);
  EXPECT_EQ(vt::g.Window, nullptr);
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  size_t average = CountLines(lines, "Average FPS");
  EXPECT_EQ(average, 1u);
  EXPECT_EQ(CountLines(lines, "[-WND]\t--==FREE==--"), 1u);
  vt::Procs[PROC_RENDER] = nullptr;
}

}  // namespace
