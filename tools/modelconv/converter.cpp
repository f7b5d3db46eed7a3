/*
 * Reads a model through Assimp and flattens it into one triangle list plus whole frames of vertex
 * positions. Convert imports the file, gathers the mesh placements, builds the topology once, then
 * poses the placements for each frame and appends the positions; Inspect takes the same path for
 * the rest pose alone. Key-frame files are imported again for each further frame, while other
 * formats keep one scene and sample an animation over time. One index list serves all frames, so
 * topology and positions must walk the placements in the same order and take every vertex of each
 * mesh. Failures return false with a message in error.
 */
#include "modelconv/converter.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace modelconv {

namespace {

// Triangles only, every corner its own index into the mesh's vertices as
// the file has them: no joining of vertices, so that every key frame of a
// file comes out with the same vertex order.
const unsigned kImportFlags = aiProcess_Triangulate | aiProcess_SortByPType;

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ExtensionOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a directory: "models.v2/tank" has no extension, while
  // "Tank.MD3" gives ".md3", dot included.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(path.substr(dot));
}

bool IsKeyFrameFormat(const std::string& path) {
  std::string ext = ExtensionOf(path);
  return ext == ".md2" || ext == ".md3";
}

// One import of the file: key frame `frame` for MD2 and MD3.
struct TImport {
  // The importer owns the scene, so every mesh, node or animation pointer taken from it dies with
  // this struct.
  Assimp::Importer importer;
  const aiScene* scene = nullptr;
};

// Reads four bytes in the machine's own order. A read past the end gives 0, which callers then
// meet as a count or offset of 0.
uint32_t U32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  if (at + 4 <= b.size()) memcpy(&v, &b[at], 4);
  return v;
}

