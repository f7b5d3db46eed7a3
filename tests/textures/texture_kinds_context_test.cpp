// The 1D, 3D and cube-map managers on the real driver (Mesa under Xvfb,
// natively or under Wine): texels read back with glGetTexImage from each
// target and cube face, the device's size limits, the compressed 1D and 3D
// uploads as the driver takes them, and a reflection-mapped sphere drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/image_fixtures.h"
#include "textures/context_fixture.h"

using namespace vt_test;
using std::string;
using std::vector;

extern const unsigned char kQuadrantsJpeg[];
extern const unsigned kQuadrantsJpegSize;

namespace {

class RealKinds : public RealTextures {
 protected:
  vt::TTexture1D* tex1D() { return managers->texture1D; }
  vt::TTexture3D* tex3D() { return managers->texture3D; }
  vt::TTextureQube* qube() { return managers->qube; }
  static GLint LevelWidth(GLenum target, uint32_t id, GLint level) {
    GLint width = -1;
    vt::GL.glBindTexture(target, id);
    vt::GL.glGetTexLevelParameteriv(target, level, vt::GL_TEXTURE_WIDTH, &width);
    vt::GL.glBindTexture(target, 0);
    return width;
  }
  static GLint Limit(GLenum name) {
    GLint value = 0;
    vt::GL.glGetIntegerv(name, &value);
    return value;
  }
  static void ClearErrors() {
    while (vt::GL.glGetError() != vt::GL_NO_ERROR) {
    }
  }
};

string Tga(uint16_t width, uint16_t height, const string& pixels) {
  TgaFields f;
  f.Width = width;
  f.Height = height;
  return TgaFile(f, pixels);
}

string Repeat(const string& pixel, size_t count) {
  string out;
  for (size_t i = 0; i < count; ++i) out += pixel;
  return out;
}

// ---- 1D ---------------------------------------------------------------------------------------

TEST_F(RealKinds, OneDimensionalTexturesHoldTheFirstStoredRow) {
  ASSERT_DEVICE();
  string rows = Pattern(256 * 16 * 3);
  WriteFileBytes("ramp.tga", Tga(256, 16, rows));
  DdsFields dds;
  dds.Width = 5;
  dds.Height = 3;
  dds.PixelFlags = kDdsAlpha;
  string ddsPixels = Pattern(5 * 3 * 4, 7);
  WriteFileBytes("ramp.dds", DdsFile(dds, ddsPixels));
  struct Case {
    const char* file;
    int32_t width;
    string rgba;
  } cases[] = {
      {"ramp.tga", 256, AsRGBA(rows.substr(0, 256 * 3), 3)},  // the bottom row, stored first
      {"ramp.dds", 5, AsRGBA(ddsPixels.substr(0, 5 * 4), 4)},
  };
  for (bool bgra : {true, false}) {
    vt::GLCaps.HasBGRA = bgra && vt::GLCaps.HasBGRA;
    for (const Case& c : cases) {
      uint32_t id = tex1D()->LoadFromFile(TText(c.file), 0, 0, 0, TText(""));
      ASSERT_NE(id, TEXTURE_FAILED) << c.file;
      EXPECT_EQ(LevelWidth(vt::GL_TEXTURE_1D, id, 0), c.width) << c.file;
      EXPECT_EQ(ReadTexels(vt::GL_TEXTURE_1D, vt::GL_TEXTURE_1D, id, c.width), c.rgba) << c.file << " " << bgra;
    }
  }
}

TEST_F(RealKinds, OneDimensionalJpegIsItsTopRow) {
  ASSERT_DEVICE();
  WriteFileBytes("quadrants.jpg", string(reinterpret_cast<const char*>(kQuadrantsJpeg), kQuadrantsJpegSize));
  uint32_t id = tex1D()->LoadFromFile(TText("quadrants.jpg"), 0, 0, 0, TText(""));
  ASSERT_NE(id, TEXTURE_FAILED);
  ASSERT_EQ(LevelWidth(vt::GL_TEXTURE_1D, id, 0), 16);
  string rgba = ReadTexels(vt::GL_TEXTURE_1D, vt::GL_TEXTURE_1D, id, 16);
  auto at = [&](int x, int channel) { return static_cast<unsigned char>(rgba[x * 4 + channel]); };
  EXPECT_NEAR(at(3, 0), 255, 8);  // red on the left of the top row
  EXPECT_NEAR(at(3, 1), 0, 8);
  EXPECT_NEAR(at(12, 1), 255, 8);  // green on the right
  EXPECT_NEAR(at(12, 0), 0, 8);
}

TEST_F(RealKinds, MipMappedRowBuildsItsLevels) {
  ASSERT_DEVICE();
  string pixels = Pattern(128 * 3);
  uint32_t id = tex1D()->LoadFromMemory(pixels.data(), 128, vt::kFormatRGB, 1, 0, TText("row"), 0);
  string rgba;
  for (size_t i = 0; i < pixels.size(); i += 3) rgba += pixels.substr(i, 3) + "\xFF";
  EXPECT_EQ(ReadTexels(vt::GL_TEXTURE_1D, vt::GL_TEXTURE_1D, id, 128), rgba);
  EXPECT_EQ(LevelWidth(vt::GL_TEXTURE_1D, id, 7), 1);
  EXPECT_EQ(tex1D()->FindByName(TText("row")), id);
}

// ---- 3D ---------------------------------------------------------------------------------------

TEST_F(RealKinds, VolumesReadBackSliceBySlice) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasTexture3D) << "the driver has no GL_EXT_texture3D";
  DdsFields f;
  f.Width = 3;
  f.Height = 2;
  f.Depth = 2;
  f.PixelFlags = kDdsAlpha;
  f.Caps2 = kDdsVolume;
  string pixels = Pattern(3 * 2 * 2 * 4, 5);
  WriteFileBytes("cloud.dds", DdsFile(f, pixels));
  for (bool bgra : {true, false}) {
    vt::GLCaps.HasBGRA = bgra && vt::GLCaps.HasBGRA;
    const char* name = bgra ? "as stored" : "swapped";
    uint32_t id = tex3D()->LoadFromFile(TText("cloud.dds"), 0, 1, 0, TText(name));
    ASSERT_NE(id, TEXTURE_FAILED);
    EXPECT_EQ(ReadTexels(vt::GL_TEXTURE_3D, vt::GL_TEXTURE_3D, id, 12), AsRGBA(pixels, 4)) << name;
    EXPECT_EQ(tex3D()->FindByName(TText(name)), id);
  }
}

