// The model converter on files the tests write from the formats' published
// layouts: what it writes, loaded with IModel.LoadModel and drawn on the
// real driver frame by frame; its --info report; its refusals.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "geometry/context_fixture.h"
#include "modelconv/modelconv_cli.h"
#include "modelconv/source_fixtures.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

struct ToolRun {
  int status;
  string out, err;
};

ToolRun Modelconv(const vector<string>& args) {
  std::ostringstream out, err;
  int status = modelconv::RunModelconv(args, out, err);
  return ToolRun{status, out.str(), err.str()};
}

// The counts and the texture coordinates of a model file.
struct Written {
  int32_t v = 0, t = 0, f = 0, n = 0;
  vector<float> uv, positions;
};

Written ReadWritten(const string& path) {
  string b;
  Written w;
  if (!ReadFileBytes(path, &b) || b.size() < 16) return w;
  memcpy(&w.v, &b[0], 4);
  memcpy(&w.t, &b[4], 4);
  memcpy(&w.f, &b[8], 4);
  memcpy(&w.n, &b[12], 4);
  size_t at = 16 + 24 * static_cast<size_t>(w.f);
  w.uv.resize(static_cast<size_t>(w.t) * 2);
  w.positions.resize(static_cast<size_t>(w.n) * w.v * 3);
  if (b.size() < at + w.uv.size() * 4 + w.positions.size() * 4) return Written();
  memcpy(w.uv.data(), &b[at], w.uv.size() * 4);
  memcpy(w.positions.data(), &b[at + w.uv.size() * 4], w.positions.size() * 4);
  return w;
}

class Converted : public RealGeometry {
 protected:
  int32_t ConvertAndLoad(const string& source, const vector<string>& options = {}) {
    vector<string> args = options;
    args.push_back(source);
    args.push_back("out.mdl");
    last = Modelconv(args);
    EXPECT_EQ(last.status, 0) << last.err;
    return mdl()->LoadModel(TText("out.mdl"), 0, 0, TText(source));
  }
  vector<string> Drawn(int32_t id, int32_t frame, const vector<std::pair<float, float>>& points) {
    StartFrame(true);
    mdl()->DrawModel(id, frame);
    vector<string> out;
    for (auto p : points) out.push_back(PixelAt(p.first, p.second));
    return out;
  }
  ToolRun last;
};

TEST_F(Converted, AnObjPolygonIsTriangulatedAndDrawn) {
  ASSERT_DEVICE();
  WriteFileBytes("square.obj", ObjQuad(0.75f));
  int32_t id = ConvertAndLoad("square.obj");
  ASSERT_GT(id, 0);
  EXPECT_NE(last.err.find("note: normals left out"), string::npos) << last.err;
  EXPECT_EQ(last.out, "out.mdl: 2 triangles, 4 vertices, 1 frame\n");
  EXPECT_EQ(Drawn(id, 0, {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}}), (vector<string>{kGreen, kGreen, kBlack}));
  id = ConvertAndLoad("square.obj", {"--scale", "2"});
  EXPECT_EQ(Drawn(id, 0, {{0.4f, 0.4f}, {-0.4f, -0.4f}, {0.6f, 0}}), (vector<string>{kGreen, kGreen, kBlack}));
}

// The triangle of frame k sits at x = k / 2 once scaled by 1/64, in both
// key-frame formats.
TEST_F(Converted, EveryKeyFrameBecomesAFrame) {
  ASSERT_DEVICE();
  WriteFileBytes("walk.md2", Md2File({0, 32, 64}));
  WriteFileBytes("walk.md3", Md3File({0, 32 * 64, 64 * 64}));
  const vector<std::pair<float, float>> spots = {{0.05f, 0.05f}, {0.55f, 0.05f}};
  for (const char* file : {"walk.md2", "walk.md3"}) {
    int32_t id = ConvertAndLoad(file, {"--scale", "0.015625"});
    ASSERT_GT(id, 0) << file;
    EXPECT_EQ(mdl()->Table().at(id - 1).FrameCount, 3) << file;
    EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kRed, kBlack})) << file;
    EXPECT_EQ(Drawn(id, 1, spots), (vector<string>{kBlack, kRed})) << file;
    EXPECT_EQ(ReadWritten("out.mdl").positions.at(18), 1.0f) << file;  // frame 2's first x: 64 / 64
    // MD2 counts t in skin pixels from the top, MD3 v from the top too.
    EXPECT_EQ(ReadWritten("out.mdl").uv, (vector<float>{0.25f, 0.5f, 0.25f, 0.5f, 0.25f, 0.5f})) << file;

    // Frames 1-2 only: the file's frame 1 is now frame 0.
    id = ConvertAndLoad(file, {"--scale", "0.015625", "--frames", "1-2"});
    EXPECT_EQ(mdl()->Table().at(id - 1).FrameCount, 2) << file;
    EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kBlack, kRed})) << file;
    mdl()->FreeGroup(-1);
  }
}

