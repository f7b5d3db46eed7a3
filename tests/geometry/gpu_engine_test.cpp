// The frame-buffer, shader-program and occlusion managers as the engine
// makes them: after the texture managers and before the math library, in
// that order, handed out by the getters and freed by the last release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/log_lines.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

using vt_test::IndexOf;
using vt_test::UntimedLogLines;

TEST(EngineGpu, MadeInTheEnginesOrderHandedOutAndFreedByTheLastRelease) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  std::vector<std::string> lines = UntimedLogLines();
  int textures = IndexOf(lines, "[-TXC]\t--==INIT==--"), fbo = IndexOf(lines, "[-FBO]\t--==INIT==--"),
      vfp = IndexOf(lines, "[-VFP]\t--==INIT==--"), occ = IndexOf(lines, "[-OCC]\t--==INIT==--"),
      math = IndexOf(lines, "[MATH]\t--==INIT==--");
  ASSERT_GE(textures, 0);
  EXPECT_LT(textures, fbo);
  EXPECT_LT(fbo, vfp);
  EXPECT_LT(vfp, occ);
  EXPECT_LT(occ, math);

  Ref<IFrameBufferObject> frameBuffers;
  engine->GetFrameBufferObject(frameBuffers.Out());
  Ref<IVertexFragmentProgram> programs;
  engine->GetVertexFragmentProgram(programs.Out());
  Ref<IOcclusion> queries;
  engine->GetOcclusion(queries.Out());
  ASSERT_TRUE(frameBuffers && programs && queries);
  EXPECT_EQ(static_cast<void*>(frameBuffers.Get()), static_cast<void*>(vt::g.FrameBufferObject));
  EXPECT_EQ(static_cast<void*>(programs.Get()), static_cast<void*>(vt::g.VertexFragmentProgram));
  EXPECT_EQ(static_cast<void*>(queries.Get()), static_cast<void*>(vt::g.Occlusion));
  engine->GetOcclusion(queries.Out());  // the variable's old reference is released first
  EXPECT_EQ(queries->AddRef(), 3u);     // the engine's own, the variable's and this one
  queries->Release();

  // The managers work on the engine's own context.
  uint32_t target = frameBuffers->CreateFBO(64, 64, TText("target"), 0, 1);
  EXPECT_NE(target, 0u);
  EXPECT_NE(programs->CreateProgram(TText("p")), 0u);
  EXPECT_NE(queries->CreateQuery(TBox{{0, 0, 0}, {1, 1, 1}}, 0), 0u);

  Ref<ILog> log;  // held, so that the managers' last lines are written
  engine->GetLog(log.Out());
  engine.Reset();  // the engine's end leaves the three to the host
  EXPECT_NE(vt::g.Occlusion, nullptr);
  queries.Reset();
  programs.Reset();
  frameBuffers.Reset();
  EXPECT_TRUE(vt::g.FrameBufferObject == nullptr && vt::g.VertexFragmentProgram == nullptr &&
              vt::g.Occlusion == nullptr);
  lines = UntimedLogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"[-OCC]\t--==FREE==--", "[-VFP]\t--==FREE==--", "[-FBO]\t--==FREE==--"}));
}

}  // namespace
