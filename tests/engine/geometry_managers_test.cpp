// The model and buffer managers as the engine creates and hands them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "geometry/sys_model.h"
#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/scratch_dir.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

std::vector<std::string> Log() {
  std::string bytes;
  vt_test::ReadFileBytes(vt::kLogFileName, &bytes);
  return vt_test::CrLfLines(bytes);
}

size_t LineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(EngineGeometry, ModelsThenBuffersAfterTheTexturesAndBeforeTheMath) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  std::vector<std::string> lines = Log();
  size_t textures = LineWith(lines, "[-TXC]\t--==INIT==--"), models = LineWith(lines, "[-MDL]\t--==INIT==--"),
         buffers = LineWith(lines, "[-VBO]\t--==INIT==--"), math = LineWith(lines, "[MATH]\t--==INIT==--");
  ASSERT_LT(math, lines.size());
  EXPECT_LT(textures, models);
  EXPECT_LT(models, buffers);
  EXPECT_LT(buffers, math);

  Ref<IModel> model;
  engine->GetModel(model.Out());
  ASSERT_TRUE(model);
  EXPECT_EQ(model.Get(), static_cast<IModel*>(vt::g.Model));
  Ref<IVertexBufferObject> vbo;
  engine->GetVertexBufferObject(vbo.Out());
  ASSERT_TRUE(vbo);
  engine->GetVertexBufferObject(vbo.Out());  // the variable's old reference is released first
  EXPECT_EQ(vbo->AddRef(), 3u);              // the engine's own, the variable's and this one
  vbo->Release();

  // The engine's end leaves both to the host; the last release logs FREE.
  engine.Reset();
  lines = Log();
  EXPECT_EQ(LineWith(lines, "[-MDL]\t--==FREE==--"), lines.size());
  model.Reset();
  vbo.Reset();
  EXPECT_EQ(vt::g.Model, nullptr);
  EXPECT_EQ(vt::g.VertexBufferObject, nullptr);
  lines = Log();
  EXPECT_LT(LineWith(lines, "[-MDL]\t--==FREE==--"), LineWith(lines, "[-VBO]\t--==FREE==--"));
  EXPECT_LT(LineWith(lines, "[-VBO]\t--==FREE==--"), lines.size());
}

}  // namespace