// Half a second per frame: frame 2 is the end of the animation, where the
// top corners have moved by 0.5.
TEST_F(Converted, ASkinnedGltfAnimationIsBakedIntoFrames) {
  ASSERT_DEVICE();
  WriteFileBytes("sway.gltf", SkinnedGltf());
  WriteFileBytes("sway.glb", SkinnedGltf(true));
  const vector<std::pair<float, float>> spots = {{0, -0.2f}, {0.45f, 0.2f}, {-0.2f, 0.2f}};
  for (const char* file : {"sway.gltf", "sway.glb"}) {
    int32_t id = ConvertAndLoad(file, {"--fps", "2", "--animation", "sway"});
    ASSERT_GT(id, 0) << file;
    EXPECT_EQ(mdl()->Table().at(id - 1).FrameCount, 3) << file;
    EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kRed, kBlack, kRed})) << file;
    EXPECT_EQ(Drawn(id, 2, spots), (vector<string>{kRed, kRed, kBlack})) << file;
    Written w = ReadWritten("out.mdl");
    ASSERT_EQ(w.positions.size(), 36u) << file;
    EXPECT_EQ(vector<float>(w.positions.begin() + 12 + 6, w.positions.begin() + 12 + 9),
              (vector<float>{0.5f, 0.25f, 0}))
        << file;  // frame 1, top right corner: a quarter on
    // glTF counts v from the texture's top; the engine, as OpenGL, from its first row.
    EXPECT_EQ(w.uv[1], 0.875f) << file;
    mdl()->FreeGroup(-1);
  }

  ASSERT_GT(ConvertAndLoad("sway.gltf", {"--static"}), 0);
  EXPECT_EQ(mdl()->Table().at(0).FrameCount, 1);
  ASSERT_GT(ConvertAndLoad("sway.gltf", {"--fps", "4", "--frames", "4"}), 0);
  EXPECT_EQ(ReadWritten("out.mdl").positions.at(6), 0.75f);  // the end again, alone
  ASSERT_GT(ConvertAndLoad("sway.gltf", {"--fps", "2", "--flip-v"}), 0);
  EXPECT_EQ(ReadWritten("out.mdl").uv[1], 0.125f);
}

TEST(ModelconvInfo, PrintsCountsBoundsFramesAndAnimations) {
  WriteFileBytes("square.obj", ObjQuad());
  WriteFileBytes("walk.md2", Md2File({0, 32, 64}));
  WriteFileBytes("sway.gltf", SkinnedGltf());
  RemoveFile("out.mdl");
  struct Case {
    const char* file;
    vector<string> lines;
  } cases[] = {
      {"square.obj",
       {"meshes:     1", "vertices:   4", "triangles:  2", "corners:    6",
        "bounds:     (-0.25, -0.25, 0) to (0.25, 0.25, 0)", "normals:    yes (left out)", "key frames: 1",
        "animations: 0"}},
      {"walk.md2", {"triangles:  1", "bounds:     (0, 0, 0) to (16, 16, 0)", "key frames: 3", "animations: 0"}},
      {"sway.gltf", {"skinned:    yes", "texcoords:  yes", "animations: 1", "  \"sway\": 1 s"}},
  };
  for (const Case& c : cases) {
    ToolRun r = Modelconv({"--info", c.file});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const string& line : c.lines) EXPECT_NE(r.out.find(line + "\n"), string::npos) << c.file << ": " << line;
    EXPECT_FALSE(FileIsThere("out.mdl"));
  }
}

TEST(ModelconvErrors, FailuresSayWhatAndExitNonZero) {
  WriteFileBytes("square.obj", ObjQuad());
  WriteFileBytes("walk.md2", Md2File({0, 32}));
  WriteFileBytes("sway.gltf", SkinnedGltf());
  WriteFileBytes("noise.glb", "glTF but not really");
  struct Case {
    vector<string> args;
    int status;
    string message;
  } cases[] = {
      {{"missing.obj", "out.mdl"}, 1, "cannot read missing.obj"},
      {{"noise.glb", "out.mdl"}, 1, "cannot read noise.glb"},
      {{"--max-corners", "3", "square.obj", "out.mdl"}, 1, "6 corners, more than the limit of 3"},
      {{"--frames", "1-2", "walk.md2", "out.mdl"}, 1, "the model has frames 0-1"},
      {{"--animation", "run", "sway.gltf", "out.mdl"}, 1, "no animation named \"run\" (the file has: sway)"},
      {{"--animation", "run", "square.obj", "out.mdl"}, 1, "(the file has none)"},
      {{"square.obj"}, 2, "wants INPUT and OUTPUT"},
      {{"--fps", "0", "sway.gltf", "out.mdl"}, 2, "--fps wants"},
      {{"--frames", "2-1", "walk.md2", "out.mdl"}, 2, "--frames wants"},
      {{"--bogus", "square.obj", "out.mdl"}, 2, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    RemoveFile("out.mdl");
    ToolRun r = Modelconv(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), string::npos) << r.err;
    EXPECT_FALSE(FileIsThere("out.mdl")) << c.message;
  }
}

TEST(ModelconvProgress, LongBakesReportEveryTenthUnlessQuiet) {
  WriteFileBytes("sway.gltf", SkinnedGltf());
  ToolRun r = Modelconv({"--fps", "99", "sway.gltf", "out.mdl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("modelconv:  10% (10 of 100 frames)\n"), string::npos) << r.err;
  EXPECT_NE(r.err.find("modelconv: 100% (100 of 100 frames)\n"), string::npos) << r.err;
  r = Modelconv({"-q", "--fps", "99", "sway.gltf", "out.mdl"});
  EXPECT_EQ(r.err, "");
  r = Modelconv({"--fps", "2", "sway.gltf", "out.mdl"});
  EXPECT_EQ(r.err.find('%'), string::npos) << r.err;
}

}  // namespace