// The library's MD3 reader takes every surface's positions from its first
// frame whatever key frame it is asked for. A copy of the file whose
// surfaces point at frame k's positions instead reads as that frame.
bool Md3AtFrame(const std::string& path, uint32_t frame, std::string* bytes) {
  std::ifstream f(path, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves bytes empty and fails here too; Import then falls back to
  // reading the path itself.
  if (bytes->size() < 108 || bytes->compare(0, 4, "IDP3") != 0) return false;
  // Kept in 64 bits so that adding 32-bit steps cannot wrap round and slip past the bounds test in
  // the loop.
  uint64_t at = U32At(*bytes, 100);
  for (uint32_t s = 0, n = U32At(*bytes, 84); s < n && at + 108 <= bytes->size(); ++s) {
    uint32_t frames = U32At(*bytes, at + 72), vertices = U32At(*bytes, at + 80);
    // A surface with too few frames keeps pointing at its first one.
    if (frame < frames) {
      // Positions take 8 bytes per vertex and lie frame after frame: with 100 vertices, frame 3
      // starts 2400 bytes after frame 0. The offset counts from the surface's start.
      uint32_t xyz = U32At(*bytes, at + 100) + frame * vertices * 8;
      memcpy(&(*bytes)[at + 100], &xyz, 4);
    }
    // The step also counts from this surface's start. Zero would patch the same surface twice and
    // a negative one would walk backwards, so both end the loop.
    int32_t next = static_cast<int32_t>(U32At(*bytes, at + 104));
    if (next <= 0) break;
    at += static_cast<uint64_t>(next);
  }
  return true;
}

std::unique_ptr<TImport> Import(const std::string& path, uint32_t frame, std::string* error) {
  std::unique_ptr<TImport> in(new TImport());
  in->importer.SetPropertyInteger(AI_CONFIG_IMPORT_MD2_KEYFRAME, static_cast<int>(frame));
  // With multipart handling on, the MD3 reader would try to join the separate body parts of a
  // player model into one scene; here a file stands for itself.
  in->importer.SetPropertyBool(AI_CONFIG_IMPORT_MD3_HANDLE_MULTIPART, false);
  std::string md3;
  // Frame 0 needs no patched copy. A copy read from memory has no file name, so the "md3" hint
  // tells the library which reader to use.
  if (frame > 0 && ExtensionOf(path) == ".md3" && Md3AtFrame(path, frame, &md3))
    in->scene = in->importer.ReadFileFromMemory(md3.data(), md3.size(), kImportFlags, "md3");
  else
    in->scene = in->importer.ReadFile(path, kImportFlags);
  // The library can return a scene flagged incomplete, for example one without meshes; that counts
  // as a failure as well.
  if (!in->scene || !in->scene->mRootNode || (in->scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    *error = "cannot read " + path + ": " + in->importer.GetErrorString();
    return nullptr;
  }
  return in;
}

// ---- Where the meshes are ----------------------------------------------------------

// A mesh as a node places it.
struct TInstance {
  const aiMesh* mesh;
  const aiNode* node;
};

// Depth first, a node's own meshes before its children's. This order fixes the vertex numbering of
// the output, and a mesh used by two nodes is listed, and later written, twice.
void CollectInstances(const aiScene* scene, const aiNode* node, std::vector<TInstance>* out) {
  for (unsigned i = 0; i < node->mNumMeshes; ++i) {
    const aiMesh* mesh = scene->mMeshes[node->mMeshes[i]];
    // The import splits meshes by primitive type, so a mesh of only points or lines is passed over
    // whole.
    if (mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) out->push_back(TInstance{mesh, node});
  }
  for (unsigned i = 0; i < node->mNumChildren; ++i) CollectInstances(scene, node->mChildren[i], out);
}

std::vector<TInstance> InstancesOf(const aiScene* scene) {
  std::vector<TInstance> out;
  CollectInstances(scene, scene->mRootNode, &out);
  return out;
}

// ---- Poses ------------------------------------------------------------------------

template <class Key>
size_t KeyBefore(const Key* keys, unsigned count, double time) {
  // Finds the last key not later than time, or key 0 when time comes before them all. With keys at
  // 0, 10 and 20, time 15 gives index 1 and time 25 gives index 2. The keys must be in ascending
  // order and count at least 1.
  size_t i = 0;
  while (i + 1 < count && keys[i + 1].mTime <= time) ++i;
  return i;
}

// How far time lies between key i and the next, from 0 to 1: keys at 10 and 20 and time 15 give
// 0.5. The last key holds its value, a time before the first key is clamped to 0, and two keys at
// the same time give 0 instead of a division by zero.
template <class Key>
double Factor(const Key* keys, unsigned count, size_t i, double time) {
  if (i + 1 >= count) return 0;
  double span = keys[i + 1].mTime - keys[i].mTime;
  if (span <= 0) return 0;
  return std::min(1.0, std::max(0.0, (time - keys[i].mTime) / span));
}

// The fallback is the node's own value, for channels that have no keys of this kind.
aiVector3D VectorAt(const aiVectorKey* keys, unsigned count, double time, const aiVector3D& fallback) {
  if (count == 0) return fallback;
  size_t i = KeyBefore(keys, count, time);
  float t = static_cast<float>(Factor(keys, count, i, time));
  // This is more than a shortcut: at the last key the factor is 0 and keys[i + 1] does not exist.
  if (t == 0) return keys[i].mValue;
  return keys[i].mValue + (keys[i + 1].mValue - keys[i].mValue) * t;
}

aiQuaternion RotationAt(const aiQuatKey* keys, unsigned count, double time, const aiQuaternion& fallback) {
  if (count == 0) return fallback;
  size_t i = KeyBefore(keys, count, time);
  float t = static_cast<float>(Factor(keys, count, i, time));
  if (t == 0) return keys[i].mValue;
  aiQuaternion out;
  // Rotations are interpolated along the arc between the keys, then normalized so that rounding
  // adds no scale to the matrix built from them.
  aiQuaternion::Interpolate(out, keys[i].mValue, keys[i + 1].mValue, t);
  return out.Normalize();
}

// Every node's transformation relative to the root at one moment of an
// animation (none: the rest pose).
class TPose {
 public:
  TPose(const aiScene* scene, const aiAnimation* animation, double ticks) {
    // Channels find their nodes by name; when two channels name the same node, the later one wins.
    if (animation)
      for (unsigned c = 0; c < animation->mNumChannels; ++c)
        Channels[animation->mChannels[c]->mNodeName.C_Str()] = animation->mChannels[c];
    // Starting from the identity makes the root's own transformation part of every result.
    Walk(scene->mRootNode, aiMatrix4x4(), ticks);
  }
  // Throws std::out_of_range for a node of another scene, so a pose and the instances placed with
  // it must come from the same import.
  const aiMatrix4x4& Of(const aiNode* node) const { return Global.at(node); }
  const aiMatrix4x4* Named(const std::string& name) const {
    auto it = ByName.find(name);
    return it == ByName.end() ? nullptr : it->second;
  }

 private:
  void Walk(const aiNode* node, const aiMatrix4x4& parent, double ticks) {
    aiMatrix4x4 local = node->mTransformation;
    auto it = Channels.find(node->mName.C_Str());
    if (it != Channels.end()) {
      aiVector3D scaling, position;
      aiQuaternion rotation;
      // A channel replaces the node's whole local transformation. Decomposing the original
      // supplies whichever of scaling, rotation and position has no keys.
      node->mTransformation.Decompose(scaling, rotation, position);
      const aiNodeAnim* c = it->second;
      local = aiMatrix4x4(VectorAt(c->mScalingKeys, c->mNumScalingKeys, ticks, scaling),
                          RotationAt(c->mRotationKeys, c->mNumRotationKeys, ticks, rotation),
                          VectorAt(c->mPositionKeys, c->mNumPositionKeys, ticks, position));
    }
    // std::map never moves its elements, so this reference, and the pointer kept in ByName, stay
    // valid while the children add their own entries.
    aiMatrix4x4& global = Global[node];
    global = parent * local;
    // emplace keeps the first entry, so among nodes of the same name the one walked first is
    // found.
    ByName.emplace(node->mName.C_Str(), &global);
    for (unsigned i = 0; i < node->mNumChildren; ++i) Walk(node->mChildren[i], global, ticks);
  }
  std::map<std::string, const aiNodeAnim*> Channels;
  std::map<const aiNode*, aiMatrix4x4> Global;
  // Points into Global: a copied TPose would still refer to the matrices of the one it was copied
  // from.
  std::map<std::string, const aiMatrix4x4*> ByName;
};

// The positions of one instance in a pose: skinned meshes by their bones'
// weights, the rest as their node places them.
void PlaceInstance(const TInstance& in, const TPose& pose, float scale, std::vector<float>* out) {
  const aiMesh* mesh = in.mesh;
  std::vector<aiVector3D> skinned(mesh->mNumVertices, aiVector3D(0, 0, 0));
  std::vector<float> weight(mesh->mNumVertices, 0.0f);
  for (unsigned b = 0; b < mesh->mNumBones; ++b) {
    const aiBone* bone = mesh->mBones[b];
    const aiMatrix4x4* joint = pose.Named(bone->mName.C_Str());
    // A bone without a node adds neither position nor weight; the division below makes up for the
    // missing share.
    if (!joint) continue;
    // The offset matrix takes a vertex from the mesh's space into the bone's, and the joint's
    // matrix takes it from there to its posed place.
    aiMatrix4x4 skin = *joint * bone->mOffsetMatrix;
    for (unsigned w = 0; w < bone->mNumWeights; ++w) {
      const aiVertexWeight& vw = bone->mWeights[w];
      if (vw.mVertexId >= mesh->mNumVertices) continue;
      skinned[vw.mVertexId] += (skin * mesh->mVertices[vw.mVertexId]) * vw.mWeight;
      weight[vw.mVertexId] += vw.mWeight;
    }
  }
  const aiMatrix4x4& placed = pose.Of(in.node);
  for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
    // Dividing by the summed weight corrects weights that do not add up to 1, such as 0.5 + 0.25.
    // A vertex no bone moves falls back to its node's placement.
    aiVector3D p = weight[v] > 0 ? skinned[v] / weight[v] : placed * mesh->mVertices[v];
    out->push_back(p.x * scale);
    out->push_back(p.y * scale);
    out->push_back(p.z * scale);
  }
}

// The instances must come in the order TopologyOf saw them, or the corner indices point at the
// wrong vertices.
std::vector<float> PositionsOf(const std::vector<TInstance>& instances, const TPose& pose, float scale) {
  std::vector<float> out;
  for (const TInstance& in : instances) PlaceInstance(in, pose, scale, &out);
  return out;
}

// ---- The parts every frame shares ----------------------------------------------------

struct TTopology {
  uint64_t Vertices = 0;
  std::vector<int32_t> Corners;  // 3 per triangle, into the vertices of all instances
  std::vector<float> TexCoords;  // one pair per vertex
  bool MissingTexCoords = false;
  uint64_t DroppedFaces = 0;
};

TTopology TopologyOf(const std::vector<TInstance>& instances, bool flipV) {
  TTopology t;
  for (const TInstance& in : instances) {
    const aiMesh* mesh = in.mesh;
    // Mesh indices start at 0 in each mesh, so they are shifted by the vertices before it: after a
    // mesh of 100 vertices, index 5 becomes 105.
    int32_t base = static_cast<int32_t>(t.Vertices);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      // Only the face goes; its vertices are still counted and written, so that later meshes keep
      // the right base.
      if (face.mNumIndices != 3) {
        ++t.DroppedFaces;
        continue;
      }
      for (unsigned c = 0; c < 3; ++c) t.Corners.push_back(base + static_cast<int32_t>(face.mIndices[c]));
    }
    // Only the first set of coordinates is used. A mesh without one still gets a pair per vertex,
    // because the same index reads positions and pairs.
    const aiVector3D* uv = mesh->HasTextureCoords(0) ? mesh->mTextureCoords[0] : nullptr;
    if (!uv) t.MissingTexCoords = true;
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      t.TexCoords.push_back(uv ? uv[v].x : 0.0f);
      t.TexCoords.push_back(uv ? (flipV ? 1.0f - uv[v].y : uv[v].y) : 0.0f);
    }
    t.Vertices += mesh->mNumVertices;
  }
  return t;
}

