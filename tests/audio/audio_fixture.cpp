/*
 * Prepares a sound manager over a real OpenAL library and reads back what it did, both from
 * OpenAL's state and from the wave file it wrote. The configuration is written before the library
 * is first loaded, and the output is complete only once the manager has ended.
 */
#include "audio_fixture.h"

#include <string.h>

#include "core/registry.h"
#include "host/sys_utils.h"
#include "platform/platform.h"
#include "support/scratch_dir.h"

namespace vt_test {

void WriteOpenALConfig() {
  static const char config[] =
      "[general]\n"
      "drivers = wave\n"
      "channels = mono\n"
      "sample-type = float32\n"
      "frequency = 22050\n"
      "dither = false\n"
      "output-limiter = false\n"
      "[wave]\n"
      "file = oal-out.wav\n";
  WriteFileBytes("alsoft-test.conf", config);
}

std::string RealOpenALPath() {
#if defined(_WIN32)
  return vt::platform::kAppOpenALLibrary;
#else
  return vt::platform::kSystemOpenALLibrary;
#endif
}

bool HaveRealOpenAL() {
  // The static makes the load happen once per process; later calls reuse its result.
  static const bool there = vt::platform::LoadDynamicLibrary(RealOpenALPath().c_str()) != nullptr;
  return there;
}

Ref<ICustomStream> MemoryStreamOf(const std::string& bytes) {
  Ref<vt::TMemoryStream> stream = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  stream->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  // Writing leaves the position at the end, so go back for the reader to start at the first byte.
  stream->Seek(0, 0);
  return Ref<ICustomStream>::Hold(stream.Get());
}

int32_t SourceState(uint32_t source) {
  int32_t state = 0;
  vt::alGetSourcei(source, vt::AL_SOURCE_STATE, &state);
  return state;
}

float SourceGain(uint32_t source) {
  // No valid gain is negative, so -1 coming back means the query failed.
  float gain = -1;
  vt::alGetSourcef(source, vt::AL_GAIN, &gain);
  return gain;
}

std::vector<float> SourceVector(uint32_t source, int32_t param) {
  std::vector<float> v(3, -99);
  vt::alGetSourcefv(source, param, v.data());
  return v;
}

std::vector<float> ListenerVector(int32_t param, size_t count) {
  // OpenAL gets no length, so count must cover what param writes: 6 for AL_ORIENTATION, 3 for a
  // position.
  std::vector<float> v(count, -99);
  vt::alGetListenerfv(param, v.data());
  return v;
}

namespace {
uint32_t U32(const std::string& b, size_t at) {
  uint32_t v;
  // Copied bytewise because a chunk field may sit at an unaligned offset.
  memcpy(&v, b.data() + at, 4);
  return v;
}
}  // namespace

std::vector<float> ReadFloatWav(const std::string& path) {
  std::string bytes;
  std::vector<float> samples;
  if (!ReadFileBytes(path, &bytes) || bytes.size() < 12) return samples;
  // Chunks start after the 12-byte RIFF header.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = U32(bytes, at + 4);
    at += 8;
    if (id == "data") {
      // The size is written when the device closes; take what is there.
      size_t end = size != 0 && at + size <= bytes.size() ? at + size : bytes.size();
      samples.resize((end - at) / 4);
      if (!samples.empty()) memcpy(samples.data(), bytes.data() + at, samples.size() * 4);
      return samples;
    }
    // Chunks are padded to even length: a size of 5 advances 6 bytes.
    at += size + (size & 1);
  }
  return samples;
}

void SoundManagerTest::SetUp() {
  WriteOpenALConfig();
  if (!HaveRealOpenAL()) GTEST_SKIP() << "no OpenAL library";
  files = NewFileSystem();
  vt::g.FileSystem = files.Get();
  sound = new vt::TOpenAL();
  sound->AddRef();
  ASSERT_TRUE(sound->Enabled);
}

void SoundManagerTest::EndManager() {
  // Drops the reference taken in SetUp; the null check allows a skipped set-up or a second call.
  if (sound) sound->Release();
  sound = nullptr;
}

void SoundManagerTest::TearDown() {
  EndManager();
  vt::g.FileSystem = nullptr;
}

}  // namespace vt_test
