// The sound manager over the real OpenAL Soft: its tables, groups, the
// listener, LoadSound from loose files and packages, and the samples that
// come out of the library's wave writer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "support/wav_fixtures.h"

using vt_test::Chunk;
using vt_test::DataChunk;
using vt_test::ListenerVector;
using vt_test::SourceGain;
using vt_test::SourceVector;
using vt_test::Wav;
using vt_test::WavFormat;

namespace {

const TVector3 kOrigin = {0, 0, 0};

class SoundManager : public vt_test::SoundManagerTest {
 protected:
  // Position and velocity are both zero and the gain is 1, so a test sees any later change against
  // known values.
  uint32_t Source(const char* name, int32_t group) {
    return sound->CreateSource(kOrigin, kOrigin, 1, TText(name), group);
  }
  // A looping buffer with a short tone, so that played sources stay playing.
  uint32_t ToneBuffer() {
    WavFormat f;
    // 2205 frames last 0.1 s at 22050 Hz, so a source has to loop if it is still to be playing
    // when its state is checked.
    vt_test::WriteFileBytes("tone.wav", Wav(f, DataChunk(vt_test::ToneSamples(f, 2205))));
    return sound->LoadSound(TText("tone.wav"), 0, TText());
  }
};

// The manager creates one source of its own, at index 0 and in group 0, and finds it by its exact
// upper-case name. The orientation expected here is OpenAL's default: looking down negative Z with
// Y up.
TEST_F(SoundManager, StartsWithTheListenerSourceAlone) {
  ASSERT_EQ(sound->Sources.size(), 1u);
  uint32_t listener = sound->FindSource(TText("LISTENER"));
  EXPECT_NE(listener, 0u);
  EXPECT_EQ(sound->Sources[0].ID, listener);
  EXPECT_EQ(sound->Sources[0].Group, 0);
  EXPECT_EQ(sound->FindSource(TText("listener")), 0u);
  EXPECT_TRUE(sound->Buffers.empty());
  EXPECT_EQ(ListenerVector(vt::AL_ORIENTATION, 6), (std::vector<float>{0, 0, -1, 0, 1, 0}));
  EXPECT_EQ(sound->MusicDevice, 0);
}

// Duplicate names are accepted, and each call makes a new object. A lookup gives the one created
// first, so a later duplicate can be reached only through the id returned at its creation.
TEST_F(SoundManager, NamesAreExactAndTheFirstMatchWins) {
  uint32_t first = Source("door", 1), second = Source("door", 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(sound->FindSource(TText("door")), first);
  EXPECT_EQ(sound->FindSource(TText("Door")), 0u);
  uint32_t a = sound->CreateBuffer(TText("step"), 4), b = sound->CreateBuffer(TText("step"), 4);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(sound->FindBuffer(TText("step")), a);
  EXPECT_EQ(sound->FindBuffer(TText("STEP")), 0u);
  EXPECT_NE(b, a);
  EXPECT_EQ(sound->Buffers[1].Group, 4);
}

// The sources are spread over groups 0 (the listener's), 2 and 5, so every group call has both
// sources it must change and sources it must leave alone.
TEST_F(SoundManager, GroupOperationsVisitTheirGroupAndMinusOneVisitsEverySource) {
  uint32_t buffer = ToneBuffer();
  std::vector<uint32_t> two = {Source("a", 2), Source("b", 2), Source("c", 2)};
  uint32_t five = Source("d", 5), listener = sound->Sources[0].ID;
  for (const vt::sound::TSourceRec& s : sound->Sources) {
    sound->AttachBuffer(s.ID, buffer);
    sound->SetSourceLooping(s.ID, 1);
  }
  sound->PlayGroup(2);
  for (uint32_t s : two) EXPECT_EQ(vt_test::SourceState(s), vt::AL_PLAYING);
  // AL_INITIAL is the state of a source that has not been played, which shows that playing group 2
  // did not touch this one.
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_INITIAL);
  sound->PlayGroup(-1);
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_PLAYING);
  EXPECT_EQ(vt_test::SourceState(listener), vt::AL_PLAYING);
  sound->PauseGroup(5);
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_PAUSED);
  sound->StopGroup(2);
  for (uint32_t s : two) EXPECT_EQ(vt_test::SourceState(s), vt::AL_STOPPED);
  EXPECT_EQ(vt_test::SourceState(listener), vt::AL_PLAYING);
  sound->SetGroupGain(2, 0.25f);
  EXPECT_FLOAT_EQ(SourceGain(two[1]), 0.25f);
  EXPECT_FLOAT_EQ(SourceGain(five), 1.0f);
  // Stopping with -1 has to reach a paused source as well as playing ones: group 5 was paused
  // above, while the listener's source is still playing.
  sound->StopGroup(-1);
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_STOPPED);
  EXPECT_EQ(vt_test::SourceState(listener), vt::AL_STOPPED);
  sound->SetGroupGain(-1, 0.5f);
  EXPECT_FLOAT_EQ(SourceGain(listener), 0.5f);
  // Single sources go straight to OpenAL.
  sound->PlaySource(five);
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_PLAYING);
  sound->PauseSource(five);
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_PAUSED);
  sound->StopSource(five);
  EXPECT_EQ(vt_test::SourceState(five), vt::AL_STOPPED);
}

