// Models and buffers on the real driver (Mesa under Xvfb, natively or under
// Wine): frames drawn where their positions put them, read back as pixels;
// the GPU layout read back from the buffer; client arrays drawn from buffers
// with 8-, 16- and 32-bit indices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/context_fixture.h"
#include "support/packages.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// A quad around x = 0 that frame k moves to y = 0.4 k; its texture
// coordinates (from frame 0's block) pick the red texel in every frame.
TEST_F(RealGeometry, EachFrameIsDrawnWhereItsPositionsAre) {
  ASSERT_DEVICE();
  ASSERT_TRUE(WriteModel("walk.mdl", QuadsModel({-0.125f}, 3, 0.4f)));
  int32_t id = mdl()->LoadModel(TText("walk.mdl"), 0, 0, TText(""));
  ASSERT_EQ(id, 1);
  struct Case {
    int32_t frame;
    vector<string> pixels;  // at y = 0, 0.4, 0.8
  } cases[] = {
      {0, {kRed, kBlack, kBlack}},    {1, {kBlack, kRed, kBlack}},
      {2, {kBlack, kBlack, kRed}},    {4, {kBlack, kRed, kBlack}},  // 4 mod 3 = 1
      {-1, {kBlack, kBlack, kBlack}},
  };
  for (const Case& c : cases) {
    StartFrame(true);
    mdl()->DrawModel(id, c.frame);
    EXPECT_EQ(PixelsAt({0.0f, 0.4f, 0.8f}), c.pixels) << "frame " << c.frame;
  }
  GLint bound = -1;
  vt::GL.glGetIntegerv(vt::GL_ARRAY_BUFFER_BINDING_ARB, &bound);
  EXPECT_EQ(bound, 0);
}

TEST_F(RealGeometry, AModelFromAPackageDrawsLikeTheLooseFile) {
  ASSERT_DEVICE();
  FreshDirectory("Data");
  Pack("Data\\models.pkz", {{"crate.mdl", modelconv::ModelFileBytes(QuadsModel({-0.125f}, 2, 0.4f, 0.25f, 0.75f))}});
  managers->files->AddPackages(TText("Data"));
  int32_t id = mdl()->LoadModel(TText("Data\\crate.mdl"), 0, 0, TText(""));
  ASSERT_EQ(id, 1);
  StartFrame(true);
  mdl()->DrawModel(id, 1);
  EXPECT_EQ(PixelsAt({0.0f, 0.4f}), (vector<string>{kBlack, kGreen}));
}

