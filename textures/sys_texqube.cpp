#include "textures/sys_texqube.h"

#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"

namespace vt {

namespace {

const TLogTag kTag = TLogTag::TextureQube;
const char kMemoryLabel[] = "TextureCUBE: ";
// Only failures carry this label. A load from files that succeeds is logged by Make, under
// kMemoryLabel.
const char kFilesLabel[] = "TextureQUBE: ";

// OpenGL numbers the six face targets consecutively from +X, so adding the index is enough: face 3
// gives -Y. The index must stay within 0 to 5.
uint32_t FaceTarget(int face) { return GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + static_cast<uint32_t>(face); }

bool CubeMapsAvailable() { return GLCaps.HasCubeMap; }

// One face of a cube loaded from a file; false with the face's "Invalid
// file: " line (none for a TGA header the decoder rejects).
bool LoadFace(const TText& fileName, TDecodedImage& face) {
  TFileImage read = ReadImageFile(fileName, face, DeviceCubeOptions());
  if (read == TFileImage::Pixels) return true;
  // Drops whatever the reader left in the face, so a failed load hands back an empty image.
  face = TDecodedImage();
  if (read != TFileImage::Rejected) FailedLoad(kTag, "Invalid file: ", ExtractName(fileName));
  return false;
}

// Every face must match the first in its sides and pixel size: the upload
// reads Width x Height pixels of one size from each. A face whose channels
// come in the other order (a TGL face among BGR ones) is turned round.
bool MatchFirstFace(const TDecodedImage& first, TDecodedImage& face, const TText& fileName) {
  // Comparing component counts rather than formats lets RGB join BGR, both 3 per pixel, while RGBA
  // beside RGB, 4 against 3, is refused.
  int32_t size = ComponentsOf(first.Format);
  if (face.Width != first.Width || face.Height != first.Height || ComponentsOf(face.Format) != size) {
    FailedLoad(kTag, "Invalid file: ", ExtractName(fileName));
    return false;
  }
  if (face.Format != first.Format) {
    SwapRedBlue(face.Pixels.get(), face.Width * face.Height, size);
    // The pixels now follow the first face's order, so the format must say so too; Make uploads
    // every face with the format of face 0.
    face.Format = first.Format;
  }
  return true;
}

// The upload's arguments, as for the other managers, for each of the six
// faces. OpenGL takes square cube faces only: it refuses every other face
// with GL_INVALID_VALUE, so the callers turn them away first.
bool FacesFit(const void* const* faces, int32_t width, int32_t height, uint16_t format, TBool mipMap) {
  for (int face = 0; face < kCubeFaces; ++face)
    if (!UploadArgumentsFit(faces[face], {width, height}, format, mipMap != 0, GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB, 16))
      return false;
  return true;
}

}  // namespace

TImageOptions DeviceCubeOptions() { return DeviceImageOptionsFor(GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB); }

TTextureQube::TTextureQube() { LogInit(kTag); }

TTextureQube::~TTextureQube() {
  for (const TQTexRec& r : Cubes) {
    // The entry point may be null when OpenGL was not loaded. The walk then stops, but the records
    // are still cleared below.
    if (!GL.glDeleteTextures) break;
    GL.glDeleteTextures(kCubeFaces, r.FaceIDs);
    GL.glDeleteTextures(1, &r.ID);
  }
  Cubes.clear();
  // The global is cleared only if it still points here, so a manager that has taken its place
  // stays registered.
  if (g.TextureQube == this) g.TextureQube = nullptr;
  LogFree(kTag);
}

// ---- Making cube maps ------------------------------------------------------------

uint32_t VT_CALL TTextureQube::LoadFromMemory(const void* const* faces, int32_t lastFace, int32_t width, int32_t height,
                                              uint16_t format, TBool mipMap, TBool clamp, PText handle, int32_t group) {
  TText name = TText::Share(handle);
  return Guarded(
      kTextureFailed,
      [&] {
        if (lastFace != kCubeFaces - 1 || !faces || !CubeMapsAvailable() || width != height ||
            !FacesFit(faces, width, height, format, mipMap))
          return FailedLoad(kTag, kMemoryLabel, name);
        return Make(faces, width, height, format, mipMap, clamp, name, group);
      },
      [&] { FailedLoad(kTag, kMemoryLabel, name); });
}

// The cube is kept and answered even when OpenGL did not take it; the log
// line tells which.
uint32_t TTextureQube::Make(const void* const* faces, int32_t width, int32_t height, uint16_t format, TBool mipMap,
                            TBool clamp, const TText& name, int32_t group) {
  // Growing the table may throw, so it happens before any texture name exists; a failure here
  // leaves no OpenGL texture without a record.
  Cubes.reserve(Cubes.size() + 1);
  TQTexRec rec = {0, {0, 0, 0, 0, 0, 0}, mipMap, group, name};
  GL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
  GL.glGenTextures(1, &rec.ID);
  GL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, rec.ID);
  // Rows arrive without padding. At the default alignment of 4, a 5-pixel RGB row of 15 bytes
  // would be read as 16 and each later row would start too far on.
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  SetWrap(GL_TEXTURE_CUBE_MAP_ARB, 2, clamp != 0);
  GLint components = ComponentsOf(format);
  for (int face = 0; face < kCubeFaces; ++face) {
    // The reserved name is generated but not bound, so the cube stays bound and the upload below
    // goes into rec.ID through the face's target.
    GL.glGenTextures(1, &rec.FaceIDs[face]);
    GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (mipMap)
      GL.gluBuild2DMipmaps(FaceTarget(face), components, width, height, format, GL_UNSIGNED_BYTE, faces[face]);
    else
      GL.glTexImage2D(FaceTarget(face), 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, faces[face]);
  }
  // OpenGL's default minifying filter expects mip-map levels. A cube with one level needs
  // GL_LINEAR, or it would count as incomplete and not be drawn.
  GL.glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, mipMap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  GL.glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  EndTexture(GL_TEXTURE_CUBE_MAP_ARB);
  Cubes.push_back(rec);
  LogStatus(kTag, kMemoryLabel + name, GL.glIsTexture(rec.ID) ? "Loaded" : "Failed");
  return rec.ID;
}