void AddNotes(const aiScene* scene, const TTopology& t, std::vector<std::string>* notes) {
  bool normals = false;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) normals = normals || scene->mMeshes[m]->HasNormals();
  if (normals) notes->push_back("normals left out: the engine's models carry positions and texture coordinates only");
  // A single material is worth a note only if the first mesh uses it and it has a diffuse texture.
  if (scene->mNumMaterials > 1 || (scene->mNumMaterials == 1 && scene->mMeshes[0]->mMaterialIndex == 0 &&
                                   scene->mMaterials[0]->GetTextureCount(aiTextureType_DIFFUSE) > 0))
    notes->push_back("materials left out: the host binds the texture before drawing");
  if (t.MissingTexCoords) notes->push_back("a mesh has no texture coordinates: written as 0, 0");
  if (t.DroppedFaces) notes->push_back(std::to_string(t.DroppedFaces) + " points and lines left out");
}

// The range is inclusive and available must be at least 1, since available - 1 would wrap at 0.
// With 24 frames, 0-23 is accepted and 0-24 refused.
bool ChooseFrames(const TConvertOptions& o, uint32_t available, uint32_t* first, uint32_t* last, std::string* error) {
  *first = 0;
  *last = available - 1;
  if (!o.HasFrameRange) return true;
  if (o.FirstFrame > o.LastFrame || o.LastFrame >= available) {
    *error = "frames " + std::to_string(o.FirstFrame) + "-" + std::to_string(o.LastFrame) +
             " are not there: the model has frames 0-" + std::to_string(available - 1);
    return false;
  }
  *first = o.FirstFrame;
  *last = o.LastFrame;
  return true;
}

