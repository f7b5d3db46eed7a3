// The model converter on files the tests write from the formats' published
// layouts: what it writes, loaded with IModel.LoadModel and drawn on the
// real driver frame by frame; its --info report; its refusals.
#include <gtest/gtest.h>

#include <filesystem>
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

// Runs the converter inside the test process with string streams in place of the console, so a
// test can compare the exit status and both outputs. The arguments do not include a program name.
ToolRun Modelconv(const vector<string>& args) {
  std::ostringstream out, err;
  int status = modelconv::RunModelconv(args, out, err);
  return ToolRun{status, out.str(), err.str()};
}

// The counts and the texture coordinates of a model file.
struct Written {
  int32_t v = 0, t = 0, f = 0, n = 0;
  vector<int32_t> posIndex, texIndex;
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
  if (b.size() < at) return Written();
  w.posIndex.resize(static_cast<size_t>(w.f) * 3);
  w.texIndex.resize(w.posIndex.size());
  memcpy(w.posIndex.data(), &b[16], w.posIndex.size() * 4);
  memcpy(w.texIndex.data(), &b[16 + 12 * static_cast<size_t>(w.f)], w.texIndex.size() * 4);
  w.uv.resize(static_cast<size_t>(w.t) * 2);
  w.positions.resize(static_cast<size_t>(w.n) * w.v * 3);
  if (b.size() < at + w.uv.size() * 4 + w.positions.size() * 4) return Written();
  memcpy(w.uv.data(), &b[at], w.uv.size() * 4);
  memcpy(w.positions.data(), &b[at + w.uv.size() * 4], w.positions.size() * 4);
  return w;
}

class Converted : public RealGeometry {
 protected:
  // Options go before the two file names, and the output name is the same for each conversion, so
  // ReadWritten sees the latest one. A failed run is recorded but loading still goes ahead, and
  // last keeps its messages for the caller. The returned id is one more than the model's index in
  // the table.
  int32_t ConvertAndLoad(const string& source, const vector<string>& options = {}) {
    vector<string> args = options;
    args.push_back(source);
    args.push_back("out.mdl");
    last = Modelconv(args);
    EXPECT_EQ(last.status, 0) << last.err;
    return mdl()->LoadModel(TText("out.mdl"), 0, 0, TText(source));
  }
  // Starts a new frame, draws a single key frame and samples the pixels afterwards, giving one
  // colour per point in the order of the points.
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
  // The square reaches 0.25 from the centre, so 0.2 is inside and 0.4 outside. Scaled by 2 below
  // it reaches 0.5, which puts 0.4 inside and 0.6 outside.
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
    // MD2 counts t in skin pixels from the top, MD3 v from the top too;
    // the three corners' equal pairs are stored once.
    EXPECT_EQ(ReadWritten("out.mdl").uv, (vector<float>{0.25f, 0.5f})) << file;
    EXPECT_EQ(ReadWritten("out.mdl").texIndex, (vector<int32_t>{0, 0, 0})) << file;

    // Frames 1-2 only: the file's frame 1 is now frame 0.
    id = ConvertAndLoad(file, {"--scale", "0.015625", "--frames", "1-2"});
    EXPECT_EQ(mdl()->Table().at(id - 1).FrameCount, 2) << file;
    EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kBlack, kRed})) << file;
    // The rest pose only: the first frame chosen, alone.
    id = ConvertAndLoad(file, {"--scale", "0.015625", "--static"});
    EXPECT_EQ(mdl()->Table().at(id - 1).FrameCount, 1) << file;
    EXPECT_EQ(last.out, "out.mdl: 1 triangles, 3 vertices, 1 frame\n") << file;
    id = ConvertAndLoad(file, {"--scale", "0.015625", "--static", "--frames", "1-2"});
    EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kBlack, kRed})) << file;
    mdl()->FreeGroup(-1);
  }
}

// A morph target's animated weight moves the top corners: frame k at 2
// frames a second has them moved by k / 4; every frame differs.
TEST_F(Converted, MorphTargetWeightsAreBakedIntoFrames) {
  ASSERT_DEVICE();
  WriteFileBytes("grow.gltf", MorphGltf());
  int32_t id = ConvertAndLoad("grow.gltf", {"--fps", "2"});
  ASSERT_GT(id, 0) << last.err;
  EXPECT_EQ(last.out, "out.mdl: 2 triangles, 4 vertices, 3 frames\n");
  Written w = ReadWritten("out.mdl");
  ASSERT_EQ(w.positions.size(), 36u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(w.positions[k * 12 + 6], 0.25f + 0.25f * k) << "frame " << k << ", top right x";
    EXPECT_EQ(w.positions[k * 12 + 3], 0.25f) << "frame " << k << ", bottom right x";
  }
  const vector<std::pair<float, float>> spots = {{0, -0.2f}, {0.45f, 0.2f}};
  EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kRed, kBlack}));
  EXPECT_EQ(Drawn(id, 2, spots), (vector<string>{kRed, kRed}));
}