// Frame 0 holds x, y, z, u, v per corner, later frames x, y, z: a vertex
// that two faces share is there once per corner.
TEST_F(RealGeometry, TheVertexBufferHoldsEveryCornerOfEveryFrame) {
  ASSERT_DEVICE();
  modelconv::TModelFile m;
  m.FrameCount = 2;
  m.PositionIndices = {0, 1, 2, 2, 1, 0};
  m.TexCoordIndices = {1, 0, 0, 0, 0, 1};
  m.TexCoords = {0.5f, 0.25f, 1, 0.75f};
  m.Positions = {1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -2, -3, -4, -5, -6, -7, -8, -9};
  modelconv::FillCounts(m);
  WriteModel("pair.mdl", m);
  int32_t id = mdl()->LoadModel(TText("pair.mdl"), 0, 0, TText("pair"));
  ASSERT_EQ(id, 1);
  const vector<float> expected = {
      1,  2,  3,  1,    0.75f, 4,  5,  6,  0.5f, 0.25f, 7,  8,  9,  0.5f, 0.25f,              // face 0
      7,  8,  9,  0.5f, 0.25f, 4,  5,  6,  0.5f, 0.25f, 1,  2,  3,  1,    0.75f,              // face 1
      -1, -2, -3, -4,   -5,    -6, -7, -8, -9,   -7,    -8, -9, -4, -5,   -6,    -1, -2, -3,  // frame 1
  };
  const vt::TModelRec& r = mdl()->Table().at(0);
  GLint size = 0;
  vector<float> stored(expected.size());
  vt::GL.glBindBufferARB(vt::GL_ARRAY_BUFFER_ARB, r.VertexBuffer);
  vt::GL.glGetBufferParameterivARB(vt::GL_ARRAY_BUFFER_ARB, vt::GL_BUFFER_SIZE_ARB, &size);
  vt::GL.glGetBufferSubDataARB(vt::GL_ARRAY_BUFFER_ARB, 0, static_cast<GLsizeiptrARB>(stored.size() * 4),
                               stored.data());
  vt::GL.glBindBufferARB(vt::GL_ARRAY_BUFFER_ARB, 0);
  EXPECT_EQ(size, static_cast<GLint>(expected.size() * 4));
  EXPECT_EQ(stored, expected);
  vector<uint16_t> indices(6);
  vt::GL.glBindBufferARB(vt::GL_ELEMENT_ARRAY_BUFFER_ARB, r.IndexBuffer);
  vt::GL.glGetBufferSubDataARB(vt::GL_ELEMENT_ARRAY_BUFFER_ARB, 0, 12, indices.data());
  vt::GL.glBindBufferARB(vt::GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  EXPECT_EQ(indices, (vector<uint16_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(r.Centre.Y, (2 + 5 + 8 + 8 + 5 + 2) / 6.0f);
}

// 21,846 faces are 65,538 corners. Only the last face has an area: with
// indices taken modulo 65,536 its corners would be 65,535, 0 and 1, a
// sliver that covers nothing.
TEST_F(RealGeometry, AModelOfMoreCornersThanSixteenBitsCountDrawsItsLastFace) {
  ASSERT_DEVICE();
  modelconv::TModelFile m;
  m.TexCoords = {0.25f, 0.5f};
  m.Positions = {0, 0, 0, -0.9f, -0.9f, 0, 0.9f, -0.9f, 0, 0, 0.9f, 0};
  for (int f = 0; f < 21845; ++f) m.PositionIndices.insert(m.PositionIndices.end(), {0, 0, 0});
  m.PositionIndices.insert(m.PositionIndices.end(), {1, 2, 3});
  m.TexCoordIndices.assign(m.PositionIndices.size(), 0);
  m.FrameCount = 1;
  modelconv::FillCounts(m);
  WriteModel("many.mdl", m);
  int32_t id = mdl()->LoadModel(TText("many.mdl"), 0, 0, TText(""));
  ASSERT_EQ(id, 1);
  StartFrame(false);
  mdl()->DrawModel(id, 0);
  EXPECT_EQ(PixelAt(0, 0), kWhite);
  EXPECT_EQ(PixelAt(0, -0.5f), kWhite);
}

// A quad in a vertex buffer of x, y pairs, drawn by index buffers of each
// index size; the vertices start 8 bytes into the buffer.
TEST_F(RealGeometry, BuffersDrawThroughClientArraysWithEachIndexSize) {
  ASSERT_DEVICE();
  const float quad[] = {99, 99, -0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  uint32_t vertices = vbo()->CreateBufferData(sizeof quad, 0, quad, TText("quad"));
  ASSERT_NE(vertices, VBO_NO_BUFFER);
  GLint bound = -1;
  vt::GL.glGetIntegerv(vt::GL_ARRAY_BUFFER_BINDING_ARB, &bound);
  EXPECT_EQ(bound, 0);
  const uint8_t bytes[] = {0, 1, 2, 0, 2, 3};
  const uint16_t shorts[] = {0, 1, 2, 0, 2, 3};
  const uint32_t longs[] = {0, 1, 2, 0, 2, 3};
  struct Case {
    const void* data;
    int32_t size;
    uint8_t indexSize;
  } cases[] = {{bytes, sizeof bytes, 1}, {shorts, sizeof shorts, 2}, {longs, sizeof longs, 4}};
  for (const Case& c : cases) {
    uint32_t indices = vbo()->CreateBufferData(c.size, 1, c.data, TText("indices"));
    ASSERT_NE(indices, VBO_NO_BUFFER);
    vt::GL.glGetIntegerv(vt::GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB, &bound);
    EXPECT_EQ(bound, 0);
    StartFrame(false);
    vbo()->BindBuffers(vertices, indices);
    vbo()->EnableArray(VBO_ARRAY_VERTEX);
    vbo()->VertexPointer(8, reinterpret_cast<const void*>(uintptr_t{8}), 2);
    vbo()->DrawElementsEx(vt::GL_TRIANGLES, 6, nullptr, c.indexSize);
    vbo()->DisableArray(VBO_ARRAY_VERTEX);
    vbo()->UnbindBuffers();
    EXPECT_EQ(PixelsAt({-0.4f, 0.4f, 0.7f}, -0.4f), (vector<string>{kWhite, kWhite, kBlack}))
        << "index size " << int(c.indexSize);
    EXPECT_EQ(PixelAt(0.4f, 0.4f), kWhite);
    vbo()->FreeBuffer(indices);
  }
  // An update reaches the buffer: the quad's right half moves out.
  const float moved[] = {-0.1f, -0.5f, -0.1f, 0.5f};
  vbo()->UpdateBuffer(vertices, 0, 16, 16, moved);
  StartFrame(false);
  vbo()->BindVertexBuffer(vertices);
  vbo()->EnableArray(VBO_ARRAY_VERTEX);
  vbo()->VertexPointer(8, reinterpret_cast<const void*>(uintptr_t{8}), 2);
  vbo()->DrawElements(vt::GL_TRIANGLES, 6, shorts);  // indices from client memory
  vbo()->DisableArray(VBO_ARRAY_VERTEX);
  vbo()->UnbindVertexBuffer();
  EXPECT_EQ(PixelAt(-0.4f, 0), kWhite);
  EXPECT_EQ(PixelAt(0.3f, 0), kBlack);
}

}  // namespace

namespace {

// Model files the converter wrote on the build machine from an OBJ square,
// MD2 and MD3 triangles that move right by half the view each key frame, and
// a skinned glTF square (text and binary) whose top leans right by 0.25 a
// frame: each draws its first and a later frame where its source puts them.
TEST_F(RealGeometry, ModelsTheConverterWroteDrawTheirFrames) {
  ASSERT_DEVICE();
  if (!FileIsThere("converted\\square.mdl")) GTEST_SKIP() << "no converter output: the test command writes it";
  typedef vector<std::pair<float, float>> Spots;
  const Spots keyFrames = {{0.05f, 0.05f}, {0.55f, 0.05f}}, lean = {{0.45f, 0.2f}, {-0.2f, 0.2f}};
  struct Case {
    const char* file;
    int32_t frame;
    Spots spots;
    vector<string> pixels;
  } cases[] = {
      {"square", 0, {{0, 0}, {0.4f, 0.4f}}, {kGreen, kBlack}},
      {"md2", 0, keyFrames, {kRed, kBlack}},
      {"md2", 1, keyFrames, {kBlack, kRed}},
      {"md3", 0, keyFrames, {kRed, kBlack}},
      {"md3", 1, keyFrames, {kBlack, kRed}},
      {"gltf", 0, lean, {kBlack, kRed}},
      {"gltf", 2, lean, {kRed, kBlack}},
      {"glb", 0, lean, {kBlack, kRed}},
      {"glb", 2, lean, {kRed, kBlack}},
  };
  for (const Case& c : cases) {
    int32_t id = mdl()->LoadModel(TText(string("converted\\") + c.file + ".mdl"), 0, 0, TText(""));
    ASSERT_GT(id, 0) << c.file;
    StartFrame(true);
    mdl()->DrawModel(id, c.frame);
    vector<string> pixels;
    for (auto p : c.spots) pixels.push_back(PixelAt(p.first, p.second));
    EXPECT_EQ(pixels, c.pixels) << c.file << " frame " << c.frame;
  }
}

}  // namespace