// The animation to bake: the one named, else the first; none for a static
// conversion or a file without animations.
bool ChooseAnimation(const aiScene* scene, const TConvertOptions& o, const aiAnimation** out, std::string* error) {
  *out = nullptr;
  // Static wins even when an animation is named, and the name is then not checked.
  if (o.Static) return true;
  if (o.Animation.empty()) {
    if (scene->mNumAnimations) *out = scene->mAnimations[0];
    return true;
  }
  // Collected during the search so that a failed one can list what the file offers.
  std::string names;
  for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
    if (o.Animation == scene->mAnimations[a]->mName.C_Str()) {
      *out = scene->mAnimations[a];
      return true;
    }
    names += std::string(names.empty() ? "" : ", ") + scene->mAnimations[a]->mName.C_Str();
  }
  *error = "no animation named \"" + o.Animation + "\" (" +
           (names.empty() ? std::string("the file has none") : "the file has: " + names) + ")";
  return false;
}

// A rate of 0 means the file gives none; 25 is then assumed, which also keeps the divisions by it
// valid.
double TicksPerSecond(const aiAnimation* a) { return a->mTicksPerSecond > 0 ? a->mTicksPerSecond : 25.0; }

bool Fill(const TTopology& t, const TConvertOptions& o, TModelFile* model, std::string* error) {
  int64_t corners = static_cast<int64_t>(t.Corners.size());
  if (corners > o.MaxCorners) {
    *error =
        "the model has " + std::to_string(corners) + " corners, more than the limit of " + std::to_string(o.MaxCorners);
    return false;
  }
  // Stops an empty model before Convert divides by its vertex count.
  if (corners == 0) {
    *error = "the model has no triangles";
    return false;
  }
  // Both index lists are the same because TopologyOf writes exactly one coordinate pair per
  // vertex.
  model->PositionIndices = t.Corners;
  model->TexCoordIndices = t.Corners;
  model->TexCoords = t.TexCoords;
  return true;
}

