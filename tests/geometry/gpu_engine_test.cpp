// The frame-buffer, shader-program and occlusion managers as the engine
// makes them: after the texture managers and before the math library, in
// that order, handed out by the getters and freed by the host's last release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/managers.h"
#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/scratch_dir.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

size_t LineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

std::vector<std::string> Log() {
  std::string bytes;
  vt_test::ReadFileBytes(vt::kLogFileName, &bytes);
  return vt_test::CrLfLines(bytes);
}

TEST(EngineGpu, MadeInTheEnginesOrderHandedOutAndFreedByTheLastRelease) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  std::vector<std::string> lines = Log();
  size_t textures = LineWith(lines, "[-TXC]\t--==INIT==--"), fbo = LineWith(lines, "[-FBO]\t--==INIT==--"),
         vfp = LineWith(lines, "[-VFP]\t--==INIT==--"), occ = LineWith(lines, "[-OCC]\t--==INIT==--"),
         math = LineWith(lines, "[MATH]\t--==INIT==--");
  ASSERT_LT(math, lines.size());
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
  EXPECT_EQ(queries->AddRef(), 2u);
  queries->Release();

  // The managers work on the engine's own context.
  uint32_t target = frameBuffers->CreateFBO(64, 64, TText("target"), 0, 1);
  EXPECT_NE(target, 0u);
  EXPECT_NE(programs->CreateProgram(TText("p")), 0u);
  EXPECT_NE(queries->CreateQuery(TBox{{0, 0, 0}, {1, 1, 1}}, 0), 0u);

  queries.Reset();
  programs.Reset();
  frameBuffers.Reset();
  EXPECT_TRUE(vt::g.FrameBufferObject == nullptr && vt::g.VertexFragmentProgram == nullptr &&
              vt::g.Occlusion == nullptr);
  lines = Log();
  size_t n = lines.size();
  ASSERT_GE(n, 3u);
  EXPECT_NE(lines[n - 3].find("[-OCC]\t--==FREE==--"), std::string::npos) << lines[n - 3];
  EXPECT_NE(lines[n - 2].find("[-VFP]\t--==FREE==--"), std::string::npos) << lines[n - 2];
  EXPECT_NE(lines[n - 1].find("[-FBO]\t--==FREE==--"), std::string::npos) << lines[n - 1];
  engine->GetOcclusion(queries.Out());
  EXPECT_FALSE(queries);
}

}  // namespace
