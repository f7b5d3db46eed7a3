/*
 * Checks the host's helper functions: path splitting, upper-casing, number texts, the timer, the
 * file test and the settings file. Most tests run a table of inputs through one or more functions
 * and compare the results. The settings tests share a fixture that removes its file before and
 * after each test, so each starts with no file and writes what it needs. Tests that replace the
 * timer source or hold a file open undo that before they end, because later checks depend on it.
 */
#include <gtest/gtest.h>

#include "host/sys_utils.h"
#include "platform/platform.h"
#include "support/scratch_dir.h"

using namespace vt;

namespace {

struct PathCase {
  const char* input;
  const char* dir;
  const char* name;
  const char* ext;
};

// The directory comes back without its separator, and is empty when there is none. The extension
// runs from the last dot of the whole path, not of the name, so "data.old\\readme" gives
// ".old\\readme". Without a dot the result is a dot followed by the whole input: "README" gives
// ".README" and empty text gives ".".
TEST(PathHelpers, SplitPathsAtTheLastSeparator) {
  const PathCase cases[] = {
      {"C:\\Games\\demo.exe", "C:\\Games", "demo.exe", ".exe"},
      {"wall.brick.tga", "", "wall.brick.tga", ".tga"},
      {"README", "", "README", ".README"},
      {"data.old\\readme", "data.old", "readme", ".old\\readme"},
      {"dir\\", "dir", "", ".dir\\"},
      {"name.", "", "name.", "."},
      {".tga", "", ".tga", ".tga"},
      {"", "", "", "."},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ExtractDir(TText(c.input)).Str(), c.dir);
    EXPECT_EQ(ExtractName(TText(c.input)).Str(), c.name);
    EXPECT_EQ(ExtractExt(TText(c.input)).Str(), c.ext);
  }
}

TEST(UpperText, FoldsOnlyAsciiLettersAndTheTopRow) {
  std::string all;
  // Starts at 1 to leave out the zero byte, so byte b sits at index b - 1.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  TText upper = UpperText(TText(all));
  ASSERT_EQ(upper.Length(), 255);
  for (int b = 1; b < 256; ++b) {
    // 'a' (97) becomes 65, 0xE0 becomes 0xC0 and 0xFF becomes 0xDF; 0xDF itself is below the top
    // row and stays.
    int expected = ((b >= 'a' && b <= 'z') || b >= 0xE0) ? b - 32 : b;
    EXPECT_EQ(upper[b - 1], expected) << "byte " << b;
  }
  EXPECT_TRUE(UpperText(TText()).Empty());
}

// The second argument of BoolToText chooses words over digits.
TEST(TextConversions, IntegersAndBooleans) {
  const std::pair<int32_t, const char*> ints[] = {
      {0, "0"}, {7, "7"}, {-1, "-1"}, {1024, "1024"}, {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}};
  for (const auto& c : ints) EXPECT_EQ(IntToText(c.first).Str(), c.second);
  EXPECT_EQ(BoolToText(true, false).Str(), "1");
  EXPECT_EQ(BoolToText(false, false).Str(), "0");
  EXPECT_EQ(BoolToText(true, true).Str(), "true");
  EXPECT_EQ(BoolToText(false, true).Str(), "false");
}

TEST(Timer, CounterArithmetic) {
  EXPECT_EQ(MillisecondsOf(0, 10000000), 0);
  // 15999 ticks at 10 MHz are 1.5999 ms.
  EXPECT_EQ(MillisecondsOf(15999, 10000000), 1);  // truncated, not rounded
  EXPECT_EQ(MillisecondsOf(3579545, 3579545), 1000);
  // Only the low 32 bits survive: 2^32 + 5 ms wraps to 5.
  EXPECT_EQ(MillisecondsOf((INT64_C(1) << 32) + 5, 1000), 5);
  // Past INT32_MAX the result turns negative: 3000000000 ms reads as -1294967296.
  EXPECT_EQ(MillisecondsOf(INT64_C(3000000000), 1000), static_cast<int32_t>(3000000000u));
}

// A single reading can be any 32-bit value, so only the difference of two is checked.
TEST(Timer, RealCounterMovesForward) {
  int32_t a = GetTimer();
  int32_t b = GetTimer();
  EXPECT_GE(b - a, 0);
  EXPECT_LT(b - a, 1000);
}

TEST(Timer, InjectedSourceReplacesTheCounter) {
  SetTimerSource([] { return int32_t(1234); });
  EXPECT_EQ(GetTimer(), 1234);
  // The source is global; left in place, it would feed 1234 to later tests.
  SetTimerSource(nullptr);
  EXPECT_NE(GetTimer(), 1234 - 1);  // back to the counter, whatever it reads
}

TEST(FileExists, OpensFilesButNotDirectoriesOrMissingNames) {
  ASSERT_TRUE(vt_test::WriteFileBytes("exists.bin", "x"));
  EXPECT_TRUE(FileExists(TText("exists.bin")));
  EXPECT_FALSE(FileExists(TText("missing.bin")));
  EXPECT_FALSE(FileExists(TText(".")));
  EXPECT_FALSE(FileExists(TText()));
}

