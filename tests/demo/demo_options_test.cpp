// The demo's command line: what each option sets, and the mistakes it
// refuses with a message instead of starting a run that cannot do what
// was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace {

using demo::TOptions;

TEST(DemoOptions, TimedRunWithScreenshots) {
  TOptions o;
  std::string error;
  ASSERT_TRUE(demo::ParseOptions({"--frames", "30", "--screenshot", "a.bmp", "--shot-at", "10", "b.tga", "--shot-at",
                                  "20", "c.tga", "--off", "19", "--size", "640x480"},
                                 &o, &error))
      << error;
  EXPECT_EQ(o.Frames, 30);
  EXPECT_EQ(o.Screenshot, "a.bmp");
  ASSERT_EQ(o.EarlyShots.size(), 2u);
  EXPECT_EQ(o.EarlyShots[0], std::make_pair(10, std::string("b.tga")));
  EXPECT_EQ(o.EarlyShots[1], std::make_pair(20, std::string("c.tga")));
  EXPECT_EQ(o.Off, "19");
  EXPECT_EQ(o.Width, 640);
  EXPECT_EQ(o.Height, 480);
}

TEST(DemoOptions, Defaults) {
  TOptions o;
  std::string error;
  ASSERT_TRUE(demo::ParseOptions({}, &o, &error));
  EXPECT_EQ(o.Frames, 0);
  EXPECT_TRUE(o.EarlyShots.empty());
  EXPECT_TRUE(o.Off.empty());
  ASSERT_TRUE(demo::ParseOptions({"--frames", "5"}, &o, &error));
  EXPECT_EQ(o.Screenshot, "screenshot.tga");
}

TEST(DemoOptions, Refused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "12x"},
      {"--screenshot", "a.tga"},                       // without --frames
      {"--frames", "10", "--shot-at", "10", "a.tga"},  // not before the last frame
      {"--frames", "10", "--shot-at", "5"},            // no file
      {"--frames", "10", "--shot-at", "five", "a.tga"},
      {"--off", "0"},  // keys are 1 to 9
      {"--off", "1a"},
      {"--off", ""},
      {"--size", "800"},
      {"--size", "0x600"},
      {"--fullscreen"},
  };
  for (const auto& args : cases) {
    TOptions o;
    std::string error;
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_FALSE(demo::ParseOptions(args, &o, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
