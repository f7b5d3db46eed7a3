/*
 * Reads a 3D model through Assimp and either reports what it holds or turns it into triangle
 * corners plus whole frames of positions. A key-frame file has its bytes checked first and is then
 * imported once per frame; another format is imported once and posed at successive times. The
 * instance list fixes the vertex numbering: corners, texture coordinates and positions are
 * gathered by walking it in the same order, so they match by index alone. Equal vertices are then
 * merged and the result is held against the engine's size limits.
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
#include <unordered_map>

#include "geometry/model_file_size.h"
#include "modelconv/key_frame_header.h"

namespace modelconv {

namespace {

// Triangles only, every corner its own index into the mesh's vertices as
// the file has them: no joining of vertices, so that every key frame of a
// file comes out with the same vertex order.
const unsigned kImportFlags = aiProcess_Triangulate | aiProcess_SortByPType;

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
  // be, hence the step through unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The dot stays in the result and case is folded, so "Tank.MD3" gives ".md3". A dot before the
// last slash belongs to a directory: "models.v2/ship" gives "".
std::string ExtensionOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(path.substr(dot));
}

bool IsKeyFrameFormat(const std::string& path) {
  std::string ext = ExtensionOf(path);
  return ext == ".md2" || ext == ".md3";
}

// One import of the file: key frame `frame` for MD2 and MD3.
struct TImport {
  // The importer owns the scene and frees it in its destructor, so the two travel together.
  // Meshes, nodes and materials reached through scene must not be used once this object is gone.
  Assimp::Importer importer;
  const aiScene* scene = nullptr;
};

// Gives 0 when fewer than four bytes remain at the offset. The copy copes with unaligned offsets
// and takes the bytes in the host's order.
uint32_t U32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  if (at + 4 <= b.size()) memcpy(&v, &b[at], 4);
  return v;
}

bool ReadBytes(const std::string& path, std::string* bytes) {
  // Binary mode, because text mode on Windows would alter line-ending bytes and shift the offsets
  // read from the file.
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  bytes->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// The frame count of a key-frame file once its header and sections have
// been found sound; 1 for other formats.
bool KeyFramesOf(const std::string& path, uint32_t* frames, std::string* error) {
  *frames = 1;
  if (!IsKeyFrameFormat(path)) return true;
  std::string bytes;
  if (!ReadBytes(path, &bytes)) {
    *error = "cannot read " + path;
    return false;
  }
  TKeyFrameFormat format = ExtensionOf(path) == ".md2" ? TKeyFrameFormat::MD2 : TKeyFrameFormat::MD3;
  std::string why;
  if (CheckKeyFrameFile(bytes, format, frames, &why)) return true;
  *error = "cannot read " + path + ": " + why;
  return false;
}

// The library's MD3 reader takes every surface's positions from its first
// frame whatever key frame it is asked for. A copy of the file whose
// surfaces point at frame k's positions instead reads as that frame. The
// file has passed CheckKeyFrameFile.
bool Md3AtFrame(const std::string& path, uint32_t frame, std::string* bytes) {
  if (!ReadBytes(path, bytes) || bytes->size() < 108 || bytes->compare(0, 4, "IDP3") != 0) return false;
  uint64_t at = U32At(*bytes, 100);
  for (uint32_t s = 0, n = U32At(*bytes, 84); s < n && at + 108 <= bytes->size(); ++s) {
    uint32_t frames = U32At(*bytes, at + 72), vertices = U32At(*bytes, at + 80);
    // The surface's position offset moves on by 8 bytes per vertex and frame: with 100 vertices,
    // frame 3 starts 2400 bytes after frame 0. Only the copy in memory is patched. A surface with
    // too few frames keeps pointing at its first.
    if (frame < frames) {
      uint32_t xyz = U32At(*bytes, at + 100) + frame * vertices * 8;
      memcpy(&(*bytes)[at + 100], &xyz, 4);
    }
    int32_t next = static_cast<int32_t>(U32At(*bytes, at + 104));
    // A step of zero would patch the same surface again and add the frame distance twice; a
    // negative one would run backwards through the file.
    if (next <= 0) break;
    at += static_cast<uint64_t>(next);
  }
  return true;
}

// Returns null with *error set when the library fails, gives no root node or marks the scene
// incomplete, so callers can use mRootNode without testing it.
std::unique_ptr<TImport> Import(const std::string& path, uint32_t frame, std::string* error) {
  std::unique_ptr<TImport> in(new TImport());
  in->importer.SetPropertyInteger(AI_CONFIG_IMPORT_MD2_KEYFRAME, static_cast<int>(frame));
  // With multipart handling on, the MD3 reader would look for the head, upper and lower files of a
  // player model and join them, while the header check and the frame patch cover just the one
  // file.
  in->importer.SetPropertyBool(AI_CONFIG_IMPORT_MD3_HANDLE_MULTIPART, false);
  std::string md3;
  if (frame > 0 && ExtensionOf(path) == ".md3" && Md3AtFrame(path, frame, &md3))
    in->scene = in->importer.ReadFileFromMemory(md3.data(), md3.size(), kImportFlags, "md3");
  else
    in->scene = in->importer.ReadFile(path, kImportFlags);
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

// A mesh used by two nodes is listed twice, once per placement. A node's meshes come before its
// children's, and this order decides the vertex numbers. Sorting by primitive type at import has
// already split mixed meshes, so the flag test leaves out whole meshes of points or lines.
void CollectInstances(const aiScene* scene, const aiNode* node, std::vector<TInstance>* out) {
  for (unsigned i = 0; i < node->mNumMeshes; ++i) {
    const aiMesh* mesh = scene->mMeshes[node->mMeshes[i]];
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
  // Finds the last key at or before the time, relying on keys in ascending order. The answer is
  // also 0 when the time lies before the first key. Where two keys share a time, the later one is
  // taken.
  size_t i = 0;
  while (i + 1 < count && keys[i + 1].mTime <= time) ++i;
  return i;
}

// The fraction of the way from key i to the next: keys at ticks 10 and 20 give 0.5 at tick 15. At
// the last key it is 0, which callers test before touching key i + 1. The clamp holds the first
// key's value for earlier times, and the span test avoids a division by zero.
template <class Key>
double Factor(const Key* keys, unsigned count, size_t i, double time) {
  if (i + 1 >= count) return 0;
  double span = keys[i + 1].mTime - keys[i].mTime;
  if (span <= 0) return 0;
  return std::min(1.0, std::max(0.0, (time - keys[i].mTime) / span));
}

// The fallback serves a track without keys; Walk passes the matching part of the node's rest
// transformation.
aiVector3D VectorAt(const aiVectorKey* keys, unsigned count, double time, const aiVector3D& fallback) {
  if (count == 0) return fallback;
  size_t i = KeyBefore(keys, count, time);
  float t = static_cast<float>(Factor(keys, count, i, time));
  if (t == 0) return keys[i].mValue;
  return keys[i].mValue + (keys[i + 1].mValue - keys[i].mValue) * t;
}

aiQuaternion RotationAt(const aiQuatKey* keys, unsigned count, double time, const aiQuaternion& fallback) {
  if (count == 0) return fallback;
  size_t i = KeyBefore(keys, count, time);
  float t = static_cast<float>(Factor(keys, count, i, time));
  if (t == 0) return keys[i].mValue;
  aiQuaternion out;
  aiQuaternion::Interpolate(out, keys[i].mValue, keys[i + 1].mValue, t);
  // Rounding can leave the interpolated quaternion slightly off unit length, which would creep
  // into the matrix built from it as scaling.
  return out.Normalize();
}

// Every node's transformation relative to the root at one moment of an
// animation (none: the rest pose).
class TPose {
 public:
  // Both channel maps are filled before Walk, which looks nodes up by name. Without an animation
  // they stay empty, so nodes keep their rest transformations and meshes their own morph weights.
  // The pose holds pointers into the scene and must not outlive it.
  TPose(const aiScene* scene, const aiAnimation* animation, double ticks) : Ticks(ticks) {
    if (animation) {
      for (unsigned c = 0; c < animation->mNumChannels; ++c)
        Channels[animation->mChannels[c]->mNodeName.C_Str()] = animation->mChannels[c];
      for (unsigned c = 0; c < animation->mNumMorphMeshChannels; ++c)
        Morphs[animation->mMorphMeshChannels[c]->mName.C_Str()] = animation->mMorphMeshChannels[c];
    }
    // The walk starts from the identity, so the root's own transformation is part of every node's
    // result.
    Walk(scene->mRootNode, aiMatrix4x4(), ticks);
  }
  // The weight of each of the mesh's morph targets: as the animation has
  // them for the node at this moment, else the mesh's own.
  std::vector<float> MorphWeights(const aiNode* node, const aiMesh* mesh) const {
    std::vector<float> w(mesh->mNumAnimMeshes, 0.0f);
    for (unsigned a = 0; a < mesh->mNumAnimMeshes; ++a) w[a] = mesh->mAnimMeshes[a]->mWeight;
    auto it = Morphs.find(node->mName.C_Str());
    if (it == Morphs.end() || it->second->mNumKeys == 0) return w;
    const aiMeshMorphAnim* c = it->second;
    size_t i = KeyBefore(c->mKeys, c->mNumKeys, Ticks);
    double t = Factor(c->mKeys, c->mNumKeys, i, Ticks);
    // Once a node has morph keys, they replace the mesh's own weights entirely: a target that a
    // key does not list counts as 0 there. Weights of 0.2 and 0.6 in the two keys give 0.4 halfway
    // between them.
    std::vector<double> before = KeyWeights(c->mKeys[i], w.size());
    // Key i + 1 is read only when t is above 0, since at the last key there is none.
    std::vector<double> after = t > 0 ? KeyWeights(c->mKeys[i + 1], w.size()) : before;
    for (size_t a = 0; a < w.size(); ++a) w[a] = static_cast<float>(before[a] + (after[a] - before[a]) * t);
    return w;
  }
  // Looked up by node pointer, so the node must come from the scene this pose was built from; at()
  // throws for any other.
  const aiMatrix4x4& Of(const aiNode* node) const { return Global.at(node); }
  // Bones refer to their nodes by name alone. Null means that no node has the name, and
  // PlaceInstance then skips the bone.
  const aiMatrix4x4* Named(const std::string& name) const {
    auto it = ByName.find(name);
    return it == ByName.end() ? nullptr : it->second;
  }

 private:
  static std::vector<double> KeyWeights(const aiMeshMorphKey& key, size_t targets) {
    // Spreads the key's sparse list over all targets: with 3 targets, the single value 2 with
    // weight 0.7 becomes 0, 0, 0.7. Target numbers beyond the mesh's own are ignored.
    std::vector<double> w(targets, 0.0);
    for (unsigned k = 0; k < key.mNumValuesAndWeights; ++k)
      if (key.mValues[k] < targets) w[key.mValues[k]] = key.mWeights[k];
    return w;
  }
  void Walk(const aiNode* node, const aiMatrix4x4& parent, double ticks) {
    aiMatrix4x4 local = node->mTransformation;
    auto it = Channels.find(node->mName.C_Str());
    if (it != Channels.end()) {
      aiVector3D scaling, position;
      aiQuaternion rotation;
      // The rest matrix is taken apart because a channel may lack keys for scaling, rotation or
      // position, and that part then stays as at rest. Nodes without a channel keep their matrix
      // untouched, including any shear that taking it apart would lose.
      node->mTransformation.Decompose(scaling, rotation, position);
      const aiNodeAnim* c = it->second;
      local = aiMatrix4x4(VectorAt(c->mScalingKeys, c->mNumScalingKeys, ticks, scaling),
                          RotationAt(c->mRotationKeys, c->mNumRotationKeys, ticks, rotation),
                          VectorAt(c->mPositionKeys, c->mNumPositionKeys, ticks, position));
    }
    // A std::map does not move its elements, so this reference survives the insertions made for
    // the children and ByName can point at the stored matrices. A container that relocates its
    // elements would break both. A copy of a pose would still point into the original's Global, so
    // poses are handed on by reference.
    aiMatrix4x4& global = Global[node];
    // With the parent on the left, a point goes through the node's own transformation first and
    // its ancestors' afterwards.
    global = parent * local;
    // emplace leaves an existing entry alone, so among nodes of the same name the first one walked
    // is the one bones get.
    ByName.emplace(node->mName.C_Str(), &global);
    for (unsigned i = 0; i < node->mNumChildren; ++i) Walk(node->mChildren[i], global, ticks);
  }
  double Ticks;
  std::map<std::string, const aiNodeAnim*> Channels;
  std::map<std::string, const aiMeshMorphAnim*> Morphs;
  std::map<const aiNode*, aiMatrix4x4> Global;
  std::map<std::string, const aiMatrix4x4*> ByName;
};

// The mesh's vertices with its morph targets blended in: each target moves
// a vertex by its weight times the target's offset from the mesh.
std::vector<aiVector3D> MorphedVertices(const TInstance& in, const TPose& pose) {
  const aiMesh* mesh = in.mesh;
  std::vector<aiVector3D> out(mesh->mVertices, mesh->mVertices + mesh->mNumVertices);
  if (mesh->mNumAnimMeshes == 0) return out;
  std::vector<float> weights = pose.MorphWeights(in.node, mesh);
  for (unsigned a = 0; a < mesh->mNumAnimMeshes; ++a) {
    const aiAnimMesh* target = mesh->mAnimMeshes[a];
    // A target without positions, or with another vertex count, cannot be matched vertex by vertex
    // and has no effect.
    if (weights[a] == 0 || !target->mVertices || target->mNumVertices != mesh->mNumVertices) continue;
    // Offsets are measured from the unmorphed mesh, not from the running result, so the targets
    // add up independently of each other. A base x of 1 with targets at 3 (weight 0.5) and 2
    // (weight 1) ends at 1 + 1 + 1 = 3.
    for (unsigned v = 0; v < mesh->mNumVertices; ++v)
      out[v] += (target->mVertices[v] - mesh->mVertices[v]) * weights[a];
  }
  return out;
}

// The positions of one instance in a pose: skinned meshes by their bones'
// weights, the rest as their node places them.
void PlaceInstance(const TInstance& in, const TPose& pose, float scale, std::vector<float>* out) {
  const aiMesh* mesh = in.mesh;
  std::vector<aiVector3D> vertices = MorphedVertices(in, pose);
  std::vector<aiVector3D> skinned(mesh->mNumVertices, aiVector3D(0, 0, 0));
  std::vector<float> weight(mesh->mNumVertices, 0.0f);
  for (unsigned b = 0; b < mesh->mNumBones; ++b) {
    const aiBone* bone = mesh->mBones[b];
    const aiMatrix4x4* joint = pose.Named(bone->mName.C_Str());
    if (!joint) continue;
    // The offset matrix takes a vertex from the mesh's space into the bone's, and the joint then
    // places it in the scene. That is why the mesh node's own transformation is not applied to
    // skinned vertices.
    aiMatrix4x4 skin = *joint * bone->mOffsetMatrix;
    for (unsigned w = 0; w < bone->mNumWeights; ++w) {
      const aiVertexWeight& vw = bone->mWeights[w];
      if (vw.mVertexId >= mesh->mNumVertices) continue;
      skinned[vw.mVertexId] += (skin * vertices[vw.mVertexId]) * vw.mWeight;
      weight[vw.mVertexId] += vw.mWeight;
    }
  }
  const aiMatrix4x4& placed = pose.Of(in.node);
  // Each vertex gives one triple, whether a triangle uses it or not, because TopologyOf numbers
  // vertices by the same counts.
  for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
    // Dividing by the summed weight makes up for weights that do not add up to 1 or whose bone has
    // no node: influences of 0.5 and 0.3 are divided by 0.8. A vertex without weight follows the
    // node, even in a mesh that has bones.
    aiVector3D p = weight[v] > 0 ? skinned[v] / weight[v] : placed * vertices[v];
    out->push_back(p.x * scale);
    out->push_back(p.y * scale);
    out->push_back(p.z * scale);
  }
}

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
    // Face indices count from 0 within each mesh, so they are shifted by the vertices already
    // taken: after a mesh of 4 vertices, corner 0 of the next one becomes 4.
    int32_t base = static_cast<int32_t>(t.Vertices);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices != 3) {
        ++t.DroppedFaces;
        continue;
      }
      for (unsigned c = 0; c < 3; ++c) t.Corners.push_back(base + static_cast<int32_t>(face.mIndices[c]));
    }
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

// ---- Textures -----------------------------------------------------------------------

// The last part of a path, or "" when that is no usable file name.
std::string PlainName(const std::string& path) {
  // Both kinds of slash count, since a model made on Windows may be converted elsewhere:
  // "textures\wood.png" gives "wood.png". A path that ends in a slash gives "" too.
  size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name == "." || name == ".." || name.find(':') != std::string::npos) return "";
  return name;
}

std::string StemOf(const std::string& path) {
  std::string name = PlainName(path);
  size_t dot = name.find_last_of('.');
  // A leading dot is not taken for the start of an extension, so ".png" stays whole rather than
  // leaving an empty stem, while "a.b.png" gives "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The names an embedded image is known by: its own when it has one, else
// the model's name with its number, each unique within the file.
std::vector<std::string> EmbeddedNames(const aiScene* scene, const std::string& path) {
  // TexturesOf and EmbeddedImagesOf both call this, so the names in the report match the files
  // written only as long as the result depends on nothing but scene and path. There is one name
  // per texture index, even for an image that is not written out.
  std::vector<std::string> names;
  std::map<std::string, int> taken;
  for (unsigned i = 0; i < scene->mNumTextures; ++i) {
    const aiTexture* tex = scene->mTextures[i];
    std::string hint =
        tex->mHeight != 0 ? "tga" : Lower(std::string(tex->achFormatHint, strnlen(tex->achFormatHint, 4)));
    // A height other than 0 marks raw texels, which are written as TGA whatever extension the
    // image's own name has. A nameless third image of "ship.glb" with the hint "png" becomes
    // "ship_texture2.png".
    std::string name = PlainName(tex->mFilename.C_Str());
    if (name.empty())
      name = StemOf(path) + "_texture" + std::to_string(i) + (hint.empty() ? "" : "." + hint);
    else if (tex->mHeight != 0)
      name = StemOf(name) + ".tga";
    // Names are compared in lower case because some file systems ignore case. If image 0 is
    // "Skin.png" and image 1 "skin.png", the second becomes "skin_1.png".
    if (taken[Lower(name)]++) name = StemOf(name) + "_" + std::to_string(i) + name.substr(StemOf(name).size());
    names.push_back(name);
  }
  return names;
}

// Raw texels (B, G, R, A per texel, first row the top) as a 32-bit TGA
// whose first row is the top as well.
std::string RawTexelsAsTga(const aiTexture* tex) {
  std::string out(18, '\0');
  out[2] = 2;
  // Each size is two bytes, the low one first: a width of 300 is stored as 0x2C, 0x01.
  // EmbeddedImagesOf therefore lets no side above 0xFFFF through.
  out[12] = static_cast<char>(tex->mWidth & 0xFF);
  out[13] = static_cast<char>(tex->mWidth >> 8);
  out[14] = static_cast<char>(tex->mHeight & 0xFF);
  out[15] = static_cast<char>(tex->mHeight >> 8);
  out[16] = 32;
  out[17] = 0x28;  // 8 alpha bits, rows from the top
  for (size_t i = 0, n = static_cast<size_t>(tex->mWidth) * tex->mHeight; i < n; ++i) {
    const aiTexel& t = tex->pcData[i];
    out += static_cast<char>(t.b);
    out += static_cast<char>(t.g);
    out += static_cast<char>(t.r);
    out += static_cast<char>(t.a);
  }
  return out;
}

std::vector<TEmbeddedImage> EmbeddedImagesOf(const aiScene* scene, const std::string& path) {
  std::vector<TEmbeddedImage> out;
  std::vector<std::string> names = EmbeddedNames(scene, path);
  for (unsigned i = 0; i < scene->mNumTextures; ++i) {
    // With a height of 0, mWidth is the number of bytes of an encoded image, which is copied
    // unchanged. Raw texels with a side of 0 or one too long for the TGA header are left out.
    const aiTexture* tex = scene->mTextures[i];
    if (tex->mWidth > 0 && tex->mWidth <= 0xFFFF && tex->mHeight > 0 && tex->mHeight <= 0xFFFF)
      out.push_back(TEmbeddedImage{names[i], RawTexelsAsTga(tex)});
    else if (tex->mHeight == 0)
      out.push_back(TEmbeddedImage{names[i], std::string(reinterpret_cast<const char*>(tex->pcData), tex->mWidth)});
  }
  return out;
}

// The texture each mesh's material names (its base colour or diffuse
// texture), once each, in the order of the meshes.
std::vector<TTextureInfo> TexturesOf(const aiScene* scene, const std::vector<TInstance>& instances,
                                     const std::string& path) {
  std::vector<TTextureInfo> out;
  std::vector<std::string> names = EmbeddedNames(scene, path);
  for (const TInstance& in : instances) {
    if (in.mesh->mMaterialIndex >= scene->mNumMaterials) continue;
    const aiMaterial* material = scene->mMaterials[in.mesh->mMaterialIndex];
    aiString texture;
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) != AI_SUCCESS &&
        material->GetTexture(aiTextureType_BASE_COLOR, 0, &texture) != AI_SUCCESS)
      continue;
    // The library names a texture "$texture_dummy.bmp" where an MD2 names none.
    if (strncmp(texture.C_Str(), "$texture", 8) == 0) continue;
    TTextureInfo info;
    info.Name = texture.C_Str();
    // The material may refer to the image by index or by file name; the name from EmbeddedNames
    // replaces that reference so that it matches the file written.
    if (const aiTexture* tex = scene->GetEmbeddedTexture(texture.C_Str())) {
      for (unsigned i = 0; i < scene->mNumTextures; ++i)
        if (scene->mTextures[i] == tex) info.Name = names[i];
      info.Embedded = true;
      // Raw texels count 4 bytes each, so 256 by 256 gives 262144, without the TGA header.
      info.Bytes = tex->mHeight == 0 ? tex->mWidth : static_cast<uint64_t>(tex->mWidth) * tex->mHeight * 4;
    }
    if (info.Name.empty()) continue;
    bool seen = false;
    for (const TTextureInfo& t : out) seen = seen || t.Name == info.Name;
    if (!seen) out.push_back(info);
  }
  return out;
}

void AddNotes(const aiScene* scene, const std::vector<TInstance>& instances, const TTopology& t,
              TConvertReport* report) {
  // The notes are built from report->Textures, so TexturesOf must have filled it before this call.
  std::vector<std::string>& notes = report->Notes;
  bool normals = false;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) normals = normals || scene->mMeshes[m]->HasNormals();
  if (normals) notes.push_back("normals left out: the engine's models carry positions and texture coordinates only");
  for (const TTextureInfo& tex : report->Textures)
    notes.push_back("texture " + tex.Name +
                    (tex.Embedded ? " (embedded in the model; --textures DIR writes it out)" : "") +
                    ": the model file names no texture, the host binds this one before drawing");
  if (report->Textures.size() > 1)
    notes.push_back("the meshes use " + std::to_string(report->Textures.size()) +
                    " textures: the engine draws a model with the one texture bound");
  std::map<unsigned, bool> materials;
  for (const TInstance& in : instances) materials[in.mesh->mMaterialIndex] = true;
  // With two or more textures the note above has already told the user, so this one covers
  // materials that differ in something else.
  if (materials.size() > 1 && report->Textures.size() <= 1)
    notes.push_back("materials left out: the host binds the texture before drawing");
  if (t.MissingTexCoords) notes.push_back("a mesh has no texture coordinates: written as 0, 0");
  if (t.DroppedFaces) notes.push_back(std::to_string(t.DroppedFaces) + " points and lines left out");
}

bool ChooseFrames(const TConvertOptions& o, uint32_t available, uint32_t* first, uint32_t* last, std::string* error) {
  *first = 0;
  *last = available - 1;
  if (!o.HasFrameRange) return true;
  // The range is inclusive and counted from 0: a model of 40 frames refuses 30-40, as its last
  // frame is 39. At least one frame must be available, or available - 1 would wrap around.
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
  // Success with a null *out means the rest pose. Static is tested first, so a name that does not
  // exist is no error in a static conversion.
  if (o.Static) return true;
  if (o.Animation.empty()) {
    if (scene->mNumAnimations) *out = scene->mAnimations[0];
    return true;
  }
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

// Files may leave the rate at 0 for unspecified. Inspect and Convert share this fallback, so the
// length reported and the frames baked agree: 50 ticks then last 2 seconds.
double TicksPerSecond(const aiAnimation* a) { return a->mTicksPerSecond > 0 ? a->mTicksPerSecond : 25.0; }

bool CheckCorners(const TTopology& t, const TConvertOptions& o, std::string* error) {
  int64_t corners = static_cast<int64_t>(t.Corners.size());
  if (corners > o.MaxCorners) {
    *error =
        "the model has " + std::to_string(corners) + " corners, more than the limit of " + std::to_string(o.MaxCorners);
    return false;
  }
  if (corners == 0) {
    *error = "the model has no triangles";
    return false;
  }
  return true;
}

// A vertex's positions in every frame, compared bit for bit.
struct TVertexKey {
  // Frames lie one after another with three floats per vertex. With 100 vertices FrameFloats is
  // 300, and vertex 7 of frame 2 starts at float 2 * 300 + 21 = 621.
  const std::vector<float>* Frames;
  size_t FrameFloats;
  size_t Frames_;
  bool Same(size_t a, size_t b) const {
    for (size_t k = 0; k < Frames_; ++k)
      if (memcmp(&(*Frames)[k * FrameFloats + a * 3], &(*Frames)[k * FrameFloats + b * 3], 3 * sizeof(float)) != 0)
        return false;
    return true;
  }
  // Covers the same bits that Same compares, so equal vertices have equal hashes. Different
  // vertices may share one too, which is why Share still confirms each match with Same.
  uint64_t Hash(size_t v) const {
    uint64_t h = 1469598103934665603ull;
    for (size_t k = 0; k < Frames_; ++k) {
      uint32_t bits[3];
      memcpy(bits, &(*Frames)[k * FrameFloats + v * 3], sizeof bits);
      for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
    return h;
  }
};

// The model file from the corners and the frames of positions (one per
// vertex of the source), each position stored once however many corners
// use it: vertices whose positions are equal in every frame share one
// position, equal texture-coordinate pairs one pair.
void Share(const TTopology& t, const std::vector<float>& frames, uint32_t frameCount, TModelFile* model) {
  size_t vertices = static_cast<size_t>(t.Vertices);
  TVertexKey key{&frames, vertices * 3, frameCount};
  // position maps a source vertex to its shared number, and kept maps that number back to the
  // first source vertex that had it. byHash stores shared numbers, so a candidate goes through
  // kept before it is compared.
  std::vector<int32_t> position(vertices), kept;
  std::unordered_multimap<uint64_t, int32_t> byHash;
  byHash.reserve(vertices);
  for (size_t v = 0; v < vertices; ++v) {
    uint64_t h = key.Hash(v);
    int32_t found = -1;
    for (auto range = byHash.equal_range(h); range.first != range.second && found < 0; ++range.first)
      if (key.Same(static_cast<size_t>(kept[static_cast<size_t>(range.first->second)]), v)) found = range.first->second;
    if (found < 0) {
      found = static_cast<int32_t>(kept.size());
      kept.push_back(static_cast<int32_t>(v));
      byHash.emplace(h, found);
    }
    position[v] = found;
  }
  std::vector<int32_t> pair(vertices);
  std::unordered_map<uint64_t, int32_t> byValue;
  model->TexCoords.clear();
  for (size_t v = 0; v < vertices; ++v) {
    uint64_t bits;
    // The two floats of a pair are read as one 64-bit key, so only bitwise equal pairs merge; 0.0
    // and -0.0 stay apart.
    memcpy(&bits, &t.TexCoords[v * 2], sizeof bits);
    // The size is taken before the insertion, so a new pair gets the next free index, and a known
    // pair keeps the one it has.
    auto added = byValue.emplace(bits, static_cast<int32_t>(byValue.size()));
    if (added.second) model->TexCoords.insert(model->TexCoords.end(), &t.TexCoords[v * 2], &t.TexCoords[v * 2] + 2);
    pair[v] = added.first->second;
  }
  model->PositionIndices.clear();
  model->TexCoordIndices.clear();
  for (int32_t c : t.Corners) {
    model->PositionIndices.push_back(position[static_cast<size_t>(c)]);
    model->TexCoordIndices.push_back(pair[static_cast<size_t>(c)]);
  }
  model->Positions.clear();
  model->Positions.reserve(kept.size() * 3 * frameCount);
  // Every frame writes the same kept vertices in the same order, which lets one set of position
  // indices serve all frames.
  for (size_t k = 0; k < frameCount; ++k)
    for (int32_t v : kept) {
      const float* p = &frames[k * vertices * 3 + static_cast<size_t>(v) * 3];
      model->Positions.insert(model->Positions.end(), p, p + 3);
    }
  model->FrameCount = static_cast<int32_t>(frameCount);
  FillCounts(*model);
}

// The same model with a position for every corner in every frame (the
// texture-coordinate pairs stay shared).
void PositionPerCorner(TModelFile* model) {
  // perFrame is the stride of the shared positions and has to be taken before the arrays and
  // counts change. Two triangles on 4 positions over 3 frames grow from 36 floats to 54.
  size_t corners = model->PositionIndices.size(), perFrame = static_cast<size_t>(model->VertexCount) * 3;
  std::vector<float> positions;
  positions.reserve(corners * 3 * static_cast<size_t>(model->FrameCount));
  for (size_t k = 0; k < static_cast<size_t>(model->FrameCount); ++k)
    for (int32_t i : model->PositionIndices) {
      const float* p = &model->Positions[k * perFrame + static_cast<size_t>(i) * 3];
      positions.insert(positions.end(), p, p + 3);
    }
  model->Positions.swap(positions);
  // The old indices were needed to gather the positions above; only now can they become 0, 1, 2
  // and so on.
  for (size_t c = 0; c < corners; ++c) model->PositionIndices[c] = static_cast<int32_t>(c);
  FillCounts(*model);
}

// The engine refuses a model file whose GPU copy is out of all proportion to
// the file (a few shared positions drawn by very many faces over many
// frames); written with a position per corner the file grows to about its
// GPU size, which the engine takes.
void KeepInProportion(TModelFile* model, TConvertReport* report) {
  // Expects a model that has passed CheckSize, since a refused size comes back as -1 and would
  // look like a small one here.
  int64_t gpu = EngineGpuBytes(static_cast<int64_t>(model->FaceCount) * 3, model->FrameCount);
  if (gpu <= vt::kMaxVertexBytesPerFileByte * static_cast<int64_t>(AnnouncedFileBytes(*model))) return;
  PositionPerCorner(model);
  report->Notes.push_back("positions written once per corner: with " + std::to_string(model->FaceCount) +
                          " triangles on so few shared positions the file would be too small for the GPU copy it "
                          "asks for, which the engine refuses");
}

bool CheckSize(const TModelFile& model, std::string* error) {
  int64_t corners = static_cast<int64_t>(model.FaceCount) * 3;
  // The refusal carries no size, so the message works it out again. For 30000 corners and 100
  // frames the sum is 600000 + 99 * 360000 = 36240000 bytes.
  if (EngineGpuBytes(corners, model.FrameCount) < 0) {
    *error = "the engine would refuse the model: its GPU copy, " + std::to_string(corners) +
             " corners of 20 bytes for frame 0 and of 12 bytes for each of the other " +
             std::to_string(model.FrameCount - 1) + " frames, comes to " +
             std::to_string(corners * vt::kFrame0CornerBytes +
                            (static_cast<int64_t>(model.FrameCount) - 1) * corners * vt::kFrameCornerBytes) +
             " bytes, more than 2 GiB (fewer frames with --frames or --fps fit)";
    return false;
  }
  if (AnnouncedFileBytes(model) <= static_cast<uint64_t>(vt::kMaxModelFileBytes)) return true;
  *error = "the model file would pass 2 GiB, which the engine cannot read";
  return false;
}

// Node movements, skins and morph-target weights are baked; an animation
// that swaps whole meshes is not.
void NoteAnimation(const aiAnimation* anim, TConvertReport* report) {
  if (anim && anim->mNumMeshChannels > 0)
    report->Notes.push_back("the animation's mesh swaps left out: every frame keeps the meshes of the rest pose");
}

}  // namespace

int64_t EngineGpuBytes(int64_t corners, int64_t frames) {
  // The engine's function counts triangles, so corners must come in threes, and there must be at
  // least one frame.
  if (corners < 0 || corners % 3 != 0 || frames < 1) return -1;
  return vt::ModelVertexBytes(corners / 3, frames);
}

bool Inspect(const std::string& path, TSourceInfo* info, std::string* error) {
  uint32_t keyFrames = 1;
  // The sections of a key-frame file are checked before the library parses it; other formats go
  // straight to Import.
  if (!KeyFramesOf(path, &keyFrames, error)) return false;
  std::unique_ptr<TImport> in = Import(path, 0, error);
  if (!in) return false;
  const aiScene* scene = in->scene;
  std::vector<TInstance> instances = InstancesOf(scene);
  info->Format = IsKeyFrameFormat(path) ? "key frames" : "scene";
  info->KeyFrames = keyFrames;
  info->Meshes = static_cast<uint32_t>(instances.size());
  info->Materials = scene->mNumMaterials;
  TTopology t = TopologyOf(instances, false);
  info->Vertices = t.Vertices;
  info->Faces = t.Corners.size() / 3;
  info->DroppedFaces = t.DroppedFaces;
  // Without the second test a file with no triangle meshes would claim texture coordinates, as
  // nothing was found missing.
  info->HasTexCoords = !t.MissingTexCoords && !instances.empty();
  for (const TInstance& i : instances) {
    // The flags and lists are added to, never reset, so info should arrive freshly constructed.
    info->Skinned = info->Skinned || i.mesh->HasBones();
    info->HasNormals = info->HasNormals || i.mesh->HasNormals();
  }
  std::vector<float> p = PositionsOf(instances, TPose(scene, nullptr, 0), 1);
  for (size_t i = 0; i < p.size(); ++i) {
    float& lo = info->Min[i % 3];
    float& hi = info->Max[i % 3];
    // The first vertex overwrites the initial zeros; otherwise a model lying between x = 5 and x =
    // 9 would report a minimum of 0. Without vertices the bounds are left as they came.
    if (i < 3 || p[i] < lo) lo = p[i];
    if (i < 3 || p[i] > hi) hi = p[i];
  }
  for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
    const aiAnimation* anim = scene->mAnimations[a];
    info->Animations.push_back(TAnimationInfo{anim->mName.C_Str(), anim->mDuration / TicksPerSecond(anim)});
  }
  info->Textures = TexturesOf(scene, instances, path);
  return true;
}

bool Convert(const std::string& path, const TConvertOptions& o, TModelFile* model, TConvertReport* report,
             std::string* error, const TFrameProgress& progress) {
  uint32_t keyFrames = 1;
  if (!KeyFramesOf(path, &keyFrames, error)) return false;
  std::unique_ptr<TImport> in = Import(path, 0, error);
  if (!in) return false;
  std::vector<TInstance> instances = InstancesOf(in->scene);
  TTopology t = TopologyOf(instances, o.FlipV);
  report->Textures = TexturesOf(in->scene, instances, path);
  report->Embedded = EmbeddedImagesOf(in->scene, path);
  AddNotes(in->scene, instances, t, report);
  // The report is filled by now, so a caller can find textures and notes in it even when the
  // conversion fails from here on.
  if (!CheckCorners(t, o, error)) return false;

  std::vector<float> frames;
  uint32_t first = 0, last = 0;
  if (IsKeyFrameFormat(path)) {
    if (!ChooseFrames(o, keyFrames, &first, &last, error)) return false;
    if (o.Static) last = first;  // the rest pose: the first frame chosen
    for (uint32_t k = first; k <= last; ++k) {
      // Frame 0 reuses the import already made, which empties in. Its scene is freed at the end of
      // that pass, leaving the pointers in instances dead, so the positions come from a fresh
      // instance list for each frame.
      std::unique_ptr<TImport> frame = k == 0 ? std::move(in) : Import(path, k, error);
      if (!frame) return false;
      std::vector<float> p = PositionsOf(InstancesOf(frame->scene), TPose(frame->scene, nullptr, 0), o.Scale);
      // Corners and texture coordinates come from frame 0 alone, so another vertex count would
      // make them point at the wrong positions.
      if (p.size() != t.Vertices * 3) {
        *error = "key frame " + std::to_string(k) + " has another number of vertices than frame 0";
        return false;
      }
      frames.insert(frames.end(), p.begin(), p.end());
      if (progress) progress(k - first + 1, last - first + 1);
    }
  } else {
    const aiAnimation* anim = nullptr;
    if (!ChooseAnimation(in->scene, o, &anim, error)) return false;
    NoteAnimation(anim, report);
    uint32_t available = 1;
    if (anim) {
      double seconds = anim->mDuration / TicksPerSecond(anim);
      // Both ends of the animation get a frame: 2 seconds at 10 frames per second give 21, and
      // 1.25 seconds give 13. The small addition keeps a product that rounding left just below a
      // whole number from losing its last frame.
      available = static_cast<uint32_t>(std::floor(seconds * o.FramesPerSecond + 1e-6)) + 1;
    }
    if (!ChooseFrames(o, available, &first, &last, error)) return false;
    // Refused before baking: the frames alone could exhaust the memory.
    if (EngineGpuBytes(static_cast<int64_t>(t.Corners.size()), last - first + 1) < 0) {
      // A model with nothing but counts is enough for CheckSize to word the error. The frame count
      // is capped because the field is a signed 32-bit number.
      TModelFile counts;
      counts.FaceCount = static_cast<int32_t>(t.Corners.size() / 3);
      counts.FrameCount = static_cast<int32_t>(std::min<uint64_t>(last - first + 1, 0x7FFFFFFF));
      return CheckSize(counts, error);
    }
    for (uint32_t k = first; k <= last; ++k) {
      // Time runs from the start of the animation, not of the chosen range, so frame 5 is the same
      // pose in any range. At 10 frames per second and 24 ticks per second it falls on tick 12.
      double ticks = anim ? k / o.FramesPerSecond * TicksPerSecond(anim) : 0;
      std::vector<float> p = PositionsOf(instances, TPose(in->scene, anim, ticks), o.Scale);
      frames.insert(frames.end(), p.begin(), p.end());
      if (progress) progress(k - first + 1, last - first + 1);
    }
  }
  Share(t, frames, last - first + 1, model);
  // Checked before KeepInProportion, which needs a valid GPU size, and again after it, because a
  // position per corner makes the file larger.
  if (!CheckSize(*model, error)) return false;
  KeepInProportion(model, report);
  return CheckSize(*model, error);
}

}  // namespace modelconv
