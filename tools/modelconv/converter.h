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

#include "modelconv/model_file.h"

namespace modelconv {

// The most corners the engine draws: a model's GPU vertex data and its file
// must stay below 2 GiB.
const int64_t kEngineMaxCorners = 0x7FFFFFFF / 24;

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

// Fills model; notes says what the engine's format cannot hold and was left out.
bool Convert(const std::string& path, const TConvertOptions& options, TModelFile* model,
             std::vector<std::string>* notes, std::string* error, const TFrameProgress& progress = nullptr);

// The frame count a key-frame file (MD2, MD3) announces in its header; 0
// for other files.
uint32_t KeyFramesInHeader(const std::string& path);

}  // namespace modelconv

#endif