// Works from the header counts, so FillCounts must have run.
bool CheckSize(const TModelFile& model, std::string* error) {
  if (AnnouncedFileBytes(model) <= 0x7FFFFFFF) return true;
  *error = "the model file would pass 2 GiB, which the engine cannot read";
  return false;
}

}  // namespace

// gcount tells how much was really read, so a short or unreadable file gives 0 rather than a count
// made of padding. Callers raise 0 to 1.
uint32_t KeyFramesInHeader(const std::string& path) {
  std::string ext = ExtensionOf(path);
  std::ifstream in(path, std::ios::binary);
  char header[80] = {0};
  in.read(header, sizeof header);
  uint32_t frames = 0;
  if (ext == ".md2" && in.gcount() >= 44 && std::string(header, 4) == "IDP2") memcpy(&frames, header + 40, 4);
  if (ext == ".md3" && in.gcount() >= 80 && std::string(header, 4) == "IDP3") memcpy(&frames, header + 76, 4);
  return frames;
}

// Flags are only ever switched on and animations appended, so info should arrive freshly
// constructed.
bool Inspect(const std::string& path, TSourceInfo* info, std::string* error) {
  std::unique_ptr<TImport> in = Import(path, 0, error);
  if (!in) return false;
  const aiScene* scene = in->scene;
  std::vector<TInstance> instances = InstancesOf(scene);
  info->Format = IsKeyFrameFormat(path) ? "key frames" : "scene";
  info->KeyFrames = IsKeyFrameFormat(path) ? std::max<uint32_t>(1, KeyFramesInHeader(path)) : 1;
  info->Meshes = static_cast<uint32_t>(instances.size());
  info->Materials = scene->mNumMaterials;
  TTopology t = TopologyOf(instances, false);
  info->Vertices = t.Vertices;
  info->Faces = t.Corners.size() / 3;
  info->DroppedFaces = t.DroppedFaces;
  info->HasTexCoords = !t.MissingTexCoords && !instances.empty();
  for (const TInstance& i : instances) {
    info->Skinned = info->Skinned || i.mesh->HasBones();
    info->HasNormals = info->HasNormals || i.mesh->HasNormals();
  }
  std::vector<float> p = PositionsOf(instances, TPose(scene, nullptr, 0), 1);
  for (size_t i = 0; i < p.size(); ++i) {
    float& lo = info->Min[i % 3];
    float& hi = info->Max[i % 3];
    // The first vertex sets the bounds; otherwise the initial zeros would stay as the minimum of a
    // model lying wholly at positive coordinates.
    if (i < 3 || p[i] < lo) lo = p[i];
    if (i < 3 || p[i] > hi) hi = p[i];
  }
  for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
    const aiAnimation* anim = scene->mAnimations[a];
    info->Animations.push_back(TAnimationInfo{anim->mName.C_Str(), anim->mDuration / TicksPerSecond(anim)});
  }
  return true;
}

