// What the sound tests share: OpenAL Soft set up to write what it plays to
// a wave file, the library to bind, and a sound manager made without the
// engine.
#ifndef VT_TESTS_AUDIO_FIXTURE_H
#define VT_TESTS_AUDIO_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sys_openal.h"
#include "io/sys_classes.h"
#include "support/log_lines.h"
#include "support/packages.h"
#include "vortaine/ref.h"

namespace vt_test {

// OpenAL Soft reads this file (ALSOFT_CONF, set by the test command) the
// first time the library is used: its wave-file backend writes one mono
// float channel at 22050 Hz to kOpenALOutput, without dither or limiter, so
// the samples come out as the mixer made them.
const char kOpenALOutput[] = "oal-out.wav";
const uint32_t kOutputRate = 22050;
void WriteOpenALConfig();

// The OpenAL library the tests bind: Libs\OpenAL32.dll of the working
// directory on Windows (the tests' own build of OpenAL Soft), the system's
// OpenAL Soft on Linux.
std::string RealOpenALPath();
bool HaveRealOpenAL();

Ref<ICustomStream> MemoryStreamOf(const std::string& bytes);

// OpenAL's own view of a source and of the listener.
int32_t SourceState(uint32_t source);
float SourceGain(uint32_t source);
std::vector<float> SourceVector(uint32_t source, int32_t param);
std::vector<float> ListenerVector(int32_t param, size_t count);

// The samples of a float wave file, one channel.
std::vector<float> ReadFloatWav(const std::string& path);

// A sound manager over the real library with a file system standing in
// g.FileSystem; skipped where there is no library.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Ends the manager (closing the OpenAL device, which completes the output file).
  void EndManager();

  TestLog log;
  Ref<vt::TFileSystem> files;
  vt::TOpenAL* sound = nullptr;
};

}  // namespace vt_test

#endif
