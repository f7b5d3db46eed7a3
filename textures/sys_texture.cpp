#include "textures/sys_texture.h"

#include <utility>

#include "core/guarded.h"
#include "core/u_bytes.h"
#include "engine/managers.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "io/sys_classes.h"
#include "io/sys_filesys.h"
#include "textures/sys_texpak.h"
#include "textures/u_dds.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

const int32_t kFailed = -1;
const uint32_t kDeletedTexture = 0;  // the ID of a record whose texture Delete removed
const int32_t kNeverNoted = 100000;  // entries with this many hits are never replaced

int32_t ComponentsOf(uint16_t format) { return format == kFormatBGR || format == kFormatRGB ? 3 : 4; }

void EnableTexture2DIfOff() {
  if (!GL.glIsEnabled(GL_TEXTURE_2D)) GL.glEnable(GL_TEXTURE_2D);
}

void SelectUnit(int32_t unit) {
  if (GL.glActiveTextureARB) GL.glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
}

}  // namespace

TImageOptions DeviceImageOptions() {
  TImageOptions options;
  options.HasBGRA = GLCaps.HasBGRA;
  if (GLContextIsCurrent() && GL.glGetIntegerv) {
    GLint size = 0;
    GL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (size > 0) options.MaxSide = size;
  }
  return options;
}

uint32_t NewTexture2D(bool mipMap, bool clamp) {
  uint32_t id = 0;
  GL.glEnable(GL_TEXTURE_2D);
  GL.glGenTextures(1, &id);
  GL.glBindTexture(GL_TEXTURE_2D, id);
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipMap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  return id;
}

void EndTexture2D() {
  GL.glBindTexture(GL_TEXTURE_2D, 0);
  GL.glDisable(GL_TEXTURE_2D);
}

// ---- Life --------------------------------------------------------------------------

TTexture::TTexture() { LogInit(TLogTag::Texture2D); }

TTexture::~TTexture() {
  for (const TTexRec& r : Textures)
    if (GL.glDeleteTextures && r.ID != kDeletedTexture) GL.glDeleteTextures(1, &r.ID);
  Textures.clear();
  NameCache.clear();
  if (g.Texture == this) g.Texture = nullptr;
  LogFree(TLogTag::Texture2D);
}

// ---- Upload --------------------------------------------------------------------------

namespace {

// Sides within 1 .. the device's limit (every device takes 64, so only larger
// sides ask it), one of the four formats, and pixels for GLU's mip-map
// builder, which reads them.
bool UploadArgumentsFit(const void* data, int32_t width, int32_t height, uint16_t format, bool mipMap) {
  const int32_t kSideEveryDeviceTakes = 64;
  bool knownFormat = format == kFormatRGB || format == kFormatRGBA || format == kFormatBGR || format == kFormatBGRA;
  bool sidesFit = width >= 1 && height >= 1;
  if (sidesFit && (width > kSideEveryDeviceTakes || height > kSideEveryDeviceTakes)) {
    int32_t maxSide = DeviceImageOptions().MaxSide;
    sidesFit = width <= maxSide && height <= maxSide;
  }
  return knownFormat && sidesFit && (data || !mipMap);
}

}  // namespace

// Hosts reach this slot directly, so nothing goes to OpenGL unchecked: sides
// beyond the device's limit overrun buffers inside drivers, GLU's mip-map
// builder reads the pixels it is given, and an unknown format is an error the
// driver reports to nobody. The record goes into the table before the
// texture object is made: when the table cannot grow, nothing has been made.
// Should anything after it throw, record and object go again.
uint32_t VT_CALL TTexture::LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format,
                                          TBool mipMap, TBool clamp, PText name, int32_t group) {
  TText textureName = TText::Share(name);
  if (!UploadArgumentsFit(data, width, height, format, mipMap != 0)) return Failed(textureName);
  size_t before = Textures.size();
  return Guarded(
      static_cast<uint32_t>(kFailed),
      [&] {
        Textures.push_back(TTexRec{0, mipMap, textureName, group});
        TTexRec& rec = Textures.back();
        rec.ID = NewTexture2D(mipMap != 0, clamp != 0);
        GLint components = ComponentsOf(format);
        if (mipMap)
          GL.gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, data);
        else
          GL.glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, data);
        EndTexture2D();
        LogStatus(TLogTag::Texture2D, "Texture2D: " + rec.Name, "Loaded");
        return rec.ID;
      },
      [&] {
        if (Textures.size() > before) {
          if (Textures.back().ID) GL.glDeleteTextures(1, &Textures.back().ID);
          Textures.pop_back();
        }
        Failed(textureName);
      });
}

