// A host that releases the log before another manager: the manager's last
// line still reaches the file, after the closing banner, through a log object
// that is still alive (ASan would see a freed one).
#include <gtest/gtest.h>

#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/scratch_dir.h"
#include "vortaine/vortaine.h"

namespace {

TEST(LogLifetime, ManagersReleasedAfterTheLogStillWriteTheirLastLine) {
  const TDisplayMode mode = vt_test::WindowedMode(320, 240);
  IEngine* engine = nullptr;
  VortaineInit_mode(&mode, &engine);
  ILog* log = nullptr;
  IInput* input = nullptr;
  engine->GetLog(&log);
  engine->GetInput(&input);
  engine->Release();
  log->Release();
  input->Release();
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "---===<<<Vortaine v 1.9a>>>===---");
  // The line keeps the time column every manager line has: eight characters
  // of milliseconds since the banner, dashes in front.
  const std::string& last = lines.back();
  ASSERT_EQ(last.size(), 10u + 6u + 1u + 12u) << last;
  EXPECT_EQ(last.front(), '[');
  EXPECT_EQ(last[9], ']');
  EXPECT_NE(last.find_first_of("0123456789", 1), std::string::npos) << last;
  EXPECT_EQ(last.find_first_not_of("-0123456789", 1), 9u) << last;
  EXPECT_EQ(last.substr(10), "[-INP]\t--==FREE==--");
}

// A host that switched the column off keeps it off after the banner too.
TEST(LogLifetime, AfterTheBannerTheColumnIsAsTheHostLeftIt) {
  const TDisplayMode mode = vt_test::WindowedMode(320, 240);
  IEngine* engine = nullptr;
  VortaineInit_mode(&mode, &engine);
  ILog* log = nullptr;
  IInput* input = nullptr;
  engine->GetLog(&log);
  engine->GetInput(&input);
  engine->Release();
  log->TimerOff();
  log->Release();
  input->Release();
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "---===<<<Vortaine v 1.9a>>>===---");
  EXPECT_EQ(lines.back(), "[-INP]\t--==FREE==--");
}

}  // namespace
