// The package index when memory runs out part-way: every allocation made
// while the packages are indexed fails once in turn, and the entries that
// were indexed must then all lead to records that exist. This program
// replaces the global allocation functions, so it has a file of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "support/packages.h"

namespace {

long g_allocationsBeforeFailure = -1;  // -1: never fail
bool g_failed = false;

}  // namespace

void* operator new(size_t size) {
  if (g_allocationsBeforeFailure == 0) {
    g_allocationsBeforeFailure = -1;
    g_failed = true;
    throw std::bad_alloc();
  }
  if (g_allocationsBeforeFailure > 0) --g_allocationsBeforeFailure;
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

TEST(PackageIndex, RunningOutOfMemoryLeavesNoEntryPastTheTable) {
  vt_test::TEntryList entries;
  for (int i = 0; i < 40; ++i) entries.push_back({"entry" + std::to_string(i) + ".txt", "data " + std::to_string(i)});
  vt_test::FreshDirectory("Data");
  vt_test::Pack("Data\\many.pkz", entries);
  for (long n = 0;; ++n) {
    Ref<vt::TFileSystem> files = vt_test::NewFileSystem();
    g_failed = false;
    g_allocationsBeforeFailure = n;
    files->AddPackages(TText("Data"));
    g_allocationsBeforeFailure = -1;
    for (const auto& entry : entries) {
      Ref<ICustomStream> stream;
      files->OpenFile(TText(("Data\\" + entry.first).c_str()), stream.Out());
      if (stream) {
        EXPECT_EQ(vt_test::Contents(stream.Get()), entry.second) << entry.first << ", failure " << n;
      }
    }
    if (!g_failed) break;  // every allocation of the indexing has failed once
  }
}

}  // namespace