void TTexture::RegisterTexture(uint32_t id, TBool mipMap, int32_t group, const TText& name) {
  Textures.push_back(TTexRec{id, mipMap, name, group});
}

// ---- Name lookup -------------------------------------------------------------------------

uint32_t VT_CALL TTexture::FindByName(PText handle) {
  TText name = TText::Share(handle);
  int32_t noted = -1;
  for (size_t i = 0; i < NameCache.size(); ++i) {
    TNameCacheEntry& e = NameCache[i];
    if (e.Index >= 0 && static_cast<size_t>(e.Index) < Textures.size() && Textures[e.Index].ID != kDeletedTexture &&
        Textures[e.Index].Name == name) {
      ++e.Hits;
      return Textures[e.Index].ID;
    }
    if (e.Hits < kNeverNoted && (noted < 0 || e.Hits < NameCache[noted].Hits)) noted = static_cast<int32_t>(i);
  }
  int32_t found = -1;
  for (size_t i = 0; i < Textures.size(); ++i)
    if (Textures[i].ID != kDeletedTexture && Textures[i].Name == name) found = static_cast<int32_t>(i);
  if (found < 0) return static_cast<uint32_t>(kFailed);
  Guarded([&] { RememberInCache(found, noted); });  // a cache that cannot grow only misses
  return Textures[found].ID;
}

void TTexture::RememberInCache(int32_t index, int32_t noted) {
  TNameCacheEntry entry = {index, 1};
  if (NameCache.size() < static_cast<size_t>(kNameCacheSize))
    NameCache.push_back(entry);
  else if (noted >= 0)
    NameCache[noted] = entry;
}

void TTexture::TickNameCache() {
  for (size_t i = 0; i < NameCache.size();) {
    if (--NameCache[i].Hits >= 0) {
      ++i;
      continue;
    }
    NameCache[i] = NameCache.back();  // the moved entry is visited next
    NameCache.pop_back();
  }
}

// ---- Loading from a file ---------------------------------------------------------------

uint32_t TTexture::Failed(const TText& name) {
  LogStatus(TLogTag::Texture2D, "Texture2D: " + name, "Failed");
  return static_cast<uint32_t>(kFailed);
}

uint32_t VT_CALL TTexture::LoadFromFile(PText fileHandle, TBool mipMap, TBool clamp, int32_t group, PText nameHandle) {
  TText fileName = TText::Share(fileHandle);
  TText name = TText::Share(nameHandle);
  return Guarded(
      static_cast<uint32_t>(kFailed),
      [&] {
        if (name.Empty()) name = ExtractName(fileName);
        Ref<ICustomStream> stream;
        if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
        if (!stream) return Failed(name);
        if (ImageKindOf(stream.Get()) == TImageKind::DDS) return LoadDDS(stream, fileName, mipMap, clamp, group, name);
        return LoadDecoded(stream.Get(), mipMap, clamp, group, name);
      },
      [&] { Failed(name); });
}

uint32_t TTexture::LoadDecoded(ICustomStream* stream, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  TDecodedImage image;
  switch (DecodeImage(stream, image, DeviceImageOptions())) {
    case TDecodeResult::Rejected:
      return static_cast<uint32_t>(kFailed);
    case TDecodeResult::Failed:
      return Failed(name);
    case TDecodeResult::Decoded:
      break;
  }
  return LoadFromMemory(image.Pixels.get(), image.Width, image.Height, image.Format, mipMap, clamp, name, group);
}