// Sharing stops where the engine would refuse the file: too small for the
// GPU copy it asks for.
TEST_F(Converted, FewPositionsUnderManyFacesAreWrittenPerCorner) {
  ASSERT_DEVICE();
  // 200 triangles on three positions over 100 frames: shared, the file
  // would hold 8 KB for 725 KB of GPU data, which the engine refuses.
  Md2Layout crowd;
  crowd.st = {0, 0};
  for (int f = 0; f < 200; ++f)
    for (int16_t i : {0, 1, 2, 0, 0, 0}) crowd.triangles.push_back(i);
  for (int k = 0; k < 100; ++k) crowd.frames.push_back({0, 0, 0, 16, 0, 0, 16, 0, 16});
  WriteFileBytes("crowd.md2", Md2With(crowd));
  EXPECT_GT(ConvertAndLoad("crowd.md2"), 0);
  EXPECT_NE(last.err.find("note: positions written once per corner: with 200 triangles"), string::npos) << last.err;
  EXPECT_EQ(last.out, "out.mdl: 200 triangles, 600 vertices, 100 frames\n");
  EXPECT_EQ(ReadWritten("out.mdl").t, 1);
}

// Positions are stored once however many corners use them, as long as they
// agree in every frame; texture-coordinate pairs once each too.
TEST(ModelconvSharing, PositionsAreStoredOnceWhereTheSourceSharesThem) {
  // Two triangles of a square, corners 0 and 2 shared; no texture coordinates.
  WriteFileBytes("pair.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n");
  // Four vertices, the fourth where the first is in frame 0 but not in
  // frame 1: two positions that only look shared stay apart.
  Md2Layout md2;
  md2.st = {0, 0, 64, 0, 64, 64};
  md2.triangles = {0, 1, 2, 0, 1, 2, 3, 2, 1, 0, 2, 1};
  md2.frames = {{0, 0, 0, 16, 0, 0, 16, 0, 16, 0, 0, 0}, {0, 0, 0, 16, 0, 0, 16, 0, 16, 8, 0, 0}};
  WriteFileBytes("seam.md2", Md2With(md2));
  WriteFileBytes("sway.gltf", SkinnedGltf());
  struct Case {
    const char* file;
    int32_t v, t, n;
    vector<int32_t> posIndex;
  } cases[] = {
      {"pair.obj", 4, 1, 1, {0, 1, 2, 0, 2, 3}},
      // The library turns each MD2 triangle's corners round.
      {"seam.md2", 4, 3, 2, {2, 1, 0, 1, 2, 3}},
      // Four corners of one pair.
      {"sway.gltf", 4, 1, 3, {0, 1, 2, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    ToolRun r = Modelconv({"--fps", "2", c.file, "out.mdl"});
    ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
    Written w = ReadWritten("out.mdl");
    EXPECT_EQ(w.v, c.v) << c.file;
    EXPECT_EQ(w.t, c.t) << c.file;
    EXPECT_EQ(w.n, c.n) << c.file;
    EXPECT_EQ(w.posIndex, c.posIndex) << c.file;
  }
  // The MD2's last frame: vertex 3 moved to x = 8, vertex 0 stayed.
  ASSERT_EQ(Modelconv({"seam.md2", "seam.mdl"}).status, 0);
  Written w = ReadWritten("seam.mdl");
  ASSERT_EQ(w.positions.size(), 24u);
  EXPECT_EQ(w.positions[12 + 0], 0.0f);
  EXPECT_EQ(w.positions[12 + 9], 8.0f);
}

// Half a second per frame: frame 2 is the end of the animation, where the
// top corners have moved by 0.5.
TEST_F(Converted, ASkinnedGltfAnimationIsBakedIntoFrames) {
  ASSERT_DEVICE();
  WriteFileBytes("sway.gltf", SkinnedGltf());
  WriteFileBytes("sway.glb", SkinnedGltf(true));
  // The first spot is near the fixed bottom edge and stays covered. At height 0.2 the sway shifts
  // the square by 0.9 * 0.5 = 0.45, from -0.25..0.25 to 0.2..0.7: the second spot becomes covered
  // and the third is uncovered.
  const vector<std::pair<float, float>> spots = {{0, -0.2f}, {0.45f, 0.2f}, {-0.2f, 0.2f}};
  for (const char* file : {"sway.gltf", "sway.glb"}) {
    int32_t id = ConvertAndLoad(file, {"--fps", "2", "--animation", "sway"});
    ASSERT_GT(id, 0) << file;
    // One second at 2 frames per second gives samples at 0, 0.5 and 1: both ends count, so there
    // are 3 frames and not 2.
    EXPECT_EQ(mdl()->Table().at(id - 1).FrameCount, 3) << file;
    EXPECT_EQ(Drawn(id, 0, spots), (vector<string>{kRed, kBlack, kRed})) << file;
    EXPECT_EQ(Drawn(id, 2, spots), (vector<string>{kRed, kRed, kBlack})) << file;
    Written w = ReadWritten("out.mdl");
    ASSERT_EQ(w.positions.size(), 36u) << file;
    // A frame takes 4 vertices * 3 floats = 12, and the top right corner is vertex 2, at offset 6
    // within it.
    EXPECT_EQ(vector<float>(w.positions.begin() + 12 + 6, w.positions.begin() + 12 + 9),
              (vector<float>{0.5f, 0.25f, 0}))
        << file;  // frame 1, top right corner: a quarter on
    // glTF counts v from the texture's top; the engine, as OpenGL, from its first row.
    EXPECT_EQ(w.uv[1], 0.875f) << file;
    mdl()->FreeGroup(-1);
  }

  ASSERT_GT(ConvertAndLoad("sway.gltf", {"--static"}), 0);
  // Reading entry 0 relies on the table having been freed at the end of the loop, so that this
  // load takes the first place.
  EXPECT_EQ(mdl()->Table().at(0).FrameCount, 1);
  ASSERT_GT(ConvertAndLoad("sway.gltf", {"--fps", "4", "--frames", "4"}), 0);
  // At 4 frames per second, frame 4 falls at one second. It is the only frame written, so index 6
  // is its top right x: 0.25 + 0.5.
  EXPECT_EQ(ReadWritten("out.mdl").positions.at(6), 0.75f);  // the end again, alone
  ASSERT_GT(ConvertAndLoad("sway.gltf", {"--fps", "2", "--flip-v"}), 0);
  // The option cancels the usual turning over, 1 - 0.125 = 0.875, and the source value comes
  // through.
  EXPECT_EQ(ReadWritten("out.mdl").uv[1], 0.125f);
}

TEST(ModelconvInfo, PrintsCountsBoundsFramesAnimationsAndTextures) {
  WriteFileBytes("square.obj", ObjQuad());
  WriteFileBytes("walk.md2", Md2File({0, 32, 64}));
  WriteFileBytes("skinned.md2", Md2File({0}, {"models/tank/skin.pcx"}));
  WriteFileBytes("sway.gltf", SkinnedGltf());
  WriteFileBytes("grow.gltf", MorphGltf());
  WriteFileBytes("crate.obj", "mtllib crate.mtl\nusemtl wood\n" + ObjQuad());
  WriteFileBytes("crate.mtl", "newmtl wood\nmap_Kd textures/crate.tga\n");
  RemoveFile("out.mdl");
  struct Case {
    const char* file;
    vector<string> lines;
  } cases[] = {
      {"square.obj",
       {"meshes:     1", "vertices:   4", "triangles:  2", "corners:    6",
        "bounds:     (-0.25, -0.25, 0) to (0.25, 0.25, 0)", "normals:    yes (left out)", "key frames: 1",
        "animations: 0"}},
      {"walk.md2",
       {"triangles:  1", "bounds:     (0, 0, 0) to (16, 16, 0)", "key frames: 3", "animations: 0", "textures:   0"}},
      {"sway.gltf", {"skinned:    yes", "texcoords:  yes", "animations: 1", "  \"sway\": 1 s", "textures:   0"}},
      {"grow.gltf", {"animations: 1", "  \"grow\": 1 s", "textures:   1", "  skin.png (embedded, 8 bytes)"}},
      {"skinned.md2", {"textures:   1", "  models/tank/skin.pcx"}},
      {"crate.obj", {"textures:   1", "  textures/crate.tga"}},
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
  WriteFileBytes("empty.obj", "o a\n# nothing in here\n");
  WriteFileBytes("long.gltf", SkinnedGltf(false, 40000));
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
      // An object line and a comment: a material but no mesh.
      {{"empty.obj", "out.mdl"}, 1, "the model has no triangles"},
      // 6 corners: 120 bytes for frame 0, 72 for each of 40,000,000 more.
      {{"--fps", "1000", "long.gltf", "out.mdl"}, 1, "the engine would refuse the model: its GPU copy, 6 corners"},
      {{"--max-corners", "107374183", "square.obj", "out.mdl"}, 2, "--max-corners wants a count from 3 to 107374182"},
      {{"--info", "--textures", "t", "square.obj"}, 2, "--textures goes with a conversion"},
  };
  for (const Case& c : cases) {
    RemoveFile("out.mdl");
    ToolRun r = Modelconv(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), string::npos) << r.err;
    EXPECT_FALSE(FileIsThere("out.mdl")) << c.message;
  }
}

string WithI32(string bytes, size_t at, int32_t value) {
  memcpy(&bytes[at], &value, 4);
  return bytes;
}

// Headers whose counts, sizes or offsets the file does not hold are refused
// before Open Asset Import Library reads them (its readers trust them: they
// read past the end, or the file is imported once per frame claimed).
TEST(ModelconvErrors, DamagedKeyFrameHeadersAreRefused) {
  const string md2 = Md2File({0, 32, 64, 96}), md3 = Md3File({0, 1, 2, 3});
  const size_t md3Surface = 108 + 4 * 56;
  string badCorner = md2;
  badCorner[80] = 7;  // the first triangle's first vertex
  struct Case {
    const char* file;
    string bytes, message;
  } cases[] = {
      {"frames.md3", WithI32(md3, kMd3Frames, 1000),
       "its frames (1000 of 56 bytes at offset 108) reach past the end of the file (" + std::to_string(md3.size()) +
           " bytes)"},
      {"frames.md3", WithI32(md3, kMd3Frames, 0x7FFFFFFF), "its frames (2147483647 of 56 bytes"},
      {"tags.md3", WithI32(md3, kMd3Tags, 1000), "its tags (4000 of 112 bytes"},
      {"tags.md3", WithI32(WithI32(md3, kMd3Tags, 1), kMd3OfsTags, 1 << 30),
       "its tags (4 of 112 bytes at offset 1073741824)"},
      {"surface.md3", WithI32(md3, md3Surface + 72, 3), "surface 0 has 3 frames where the header has 4"},
      {"surface.md3", WithI32(md3, md3Surface + 104, 1 << 20), "surface 0's end"},
      {"short.md3", md3.substr(0, 100), "it is shorter than an MD3 header"},
      {"frames.md2", WithI32(md2, kMd2Frames, 1000), "its frames (1000 of 52 bytes"},
      {"frames.md2", WithI32(md2, kMd2OfsFrames, 1 << 30), "its frames (4 of 52 bytes at offset 1073741824)"},
      {"size.md2", WithI32(md2, kMd2FrameSize, 8), "its frame size 8 is too small for 3 vertices"},
      {"version.md2", WithI32(md2, 4, 7), "MD2 version 7, not 8"},
      {"corner.md2", badCorner, "triangle 0 names vertex 7 of 3"},
      {"negative.md2", WithI32(md2, kMd2Frames, -1), "the frame count is negative (-1)"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(c.file, c.bytes);
    for (bool info : {false, true}) {
      RemoveFile("out.mdl");
      ToolRun r = Modelconv(info ? vector<string>{"--info", c.file} : vector<string>{c.file, "out.mdl"});
      EXPECT_EQ(r.status, 1) << c.message;
      EXPECT_NE(r.err.find(string("modelconv: cannot read ") + c.file + ": " + c.message), string::npos) << r.err;
      EXPECT_EQ(r.out, "") << c.message;
      EXPECT_FALSE(FileIsThere("out.mdl")) << c.message;
    }
  }
}

// The notes name the texture each mesh uses; --textures writes the images
// the model embeds, as stored.
TEST(ModelconvTextures, NotesNameTexturesAndEmbeddedImagesAreWrittenOut) {
  WriteFileBytes("grow.gltf", MorphGltf());
  WriteFileBytes("grow.glb", MorphGltf(true));
  WriteFileBytes("skinned.md2", Md2File({0}, {"models/tank/skin.pcx"}));
  for (const char* file : {"grow.gltf", "grow.glb"}) {
    std::filesystem::remove_all("skins");
    ToolRun r = Modelconv({"--textures", "skins", file, "out.mdl"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("note: texture skin.png (embedded in the model; --textures DIR writes it out): the model "
                         "file names no texture, the host binds this one before drawing\n"),
              string::npos)
        << file << ": " << r.err;
    EXPECT_NE(r.out.find("skins/skin.png: texture, 8 bytes\n"), string::npos) << file << ": " << r.out;
    string png;
    ASSERT_TRUE(ReadFileBytes("skins/skin.png", &png)) << file;
    EXPECT_EQ(png, "\x89PNG\r\n\x1a\n") << file;
  }

  ToolRun r = Modelconv({"--textures", "skins", "skinned.md2", "out.mdl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("note: texture models/tank/skin.pcx: the model file names no texture"), string::npos) << r.err;
  EXPECT_NE(r.err.find("note: --textures: the model embeds no images, nothing written to skins"), string::npos)
      << r.err;
}

TEST(ModelconvProgress, LongBakesReportEveryTenthUnlessQuiet) {
  WriteFileBytes("sway.gltf", SkinnedGltf());
  // One second at 99 frames per second gives 99 + 1 = 100 frames, so a tenth is exactly 10. The
  // short bake at the end has 3 frames and prints no percentage.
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
