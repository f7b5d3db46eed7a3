// Music through the engine: the platform's music devices (MCI on Windows,
// GStreamer on Linux), the end of play coming back through the message
// pump to the window procedure, which restarts a looping track.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "core/registry.h"
#include "host/sys_wnd.h"
#include "platform/platform.h"
#include "support/display_mode.h"
#include "support/wav_fixtures.h"
#include "vortaine/vortaine.h"

namespace {

std::vector<uint32_t> g_notifications;  // wParam of every MM_MCINOTIFY the hook saw

void VT_CALL Hook(uint32_t message, TMessageParam wParam, TMessageParam) {
  if (message == vt::platform::kMmMciNotify) g_notifications.push_back(wParam);
}

// Windows' MCI plays only to an audio device; the test command gives Wine a
// silent one.
const char kNoAudioDevice[] =
    "the music device has no audio output (the test command starts one: scripts/null-sink.sh)";

size_t Count(uint32_t code) {
  size_t n = 0;
  for (uint32_t c : g_notifications) n += c == code;
  return n;
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    vt_test::WriteOpenALConfig();
    const TDisplayMode mode = vt_test::WindowedMode(160, 120);
    VortaineInit_mode(&mode, engine.Out());
    engine->GetOpenAL(sound.Out());
    ASSERT_TRUE(sound);
    engine->SetProc(PROC_MESSAGE, reinterpret_cast<TEngineProc>(Hook));
    g_notifications.clear();
    // A short track: 0.15 s of a tone.
    vt_test::WavFormat f;
    ASSERT_TRUE(
        vt_test::WriteFileBytes("short.wav", vt_test::Wav(f, vt_test::DataChunk(vt_test::ToneSamples(f, 3300)))));
    ASSERT_TRUE(
        vt_test::WriteFileBytes("other.wav", vt_test::Wav(f, vt_test::DataChunk(vt_test::ToneSamples(f, 3300)))));
  }
  void TearDown() override {
    if (engine) engine->SetProc(PROC_MESSAGE, nullptr);
    sound.Reset();
    engine.Reset();
  }
  // Pumps the engine's messages until the hook has seen the notification
  // the given number of times (or thirty seconds have gone: an audio server
  // on a busy machine can take seconds to start a track).
  bool PumpUntil(uint32_t code, size_t times) {
    vt::platform::MessageRec message;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Count(code) < times && std::chrono::steady_clock::now() < deadline) {
      if (!vt::platform::PumpOneMessage(message)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // Without an audio device, Windows' MCI notifies failure at once.
      if (Count(vt::platform::kMciNotifyFailure) > 0) return false;
    }
    return Count(code) >= times;
  }
  vt::TOpenAL* Manager() { return vt::g.OpenAL; }

  Ref<IEngine> engine;
  Ref<IOpenAL> sound;
};

TEST_F(Music, AMissingFileGivesTheErrorCodeAndOpensNothing) {
  EXPECT_EQ(sound->PlayMusic("no-such-track.wav", 1), vt::platform::kMciErrFileNotFound);
  EXPECT_EQ(Manager()->MusicDevice, 0);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 0u);
  EXPECT_EQ(sound->StopMusic(), vt::platform::kMciErrInvalidDeviceId);
}

TEST_F(Music, ASecondTrackClosesTheFirst) {
  ASSERT_EQ(sound->PlayMusic("short.wav", 0), 0u);
  EXPECT_NE(Manager()->MusicDevice, 0);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 1u);
  ASSERT_EQ(sound->PlayMusic("other.wav", 0), 0u);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 1u);
  EXPECT_EQ(sound->StopMusic(), 0u);
  EXPECT_EQ(Manager()->MusicDevice, 0);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 0u);
}

TEST_F(Music, ALoopingTrackRestartsAtItsEndAndNothingRestartsAfterStop) {
  ASSERT_EQ(sound->PlayMusic("short.wav", 1), 0u);
  uint16_t device = Manager()->MusicDevice;
  // Each end of play is seen by the window procedure, which plays it again.
  if (!PumpUntil(vt::platform::kMciNotifySuccessful, 2)) {
    if (Count(vt::platform::kMciNotifyFailure) > 0) GTEST_SKIP() << kNoAudioDevice;
    FAIL() << "the track did not play to its end twice";
  }
  EXPECT_EQ(Manager()->MusicDevice, device);
  EXPECT_EQ(Manager()->MusicPlayParams.Callback, reinterpret_cast<uintptr_t>(vt::g.Window->Handle));
  EXPECT_EQ(sound->StopMusic(), 0u);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 0u);
  // A late end of the closed track restarts nothing.
  vt::platform::SendWindowMessage(vt::g.Window->Handle, vt::platform::kMmMciNotify, vt::platform::kMciNotifySuccessful,
                                  device);
  EXPECT_EQ(Manager()->MusicDevice, 0);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 0u);
}

// A track that has played to its end while nothing pumped the messages,
// then replaced: its end is told to the host as an end (not an abort) before
// the next track plays, and it does not pass for the end of the next one,
// which on Windows may get the same device number.
TEST_F(Music, TheQueuedEndOfAReplacedTrackReachesTheHostAndRestartsNothing) {
  // The first track is left well past its end, unpumped. An audio server on
  // a busy machine may take seconds to start it: a track still playing when
  // it is replaced is rightly told as aborted, so that case is tried again
  // with a longer wait.
  for (int seconds : {3, 8, 20}) {
    sound->StopMusic();  // the track of an earlier try, with its notifications
    g_notifications.clear();
    ASSERT_EQ(sound->PlayMusic("short.wav", 1), 0u);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    ASSERT_EQ(sound->PlayMusic("other.wav", 1), 0u);
    if (Count(vt::platform::kMciNotifyFailure) > 0) GTEST_SKIP() << kNoAudioDevice;
    if (Count(vt::platform::kMciNotifySuccessful) > 0) break;
  }
  EXPECT_EQ(Count(vt::platform::kMciNotifySuccessful), 1u);
  EXPECT_EQ(Count(vt::platform::kMciNotifyAborted), 0u);
  // The new track plays on from its start: nothing seeks it back.
  vt::platform::MessageRec message;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
  while (std::chrono::steady_clock::now() < until) vt::platform::PumpOneMessage(message);
  EXPECT_EQ(Count(vt::platform::kMciNotifySuccessful), 1u);
  EXPECT_EQ(Count(vt::platform::kMciNotifyAborted), 0u);
  EXPECT_EQ(Count(vt::platform::kMciNotifySuperseded), 0u);
}

TEST_F(Music, WithoutLoopTheDeviceStaysOpenAfterTheEnd) {
  ASSERT_EQ(sound->PlayMusic("short.wav", 0), 0u);
  if (!PumpUntil(vt::platform::kMciNotifySuccessful, 1)) {
    if (Count(vt::platform::kMciNotifyFailure) > 0) GTEST_SKIP() << kNoAudioDevice;
    FAIL() << "the track did not play to its end";
  }
  EXPECT_NE(Manager()->MusicDevice, 0);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 1u);
}

// The manager's end (with the engine's, once the host has let it go) closes
// its music device: it would go on playing after the engine otherwise.
TEST_F(Music, TheManagersEndClosesTheMusicDevice) {
  ASSERT_EQ(sound->PlayMusic("short.wav", 1), 0u);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 1u);
  sound.Reset();
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 1u);  // the engine still holds it
  engine.Reset();
  EXPECT_EQ(vt::g.OpenAL, nullptr);
  EXPECT_EQ(vt::platform::OpenMusicDeviceCount(), 0u);
}

}  // namespace
