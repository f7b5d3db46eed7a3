#include "textures/sys_texture.h"

#include <string.h>

#include <utility>

#include "engine/managers.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "io/sys_classes.h"
#include "io/sys_filesys.h"
#include "platform/platform.h"
#include "textures/sys_texpak.h"
#include "textures/u_dds.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

// The OpenGL values this manager uses beyond the shared list.
const GLenum kMaxTextureSize = 0x0D33;
const GLenum kTexture2D = 0x0DE1;
const GLenum kTextureEnv = 0x2300, kTextureEnvMode = 0x2200, kModulate = 0x2100;
const GLenum kUnpackAlignment = 0x0CF5, kPackAlignment = 0x0D05;
const GLenum kMinFilter = 0x2801, kMagFilter = 0x2800, kWrapS = 0x2802, kWrapT = 0x2803;
const GLenum kNearest = 0x2600, kLinear = 0x2601;
const GLenum kNearestMipmapNearest = 0x2700, kLinearMipmapNearest = 0x2701, kLinearMipmapLinear = 0x2703;
const GLenum kClampToEdge = 0x812F, kRepeat = 0x2901;
const GLenum kMaxAnisotropy = 0x84FE;
const GLenum kTexture0 = 0x84C0;
const GLenum kTextureGenS = 0x0C60, kTextureGenT = 0x0C61, kS = 0x2000, kT = 0x2001;
const GLenum kTextureGenMode = 0x2500, kSphereMap = 0x2402;
const GLenum kBGR = 0x80E0;
const GLenum kUnsignedByte = 0x1401;

const int32_t kFailed = -1;
const int32_t kNeverNoted = 100000;  // entries with this many hits are never replaced

int32_t ComponentsOf(uint16_t format) { return format == kFormatBGR || format == kFormatRGB ? 3 : 4; }

void EnableTexture2DIfOff() {
  if (!GL.glIsEnabled(kTexture2D)) GL.glEnable(kTexture2D);
}

void SelectUnit(int32_t unit) {
  if (GL.glActiveTextureARB) GL.glActiveTextureARB(kTexture0 + static_cast<GLenum>(unit));
}

}  // namespace

TImageOptions DeviceImageOptions() {
  TImageOptions options;
  options.HasBGRA = GLCaps.HasBGRA;
  if (platform::CurrentGlContext() && GL.glGetIntegerv) {
    GLint size = 0;
    GL.glGetIntegerv(kMaxTextureSize, &size);
    if (size > 0) options.MaxSide = size;
  }
  return options;
}

TText TextureNameOf(const TText& fileName) {
  const char* chars = fileName.CStr();
  const char* slash = strrchr(chars, '\\');
  if (!slash) return fileName;
  int32_t start = static_cast<int32_t>(slash - chars) + 1;
  return TText(chars + start, fileName.Length() - start);
}

// ---- Life --------------------------------------------------------------------------

TTexture::TTexture() {
  g.Log->PrintTag("TX2D", "--==INIT==--");
}

TTexture::~TTexture() {
  for (const TTexRec& r : Textures)
    if (GL.glDeleteTextures) GL.glDeleteTextures(1, &r.ID);
  Textures.clear();
  NameCache.clear();
  if (g.Texture == this) g.Texture = nullptr;
  g.Log->PrintTag("TX2D", "--==FREE==--");
}

// ---- Upload --------------------------------------------------------------------------

uint32_t VT_CALL TTexture::LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format,
                                          TBool mipMap, TBool clamp, PText name, int32_t group) {
  TTexRec rec = {0, mipMap, TText::Share(name), group};
  GL.glEnable(kTexture2D);
  GL.glGenTextures(1, &rec.ID);
  GL.glBindTexture(kTexture2D, rec.ID);
  GL.glPixelStorei(kUnpackAlignment, 1);
  GL.glTexEnvi(kTextureEnv, kTextureEnvMode, kModulate);
  GL.glTexParameteri(kTexture2D, kMinFilter, mipMap ? kLinearMipmapLinear : kLinear);
  GL.glTexParameteri(kTexture2D, kMagFilter, kLinear);
  GL.glTexParameteri(kTexture2D, kWrapS, clamp ? kClampToEdge : kRepeat);
  GL.glTexParameteri(kTexture2D, kWrapT, clamp ? kClampToEdge : kRepeat);
  GLint components = ComponentsOf(format);
  if (mipMap) GL.gluBuild2DMipmaps(kTexture2D, components, width, height, format, kUnsignedByte, data);
  else GL.glTexImage2D(kTexture2D, 0, components, width, height, 0, format, kUnsignedByte, data);
  GL.glBindTexture(kTexture2D, 0);
  GL.glDisable(kTexture2D);
  Textures.push_back(rec);
  g.Log->PrintStatus("TX2D", "Texture2D: " + rec.Name, "Loaded");
  return rec.ID;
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
    if (e.Index >= 0 && static_cast<size_t>(e.Index) < Textures.size() && Textures[e.Index].Name == name) {
      ++e.Hits;
      return Textures[e.Index].ID;
    }
    if (e.Hits < kNeverNoted && (noted < 0 || e.Hits < NameCache[noted].Hits)) noted = static_cast<int32_t>(i);
  }
  int32_t found = -1;
  for (size_t i = 0; i < Textures.size(); ++i)
    if (Textures[i].Name == name) found = static_cast<int32_t>(i);
  if (found < 0) return static_cast<uint32_t>(kFailed);
  RememberInCache(found, noted);
  return Textures[found].ID;
}

