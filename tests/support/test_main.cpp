#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
// A test that ends the process (the engine's fatal path does, with code 0)
// must not pass for a finished run.
bool g_finished = false;
void CheckFinished() {
  if (g_finished) return;
  std::fprintf(stderr, "the process ended before the tests finished\n");
  std::fflush(stderr);
  std::_Exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::atexit(CheckFinished);
  int result = RUN_ALL_TESTS();
  g_finished = true;
  return result;
}