// Positions and notes are appended, so model should arrive empty. After a failure it may hold part
// of the frames.
bool Convert(const std::string& path, const TConvertOptions& o, TModelFile* model, std::vector<std::string>* notes,
             std::string* error, const TFrameProgress& progress) {
  std::unique_ptr<TImport> in = Import(path, 0, error);
  if (!in) return false;
  std::vector<TInstance> instances = InstancesOf(in->scene);
  TTopology t = TopologyOf(instances, o.FlipV);
  AddNotes(in->scene, t, notes);
  if (!Fill(t, o, model, error)) return false;

  if (IsKeyFrameFormat(path)) {
    uint32_t first, last;
    if (!ChooseFrames(o, std::max<uint32_t>(1, KeyFramesInHeader(path)), &first, &last, error)) return false;
    for (uint32_t k = first; k <= last; ++k) {
      // Frame 0 takes over the first import instead of reading the file again. That import is
      // freed at the end of this pass, leaving the pointers in instances dangling, so each pass
      // gathers its own.
      std::unique_ptr<TImport> frame = k == 0 ? std::move(in) : Import(path, k, error);
      if (!frame) return false;
      std::vector<float> p = PositionsOf(InstancesOf(frame->scene), TPose(frame->scene, nullptr, 0), o.Scale);
      // The corner indices come from frame 0 and serve every frame, so the vertex count must not
      // change.
      if (p.size() != t.Vertices * 3) {
        *error = "key frame " + std::to_string(k) + " has another number of vertices than frame 0";
        return false;
      }
      model->Positions.insert(model->Positions.end(), p.begin(), p.end());
      if (progress) progress(k - first + 1, last - first + 1);
    }
  } else {
    const aiAnimation* anim = nullptr;
    if (!ChooseAnimation(in->scene, o, &anim, error)) return false;
    uint32_t available = 1;
    if (anim) {
      double seconds = anim->mDuration / TicksPerSecond(anim);
      // Both ends are included: 2 seconds at 10 frames per second give 21 frames, 0 to 20. The
      // small addition lets a product like 19.9999999 count as 20.
      available = static_cast<uint32_t>(std::floor(seconds * o.FramesPerSecond + 1e-6)) + 1;
    }
    uint32_t first, last;
    if (!ChooseFrames(o, available, &first, &last, error)) return false;
    for (uint32_t k = first; k <= last; ++k) {
      // Frame number to seconds to ticks: frame 5 at 10 frames per second and 24 ticks per second
      // is tick 12.
      double ticks = anim ? k / o.FramesPerSecond * TicksPerSecond(anim) : 0;
      std::vector<float> p = PositionsOf(instances, TPose(in->scene, anim, ticks), o.Scale);
      model->Positions.insert(model->Positions.end(), p.begin(), p.end());
      if (progress) progress(k - first + 1, last - first + 1);
    }
  }
  // Must be set before FillCounts, which divides the positions by it.
  model->FrameCount = static_cast<int32_t>(model->Positions.size() / (t.Vertices * 3));
  FillCounts(*model);
  return CheckSize(*model, error);
}

}  // namespace modelconv