uint32_t VT_CALL TTextureQube::LoadFromFiles(const PText* fileNames, int32_t lastFileName, TBool mipMap, TBool clamp,
                                             int32_t group, PText handle) {
  TText name = TText::Share(handle);
  return Guarded(
      kTextureFailed,
      [&] {
        // The default name is taken before the checks, so a failure line can carry it as well. The
        // lambdas share name by reference, and a negative lastFileName keeps fileNames[0] from
        // being read.
        if (name.Empty() && fileNames && lastFileName >= 0) name = ExtractName(TText::Share(fileNames[0]));
        if (lastFileName != kCubeFaces - 1 || !fileNames || !CubeMapsAvailable())
          return FailedLoad(kTag, kFilesLabel, name);
        return LoadFiles(fileNames, mipMap, clamp, group, name);
      },
      [&] { FailedLoad(kTag, kFilesLabel, name); });
}

// The six faces are released when this returns, whatever happened.
uint32_t TTextureQube::LoadFiles(const PText* fileNames, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  TDecodedImage faces[kCubeFaces];
  for (int i = 0; i < kCubeFaces; ++i) {
    TText fileName = TText::Share(fileNames[i]);
    if (!LoadFace(fileName, faces[i]) || (i > 0 && !MatchFirstFace(faces[0], faces[i], fileName)))
      return FailedLoad(kTag, kFilesLabel, name);
  }
  if (faces[0].Width != faces[0].Height) return FailedLoad(kTag, kFilesLabel, name);
  const void* pixels[kCubeFaces];
  for (int i = 0; i < kCubeFaces; ++i) pixels[i] = faces[i].Pixels.get();
  return Make(pixels, faces[0].Width, faces[0].Height, faces[0].Format, mipMap, clamp, name, group);
}

// ---- Lookups ------------------------------------------------------------------------

const TQTexRec* TTextureQube::Named(PText handle) const { return FirstNamed(Cubes, TText::Share(handle)); }

const TQTexRec* TTextureQube::WithID(uint32_t id) const { return FirstWithID(Cubes, id); }

uint32_t VT_CALL TTextureQube::FindByName(PText name) {
  const TQTexRec* r = Named(name);
  return r ? r->ID : 0;
}

// The face index is not checked here; the callers in the class pass constants from 0 to 5.
uint32_t TTextureQube::FaceByName(PText name, int face) const {
  const TQTexRec* r = Named(name);
  return r ? r->FaceIDs[face] : 0;
}

