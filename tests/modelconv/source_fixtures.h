// Model files of other programs' formats, written by the tests from their
// published layouts: a Wavefront OBJ text, an MD2 of key frames and a
// skinned glTF 2.0 of two bones with its buffer embedded.
#ifndef VT_TESTS_MODELCONV_SOURCE_FIXTURES_H
#define VT_TESTS_MODELCONV_SOURCE_FIXTURES_H

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

namespace vt_test {

// A square of side 0.5 around the origin in z = 0, as one polygon of four
// corners (the converter triangulates it), with a normal.
inline std::string ObjQuad(float u = 0.25f) {
  std::string uv = std::to_string(u);
  return "# a square\n"
         "v -0.25 -0.25 0\nv 0.25 -0.25 0\nv 0.25 0.25 0\nv -0.25 0.25 0\n"
         "vt " +
         uv +
         " 0.5\n"
         "vn 0 0 1\n"
         "f 1/1/1 2/1/1 3/1/1 4/1/1\n";
}

template <class T>
void Put(std::string& s, T value) {
  s.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// An MD2 ("IDP2", version 8): a 64 x 64 skin (named in skins), texture
// coordinates (s, t in skin pixels), triangles of three vertex and three
// texture-coordinate indices each, and frames of vertices as stored bytes
// (x, y, z), each byte times the frame's scale (1) plus its translation (0).
// MD2 is z-up: read into y-up, a triangle at z = 0 lies in z = 0 too.
struct Md2Layout {
  std::vector<std::string> skins;
  std::vector<int16_t> st;                   // s, t per pair
  std::vector<int16_t> triangles;            // 3 vertex indices, then 3 texture-coordinate indices, per triangle
  std::vector<std::vector<uint8_t>> frames;  // x, y, z per vertex
};

inline std::string Md2With(const Md2Layout& m) {
  const int32_t vertices = m.frames.empty() ? 0 : static_cast<int32_t>(m.frames[0].size() / 3);
  const int32_t st = static_cast<int32_t>(m.st.size() / 2), tris = static_cast<int32_t>(m.triangles.size() / 6);
  const int32_t skins = static_cast<int32_t>(m.skins.size()), frames = static_cast<int32_t>(m.frames.size());
  const int32_t frameSize = 40 + 4 * vertices;
  const int32_t ofsSkins = 68, ofsSt = ofsSkins + 64 * skins, ofsTris = ofsSt + 4 * st, ofsFrames = ofsTris + 12 * tris;
  const int32_t ofsGlCommands = ofsFrames + frameSize * frames, ofsEnd = ofsGlCommands + 4;
  std::string s;
  s += "IDP2";
  for (int32_t v : {8, 64, 64, frameSize, skins, vertices, st, tris, 1, frames, ofsSkins, ofsSt, ofsTris, ofsFrames,
                    ofsGlCommands, ofsEnd})
    Put(s, v);
  for (std::string name : m.skins) {
    name.resize(64, '\0');
    s += name;
  }
  for (int16_t v : m.st) Put(s, v);
  for (int16_t v : m.triangles) Put(s, v);
  for (size_t k = 0; k < m.frames.size(); ++k) {
    for (float v : {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}) Put(s, v);
    std::string name = "frame" + std::to_string(k);
    name.resize(16, '\0');
    s += name;
    for (size_t v = 0; v < m.frames[k].size(); v += 3)
      for (uint8_t b : {m.frames[k][v], m.frames[k][v + 1], m.frames[k][v + 2], uint8_t(0)}) Put(s, b);
  }
  Put(s, int32_t(0));  // the end of the (empty) GL command list
  return s;
}

// One triangle and one frame per entry of xs: in frame k its corners are
// (x, 0, 0), (x + 16, 0, 0) and (x, 0, 16), all at u = v = 0.25.
inline std::string Md2File(const std::vector<uint8_t>& xs, const std::vector<std::string>& skins = {}) {
  Md2Layout m;
  m.skins = skins;
  m.st = {16, 32, 16, 32, 16, 32};
  m.triangles = {0, 1, 2, 0, 1, 2};
  for (uint8_t x : xs) m.frames.push_back({x, 0, 0, uint8_t(x + 16), 0, 0, x, 0, 16});
  return Md2With(m);
}

// Byte offsets of an MD2 header's fields and of Md3File's, for tests that
// damage them.
enum : size_t {
  kMd2FrameSize = 16,
  kMd2Frames = 40,
  kMd2OfsFrames = 56,
  kMd3Frames = 76,
  kMd3Tags = 80,
  kMd3OfsTags = 96
};

// An MD3 ("IDP3", version 15) of one surface holding one triangle and one
// frame per entry of xs: in frame k the corners are (x, 0, 0), (x + 16, 0, 0)
// and (x, 0, 16) as stored (z-up, like MD2), in 1/64 units.
inline std::string Md3File(const std::vector<int16_t>& xs) {
  const int32_t frames = static_cast<int32_t>(xs.size()), verts = 3;
  const int32_t ofsFrames = 108, ofsSurfaces = ofsFrames + 56 * frames;
  const int32_t surfaceTris = 108, surfaceShaders = surfaceTris + 12, surfaceSt = surfaceShaders + 68;
  const int32_t surfaceXyz = surfaceSt + 8 * verts, surfaceEnd = surfaceXyz + 8 * verts * frames;
  std::string name(64, '\0');
  std::string s = "IDP3";
  Put(s, int32_t(15));
  s += name;
  for (int32_t v : {0, frames, 0, 1, 0, ofsFrames, ofsSurfaces, ofsSurfaces, ofsSurfaces + surfaceEnd}) Put(s, v);
  for (int32_t k = 0; k < frames; ++k) {
    for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}) Put(s, v);
    s += std::string(16, '\0');
  }
  s += "IDP3";
  s += name;
  for (int32_t v : {0, frames, 1, verts, 1, surfaceTris, surfaceShaders, surfaceSt, surfaceXyz, surfaceEnd}) Put(s, v);
  for (int32_t i : {0, 1, 2}) Put(s, i);
  s += std::string(68, '\0');
  for (int v = 0; v < verts; ++v)
    for (float st : {0.25f, 0.5f}) Put(s, st);
  for (int16_t x : xs)
    for (int16_t v : {x, int16_t(0), int16_t(0), int16_t(0), int16_t(x + 16 * 64), int16_t(0), int16_t(0), int16_t(0),
                      x, int16_t(0), int16_t(16 * 64), int16_t(0)})
      Put(s, v);
  return s;
}

