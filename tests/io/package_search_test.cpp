// The directory search behind AddPackages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/platform.h"
#include "support/packages.h"
#include "support/scratch_dir.h"

using vt::platform::FindFiles;

namespace {

// Sorts by byte value, so capitals come first: "A.PKZ", "b.pkz", "c.Pkz".
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PackageSearch, MatchesTheExtensionInAnyCase) {
  vt_test::FreshDirectory("search");
  // The near misses: "f.pkz.bak" goes on after the extension, "pkz" has no dot and "x.pk" stops
  // short.
  for (const char* name : {"b.pkz", "A.PKZ", "c.Pkz", "e.txt", "f.pkz.bak", "pkz", "x.pk"})
    ASSERT_TRUE(vt_test::WriteFileBytes(std::string("search\\") + name, "x"));
  std::filesystem::create_directories(vt_test::NativePath("search\\sub"));
  // Matches by name but lies one level down, where the search must not go.
  ASSERT_TRUE(vt_test::WriteFileBytes("search\\sub\\deeper.pkz", "x"));

  std::vector<std::string> expected = {"A.PKZ", "b.pkz", "c.Pkz"};
  std::vector<std::string> found = FindFiles("search\\*.pkz");
#if defined(_WIN32)
  EXPECT_EQ(Sorted(found), expected);
#else
  EXPECT_EQ(found, expected);  // byte order, the same on every run
#endif
  // The question mark stands for one character, and the pattern's own case does not count either.
  EXPECT_EQ(Sorted(FindFiles("search\\?.PKZ")), expected);
  EXPECT_EQ(FindFiles("search\\*.none"), std::vector<std::string>());
  EXPECT_EQ(FindFiles("no-such-directory\\*.pkz"), std::vector<std::string>());
}

TEST(PackageSearch, APatternWithoutDirectorySearchesTheWorkingDirectory) {
  ASSERT_TRUE(vt_test::WriteFileBytes("here-only.pkzw", "x"));
  EXPECT_EQ(FindFiles("*.PKZW"), std::vector<std::string>({"here-only.pkzw"}));
  // The check above is an EXPECT, so this clean-up runs even when it fails.
  vt_test::RemoveFile("here-only.pkzw");
}

}  // namespace