void TTexture::RememberInCache(int32_t index, int32_t noted) {
  TNameCacheEntry entry = {index, 1};
  if (NameCache.size() < static_cast<size_t>(kNameCacheSize)) NameCache.push_back(entry);
  else if (noted >= 0) NameCache[noted] = entry;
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
  g.Log->PrintStatus("TX2D", "Texture2D: " + name, "Failed");
  return static_cast<uint32_t>(kFailed);
}

uint32_t VT_CALL TTexture::LoadFromFile(PText fileHandle, TBool mipMap, TBool clamp, int32_t group,
                                        PText nameHandle) {
  TText fileName = TText::Share(fileHandle);
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  TText name = TText::Share(nameHandle);
  if (name.Empty()) name = TextureNameOf(fileName);
  if (!stream) return Failed(name);
  if (ImageKindOf(stream.Get()) == TImageKind::DDS) return LoadDDS(stream, fileName, mipMap, clamp, group, name);
  return LoadDecoded(stream.Get(), mipMap, clamp, group, name);
}

uint32_t TTexture::LoadDecoded(ICustomStream* stream, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  TDecodedImage image;
  switch (DecodeImage(stream, image, DeviceImageOptions())) {
    case TDecodeResult::Rejected: return static_cast<uint32_t>(kFailed);
    case TDecodeResult::Failed: return Failed(name);
    case TDecodeResult::Decoded: break;
  }
  return LoadFromMemory(image.Pixels.get(), image.Width, image.Height, image.Format, mipMap, clamp, name, group);
}

uint32_t TTexture::LoadDDS(Ref<ICustomStream>& stream, const TText& fileName, TBool mipMap, TBool clamp,
                           int32_t group, const TText& name) {
  TDDSImage dds;
  ReadDDS(stream.Get(), dds, DeviceImageOptions());
  if (!dds.Ok) return Failed(name);
  if (dds.Compressed) {
    dds.Pixels.reset();
    g.Log->PrintStatus("TX2D", "Redirect to TXC", ">");
    stream.Reset();  // the compressed loader opens the file again
    if (!g.TextureCompressed) return Failed(name);
    return g.TextureCompressed->LoadCompressed2D(fileName, mipMap, clamp, group, name);
  }
  if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
    SwapRedBlue(dds.Pixels.get(), dds.Width * dds.Height, dds.Components);
  return LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, static_cast<uint16_t>(dds.Format), mipMap, clamp,
                        name, group);
}

// ---- Single textures and units -----------------------------------------------------------

void VT_CALL TTexture::Delete(uint32_t id) { GL.glDeleteTextures(1, &id); }

void VT_CALL TTexture::Bind(uint32_t id) { GL.glBindTexture(kTexture2D, id); }

void VT_CALL TTexture::BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) {
  SelectUnit(unit);
  EnableTexture2DIfOff();
  GL.glBindTexture(kTexture2D, id);
  GL.glTexEnvi(kTextureEnv, kTextureEnvMode, envMode);
}

void VT_CALL TTexture::BindUnit(uint32_t id, uint8_t unit) {
  SelectUnit(unit);
  GL.glEnable(kTexture2D);
  GL.glBindTexture(kTexture2D, id);
}

void VT_CALL TTexture::Unbind() { GL.glBindTexture(kTexture2D, 0); }

void VT_CALL TTexture::UnbindUnit(int32_t unit) {
  if (unit >= GLCaps.MaxTextureUnits) return;
  SelectUnit(unit);
  EnableTexture2DIfOff();
  GL.glBindTexture(kTexture2D, 0);
}

// ---- Filters and groups --------------------------------------------------------------------

void TTexture::ApplyFilter(uint8_t mode, bool mipMap) {
  if (mode > 3) return;
  if (!mipMap) {
    GLenum filter = mode == 0 ? kNearest : kLinear;
    GL.glTexParameteri(kTexture2D, kMinFilter, filter);
    GL.glTexParameteri(kTexture2D, kMagFilter, filter);
    return;
  }
  const GLenum minification[] = {kNearestMipmapNearest, kLinearMipmapNearest, kLinearMipmapLinear,
                                 kLinearMipmapLinear};
  GL.glTexParameteri(kTexture2D, kMinFilter, minification[mode]);
  GL.glTexParameteri(kTexture2D, kMagFilter, mode == 0 ? kNearest : kLinear);
  GL.glTexParameterf(kTexture2D, kMaxAnisotropy, mode == 3 ? static_cast<GLfloat>(GLCaps.MaxAnisotropy) : 1.0f);
}