uint32_t TTextureQube::FaceOf(uint32_t id, int face) const {
  const TQTexRec* r = WithID(id);
  return r ? r->FaceIDs[face] : 0;
}

// ---- Freeing -------------------------------------------------------------------------

void TTextureQube::RemoveAt(size_t index) {
  GL.glDeleteTextures(1, &Cubes[index].ID);
  GL.glDeleteTextures(kCubeFaces, Cubes[index].FaceIDs);
  RemoveRecordAt(Cubes, index);
}

void VT_CALL TTextureQube::Delete(uint32_t id) {
  int32_t i = IndexOfID(Cubes, id);
  if (i >= 0)
    RemoveAt(static_cast<size_t>(i));
  else
    GL.glDeleteTextures(1, &id);
}

void VT_CALL TTextureQube::FreeGroup(int32_t group) {
  RemoveGroup(Cubes, group, [this](size_t i) { RemoveAt(i); });
}

// ---- Binding and state ---------------------------------------------------------------

void VT_CALL TTextureQube::Enable() { GL.glEnable(GL_TEXTURE_CUBE_MAP_ARB); }
void VT_CALL TTextureQube::Disable() { GL.glDisable(GL_TEXTURE_CUBE_MAP_ARB); }
void VT_CALL TTextureQube::Bind(uint32_t id) { GL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, id); }

void VT_CALL TTextureQube::BindUnit(uint32_t id, uint8_t unit) {
  // The unit comes first because enabling and binding act on the active one. It is not switched
  // back afterwards.
  SelectTextureUnit(unit);
  EnableIfOff(GL_TEXTURE_CUBE_MAP_ARB);
  GL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, id);
}

void VT_CALL TTextureQube::BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) {
  BindUnit(id, unit);
  // The environment mode also belongs to the active unit, so it has to follow BindUnit.
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
}

void VT_CALL TTextureQube::Unbind() { GL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0); }

// A unit the device does not have does nothing, as for the other managers;
// cutting it to the 8 bits of BindUnit would unbind another unit (256 is 0).
void VT_CALL TTextureQube::UnbindUnit(uint16_t unit) {
  if (unit >= GLCaps.MaxTextureUnits) return;
  BindUnit(0, static_cast<uint8_t>(unit));
}

// The cube-map target itself is not enabled here.
void VT_CALL TTextureQube::TexGenOn(TBool reflection) {
  GLint mode = reflection ? GL_REFLECTION_MAP_ARB : GL_NORMAL_MAP_ARB;
  // A cube map is looked up by a direction, so R must be generated along with S and T.
  const GLenum coordinates[][2] = {{GL_TEXTURE_GEN_S, GL_S}, {GL_TEXTURE_GEN_T, GL_T}, {GL_TEXTURE_GEN_R, GL_R}};
  for (const auto& c : coordinates) GL.glEnable(c[0]);
  for (const auto& c : coordinates) GL.glTexGeni(c[1], GL_TEXTURE_GEN_MODE, mode);
}

// Stops generation for the three coordinates TexGenOn turned on; the mode set there stays in
// place.
void VT_CALL TTextureQube::TexGenOff() {
  GL.glDisable(GL_TEXTURE_GEN_S);
  GL.glDisable(GL_TEXTURE_GEN_T);
  GL.glDisable(GL_TEXTURE_GEN_R);
}

void VT_CALL TTextureQube::SetFilterGroup(uint8_t mode, int32_t group) {
  GL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
  for (const TQTexRec& r : Cubes)
    if (group == -1 || r.Group == group) FilterAndUnbind(GL_TEXTURE_CUBE_MAP_ARB, r.ID, r.MipMap != 0, mode);
  // The target ends up disabled even if it was enabled before the call, so a caller still drawing
  // with cube maps must enable it again.
  GL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
}

// An identifier the table does not hold changes nothing at all.
void VT_CALL TTextureQube::SetFilter(uint8_t mode, uint32_t id) {
  const TQTexRec* r = WithID(id);
  if (!r) return;
  GL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
  FilterAndUnbind(GL_TEXTURE_CUBE_MAP_ARB, r->ID, r->MipMap != 0, mode);
  GL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
}

}  // namespace vt