uint32_t TTexture::LoadDDS(Ref<ICustomStream>& stream, const TText& fileName, TBool mipMap, TBool clamp, int32_t group,
                           const TText& name) {
  TDDSImage dds;
  ReadDDS(stream.Get(), dds, DeviceImageOptions());
  if (!dds.Ok) return Failed(name);
  if (dds.Compressed) {
    dds.Pixels.reset();
    LogStatus(TLogTag::Texture2D, "Redirect to TXC", ">");
    stream.Reset();  // the compressed loader opens the file again
    if (!g.TextureCompressed) return Failed(name);
    return g.TextureCompressed->LoadCompressed2D(fileName, mipMap, clamp, group, name);
  }
  if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
    SwapRedBlue(dds.Pixels.get(), dds.Width * dds.Height, dds.Components);
  return LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, static_cast<uint16_t>(dds.Format), mipMap, clamp, name,
                        group);
}

// ---- Single textures and units -----------------------------------------------------------

// The record stays (its place in the table and the name cache), but no
// longer names the texture: drivers hand a deleted name out again, and
// FreeGroup, the destructor or a lookup must not reach the new owner's
// texture through it. Name 0 is the one OpenGL never generates and ignores
// on deletion.
void VT_CALL TTexture::Delete(uint32_t id) {
  GL.glDeleteTextures(1, &id);
  for (TTexRec& r : Textures)
    if (r.ID == id) r.ID = kDeletedTexture;
}

void VT_CALL TTexture::Bind(uint32_t id) { GL.glBindTexture(GL_TEXTURE_2D, id); }

void VT_CALL TTexture::BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) {
  SelectUnit(unit);
  EnableTexture2DIfOff();
  GL.glBindTexture(GL_TEXTURE_2D, id);
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
}

void VT_CALL TTexture::BindUnit(uint32_t id, uint8_t unit) {
  SelectUnit(unit);
  GL.glEnable(GL_TEXTURE_2D);
  GL.glBindTexture(GL_TEXTURE_2D, id);
}

void VT_CALL TTexture::Unbind() { GL.glBindTexture(GL_TEXTURE_2D, 0); }

void VT_CALL TTexture::UnbindUnit(int32_t unit) {
  if (unit >= GLCaps.MaxTextureUnits) return;
  SelectUnit(unit);
  EnableTexture2DIfOff();
  GL.glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- Filters and groups --------------------------------------------------------------------

void TTexture::ApplyFilter(uint8_t mode, bool mipMap) {
  if (mode > 3) return;
  if (!mipMap) {
    GLenum filter = mode == 0 ? GL_NEAREST : GL_LINEAR;
    GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return;
  }
  const GLenum minification[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR,
                                 GL_LINEAR_MIPMAP_LINEAR};
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification[mode]);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode == 0 ? GL_NEAREST : GL_LINEAR);
  GL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                     mode == 3 ? static_cast<GLfloat>(GLCaps.MaxAnisotropy) : 1.0f);
}

void VT_CALL TTexture::SetFilterGroup(uint8_t mode, int32_t group) {
  GL.glEnable(GL_TEXTURE_2D);
  for (const TTexRec& r : Textures) {
    if ((group != -1 && r.Group != group) || r.ID == kDeletedTexture) continue;
    GL.glBindTexture(GL_TEXTURE_2D, r.ID);
    ApplyFilter(mode, r.MipMap != 0);
    GL.glBindTexture(GL_TEXTURE_2D, 0);
  }
  GL.glDisable(GL_TEXTURE_2D);
}

void VT_CALL TTexture::SetFilter(uint8_t mode, uint32_t id) {
  GL.glEnable(GL_TEXTURE_2D);
  for (const TTexRec& r : Textures) {
    if (r.ID != id || id == kDeletedTexture) continue;
    GL.glBindTexture(GL_TEXTURE_2D, r.ID);
    ApplyFilter(mode, r.MipMap != 0);
    GL.glDisable(GL_TEXTURE_2D);
    return;
  }
}

void VT_CALL TTexture::FreeGroup(int32_t group) {
  for (size_t i = 0; i < Textures.size();) {
    if (group != -1 && Textures[i].Group != group) {
      ++i;
      continue;
    }
    if (Textures[i].ID != kDeletedTexture) GL.glDeleteTextures(1, &Textures[i].ID);
    Textures[i] = std::move(Textures.back());  // the moved record is examined next
    Textures.pop_back();
  }
}

// ---- Texture-coordinate generation and state ----------------------------------------------

