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
  EXPECT_EQ(lines.back(), "[-INP]\t--==FREE==--");  // the time column ended with the banner
}

}  // namespace