// Removal fills the gap with the last entry instead of shifting the rest, so indices and order do
// not survive a deletion. With the listener's source L in front, the table L, a, b, c becomes L,
// c, b once a is deleted. Ids stay valid; code that keeps an index does not.
TEST_F(SoundManager, DeletingMovesTheLastEntryIntoThePlace) {
  uint32_t a = Source("a", 0), b = Source("b", 0), c = Source("c", 0);
  sound->DeleteSource(a);
  ASSERT_EQ(sound->Sources.size(), 3u);
  EXPECT_EQ(sound->Sources[1].ID, c);
  EXPECT_EQ(sound->Sources[2].ID, b);
  EXPECT_FALSE(vt::alIsSource(a));
  sound->DeleteSource(a);  // no longer in the table: nothing happens
  sound->DeleteSource(0);
  EXPECT_EQ(sound->Sources.size(), 3u);

  uint32_t x = sound->CreateBuffer(TText("x"), 0), y = sound->CreateBuffer(TText("y"), 0);
  sound->DeleteBuffer(x);
  ASSERT_EQ(sound->Buffers.size(), 1u);
  EXPECT_EQ(sound->Buffers[0].ID, y);
  EXPECT_FALSE(vt::alIsBuffer(x));

  // Without its listener source, the source now at index 0 follows the listener.
  uint32_t listener = sound->Sources[0].ID;
  // The table is L, c, b at this point, so deleting L moves b to index 0 and leaves b, c. The
  // listener operations address index 0 and not a remembered id, which is why the gain set below
  // lands on b.
  sound->DeleteSource(listener);
  EXPECT_EQ(sound->Sources[0].ID, b);
  sound->SetListenerGain(0.75f);
  EXPECT_FLOAT_EQ(SourceGain(b), 0.75f);
  EXPECT_FLOAT_EQ(SourceGain(c), 1.0f);
}