TEST_F(RealKinds, GeneratedVolumeMipMaps) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasTexture3D);
  if (!vt::GLCaps.HasGenerateMipmap) GTEST_SKIP() << "the driver has no GL_SGIS_generate_mipmap";
  string pixels = Repeat(string("\x10\x20\x30", 3), 4 * 4 * 4);
  uint32_t id = tex3D()->LoadFromMemory(pixels.data(), 4, 4, 4, vt::kFormatRGB, 1, 0, TText("fog"), 0);
  EXPECT_EQ(LevelWidth(vt::GL_TEXTURE_3D, id, 2), 1);  // 4, 2, 1: a complete chain
  EXPECT_EQ(ReadTexels(vt::GL_TEXTURE_3D, vt::GL_TEXTURE_3D, id, 1, 2), string("\x10\x20\x30\xFF", 4));
}

// Header sizes are measured against the device's own limits before any
// memory is taken: a volume side past GL_MAX_3D_TEXTURE_SIZE (though within
// the 2D limit), a volume whose bytes pass 32 bits, a face past
// GL_MAX_CUBE_MAP_TEXTURE_SIZE.
TEST_F(RealKinds, HeadersPastTheDeviceLimitsFailBeforeAllocating) {
  ASSERT_DEVICE();
  GLint max3D = Limit(vt::GL_MAX_3D_TEXTURE_SIZE), maxCube = Limit(vt::GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB);
  ASSERT_GT(max3D, 0);
  ASSERT_LT(max3D, Limit(vt::GL_MAX_TEXTURE_SIZE));
  DdsFields wide;
  wide.Width = static_cast<uint32_t>(max3D) + 1;
  wide.Height = wide.Depth = 1;
  wide.Caps2 = kDdsVolume;
  WriteFileBytes("wide.dds", DdsFile(wide, Pattern(64)));
  DdsFields huge = wide;
  huge.Width = huge.Height = huge.Depth = static_cast<uint32_t>(max3D);
  huge.PixelFlags = kDdsAlpha;
  WriteFileBytes("huge.dds", DdsFile(huge, Pattern(64)));
  EXPECT_EQ(tex3D()->LoadFromFile(TText("wide.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_EQ(tex3D()->LoadFromFile(TText("huge.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_EQ(managers->compressed->LoadCompressed3D(TText("wide.dds"), 0, 0, 0, TText("")), TEXTURE_FAILED);
  EXPECT_TRUE(tex3D()->Table().empty());
  TgaFields face;
  face.Width = static_cast<uint16_t>(maxCube + 1);
  face.Height = 1;
  WriteFileBytes("face.tga", TgaFile(face, Pattern(64)));
  WriteFileBytes("small.tga", Tga(1, 1, "abc"));
  TText files[6] = {"small.tga", "face.tga", "small.tga", "small.tga", "small.tga", "small.tga"};
  PText handles[6];
  for (int i = 0; i < 6; ++i) handles[i] = files[i].Handle();
  ASSERT_LT(maxCube, 65535);  // a TGA side can pass it
  EXPECT_EQ(qube()->LoadFromFiles(handles, 5, 0, 0, 0, TText("sky")), TEXTURE_FAILED);
  EXPECT_EQ(LoadLines(), (vector<string>{"TX3D Texture3D: wide.dds: Failed", "TX3D Texture3D: huge.dds: Failed",
                                         "TXC Texture3D: wide.dds: Failed", "TXQ Invalid file: face.tga: Failed",
                                         "TXQ TextureQUBE: sky: Failed"}));
}

// ---- Compressed 1D and 3D, as the driver takes them ---------------------------------------

// One DXT1 block: colour 0 pure red (5:6:5), every texel index 0.
const string kRedBlock("\x00\xF8\x00\x00\x00\x00\x00\x00", 8);

TEST_F(RealKinds, CompressedOneAndThreeDimensionalUploads) {
  ASSERT_DEVICE();
  if (!vt::GLCaps.HasTextureCompression) GTEST_SKIP() << "the driver has no S3TC";
  WriteFileBytes("red1d.dds", DdsFile(Dxt("DXT1", 4, 1, 8, 1), kRedBlock));
  DdsFields volume = Dxt("DXT1", 4, 4, 8, 1);
  volume.Depth = 4;
  volume.Caps2 = kDdsVolume;
  WriteFileBytes("red3d.dds", DdsFile(volume, kRedBlock));
  struct Case {
    const char* file;
    GLenum target;
    int32_t texels;
  } cases[] = {{"red1d.dds", vt::GL_TEXTURE_1D, 4}, {"red3d.dds", vt::GL_TEXTURE_3D, 4 * 4 * 4}};
  for (const Case& c : cases) {
    ClearErrors();
    uint32_t id = c.target == vt::GL_TEXTURE_1D
                      ? managers->compressed->LoadCompressed1D(TText(c.file), 0, 0, 0, TText(""))
                      : managers->compressed->LoadCompressed3D(TText(c.file), 0, 0, 0, TText(""));
    GLenum error = vt::GL.glGetError();
    string label = "TXC Texture" + string(c.target == vt::GL_TEXTURE_1D ? "1D: " : "3D: ") + c.file;
    vt::TTextureTable& table = c.target == vt::GL_TEXTURE_1D ? tex1D()->TextureTable() : tex3D()->TextureTable();
    if (error == vt::GL_NO_ERROR) {
      ASSERT_NE(id, TEXTURE_FAILED) << c.file;
      EXPECT_EQ(LoadLines().back(), label + ": Loaded");
      EXPECT_EQ(table.FindByName(TText(c.file)), id);
      EXPECT_EQ(ReadTexels(c.target, c.target, id, c.texels), Repeat(string("\xFF\x00\x00\xFF", 4), c.texels))
          << c.file;
    } else {
      // Drivers that take S3TC for 2D images only (Mesa's software one)
      // refuse the enum and leave the level empty: the load fails, and
      // neither a texture nor a record is left.
      EXPECT_EQ(error, vt::GL_INVALID_ENUM) << c.file;
      EXPECT_EQ(id, TEXTURE_FAILED) << c.file;
      EXPECT_EQ(LoadLines().back(), label + ": Failed");
      EXPECT_EQ(table.FindByName(TText(c.file)), TEXTURE_FAILED);
      EXPECT_TRUE(table.Table().empty()) << c.file;
    }
  }
}

// ---- Cube maps --------------------------------------------------------------------------------

// The six faces, +X to -Z, each one colour (R, G, B).
const char* const kFaceColours[6] = {"\xFF\x00\x00", "\x00\xFF\xFF", "\x00\xFF\x00",
                                     "\xFF\x00\xFF", "\x00\x00\xFF", "\xFF\xFF\x00"};

string FaceRGBA(int face, size_t texels) { return Repeat(string(kFaceColours[face], 3) + "\xFF", texels); }

class RealCube : public RealKinds {
 protected:
  // Six 2 x 2 TGA faces (B, G, R in the file).
  uint32_t LoadSixFaces() {
    const char* names[6] = {"px.tga", "nx.tga", "py.tga", "ny.tga", "pz.tga", "nz.tga"};
    TText files[6];
    PText handles[6];
    for (int i = 0; i < 6; ++i) {
      string bgr(kFaceColours[i], 3);
      std::swap(bgr[0], bgr[2]);
      WriteFileBytes(names[i], Tga(2, 2, Repeat(bgr, 4)));
      files[i] = TText(names[i]);
      handles[i] = files[i].Handle();
    }
    return qube()->LoadFromFiles(handles, 5, 0, 1, 0, TText("sky"));
  }
  // The front half of a sphere of radius 1 at (0, 0, -10), normals outward.
  static void DrawFrontHemisphere() {
    const int rings = 24, segments = 48;
    const float pi = 3.14159265f;
    vt::GL.glBegin(vt::GL_QUADS);
    for (int i = 0; i < rings; ++i) {
      for (int j = 0; j < segments; ++j) {
        const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
        for (const auto& c : corners) {
          float theta = 0.5f * pi * c[0] / rings, phi = 2 * pi * c[1] / segments;
          float x = std::sin(theta) * std::cos(phi), y = std::sin(theta) * std::sin(phi), z = std::cos(theta);
          vt::GL.glNormal3f(x, y, z);
          vt::GL.glVertex3f(x, y, z - 10);
        }
      }
    }
    vt::GL.glEnd();
  }
  static vector<int> PixelAt(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    vt::GL.glReadPixels(x, y, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
};

TEST_F(RealCube, FacesReadBackAsTheirFiles) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasCubeMap) << "the driver has no GL_ARB_texture_cube_map";
  uint32_t id = LoadSixFaces();
  ASSERT_NE(id, TEXTURE_FAILED);
  EXPECT_EQ(TaggedLines("TXQ").back(), "TextureCUBE: sky: Loaded");
  for (int face = 0; face < 6; ++face)
    EXPECT_EQ(ReadTexels(vt::GL_TEXTURE_CUBE_MAP_ARB, vt::GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, id, 4),
              FaceRGBA(face, 4))
        << "face " << face;
  uint32_t posX = qube()->FacePosX(id);
  EXPECT_NE(posX, 0u);
  EXPECT_NE(posX, id);
  EXPECT_FALSE(vt::GL.glIsTexture(posX));  // a reserved name, no texture behind it
  EXPECT_TRUE(vt::GL.glIsTexture(id));

  string faces[6];
  const void* pixels[6];
  for (int face = 0; face < 6; ++face) {
    faces[face] = Repeat(string(kFaceColours[face], 3), 16);
    pixels[face] = faces[face].data();
  }
  uint32_t memory = qube()->LoadFromMemory(pixels, 5, 4, 4, vt::kFormatRGB, 1, 0, TText("mem"), 0);
  for (int face = 0; face < 6; ++face)
    EXPECT_EQ(ReadTexels(vt::GL_TEXTURE_CUBE_MAP_ARB, vt::GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, memory, 1, 2),
              FaceRGBA(face, 1))  // the last of the levels built from it
        << "face " << face;
  qube()->FreeGroup(-1);
  EXPECT_FALSE(vt::GL.glIsTexture(id));
  EXPECT_FALSE(vt::GL.glIsTexture(memory));
}

// The driver refuses cube faces that are not square (GL_INVALID_VALUE, each
// level 0 empty) though glIsTexture holds for the bound name: such a cube
// fails before it is made, from memory or from files, mip-mapped or not.
TEST_F(RealCube, FacesThatAreNotSquareFail) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasCubeMap);
  string face = Repeat("\x10\x20\x30", 64 * 32);
  const void* pixels[6] = {face.data(), face.data(), face.data(), face.data(), face.data(), face.data()};
  WriteFileBytes("wide.tga", Tga(64, 32, face));
  TText files[6] = {"wide.tga", "wide.tga", "wide.tga", "wide.tga", "wide.tga", "wide.tga"};
  PText handles[6];
  for (int i = 0; i < 6; ++i) handles[i] = files[i].Handle();
  for (TBool mipMap : {0, 1}) {
    ClearErrors();
    EXPECT_EQ(qube()->LoadFromMemory(pixels, 5, 64, 32, vt::kFormatRGB, mipMap, 0, TText("wide"), 0), TEXTURE_FAILED);
    EXPECT_EQ(qube()->LoadFromFiles(handles, 5, mipMap, 0, 0, TText("wide")), TEXTURE_FAILED);
    EXPECT_EQ(vt::GL.glGetError(), static_cast<GLenum>(vt::GL_NO_ERROR)) << "nothing reached the driver";
  }
  EXPECT_TRUE(qube()->Table().empty());
  EXPECT_EQ(TaggedLines("TXQ"),
            (vector<string>{"--==INIT==--", "TextureCUBE: wide: Failed", "TextureQUBE: wide: Failed",
                            "TextureCUBE: wide: Failed", "TextureQUBE: wide: Failed"}));
}

// Seen from the front, a mirror sphere reflects the +Z face at its centre
// and, half-way to its rim, the face on that side: +X to the right, +Y
// above, -X to the left, -Y below.
TEST_F(RealCube, ReflectionMappedSphereShowsTheFacesWhereTheyReflect) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasCubeMap);
  uint32_t id = LoadSixFaces();
  ASSERT_NE(id, TEXTURE_FAILED);
  ClearView(15);
  vt::GL.glDisable(vt::GL_TEXTURE_2D);
  qube()->Enable();
  qube()->Bind(id);
  qube()->TexGenOn(1);
  DrawFrontHemisphere();
  qube()->TexGenOff();
  qube()->Unbind();
  qube()->Disable();
  // The sphere's rim lies about 18 pixels from the centre; half-way to it
  // (45 degrees round the sphere) is about 13.
  const int cx = kWidth / 2, cy = kHeight / 2, d = 13;
  struct Case {
    const char* where;
    int x, y, face;
  } cases[] = {{"centre", cx, cy, 4},
               {"right", cx + d, cy, 0},
               {"left", cx - d, cy, 1},
               {"above", cx, cy + d, 2},
               {"below", cx, cy - d, 3}};
  for (const Case& c : cases) {
    vector<int> seen = PixelAt(c.x, c.y);
    const char* colour = kFaceColours[c.face];
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(seen[channel], static_cast<unsigned char>(colour[channel]), 8) << c.where << " channel " << channel;
  }
  EXPECT_EQ(PixelAt(1, 1), (vector<int>{0, 0, 0}));  // outside the sphere
}

}  // namespace