void VT_CALL TTexture::SphereMapOn() {
  EnableTexture2DIfOff();
  GL.glEnable(GL_TEXTURE_GEN_S);
  GL.glEnable(GL_TEXTURE_GEN_T);
  GL.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  GL.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

void VT_CALL TTexture::SphereMapOff() {
  GL.glDisable(GL_TEXTURE_GEN_S);
  GL.glDisable(GL_TEXTURE_GEN_T);
}

void VT_CALL TTexture::Enable() { GL.glEnable(GL_TEXTURE_2D); }
void VT_CALL TTexture::Disable() { GL.glDisable(GL_TEXTURE_2D); }
void VT_CALL TTexture::SetEnv(uint32_t pname, int32_t param) { GL.glTexEnvi(GL_TEXTURE_ENV, pname, param); }

// ---- Screenshot ------------------------------------------------------------------------------

namespace {

void WriteTGAHeader(TFileStream* file, int32_t width, int32_t height) {
  uint8_t h[18] = {0};
  h[2] = 2;
  WriteLE16(h + 12, static_cast<uint32_t>(width) & 0xFFFF);
  WriteLE16(h + 14, static_cast<uint32_t>(height) & 0xFFFF);
  h[16] = 24;
  file->Write(h, sizeof h);
}

// Rows of a BMP are padded to 4 bytes, and its sizes count the padding.
void WriteBMPHeader(TFileStream* file, int32_t width, int32_t height, uint32_t imageSize) {
  uint8_t h[54] = {0};
  h[0] = 'B';
  h[1] = 'M';
  WriteLE32(h + 2, 54 + imageSize);
  WriteLE32(h + 10, 54);
  WriteLE32(h + 14, 40);
  WriteLE32(h + 18, static_cast<uint32_t>(width));
  WriteLE32(h + 22, static_cast<uint32_t>(height));
  WriteLE16(h + 26, 1);
  WriteLE16(h + 28, 24);
  WriteLE32(h + 34, imageSize);
  file->Write(h, sizeof h);
}

void WritePaddedRows(TFileStream* file, const uint8_t* pixels, int32_t width, int32_t height) {
  int32_t row = width * 3, padding = (4 - row % 4) % 4;
  const uint8_t zeros[3] = {0, 0, 0};
  for (int32_t y = 0; y < height; ++y) {
    file->Write(pixels + static_cast<size_t>(y) * row, row);
    if (padding) file->Write(zeros, padding);
  }
}

}  // namespace

// Out of memory, no file or an empty one.
void VT_CALL TTexture::Screenshot(PText fileHandle) {
  Guarded([&] { WriteScreenshot(TText::Share(fileHandle)); });
}

// The buffer starts zeroed: glReadPixels leaves alone the pixels it cannot
// read (outside the window, or with no context), and those must not carry
// old heap contents into the file. A size the format cannot record (a TGA
// side beyond 16 bits, a file past 2 GiB) writes no file at all.
void TTexture::WriteScreenshot(const TText& fileName) {
  bool tga = UpperText(ExtractExt(fileName)) == TText(".TGA");
  const TPoint size = ClientSize();
  int32_t width = size.X, height = size.Y;
  if (width < 0 || height < 0) return;
  if (tga && (width > 0xFFFF || height > 0xFFFF)) return;
  int64_t padded = (static_cast<int64_t>(width) * 3 + 3) / 4 * 4;
  if (54 + padded * height > 0x7FFFFFFF) return;
  int64_t bytes = static_cast<int64_t>(width) * height * 3;
  TPixelBlock pixels(static_cast<uint8_t*>(calloc(bytes > 0 ? static_cast<size_t>(bytes) : 1, 1)));
  if (!pixels) return;
  Ref<TFileStream> file = Ref<TFileStream>::Hold(new TFileStream(fileName, false));
  if (!file->IsOpen()) return;
  TFileStream* out = file.Get();
  if (bytes) {
    GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GL.glReadPixels(0, 0, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, pixels.get());
  }
  if (tga) {
    WriteTGAHeader(out, width, height);
    if (bytes) out->Write(pixels.get(), static_cast<int32_t>(bytes));
    return;
  }
  WriteBMPHeader(out, width, height, static_cast<uint32_t>(bytes ? padded * height : 0));
  if (bytes) WritePaddedRows(out, pixels.get(), width, height);
}

}  // namespace vt
