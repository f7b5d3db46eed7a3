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

// An MD2 ("IDP2", version 8) of one triangle, a 64 x 64 skin and one frame
// per entry of xs: in frame k the triangle's corners are (x, 0, 0),
// (x + 16, 0, 0) and (x, 0, 16) as stored, each byte times the frame's scale
// plus its translation (scale 1, translation 0 here). MD2 is z-up: read into
// y-up, the triangle lies in z = 0.
inline std::string Md2File(const std::vector<uint8_t>& xs) {
  const int32_t vertices = 3, st = 3, tris = 1, frames = static_cast<int32_t>(xs.size());
  const int32_t frameSize = 40 + 4 * vertices;
  const int32_t ofsSt = 68, ofsTris = ofsSt + 4 * st, ofsFrames = ofsTris + 12 * tris;
  const int32_t ofsGlCommands = ofsFrames + frameSize * frames, ofsEnd = ofsGlCommands + 4;
  std::string s;
  s += "IDP2";
  for (int32_t v : {8, 64, 64, frameSize, 0, vertices, st, tris, 1, frames, ofsSt, ofsSt, ofsTris, ofsFrames,
                    ofsGlCommands, ofsEnd})
    Put(s, v);
  for (int16_t v : {16, 32, 16, 32, 16, 32}) Put(s, v);  // s, t in skin pixels: u = v = 0.25
  for (int16_t v : {0, 1, 2, 0, 1, 2}) Put(s, v);
  for (size_t k = 0; k < xs.size(); ++k) {
    for (float v : {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}) Put(s, v);
    std::string name = "frame" + std::to_string(k);
    name.resize(16, '\0');
    s += name;
    uint8_t x = xs[k];
    for (uint8_t b : {x, uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(x + 16), uint8_t(0), uint8_t(0), uint8_t(0), x,
                      uint8_t(0), uint8_t(16), uint8_t(0)})
      Put(s, b);
  }
  Put(s, int32_t(0));  // the end of the (empty) GL command list
  return s;
}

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

// A glTF 2.0 square of side 0.5 around the origin whose bottom corners
// follow the joint "root" and whose top corners follow its child "tip".
// The animation "sway" moves "tip" from x 0 to x 0.5 over one second, so a
// frame at time t has the top corners moved by t / 2. As text (.gltf) the
// buffer is a data URI; as binary (.glb) it is the file's BIN chunk.
inline std::string SkinnedGltf(bool binary = false) {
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
  for (float t : {0.0f, 1.0f}) Put(bin, t);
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
      "{\"bufferView\":5,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\",\"min\":[0],\"max\":[1]},"
      "{\"bufferView\":6,\"componentType\":5126,\"count\":2,\"type\":\"VEC3\"},"
      "{\"bufferView\":7,\"componentType\":5126,\"count\":4,\"type\":\"VEC2\"}],"
      "\"bufferViews\":[" +
      views + "],\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) +
      (binary ? std::string("}]}") : ",\"uri\":\"data:application/octet-stream;base64," + Base64(bin) + "\"}]}");
  if (!binary) return json;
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

}  // namespace vt_test

#endif
