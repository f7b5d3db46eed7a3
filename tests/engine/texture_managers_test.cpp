// The five texture managers as the engine creates them, in its order, and
// hands them out through its getters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"
#include "textures/sys_texqube.h"
#include "textures/sys_texture_1D.h"
#include "textures/sys_texture_3D.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

TEST(EngineTextures, CreatedInTheirOrderAndHandedOut) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  std::vector<std::string> lines = vt_test::UntimedLogLines();
  int first = vt_test::IndexOf(lines, "[TX1D]\t--==INIT==--");
  ASSERT_GE(first, 0);
  EXPECT_GT(first, vt_test::IndexOf(lines, "[-OGL]\t--==INIT==--"));  // after the device
  const char* order[] = {"[TX1D]", "[TX2D]", "[TX3D]", "[-TXC]", "[-TXQ]"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[first + i], std::string(order[i]) + "\t--==INIT==--");

  Ref<ITexture1D> t1;
  Ref<ITexture3D> t3;
  Ref<ITextureQube> tq;
  engine->GetTexture1D(t1.Out());
  engine->GetTexture3D(t3.Out());
  engine->GetTextureQube(tq.Out());
  ASSERT_TRUE(t1 && t3 && tq);
  EXPECT_EQ(static_cast<void*>(t1.Get()), static_cast<void*>(static_cast<ITexture1D*>(vt::g.Texture1D)));
  EXPECT_EQ(static_cast<void*>(t3.Get()), static_cast<void*>(static_cast<ITexture3D*>(vt::g.Texture3D)));
  EXPECT_EQ(static_cast<void*>(tq.Get()), static_cast<void*>(static_cast<ITextureQube*>(vt::g.TextureQube)));

  // The engine's end leaves them to the host, whose last reference frees
  // each one (the log, held too, still takes their lines).
  Ref<ILog> log;
  engine->GetLog(log.Out());
  engine.Reset();
  t3.Reset();
  EXPECT_EQ(vt::g.Texture3D, nullptr);
  tq.Reset();
  t1.Reset();
  EXPECT_EQ(vt::g.Texture1D, nullptr);
  EXPECT_EQ(vt::g.TextureQube, nullptr);
  lines = vt_test::UntimedLogLines();
  std::vector<std::string> frees;
  for (const std::string& line : lines)
    for (const char* tag : {"[TX1D]", "[TX3D]", "[-TXQ]"})
      if (line == std::string(tag) + "\t--==FREE==--") frees.push_back(line);
  EXPECT_EQ(frees, (std::vector<std::string>{"[TX3D]\t--==FREE==--", "[-TXQ]\t--==FREE==--", "[TX1D]\t--==FREE==--"}));
}

}  // namespace
