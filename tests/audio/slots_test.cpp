// IOpenAL's slot order and identifier, through the raw vtable as a host that
// knows only the slot numbers calls it.
#include "support/slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio_fixture.h"
#include "support/wav_fixtures.h"
#include "vortaine/engine.h"

using vt_test::CallSlot;
using vt_test::WavFormat;

namespace {

// The alias gives these tests their own suite name while the fixture stays the shared one.
typedef vt_test::SoundManagerTest SoundSlots;
using vt_test::SourceGain;
using vt_test::SourceState;
using vt_test::SourceVector;

// Calls go out by slot number, and their effects are checked through the typed pointer or OpenAL
// itself, so two swapped slots show up as a wrong result. The steps build on one another: the
// source and buffers made early serve the later calls, which is why the two delete slots come
// last.
TEST_F(SoundSlots, EverySlotInOrder) {
  // The cast comes before the conversion to void*, because the slots must be looked up in the
  // vtable of the IOpenAL part of the object.
  void* s = static_cast<IOpenAL*>(sound);
  void* out = nullptr;
  EXPECT_EQ((CallSlot<int32_t, const TGuid*, void**>(s, 0, &IOpenAL::IID(), &out)), VT_S_OK);  // QueryInterface
  EXPECT_EQ(out, s);
  // SetUp holds one reference and the query added a second, so this release returns 1; the AddRef
  // and Release after it go to 2 and back to 1.
  EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);  // Release the queried reference
  EXPECT_EQ((CallSlot<uint32_t>(s, 1)), 2u);  // AddRef
  EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);

  EXPECT_EQ((CallSlot<uint32_t, const char*, TBool>(s, 3, "missing.mid", 1)), vt::platform::kMciErrFileNotFound);
  EXPECT_EQ(sound->MusicDevice, 0);
  EXPECT_EQ((CallSlot<uint32_t>(s, 4)), vt::platform::kMciErrInvalidDeviceId);  // StopMusic without a device

  WavFormat f;
  ASSERT_TRUE(vt_test::WriteFileBytes("tone.wav", vt_test::Wav(f, vt_test::DataChunk(vt_test::ToneSamples(f, 2205)))));
  const TVector3 at = {1, 2, 3}, still = {0, 0, 0};
  // The temporary text lives until the end of the full expression, so its handle stays valid for
  // the whole call. Position, gain and group have distinct values, so that a misplaced argument is
  // noticed.
  uint32_t a = CallSlot<uint32_t, TVector3, TVector3, float, PText, int32_t>(s, 12, at, still, 0.5f,
                                                                             TText("a").Handle(), 7);  // CreateSource
  ASSERT_NE(a, 0u);
  EXPECT_EQ(SourceVector(a, vt::AL_POSITION), (std::vector<float>{1, 2, 3}));
  EXPECT_FLOAT_EQ(SourceGain(a), 0.5f);
  EXPECT_EQ((CallSlot<uint32_t, PText>(s, 13, TText("a").Handle())), a);               // FindSource
  uint32_t empty = CallSlot<uint32_t, PText, int32_t>(s, 14, TText("e").Handle(), 1);  // CreateBuffer
  EXPECT_EQ((CallSlot<uint32_t, PText>(s, 15, TText("e").Handle())), empty);           // FindBuffer
  uint32_t tone = CallSlot<uint32_t, PText, int32_t, PText>(s, 18, TText("tone.wav").Handle(), 0,
                                                            TText("t").Handle());  // LoadSound
  EXPECT_EQ(sound->FindBuffer(TText("t")), tone);
  CallSlot<void, uint32_t, uint32_t>(s, 19, a, tone);  // AttachBuffer
  // The tone lasts only 2205 / 22050 = 0.1 s. Looping keeps the source playing, so the state
  // checks below do not depend on how fast the test runs.
  CallSlot<void, uint32_t, TBool>(s, 22, a, 1);        // SetSourceLooping
  int32_t looping = 0;
  vt::alGetSourcei(a, vt::AL_LOOPING, &looping);
  EXPECT_EQ(looping, 1);
  CallSlot<void, uint32_t>(s, 5, a);  // PlaySource
  EXPECT_EQ(SourceState(a), vt::AL_PLAYING);
  CallSlot<void, uint32_t>(s, 7, a);  // PauseSource
  EXPECT_EQ(SourceState(a), vt::AL_PAUSED);
  CallSlot<void, uint32_t>(s, 6, a);  // StopSource
  EXPECT_EQ(SourceState(a), vt::AL_STOPPED);
  // The source was created in group 7. Play, pause and stop are called in this order, so each call
  // has to change the state left by the one before.
  CallSlot<void, int32_t>(s, 8, 7);  // PlayGroup
  EXPECT_EQ(SourceState(a), vt::AL_PLAYING);
  CallSlot<void, int32_t>(s, 10, 7);  // PauseGroup
  EXPECT_EQ(SourceState(a), vt::AL_PAUSED);
  CallSlot<void, int32_t>(s, 9, 7);  // StopGroup
  EXPECT_EQ(SourceState(a), vt::AL_STOPPED);
  CallSlot<void, int32_t, float>(s, 11, 7, 0.25f);  // SetGroupGain
  EXPECT_FLOAT_EQ(SourceGain(a), 0.25f);
  CallSlot<void, uint32_t, TVector3>(s, 20, a, TVector3{4, 5, 6});  // SetSourcePosition
  EXPECT_EQ(SourceVector(a, vt::AL_POSITION), (std::vector<float>{4, 5, 6}));
  CallSlot<void, uint32_t, TVector3>(s, 21, a, TVector3{1, 0, 1});  // SetSourceVelocity
  EXPECT_EQ(SourceVector(a, vt::AL_VELOCITY), (std::vector<float>{1, 0, 1}));
  CallSlot<void, uint32_t, float>(s, 23, a, 0.75f);  // SetSourceGain
  EXPECT_FLOAT_EQ(SourceGain(a), 0.75f);
  // Entry 0 is the listener's source, on which the position, velocity and gain of the listener can
  // be observed.
  uint32_t listener = sound->Sources[0].ID;
  CallSlot<void, TVector3>(s, 24, TVector3{9, 8, 7});  // SetListenerPosition
  EXPECT_EQ(SourceVector(listener, vt::AL_POSITION), (std::vector<float>{9, 8, 7}));
  CallSlot<void, TVector3>(s, 25, TVector3{0, 2, 0});  // SetListenerVelocity
  EXPECT_EQ(SourceVector(listener, vt::AL_VELOCITY), (std::vector<float>{0, 2, 0}));
  CallSlot<void, TVector3, TVector3>(s, 26, TVector3{0, 0, 1}, TVector3{1, 0, 0});  // SetListenerOrientation
  // OpenAL returns the forward vector followed by the up vector; both differ from its defaults of
  // (0, 0, -1) and (0, 1, 0).
  std::vector<float> orientation(6);
  vt::alGetListenerfv(vt::AL_ORIENTATION, orientation.data());
  EXPECT_EQ(orientation, (std::vector<float>{0, 0, 1, 1, 0, 0}));
  CallSlot<void, float>(s, 27, 0.5f);  // SetListenerGain
  EXPECT_FLOAT_EQ(SourceGain(listener), 0.5f);
  CallSlot<void, uint32_t>(s, 17, a);  // DeleteSource
  EXPECT_EQ(sound->FindSource(TText("a")), 0u);
  CallSlot<void, uint32_t>(s, 16, empty);  // DeleteBuffer
  EXPECT_EQ(sound->FindBuffer(TText("e")), 0u);
}

TEST_F(SoundSlots, QueryInterfaceAnswersIOpenALOnly) {
  void* out = nullptr;
  EXPECT_EQ(sound->QueryInterface(IEngine::IID(), &out), VT_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // The identifier is spelled out here instead of being taken from the header, so changing it
  // there fails this test: a host that asks for the old value would no longer be answered.
  const TGuid expected = {0x0EE5AA96, 0x6FE3, 0x41DA, {0x90, 0xEF, 0x3B, 0x84, 0x6E, 0xDB, 0x76, 0xF7}};
  EXPECT_TRUE(IOpenAL::IID() == expected);
}

}  // namespace
