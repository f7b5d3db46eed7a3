// The sound manager on a machine without a sound device: standard error
// stays empty (OpenAL Soft and ALSA would complain there), the log says in
// one line that there is no device, and what the host set for those
// libraries is left as it was. OpenAL Soft reads its settings once per
// process, so the test command runs this program once per setting
// (ALSOFT_DRIVERS: no backend at all, or ALSA without a card; and once with
// the host's own ALSOFT_LOGLEVEL).
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "audio/sys_openal.h"
#include "support/log_lines.h"

namespace {

// Whatever the process writes to file descriptor 2 while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    fflush(stderr);
    saved_ = dup(2);
    int fd = open(kFile, O_CREAT | O_TRUNC | O_WRONLY, 0644);
    dup2(fd, 2);
    close(fd);
  }
  std::string End() {
    fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::string text;
    if (FILE* f = fopen(kFile, "rb")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      fclose(f);
    }
    return text;
  }

 private:
  static constexpr const char* kFile = "stderr.txt";
  int saved_;
};

std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "(unset)";
}

// The system's OpenAL Soft, started with the settings of this run.
struct StartedSound {
  vt_test::TestLog log;
  vt::TOpenAL* sound = nullptr;
  std::string standardError;
  StartedSound() {
    StandardErrorCapture capture;
    sound = new vt::TOpenAL("", "libopenal.so.1");
    sound->AddRef();
    standardError = capture.End();
  }
  ~StartedSound() { sound->Release(); }
};

TEST(SoundWithoutDevice, LogsOneLineAndLeavesStandardErrorAsTheHostSetIt) {
  const std::string levelBefore = Env("ALSOFT_LOGLEVEL");
  StartedSound s;
  if (!s.sound->Enabled) GTEST_SKIP() << "no OpenAL Soft on this machine";
  if (s.sound->Device) GTEST_SKIP() << "a sound device opened with ALSOFT_DRIVERS=" << Env("ALSOFT_DRIVERS");
  std::vector<std::string> lines = vt_test::TaggedLines("OAL");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Can't open sound device");
  EXPECT_EQ(lines[1], "--==INIT==--");
  EXPECT_EQ(Env("ALSOFT_LOGLEVEL"), levelBefore);
  if (levelBefore == "(unset)") {
    EXPECT_EQ(s.standardError, "");
  } else {
    // The host asked OpenAL Soft for its log: it gets it.
    EXPECT_NE(s.standardError, "");
  }
}

// A host's own ALSA error handler stays installed and gets ALSA's messages.
typedef void (*AlsaHandler)(const char*, int, const char*, int, const char*, ...);
int g_hostHandlerCalls = 0;
void HostAlsaHandler(const char*, int, const char*, int, const char*, ...) { ++g_hostHandlerCalls; }

TEST(SoundWithoutDevice, KeepsTheHostsAlsaErrorHandler) {
  if (Env("ALSOFT_DRIVERS") != "alsa") GTEST_SKIP() << "OpenAL Soft is not on ALSA in this run";
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) GTEST_SKIP() << "no ALSA on this machine";
  typedef int (*SetHandler)(AlsaHandler);
  SetHandler set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  AlsaHandler* current = static_cast<AlsaHandler*>(dlsym(alsa, "snd_lib_error"));
  ASSERT_TRUE(set && current);
  set(HostAlsaHandler);
  {
    StartedSound s;
    if (s.sound->Device) GTEST_SKIP() << "ALSA has a sound card here";
    EXPECT_GT(g_hostHandlerCalls, 0);
    EXPECT_EQ(*current, &HostAlsaHandler);
    EXPECT_EQ(s.standardError, "");
  }
  set(nullptr);
  dlclose(alsa);
}

}  // namespace