// Position and velocity go to two places, OpenAL's listener and the source at index 0, so a sound
// attached to that source stays at the listener. The second source is there to show that nothing
// else moves.
TEST_F(SoundManager, TheListenerOperationsMoveTheListenerAndItsSource) {
  uint32_t listener = sound->Sources[0].ID, other = Source("other", 1);
  sound->SetListenerPosition(TVector3{1, 2, 3});
  EXPECT_EQ(ListenerVector(vt::AL_POSITION, 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(SourceVector(listener, vt::AL_POSITION), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(SourceVector(other, vt::AL_POSITION), (std::vector<float>{0, 0, 0}));
  sound->SetListenerVelocity(TVector3{4, 5, 6});
  EXPECT_EQ(ListenerVector(vt::AL_VELOCITY, 3), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(SourceVector(listener, vt::AL_VELOCITY), (std::vector<float>{4, 5, 6}));
  sound->SetListenerOrientation(TVector3{1, 0, 0}, TVector3{0, 0, 1});
  EXPECT_EQ(ListenerVector(vt::AL_ORIENTATION, 6), (std::vector<float>{1, 0, 0, 0, 0, 1}));
  // The gain acts on the listener source only, not on OpenAL's listener.
  sound->SetListenerGain(0.5f);
  EXPECT_FLOAT_EQ(SourceGain(listener), 0.5f);
  EXPECT_FLOAT_EQ(SourceGain(other), 1.0f);
  EXPECT_EQ(ListenerVector(vt::AL_GAIN, 1), (std::vector<float>{1}));
  EXPECT_FLOAT_EQ(sound->ListenerGain, 0.5f);
  // The single-source setters change OpenAL's source, not the table.
  sound->SetSourcePosition(other, TVector3{7, 8, 9});
  sound->SetSourceVelocity(other, TVector3{1, 1, 1});
  sound->SetSourceGain(other, 0.125f);
  EXPECT_EQ(SourceVector(other, vt::AL_POSITION), (std::vector<float>{7, 8, 9}));
  EXPECT_EQ(SourceVector(other, vt::AL_VELOCITY), (std::vector<float>{1, 1, 1}));
  EXPECT_FLOAT_EQ(SourceGain(other), 0.125f);
  EXPECT_EQ(sound->Sources[1].Position.X, 0.0f);
}

// Without a given name the buffer takes the last part of the path, extension included and case
// kept: Sounds\shot.wav is registered as shot.wav.
TEST_F(SoundManager, LoadSoundNamesTheBufferAfterTheFileAndFillsIt) {
  WavFormat f;
  f.Channels = 2;
  const std::string samples = vt_test::ToneSamples(f, 300);
  vt_test::FreshDirectory("Sounds");
  ASSERT_TRUE(vt_test::WriteFileBytes("Sounds\\shot.wav", Wav(f, DataChunk(samples))));
  uint32_t shot = sound->LoadSound(TText("Sounds\\shot.wav"), 3, TText());
  ASSERT_NE(shot, 0u);
  EXPECT_EQ(sound->FindBuffer(TText("shot.wav")), shot);
  EXPECT_EQ(sound->FindBuffer(TText("SHOT.WAV")), 0u);
  EXPECT_EQ(sound->Buffers.back().Group, 3);
  int32_t size = 0, frequency = 0;
  vt::alGetBufferi(shot, vt::AL_SIZE, &size);
  vt::alGetBufferi(shot, vt::AL_FREQUENCY, &frequency);
  // AL_SIZE counts bytes, so equality with the sample data means that the whole data chunk was
  // uploaded and no header bytes with it.
  EXPECT_EQ(size, static_cast<int32_t>(samples.size()));
  EXPECT_EQ(frequency, 22050);

  // A name given wins; a file from a package loads the same.
  vt_test::FreshDirectory("Packs");
  vt_test::Pack("Packs\\sounds.pkz", {{"boom.wav", Wav(f, DataChunk(samples))}});
  // No loose Packs\boom.wav exists, so the load below can succeed only through the package, whose
  // entries are addressed as if they lay in its directory.
  files->AddPackages(TText("Packs"));
  uint32_t boom = sound->LoadSound(TText("Packs\\boom.wav"), 0, TText("explosion"));
  EXPECT_EQ(sound->FindBuffer(TText("explosion")), boom);
  vt::alGetBufferi(boom, vt::AL_SIZE, &size);
  EXPECT_EQ(size, static_cast<int32_t>(samples.size()));
}

// What cannot be read still gives a registered buffer, only a silent one.
TEST_F(SoundManager, LoadSoundOfWhatCannotBeReadGivesASilentBuffer) {
  WavFormat f24;
  f24.Bits = 24;
  // 30 bytes are ten whole 24-bit samples, so the silence comes from the unsupported depth and not
  // from a broken block.
  ASSERT_TRUE(vt_test::WriteFileBytes("deep.wav", Wav(f24, Chunk("data", std::string(30, '\x10')))));
  ASSERT_TRUE(vt_test::WriteFileBytes("empty.wav", ""));
  for (const char* file : {"missing.wav", "deep.wav", "empty.wav"}) {
    SCOPED_TRACE(file);
    uint32_t buffer = sound->LoadSound(TText(file), 0, TText());
    ASSERT_NE(buffer, 0u);
    EXPECT_EQ(sound->FindBuffer(TText(file)), buffer);
    // Starting at -1 makes sure that the 0 checked below was written by OpenAL.
    int32_t size = -1;
    vt::alGetBufferi(buffer, vt::AL_SIZE, &size);
    EXPECT_EQ(size, 0);
  }
}

// An 8-bit stereo block carries one byte beyond its last frame; OpenAL
// takes only whole frames, so the sound is not refused.
TEST_F(SoundManager, EightBitStereoLoadsItsWholeFrames) {
  WavFormat f;
  f.Channels = 2;
  f.Bits = 8;
  ASSERT_TRUE(vt_test::WriteFileBytes("s8.wav", Wav(f, DataChunk(vt_test::ToneSamples(f, 100)))));
  uint32_t buffer = sound->LoadSound(TText("s8.wav"), 0, TText());
  int32_t size = 0;
  vt::alGetBufferi(buffer, vt::AL_SIZE, &size);
  // A block that OpenAL refused would leave the buffer at size 0. The exact size is left open
  // because the odd byte is not part of a frame.
  EXPECT_GT(size, 0);
}

// ---- Samples end to end ---------------------------------------------------------------

// The input's channels as floats, the way OpenAL reads them.
std::vector<std::vector<double>> Channels(const WavFormat& f, const std::string& samples) {
  std::vector<std::vector<double>> out(f.Channels);
  size_t bytes = f.Bits / 8, frames = samples.size() / (bytes * f.Channels);
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < f.Channels; ++c) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(samples.data()) + (i * f.Channels + c) * bytes;
      out[c].push_back(bytes == 1 ? (p[0] - 128) / 128.0 : int16_t(p[0] | p[1] << 8) / 32768.0);
    }
  return out;
}

// The large default residual stands for "no fit", so any real fit replaces it in BestFit.
struct Fit {
  double Residual = 1e9;  // relative to the output's energy
  double Gain[2] = {0, 0};
};

// Least-squares gains of the input channels in the output from the given
// offset, skipping the library's short fade-in.
Fit FitAt(const std::vector<float>& out, size_t offset, const std::vector<std::vector<double>>& in) {
  const size_t skip = 128, n = in[0].size();
  Fit fit;
  // A window reaching past the output cannot be compared in full; it returns the default residual
  // and so loses to every real fit.
  if (offset + n > out.size()) return fit;
  double a[2][2] = {{0, 0}, {0, 0}}, b[2] = {0, 0}, energy = 0;
  size_t k = in.size();
  for (size_t i = skip; i < n; ++i) {
    double y = out[offset + i];
    energy += y * y;
    for (size_t r = 0; r < k; ++r) {
      b[r] += in[r][i] * y;
      for (size_t c = 0; c < k; ++c) a[r][c] += in[r][i] * in[c][i];
    }
  }
  if (k == 1) {
    fit.Gain[0] = b[0] / a[0][0];
  } else {
    // Cramer's rule for two unknowns. With a = {{2, 0}, {0, 4}} and b = {1, 2} the determinant is
    // 8 and both gains come out as 4 / 8 = 0.5. The channels must carry different signals: if one
    // were a multiple of the other, the determinant would be zero and the gains undefined.
    double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    fit.Gain[0] = (b[0] * a[1][1] - b[1] * a[0][1]) / det;
    fit.Gain[1] = (a[0][0] * b[1] - a[1][0] * b[0]) / det;
  }
  double residual = 0;
  for (size_t i = skip; i < n; ++i) {
    double model = 0;
    for (size_t c = 0; c < k; ++c) model += fit.Gain[c] * in[c][i];
    residual += (out[offset + i] - model) * (out[offset + i] - model);
  }
  // Dividing by the energy makes the residual independent of the playback volume. A silent window
  // has no energy and counts as no fit, which also avoids dividing by zero.
  fit.Residual = energy > 0 ? residual / energy : 1e9;
  return fit;
}

// The place where the sound starts in the output is not known exactly, so nearby offsets are tried
// and the one with the smallest residual wins. The fade-in and a quiet first sample push the first
// audible value behind the real start, so the search reaches far back and only a little ahead: an
// onset of 1000 tries 700 to 1008, one of 120 starts at 0. An entirely silent output leaves the
// default Fit, which fails the caller's limit.
Fit BestFit(const std::vector<float>& out, const std::vector<std::vector<double>>& in) {
  size_t onset = 0;
  while (onset < out.size() && std::fabs(out[onset]) < 1e-4f) ++onset;
  Fit best;
  for (size_t o = onset > 300 ? onset - 300 : 0; o <= onset + 8; ++o) {
    Fit f = FitAt(out, o, in);
    if (f.Residual < best.Residual) best = f;
  }
  return best;
}

// The parameter is a pair of channel count and bits per sample.
class SamplesEndToEnd : public SoundManager, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SamplesEndToEnd, ComeOutOfTheWaveWriterAsTheyWentIn) {
  WavFormat f;
  f.Channels = static_cast<uint16_t>(GetParam().first);
  f.Bits = static_cast<uint16_t>(GetParam().second);
  // Playing at the output's own rate avoids resampling, so one input frame corresponds to one
  // output sample and a plain gain can describe the result.
  f.Rate = vt_test::kOutputRate;
  const std::string samples = vt_test::ToneSamples(f, 1500);
  ASSERT_TRUE(vt_test::WriteFileBytes("play.wav", Wav(f, DataChunk(samples))));
  uint32_t buffer = sound->LoadSound(TText("play.wav"), 0, TText());
  uint32_t source = sound->Sources[0].ID;  // the listener's: it plays at the listener
  sound->AttachBuffer(source, buffer);
  sound->PlaySource(source);
  // The source does not loop and 1500 frames last about 68 ms, so it stops by itself. The deadline
  // only keeps a stuck device from hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (vt_test::SourceState(source) == vt::AL_PLAYING && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(vt_test::SourceState(source), vt::AL_STOPPED);
  // The manager has to end before the file is read, since closing the device completes it. The
  // source and buffer ids are of no use after this.
  EndManager();

  std::vector<float> out = vt_test::ReadFloatWav(vt_test::kOpenALOutput);
  ASSERT_GT(out.size(), 1500u);
  Fit fit = BestFit(out, Channels(f, samples));
  // The reference comes from the very bytes that were loaded, so the rounding of 8-bit samples
  // does not count as an error. A residual of 1e-6 in energy is about a thousandth in amplitude.
  EXPECT_LT(fit.Residual, 1e-6);
  // The exact gain depends on how the library mixes down to one channel, so only its size is
  // checked: a channel that was lost would have a gain near zero. The sign is left open.
  EXPECT_GT(std::fabs(fit.Gain[0]), 0.3);
  if (f.Channels == 2) {
    EXPECT_GT(std::fabs(fit.Gain[1]), 0.3);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SamplesEndToEnd,
                         ::testing::Values(std::make_pair(1, 16), std::make_pair(2, 16), std::make_pair(1, 8),
                                           std::make_pair(2, 8)));

// OpenAL refuses to delete a buffer a source still holds: the record stays,
// so the buffer can be found and freed once the source lets it go.
TEST_F(SoundManager, ABufferStillAttachedKeepsItsRecordUntilOpenALDeletesIt) {
  uint32_t source = Source("player", 0);
  uint32_t buffer = ToneBuffer();
  sound->AttachBuffer(source, buffer);
  sound->DeleteBuffer(buffer);
  EXPECT_EQ(sound->FindBuffer(TText("tone.wav")), buffer);
  EXPECT_TRUE(vt::alIsBuffer(buffer));
  sound->AttachBuffer(source, 0);
  sound->DeleteBuffer(buffer);
  EXPECT_EQ(sound->FindBuffer(TText("tone.wav")), 0u);
  EXPECT_FALSE(vt::alIsBuffer(buffer));
}

// A manager kept from an ended engine lives beside the next engine's: each
// acts in its own OpenAL context, and the old one's end leaves the new
// one's context current and working.
TEST(SoundManagers, AManagerKeptFromAnEndedEngineActsInItsOwnContext) {
  if (!vt_test::HaveRealOpenAL()) GTEST_SKIP() << "no OpenAL library";
  vt_test::WriteOpenALConfig();
  vt_test::TestLog log;
  vt::TOpenAL* old = new vt::TOpenAL(vt_test::RealOpenALPath().c_str(), "");
  old->AddRef();
  vt::TOpenAL* current = new vt::TOpenAL(vt_test::RealOpenALPath().c_str(), "");
  current->AddRef();
  ASSERT_TRUE(old->Enabled && current->Enabled);
  ASSERT_NE(old->Context, current->Context);
  uint32_t mine = current->CreateSource(kOrigin, kOrigin, 1, TText("mine"), 0);
  ASSERT_NE(mine, 0u);
  // The same number means another source (or none) in the old context.
  old->PlaySource(mine);
  int32_t state = 0;
  vt::alGetSourcei(mine, vt::AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, vt::AL_INITIAL);
  EXPECT_EQ(vt::alcGetCurrentContext(), current->Context);
  old->Release();
  EXPECT_EQ(vt::alcGetCurrentContext(), current->Context);
  EXPECT_TRUE(vt::alIsSource(mine));
  EXPECT_NE(current->CreateSource(kOrigin, kOrigin, 1, TText("next"), 0), 0u);
  EXPECT_NE(current->CreateBuffer(TText("next"), 0), 0u);
  current->Release();
}

// ---- Without the library ----------------------------------------------------------------

TEST(SoundWithoutOpenAL, LogsThatItCannotInitAndReturnsNothing) {
  vt_test::TestLog log;
  vt::TOpenAL* sound = new vt::TOpenAL("Libs\\no-such-openal.dll", "");
  sound->AddRef();
  EXPECT_FALSE(sound->Enabled);
  std::vector<std::string> lines = vt_test::TaggedLines("OAL");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Can't init OpenAL");
  EXPECT_EQ(lines[1], "--==INIT==--");
  EXPECT_EQ(sound->CreateSource(kOrigin, kOrigin, 1, TText("a"), 0), 0u);
  EXPECT_EQ(sound->CreateBuffer(TText("b"), 0), 0u);
  EXPECT_EQ(sound->FindSource(TText("LISTENER")), 0u);
  EXPECT_EQ(sound->FindBuffer(TText("b")), 0u);
  EXPECT_EQ(sound->LoadSound(TText("missing.wav"), 0, TText()), 0u);
  EXPECT_TRUE(sound->Sources.empty());
  // These calls have no result to compare; the test requires that they return normally with an
  // empty table and no OpenAL functions to call.
  sound->PlayGroup(-1);
  sound->SetListenerPosition(TVector3{1, 2, 3});
  sound->PlaySource(1);
  // Music does not need OpenAL.
  EXPECT_EQ(sound->PlayMusic("missing.wav", 0), vt::platform::kMciErrFileNotFound);
  sound->Release();
  EXPECT_EQ(vt_test::TaggedLines("OAL").size(), 2u);  // nothing logged at the end
}

// A library under the OpenAL name that is something else (a stub, another
// library) is no OpenAL: the manager runs without sound instead of calling
// an entry point that is not there.
TEST(SoundWithoutOpenAL, ALibraryWithoutOpenALsEntryPointsCountsAsNone) {
#if defined(_WIN32)
  const char* foreign = "kernel32.dll";
#else
  const char* foreign = "libz.so.1";
#endif
  vt_test::TestLog log;
  vt::TOpenAL* sound = new vt::TOpenAL(foreign, "");
  sound->AddRef();
  EXPECT_FALSE(sound->Enabled);
  EXPECT_EQ(vt_test::TaggedLines("OAL"), (std::vector<std::string>{"Can't init OpenAL", "--==INIT==--"}));
  EXPECT_EQ(sound->CreateSource(kOrigin, kOrigin, 1, TText("a"), 0), 0u);
  EXPECT_EQ(sound->LoadSound(TText("missing.wav"), 0, TText()), 0u);
  sound->Release();
}

}  // namespace
