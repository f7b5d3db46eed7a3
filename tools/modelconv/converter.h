// Turns the models artists have (Wavefront OBJ, glTF 2.0, MD2, MD3 and the
// other formats Open Asset Import Library reads) into the engine's model
// file: triangles with one texture-coordinate pair per corner and whole
// frames of positions. Key frames of MD2 and MD3 files become frames as they
// are; a skeletal or node animation is baked into frames at a given rate.
#ifndef VT_TOOLS_MODELCONV_CONVERTER_H
#define VT_TOOLS_MODELCONV_CONVERTER_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/model_file_size.h"
#include "modelconv/model_file.h"

namespace modelconv {

// The most corners a model of one frame can have: the engine keeps 20 bytes
// per corner of frame 0 (x, y, z, u, v) and 12 per corner of every later
// frame on the GPU, and refuses a model whose GPU data passes 2 GiB, so
// models of more frames have fewer.
const int64_t kEngineMaxCorners = vt::kMaxModelVertexBytes / vt::kFrame0CornerBytes;

// A texture a mesh's material names: a file beside the model, or an image
// the model file embeds (glTF buffers and data URIs, .glb).
struct TTextureInfo {
  std::string Name;  // as the material names it; embedded: the image's name or one made up
  bool Embedded = false;
  uint64_t Bytes = 0;  // embedded images: their size
};

// An image the model embeds, as --textures writes it.
struct TEmbeddedImage {
  std::string FileName;  // a plain name, no directory parts
  std::string Bytes;     // the encoded image as stored; raw texels as a 32-bit TGA
};

struct TAnimationInfo {
  std::string Name;
  double Seconds = 0;
};

// What --info prints.
struct TSourceInfo {
  std::string Format;  // "key frames" for MD2 and MD3, else "scene"
  uint32_t Meshes = 0;
  uint64_t Vertices = 0;
  uint64_t Faces = 0;         // triangles after triangulation
  uint64_t DroppedFaces = 0;  // points and lines
  uint32_t KeyFrames = 1;     // MD2 and MD3; 1 for other formats
  bool Skinned = false;
  bool HasTexCoords = false;
  bool HasNormals = false;
  uint32_t Materials = 0;
  float Min[3] = {0, 0, 0};  // of the first frame, before scaling
  float Max[3] = {0, 0, 0};
  std::vector<TAnimationInfo> Animations;
  std::vector<TTextureInfo> Textures;  // every texture the meshes use, once each
};

struct TConvertOptions {
  bool HasFrameRange = false;
  uint32_t FirstFrame = 0, LastFrame = 0;  // inclusive, counted from 0
  std::string Animation;                   // empty: the first one, if any
  bool Static = false;                     // no animation: the rest pose only
  double FramesPerSecond = 10;
  float Scale = 1;
  bool FlipV = false;
  int64_t MaxCorners = kEngineMaxCorners;
};

// Called after each frame: frames done, frames in all.
typedef std::function<void(uint32_t, uint32_t)> TFrameProgress;

bool Inspect(const std::string& path, TSourceInfo* info, std::string* error);

// What a conversion leaves for the host to know beside the model file.
struct TConvertReport {
  std::vector<std::string> Notes;  // what the engine's format cannot hold and was left out
  std::vector<TTextureInfo> Textures;
  std::vector<TEmbeddedImage> Embedded;  // every image the file embeds
};

// Fills model and report.
bool Convert(const std::string& path, const TConvertOptions& options, TModelFile* model, TConvertReport* report,
             std::string* error, const TFrameProgress& progress = nullptr);

// Bytes of the GPU vertex data the engine builds for a model of that many
// corners and frames (its own ModelVertexBytes), or -1 when the engine
// refuses the model for it.
int64_t EngineGpuBytes(int64_t corners, int64_t frames);

}  // namespace modelconv

#endif