inline std::string Base64(const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

// A binary glTF (.glb) of a JSON text and the buffer it calls buffer 0.
inline std::string Glb(std::string json, std::string bin) {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin += '\0';
  std::string glb = "glTF";
  Put(glb, uint32_t(2));
  Put(glb, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  Put(glb, static_cast<uint32_t>(json.size()));
  glb += "JSON" + json;
  Put(glb, static_cast<uint32_t>(bin.size()));
  return glb + "BIN" + std::string(1, '\0') + bin;
}

// A glTF 2.0 square of side 0.5 around the origin whose bottom corners
// follow the joint "root" and whose top corners follow its child "tip".
// The animation "sway" moves "tip" from x 0 to x 0.5 over one second, so a
// frame at time t has the top corners moved by t / 2. As text (.gltf) the
// buffer is a data URI; as binary (.glb) it is the file's BIN chunk.
inline std::string SkinnedGltf(bool binary = false, float seconds = 1) {
  std::string bin;
  auto at = [&]() { return std::to_string(bin.size()); };
  std::string views;
  auto view = [&](const std::string& start) {
    views += std::string(views.empty() ? "" : ",") + "{\"buffer\":0,\"byteOffset\":" + start +
             ",\"byteLength\":" + std::to_string(bin.size() - std::stoul(start)) + "}";
  };
  std::string s0 = at();
  for (float v : {-0.25f, -0.25f, 0.0f, 0.25f, -0.25f, 0.0f, 0.25f, 0.25f, 0.0f, -0.25f, 0.25f, 0.0f}) Put(bin, v);
  view(s0);  // 0 positions
  std::string s1 = at();
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) Put(bin, i);
  view(s1);  // 1 indices
  std::string s2 = at();
  for (uint8_t j : {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}) Put(bin, j);
  view(s2);  // 2 joints
  std::string s3 = at();
  for (int v = 0; v < 4; ++v)
    for (float w : {1.0f, 0.0f, 0.0f, 0.0f}) Put(bin, w);
  view(s3);  // 3 weights
  std::string s4 = at();
  for (int m = 0; m < 2; ++m)
    for (int i = 0; i < 16; ++i) Put(bin, i % 5 == 0 ? 1.0f : 0.0f);
  view(s4);  // 4 inverse bind matrices: identities
  std::string s5 = at();
  for (float t : {0.0f, seconds}) Put(bin, t);
  view(s5);  // 5 key times
  std::string s6 = at();
  for (float v : {0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f}) Put(bin, v);
  view(s6);  // 6 translations
  std::string s7 = at();
  for (int c = 0; c < 4; ++c)
    for (float v : {0.25f, 0.125f}) Put(bin, v);
  view(s7);  // 7 texture coordinates
  std::string json =
      std::string("{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0,2]}],") +
      "\"nodes\":[{\"name\":\"root\",\"children\":[1]},{\"name\":\"tip\"},"
      "{\"name\":\"body\",\"mesh\":0,\"skin\":0}],"
      "\"skins\":[{\"joints\":[0,1],\"inverseBindMatrices\":4}],"
      "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"JOINTS_0\":2,\"WEIGHTS_0\":3,"
      "\"TEXCOORD_0\":7},\"indices\":1}]}],"
      "\"animations\":[{\"name\":\"sway\",\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,"
      "\"path\":\"translation\"}}],\"samplers\":[{\"input\":5,\"output\":6,\"interpolation\":\"LINEAR\"}]}],"
      "\"accessors\":["
      "{\"bufferView\":0,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\","
      "\"min\":[-0.25,-0.25,0],\"max\":[0.25,0.25,0]},"
      "{\"bufferView\":1,\"componentType\":5123,\"count\":6,\"type\":\"SCALAR\"},"
      "{\"bufferView\":2,\"componentType\":5121,\"count\":4,\"type\":\"VEC4\"},"
      "{\"bufferView\":3,\"componentType\":5126,\"count\":4,\"type\":\"VEC4\"},"
      "{\"bufferView\":4,\"componentType\":5126,\"count\":2,\"type\":\"MAT4\"},"
      "{\"bufferView\":5,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\",\"min\":[0],\"max\":[" +
      std::to_string(seconds) +
      "]},"
      "{\"bufferView\":6,\"componentType\":5126,\"count\":2,\"type\":\"VEC3\"},"
      "{\"bufferView\":7,\"componentType\":5126,\"count\":4,\"type\":\"VEC2\"}],"
      "\"bufferViews\":[" +
      views + "],\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) +
      (binary ? std::string("}]}") : ",\"uri\":\"data:application/octet-stream;base64," + Base64(bin) + "\"}]}");
  return binary ? Glb(json, bin) : json;
}

// A glTF 2.0 square like SkinnedGltf's, with no skin: one morph target
// moves its top corners by 0.5 in x, and the animation "grow" takes the
// target's weight from 0 to 1 over one second, so a frame at time t has the
// top corners moved by t / 2. The square's material names an image of the
// buffer ("skin.png", 8 bytes that only claim to be a PNG). As text the
// buffer is a data URI, as binary (.glb) the file's BIN chunk.
inline std::string MorphGltf(bool binary = false) {
  std::string bin;
  for (float v : {-0.25f, -0.25f, 0.0f, 0.25f, -0.25f, 0.0f, 0.25f, 0.25f, 0.0f, -0.25f, 0.25f, 0.0f}) Put(bin, v);
  for (float v : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f}) Put(bin, v);  // at 48
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) Put(bin, i);                                                     // at 96
  for (float t : {0.0f, 1.0f}) Put(bin, t);                                                              // at 108
  for (float w : {0.0f, 1.0f}) Put(bin, w);                                                              // at 116
  bin += "\x89PNG\r\n\x1a\n";                                                                            // at 124
  std::string json =
      std::string("{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],") +
      "\"nodes\":[{\"name\":\"body\",\"mesh\":0}],"
      "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":2,\"material\":0,"
      "\"targets\":[{\"POSITION\":1}]}],\"weights\":[0]}],"
      "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
      "\"textures\":[{\"source\":0}],"
      "\"images\":[{\"name\":\"skin.png\",\"bufferView\":5,\"mimeType\":\"image/png\"}],"
      "\"animations\":[{\"name\":\"grow\",\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,"
      "\"path\":\"weights\"}}],\"samplers\":[{\"input\":3,\"output\":4,\"interpolation\":\"LINEAR\"}]}],"
      "\"accessors\":["
      "{\"bufferView\":0,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\","
      "\"min\":[-0.25,-0.25,0],\"max\":[0.25,0.25,0]},"
      "{\"bufferView\":1,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\","
      "\"min\":[0,0,0],\"max\":[0.5,0,0]},"
      "{\"bufferView\":2,\"componentType\":5123,\"count\":6,\"type\":\"SCALAR\"},"
      "{\"bufferView\":3,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\",\"min\":[0],\"max\":[1]},"
      "{\"bufferView\":4,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\"}],"
      "\"bufferViews\":["
      "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":48},{\"buffer\":0,\"byteOffset\":48,\"byteLength\":48},"
      "{\"buffer\":0,\"byteOffset\":96,\"byteLength\":12},{\"buffer\":0,\"byteOffset\":108,\"byteLength\":8},"
      "{\"buffer\":0,\"byteOffset\":116,\"byteLength\":8},{\"buffer\":0,\"byteOffset\":124,\"byteLength\":8}],"
      "\"buffers\":[{\"byteLength\":" +
      std::to_string(bin.size()) +
      (binary ? std::string("}]}") : ",\"uri\":\"data:application/octet-stream;base64," + Base64(bin) + "\"}]}");
  return binary ? Glb(json, bin) : json;
}

}  // namespace vt_test

#endif
