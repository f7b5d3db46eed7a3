// The WAVE reader on the files that matter, from memory streams, and the
// run-time binding of the OpenAL library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/openal32.h"
#include "audio_fixture.h"
#include "io/sys_classes.h"
#include "support/wav_fixtures.h"
#include "vortaine/ref.h"

using vt_test::Chunk;
using vt_test::ChunkDeclaring;
using vt_test::DataChunk;
using vt_test::Wav;
using vt_test::WavFormat;

namespace {

// Outcome of one read. Data is filled only when Found is true. The -7 is no value a load would
// give, so a test can tell an output the reader never wrote from one it set.
struct WavResult {
  bool Found = false;
  int32_t Format = -7, Size = -7, Frequency = -7;  // -7: left untouched
  std::string Data;
};

WavResult Read(const std::string& bytes) {
  // The Ref keeps the stream alive for the whole call, since the reader gets only the raw pointer.
  Ref<ICustomStream> stream = vt_test::MemoryStreamOf(bytes);
  WavResult r;
  void* data = nullptr;
  r.Found = vt::LoadWavStream(stream.Get(), r.Format, data, r.Size, r.Frequency);
  // Copied before the block is freed, and by length rather than up to a zero byte, since sample
  // data may hold zeros. The test on Found matters: after a failed read Size is still -7, which as
  // a size_t would be enormous.
  if (r.Found) r.Data.assign(static_cast<const char*>(data), static_cast<size_t>(r.Size));
  // Also runs after a failed read, when data may still be null.
  vt::FreeWavData(data);
  return r;
}

// The rate is fixed at 11025 so that the table below can expect one frequency. formatSize is the
// declared length of the format chunk: 16 is the plain form, and the cases also try 18, 40 and
// 200.
WavFormat Format(uint16_t channels, uint16_t bits, uint32_t formatSize = 16) {
  WavFormat f;
  f.Channels = channels;
  f.Bits = bits;
  f.Rate = 11025;
  f.FormatSize = formatSize;
  return f;
}

// Twelve bytes with no zero among them, so the plain string constructor takes them whole. Twelve
// divides evenly into three 16-bit stereo frames or six 16-bit mono samples, and the even length
// needs no pad byte.
const std::string kSamples = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c";

// A Format of -7 means the reader is expected to leave the format alone. Data is compared only
// where Found is true.
struct ReadCase {
  const char* Name;
  std::string File;
  bool Found;
  int32_t Format;
  std::string Data;
};

TEST(WavReader, ReadsTheFilesThatMatter) {
  const std::string list = Chunk("LIST", std::string("INFOISFT\x04\x00\x00\x00test", 16));
  const std::string odd = std::string(1001, '\x40');
  const ReadCase cases[] = {
      {"16-bit stereo", Wav(Format(2, 16), Chunk("data", kSamples)), true, vt::AL_FORMAT_STEREO16, kSamples},
      {"16-bit mono", Wav(Format(1, 16), Chunk("data", kSamples)), true, vt::AL_FORMAT_MONO16, kSamples},
      // 8-bit files report one byte more than the chunk: here the first byte
      // after the file, silence.
      {"8-bit mono", Wav(Format(1, 8), Chunk("data", kSamples)), true, vt::AL_FORMAT_MONO8, kSamples + "\x80"},
      {"8-bit stereo", Wav(Format(2, 8), Chunk("data", kSamples)), true, vt::AL_FORMAT_STEREO8, kSamples + "\x80"},
      {"format chunk of 18", Wav(Format(2, 16, 18), Chunk("data", kSamples)), true, vt::AL_FORMAT_STEREO16, kSamples},
      {"extensible format chunk of 40", Wav(Format(2, 16, 40), Chunk("data", kSamples)), true, vt::AL_FORMAT_STEREO16,
       kSamples},
      {"LIST before data", Wav(Format(1, 16), list + Chunk("data", kSamples)), true, vt::AL_FORMAT_MONO16, kSamples},
      // RIFF pads an odd-sized chunk with a zero byte; some writers leave it out.
      {"odd LIST and its pad byte before data",
       Wav(Format(1, 16), Chunk("LIST", "INFOx") + '\0' + Chunk("data", kSamples)), true, vt::AL_FORMAT_MONO16,
       kSamples},
      {"odd LIST without its pad byte before data",
       Wav(Format(1, 16), Chunk("LIST", "INFOx") + Chunk("data", kSamples)), true, vt::AL_FORMAT_MONO16, kSamples},
      {"odd 8-bit data and its pad byte", Wav(Format(1, 8), Chunk("data", odd) + "\x7f"), true, vt::AL_FORMAT_MONO8,
       odd + "\x7f"},
      {"24-bit: data, no format", Wav(Format(1, 24), Chunk("data", kSamples)), true, -7, kSamples},
      {"a later data chunk replaces the first", Wav(Format(1, 16), Chunk("data", "ab") + Chunk("data", "cdef")), true,
       vt::AL_FORMAT_MONO16, "cdef"},
      {"no data chunk", Wav(Format(1, 16), list), false, vt::AL_FORMAT_MONO16, ""},
      {"ends after the format chunk", Wav(Format(2, 16), ""), false, vt::AL_FORMAT_STEREO16, ""},
      {"cut inside the header", Wav(Format(2, 16), "").substr(0, 20), false, -7, ""},
      // Sizes that would move past the end (or, read as signed, backwards)
      // end the scan.
      {"chunk size with the top bit set",
       Wav(Format(1, 16), ChunkDeclaring("junk", 0x80000010u, "") + Chunk("data", kSamples)), false,
       vt::AL_FORMAT_MONO16, ""},
      {"chunk larger than the rest", Wav(Format(1, 16), ChunkDeclaring("junk", 40, "xx") + Chunk("data", kSamples)),
       false, vt::AL_FORMAT_MONO16, ""},
      {"format chunk larger than the file", Wav(Format(1, 16, 200), Chunk("data", kSamples)).substr(0, 60), false,
       vt::AL_FORMAT_MONO16, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WavResult r = Read(c.File);
    EXPECT_EQ(r.Found, c.Found);
    EXPECT_EQ(r.Format, c.Format);
    EXPECT_EQ(r.Frequency, c.Name == std::string("cut inside the header") ? 0 : 11025);
    if (!c.Found) {
      EXPECT_EQ(r.Size, -7);
      continue;
    }
    EXPECT_EQ(r.Size, static_cast<int32_t>(c.Data.size()));
    EXPECT_EQ(r.Data, c.Data);
  }
}

// The block is sized by what the stream holds, whatever the header claims;
// an 8-bit file keeps its extra byte, silent where the file has none.
TEST(WavReader, ADataChunkLargerThanTheStreamGivesWhatTheStreamHolds) {
  // The declared sizes probe the arithmetic: 0xFFFFFFF0 is -16 when read as signed, and 0xFFFFFFFF
  // plus the extra byte of an 8-bit file wraps to 0 in 32 bits. An oversized data chunk is still
  // read, whereas an oversized chunk of another kind ends the scan.
  const struct {
    uint16_t Bits;
    uint32_t Declared;
    std::string Expected;
  } cases[] = {
      {16, 1000000, kSamples},
      {16, 0xFFFFFFF0u, kSamples},
      {8, 1000000, kSamples + "\x80"},
      {8, 0xFFFFFFFFu, kSamples + "\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Bits) + "-bit, declared " + std::to_string(c.Declared));
    WavResult r = Read(Wav(Format(1, c.Bits), ChunkDeclaring("data", c.Declared, kSamples)));
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Size, static_cast<int32_t>(c.Expected.size()));
    EXPECT_EQ(r.Data, c.Expected);
  }
}

// The reader starts where the stream is, as the sound manager hands it over.
TEST(WavReader, ReadsFromAFileStream) {
  const std::string samples = vt_test::ToneSamples(Format(2, 16), 100);
  ASSERT_TRUE(vt_test::WriteFileBytes("stereo.wav", Wav(Format(2, 16), DataChunk(samples))));
  // Held in a Ref so that an ASSERT returning early still lets go of the file.
  Ref<vt::TFileStream> file = Ref<vt::TFileStream>::Hold(new vt::TFileStream(TText("stereo.wav"), true));
  ASSERT_TRUE(file->IsOpen());
  int32_t format = 0, size = 0, frequency = 0;
  void* data = nullptr;
  ASSERT_TRUE(vt::LoadWavStream(file.Get(), format, data, size, frequency));
  EXPECT_EQ(format, vt::AL_FORMAT_STEREO16);
  EXPECT_EQ(frequency, 11025);
  // At 16 bits there is no extra byte, so the block equals the written samples exactly.
  EXPECT_EQ(std::string(static_cast<const char*>(data), static_cast<size_t>(size)), samples);
  vt::FreeWavData(data);
  // Freeing null is allowed; Read relies on this after a failed load.
  vt::FreeWavData(nullptr);
}

// ---- The binding ----------------------------------------------------------------

std::vector<void*> EntryPoints() {
  std::vector<void*> all;
  // The pointers are copied out, so the list is a snapshot: take a new one after each load.
  for (int i = 0; i < vt::kOpenALFunctionCount; ++i) all.push_back(vt::OpenALEntryPoint(i));
  return all;
}

TEST(OpenALBinding, AMissingLibraryLeavesEveryEntryPointEmptyAndARealOneFillsThem) {
  // The checks by index below rest on this count: the last entry is 67 - 1 = 66.
  ASSERT_EQ(vt::kOpenALFunctionCount, 67);
  EXPECT_STREQ(vt::kOpenALFunctionNames[0], "alEnable");
  EXPECT_STREQ(vt::kOpenALFunctionNames[66], "alcGetIntegerv");
  EXPECT_FALSE(vt::LoadOpenAL(TText("Libs\\no-such-openal.dll")));
  EXPECT_FALSE(vt::OpenALLoaded());
  for (void* entry : EntryPoints()) EXPECT_EQ(entry, nullptr);
  // The skip leaves the test here, so the checks above still run on a machine without OpenAL.
  if (!vt_test::HaveRealOpenAL()) GTEST_SKIP() << "no OpenAL library to bind";

  ASSERT_TRUE(vt::LoadOpenAL(TText(vt_test::RealOpenALPath())));
  std::vector<void*> entries = EntryPoints();
  for (int i = 0; i < vt::kOpenALFunctionCount; ++i) {
    SCOPED_TRACE(vt::kOpenALFunctionNames[i]);
    // Three of the names are no OpenAL 1.1 names (alHint was dropped, the
    // queue function is spelt alSourceUnqueueBuffers): they stay empty.
    std::string name = vt::kOpenALFunctionNames[i];
    if (name == "alDopplerModel" || name == "alHint" || name == "alSourceUnQueueBuffers")
      EXPECT_EQ(entries[i], nullptr);
    else
      EXPECT_NE(entries[i], nullptr);
  }
  // The named pointer and entry 0 of the table have to be the same function, which ties the order
  // of the names to the variables.
  EXPECT_EQ(reinterpret_cast<void*>(vt::alEnable), entries[0]);
  EXPECT_NE(vt::alGetProcAddress, nullptr);

  // A failed load after a good one empties the entry points again.
  EXPECT_FALSE(vt::LoadOpenAL(TText("Libs\\no-such-openal.dll")));
  EXPECT_EQ(vt::alcOpenDevice, nullptr);
  // Loading works again after a failure, and the test ends with the library bound.
  EXPECT_TRUE(vt::LoadOpenAL(TText(vt_test::RealOpenALPath())));
}

}  // namespace