void VT_CALL TTexture::SetFilterGroup(uint8_t mode, int32_t group) {
  GL.glEnable(kTexture2D);
  for (const TTexRec& r : Textures) {
    if (group != -1 && r.Group != group) continue;
    GL.glBindTexture(kTexture2D, r.ID);
    ApplyFilter(mode, r.MipMap != 0);
    GL.glBindTexture(kTexture2D, 0);
  }
  GL.glDisable(kTexture2D);
}

void VT_CALL TTexture::SetFilter(uint8_t mode, uint32_t id) {
  GL.glEnable(kTexture2D);
  for (const TTexRec& r : Textures) {
    if (r.ID != id) continue;
    GL.glBindTexture(kTexture2D, r.ID);
    ApplyFilter(mode, r.MipMap != 0);
    GL.glDisable(kTexture2D);
    return;
  }
}

void VT_CALL TTexture::FreeGroup(int32_t group) {
  for (size_t i = 0; i < Textures.size();) {
    if (group != -1 && Textures[i].Group != group) {
      ++i;
      continue;
    }
    GL.glDeleteTextures(1, &Textures[i].ID);
    Textures[i] = std::move(Textures.back());  // the moved record is examined next
    Textures.pop_back();
  }
}

// ---- Texture-coordinate generation and state ----------------------------------------------

void VT_CALL TTexture::SphereMapOn() {
  EnableTexture2DIfOff();
  GL.glEnable(kTextureGenS);
  GL.glEnable(kTextureGenT);
  GL.glTexGeni(kS, kTextureGenMode, kSphereMap);
  GL.glTexGeni(kT, kTextureGenMode, kSphereMap);
}

void VT_CALL TTexture::SphereMapOff() {
  GL.glDisable(kTextureGenS);
  GL.glDisable(kTextureGenT);
}

void VT_CALL TTexture::Enable() { GL.glEnable(kTexture2D); }
void VT_CALL TTexture::Disable() { GL.glDisable(kTexture2D); }
void VT_CALL TTexture::SetEnv(uint32_t pname, int32_t param) { GL.glTexEnvi(kTextureEnv, pname, param); }

// ---- Screenshot ------------------------------------------------------------------------------

namespace {

void PutU16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}

void WriteTGAHeader(TFileStream* file, int32_t width, int32_t height) {
  uint8_t h[18] = {0};
  h[2] = 2;
  PutU16(h + 12, static_cast<uint32_t>(width) & 0xFFFF);
  PutU16(h + 14, static_cast<uint32_t>(height) & 0xFFFF);
  h[16] = 24;
  file->Write(h, sizeof h);
}

// Rows of a BMP are padded to 4 bytes, and its sizes count the padding.
void WriteBMPHeader(TFileStream* file, int32_t width, int32_t height, uint32_t imageSize) {
  uint8_t h[54] = {0};
  h[0] = 'B';
  h[1] = 'M';
  PutU32(h + 2, 54 + imageSize);
  PutU32(h + 10, 54);
  PutU32(h + 14, 40);
  PutU32(h + 18, static_cast<uint32_t>(width));
  PutU32(h + 22, static_cast<uint32_t>(height));
  PutU16(h + 26, 1);
  PutU16(h + 28, 24);
  PutU32(h + 34, imageSize);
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

void VT_CALL TTexture::Screenshot(PText fileHandle) {
  TText fileName = TText::Share(fileHandle);
  Ref<IFileStream> file = Ref<IFileStream>::Adopt(new TFileStream(fileName, false));
  file->AddRef();
  if (!file->IsOpen()) return;
  TFileStream* out = static_cast<TFileStream*>(file.Get());
  int32_t width = DisplayMode.ResX, height = DisplayMode.ResY;
  int64_t bytes = width > 0 && height > 0 ? static_cast<int64_t>(width) * height * 3 : 0;
  if (bytes > 0x7FFFFFFF) bytes = 0;
  TPixelBlock pixels = AllocatePixels(static_cast<int32_t>(bytes));
  if (!pixels) return;
  if (bytes) {
    GL.glPixelStorei(kPackAlignment, 1);
    GL.glReadPixels(0, 0, width, height, kBGR, kUnsignedByte, pixels.get());
  }
  if (UpperText(ExtractExt(fileName)) == TText(".TGA")) {
    WriteTGAHeader(out, width, height);
    if (bytes) out->Write(pixels.get(), static_cast<int32_t>(bytes));
    return;
  }
  int32_t padded = bytes ? (width * 3 + 3) / 4 * 4 : 0;
  WriteBMPHeader(out, width, height, static_cast<uint32_t>(static_cast<int64_t>(padded) * (bytes ? height : 0)));
  if (bytes) WritePaddedRows(out, pixels.get(), width, height);
}

}  // namespace vt