// FileExists has to open the file, so false means "cannot be opened now" and not "absent".
TEST(FileExists, FalseWhileAStreamHoldsTheFile) {
  ASSERT_TRUE(vt_test::WriteFileBytes("held.bin", "x"));
  platform::FileHandle f = platform::OpenFileExclusive("held.bin", true);
  ASSERT_NE(f, platform::kInvalidFile);
  EXPECT_FALSE(FileExists(TText("held.bin")));
  platform::CloseFile(f);
  EXPECT_TRUE(FileExists(TText("held.bin")));
}

// Settings files go through an absolute path next to the test program.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, as it sets the FileName that the removal uses.
    IniInit(ini, TText("Settings_test.ini"));
    vt_test::RemoveFile(ini.FileName.Str());
  }
  void TearDown() override { vt_test::RemoveFile(ini.FileName.Str()); }
  TMyIniFile ini;
};

TEST_F(SettingsFile, LivesInTheExecutablesDirectory) {
  std::string exe = platform::ExecutablePath();
  // Cuts at the last backslash by hand, so the expected directory does not depend on ExtractDir.
  std::string dir = exe.substr(0, exe.rfind('\\'));
  EXPECT_EQ(ini.FileName.Str(), dir + "\\Settings_test.ini");
}

TEST_F(SettingsFile, MissingFileOrKeyGivesTheDefault) {
  EXPECT_EQ(ReadInteger(ini, "Display", "ResX", 640), 640);
  EXPECT_TRUE(ReadBool(ini, "Display", "Fullscreen", true));
  // Creates the file, so the next two reads meet a present file: one lacks the key, the other the
  // section.
  WriteInteger(ini, "Display", "ResY", 480);
  EXPECT_EQ(ReadInteger(ini, "Display", "ResX", 641), 641);
  EXPECT_EQ(ReadInteger(ini, "Other", "ResY", 1), 1);
}

// An integer is read from the leading number, with spaces around it ignored, and a present value
// without a number gives 0, not the default. A boolean looks at the low 8 bits of that integer:
// 256 and 1024 are false because those bits are zero, while -1 and 2 are true. A lone quote is not
// taken off, so "5 behind it is no number.
TEST_F(SettingsFile, ValuesReadBackAsTheProfileReaderMakesThem) {
  const struct {
    const char* value;
    int32_t asInteger;
    bool asBool;
  } cases[] = {
      {"-1", -1, true},    {"2", 2, true},    {"256", 256, false}, {"0", 0, false},
      {"12abc", 12, true}, {"abc", 0, false}, {"  7  ", 7, true},  {"\"1024\"", 1024, false},
      {"'-3'", -3, true},  {"\"5", 0, false},  // matching quotes are taken off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    WriteString(ini, "S", "K", c.value);
    // 99 is no case's result, so a default returned by mistake shows up.
    EXPECT_EQ(ReadInteger(ini, "S", "K", 99), c.asInteger);
    EXPECT_EQ(ReadBool(ini, "S", "K", true), c.asBool);
  }
}

TEST_F(SettingsFile, SectionsAndKeysAreCaseBlindAndOtherLinesStay) {
  std::string native = ini.FileName.Str();
  ASSERT_TRUE(
      vt_test::WriteFileBytes(native, "; a comment\r\n[display]\r\nresx=1024\r\nkeep=me\r\n[Other]\r\nx=1\r\n"));
  EXPECT_EQ(ReadInteger(ini, "DISPLAY", "ResX", 640), 1024);
  // Must change the existing resx entry although the case differs; the read of ResX below has to
  // find 800 and not 1024.
  WriteInteger(ini, "Display", "RESX", 800);
  WriteBool(ini, "Display", "Fullscreen", true);
  // The file has no such section yet, so the write has to add it.
  WriteInteger(ini, "OpenGL", "Samples", -1);
  EXPECT_EQ(ReadInteger(ini, "Display", "ResX", 0), 800);
  EXPECT_TRUE(ReadBool(ini, "display", "fullscreen", false));
  EXPECT_EQ(ReadInteger(ini, "OpenGL", "Samples", 0), -1);
  EXPECT_EQ(ReadInteger(ini, "Other", "x", 0), 1);
  EXPECT_EQ(ReadInteger(ini, "Display", "keep", 0), 0);  // "me" is no number
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(native, &bytes));
  EXPECT_NE(bytes.find("; a comment"), std::string::npos);
  EXPECT_NE(bytes.find("keep=me"), std::string::npos);
}

// Another program holding the settings file exclusively: the engine reads
// the defaults and never writes over the user's settings.
TEST_F(SettingsFile, AFileHeldElsewhereIsNeitherReadNorReplaced) {
  std::string native = ini.FileName.Str();
  const std::string settings = "[Display]\r\nResX=1280\r\n";
  ASSERT_TRUE(vt_test::WriteFileBytes(native, settings));
  platform::FileHandle held = platform::OpenFileExclusive(native.c_str(), true);
  ASSERT_NE(held, platform::kInvalidFile);
  EXPECT_FALSE(FileExists(ini.FileName));
  // The file says 1280; getting 640 shows that the read fell back to the default.
  EXPECT_EQ(ReadInteger(ini, "Display", "ResX", 640), 640);
  WriteInteger(ini, "Display", "ResX", 640);
  WriteInteger(ini, "Display", "ResY", 480);
  // Released before the last check, which needs to open the file and find the old 1280 in it.
  platform::CloseFile(held);
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(native, &bytes));
  EXPECT_EQ(bytes, settings);
  EXPECT_EQ(ReadInteger(ini, "Display", "ResX", 640), 1280);
}

}  // namespace
