// Linux only: files that are not regular files (a named pipe where the
// settings, the log or a texture is expected) count as absent and never
// block the engine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/sys_utils.h"
#include "platform/platform.h"

namespace {

namespace p = vt::platform;

TEST(LinuxFiles, ANamedPipeCountsAsAbsentAndNothingBlocks) {
  const char* pipe = "pipe.ini";
  unlink(pipe);
  ASSERT_EQ(mkfifo(pipe, 0644), 0);
  EXPECT_FALSE(p::CanOpenForReading(pipe));
  EXPECT_EQ(p::OpenFileExclusive(pipe, true), p::kInvalidFile);
  EXPECT_EQ(p::OpenFileExclusive(pipe, false), p::kInvalidFile);
  EXPECT_FALSE(p::AppendToExistingFile(pipe, "x", 1));
  EXPECT_EQ(p::ReadSettingInt("Display", "ResX", 640, pipe), 640);
  p::WriteSettingString("Display", "ResX", "800", pipe);
  struct stat st;
  ASSERT_EQ(stat(pipe, &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was, not replaced
  unlink(pipe);
}

}  // namespace
