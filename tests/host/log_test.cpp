/*
 * Checks what the engine's log writes, byte for byte, by driving a TLog and reading its file back.
 * The fixture empties the file, swaps in a clock held in g_now and only then creates the log, so a
 * test starts at 1000 with no lines. Tests call the log directly, or put it in g.Log, where the
 * LogInit, LogStatus, LogText and LogFree helpers find it. The object writes its closing banner
 * when the last reference goes, so a test that wants to see that line releases the log itself.
 */
#include <gtest/gtest.h>

#include "core/registry.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "support/scratch_dir.h"

using namespace vt;

namespace {

// The fake time in milliseconds. SetUp puts it back to 1000, so steps made by one test do not
// reach the next.
int32_t g_now = 0;
int32_t FakeClock() { return g_now; }

// A log object on a fresh "SysLog.log" and a clock the test moves by hand.
class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the test's own lines: the previous test's TearDown has left a closing
    // banner in the file.
    TruncateLogFile();
    SetTimerSource(FakeClock);
    g_now = 1000;
    log = new TLog();
    // The fixture's one reference; a single Release therefore destroys the log.
    log->AddRef();
  }
  void TearDown() override {
    // Null when the test has released the log itself.
    if (log) log->Release();
    SetTimerSource(nullptr);
  }
  std::vector<std::string> Lines() {
    std::string bytes;
    EXPECT_TRUE(vt_test::ReadFileBytes(kLogFileName, &bytes));
    return vt_test::CrLfLines(bytes);
  }
  TLog* log = nullptr;
};

TEST_F(LogFile, LineLayoutsWithoutTimeColumn) {
  // Short fields are filled with dashes on the left, the tag to 4 characters, the text to 42, the
  // status to 8: "Window creation" has 15, so 27 dashes precede it. Longer fields stay whole.
  const struct {
    const char* tag;
    const char* text;
    const char* status;  // null: a PrintTag line
    const char* line;
  } cases[] = {
      {"ENG", "Main loop: 60 UPS", nullptr, "[-ENG]\tMain loop: 60 UPS"},
      {"FSYS", "--==INIT==--", nullptr, "[FSYS]\t--==INIT==--"},
      {"", "x", nullptr, "[----]\tx"},
      {"LONGER", "", nullptr, "[LONGER]\t"},
      {"WND", "Window creation", "Ok", "[-WND][---------------------------Window creation][------Ok]"},
      {"TX2D", "a text that is longer than forty-two characters", "Loaded",
       "[TX2D][a text that is longer than forty-two characters][--Loaded]"},
      {"OGL", "", "Compiled!", "[-OGL][------------------------------------------][Compiled!]"},
  };
  for (const auto& c : cases) {
    if (c.status)
      log->PrintStatus(c.tag, c.text, c.status);
    else
      log->PrintTag(c.tag, c.text);
  }
  log->Print(TText("plain"));
  std::vector<std::string> lines = Lines();
  // One more for the untagged line; a wrong count must stop the test before the loop indexes
  // lines.
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i], cases[i].line);
  EXPECT_EQ(lines.back(), "plain");
}

// The managers' lines go to the engine's log under their tags; without a
// log (a manager made alone, or released after the log) nothing is written.
TEST_F(LogFile, ManagerLinesUnderTheirTagsAndNothingWithoutALog) {
  auto write = [] {
    LogInit(TLogTag::Texture3D);
    LogStatus(TLogTag::OpenAL, TText("Sound"), TText("Ok"));
    LogText(TLogTag::FileSystem, TText("x"));
    LogFree(TLogTag::VertexFragmentProgram);
  };
  g.Log = nullptr;
  write();
  EXPECT_TRUE(Lines().empty());
  g.Log = log;
  write();
  // Cleared before the fixture releases the log, so the global is not left pointing at a destroyed
  // object.
  g.Log = nullptr;
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[TX3D]\t--==INIT==--",
                                               "[-OAL][-------------------------------------Sound][------Ok]",
                                               "[FSYS]\tx", "[-VFP]\t--==FREE==--"}));
}

TEST_F(LogFile, TimeColumnShowsMillisecondsSinceThePreviousLine) {
  log->TimerOn();
  g_now += 15;
  log->PrintTag("ENG", "Main loop: 60 UPS");
  log->Print(TText("same millisecond"));
  // Nine digits, one more than the column's eight: the column widens and no digit is lost.
  g_now += 123456789;
  log->PrintStatus("WND", "Window creation", "Ok");
  log->TimerOff();
  log->PrintTag("ENG", "off");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "[------15][-ENG]\tMain loop: 60 UPS");
  EXPECT_EQ(lines[1], "[-------0]same millisecond");
  EXPECT_EQ(lines[2], "[123456789][-WND][---------------------------Window creation][------Ok]");
  EXPECT_EQ(lines[3], "[-ENG]\toff");
}

TEST_F(LogFile, TextsAreWrittenByteForByte) {
  // Three bytes outside printable ASCII, a space, "tab", a tab character and "here" make the 12.
  std::string raw("\x01\xE9\xFF tab\there", 12);
  log->Print(TText(raw));
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(kLogFileName, &bytes));
  EXPECT_EQ(bytes, raw + "\r\n");
}

TEST_F(LogFile, DestructionWritesTheClosingBannerWithoutTimeColumn) {
  log->TimerOn();
  log->Release();
  // Keeps TearDown from releasing it a second time.
  log = nullptr;
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "---===<<<Vortaine v 1.9a>>>===---");
}

TEST_F(LogFile, LinesAreDroppedWhenTheFileIsMissing) {
  vt_test::RemoveFile(kLogFileName);
  log->PrintTag("ENG", "nowhere");
  EXPECT_FALSE(vt_test::FileIsThere(kLogFileName));
  // Creates the file again; the same log object then writes to it, so a missing file does not
  // disable the log for good.
  TruncateLogFile();
  log->PrintTag("ENG", "back");
  EXPECT_EQ(Lines(), std::vector<std::string>{"[-ENG]\tback"});
}

TEST(LogFill, PadsWithDashesAndNeverCuts) {
  EXPECT_EQ(FillText("15", 8), "------15");
  EXPECT_EQ(FillText("", 4), "----");
  EXPECT_EQ(FillText("FSYS", 4), "FSYS");
  EXPECT_EQ(FillText("123456789", 8), "123456789");
}

}  // namespace
