/*
 * Creates, finds, filters, binds and deletes OpenGL textures for one texture target, and turns
 * image files into pixels ready for upload. A load reads the file, takes room in the table, makes
 * the texture object and then records its name, mip-map flag and group. Lookups by name go through
 * a small cache of table positions before they scan the records. The functions act on OpenGL's
 * current state, so the active unit, the enabled target and the bound texture carry over from one
 * call to the next.
 */
#include "textures/u_textable.h"

#include <utility>

#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "textures/u_dds.h"
#include "vortaine/ref.h"

namespace vt {

namespace {
const int32_t kNeverNoted = 100000;  // entries with this many hits are never replaced
}  // namespace

int32_t ComponentsOf(uint16_t format) { return format == kFormatBGR || format == kFormatRGB ? 3 : 4; }

TImageOptions DeviceImageOptionsFor(uint32_t sizeLimit) {
  TImageOptions options;
  options.HasBGRA = GLCaps.HasBGRA;
  if (GLContextIsCurrent() && GL.glGetIntegerv) {
    GLint size = 0;
    GL.glGetIntegerv(sizeLimit, &size);
    // A query that fails leaves size at 0, and the default side limit then stays in force.
    if (size > 0) options.MaxSide = size;
  }
  return options;
}

// ---- Loading -----------------------------------------------------------------------

uint32_t FailedLoad(TLogTag tag, const char* label, const TText& name) {
  LogStatus(tag, TText(label) + name, "Failed");
  return kTextureFailed;
}

void LogLoaded(TLogTag tag, const char* label, const TText& name) { LogStatus(tag, TText(label) + name, "Loaded"); }

void LogRedirect(TLogTag tag, const char* to) { LogStatus(tag, to, ">"); }

namespace {

TFileImage ReadDDSFile(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  TDDSImage dds;
  ReadDDS(stream, dds, options);
  if (!dds.Ok) return TFileImage::Failed;
  if (dds.Compressed) return TFileImage::Compressed;
  if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
    SwapRedBlue(dds.Pixels.get(), dds.Width * dds.Height, dds.Components);
  image.Pixels = std::move(dds.Pixels);
  image.Width = dds.Width;
  image.Height = dds.Height;
  // 3 components give 24 bits, 4 give 32.
  image.BitsPerPixel = static_cast<uint8_t>(dds.Components * 8);
  image.Format = static_cast<uint16_t>(dds.Format);
  return TFileImage::Pixels;
}

}  // namespace

TFileImage ReadImageFile(const TText& fileName, TDecodedImage& image, const TImageOptions& options) {
  // Drops what the caller's image held, so a file that cannot be opened leaves it empty.
  image = TDecodedImage();
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  if (!stream || !stream->IsOpen()) return TFileImage::Failed;
  if (ImageKindOf(stream.Get()) == TImageKind::DDS) return ReadDDSFile(stream.Get(), image, options);
  switch (DecodeImage(stream.Get(), image, options)) {
    case TDecodeResult::Decoded:
      return TFileImage::Pixels;
    case TDecodeResult::Rejected:
      return TFileImage::Rejected;
    case TDecodeResult::Failed:
      break;
  }
  return TFileImage::Failed;
}

// Multiplies the sides into a byte count one at a time and gives up as soon as it passes the
// limit. For example, 32768 x 16384 with 4 components runs 4, 131072, 2147483648, and the last is
// one byte more than 2^31 - 1, so it is refused.
bool UploadArgumentsFit(const void* data, std::initializer_list<int32_t> sides, uint16_t format, bool pixelsRead,
                        uint32_t sizeLimit, int32_t everyDeviceTakes) {
  bool knownFormat = format == kFormatRGB || format == kFormatRGBA || format == kFormatBGR || format == kFormatBGRA;
  if (!knownFormat || (pixelsRead && !data)) return false;
  int32_t largest = 0;
  int64_t bytes = ComponentsOf(format);
  const int64_t byteLimit = TImageOptions().MaxBytes;
  for (int32_t side : sides) {
    if (side < 1) return false;
    if (side > largest) largest = side;
    bytes *= side;  // at most 2^31 · 2^31 before the test below
    if (bytes > byteLimit) return false;
  }
  // The order matters: sides within everyDeviceTakes are accepted without a query to the driver.
  return largest <= everyDeviceTakes || largest <= DeviceImageOptionsFor(sizeLimit).MaxSide;
}

// ---- Texture objects ------------------------------------------------------------

uint32_t BeginTexture(uint32_t target, bool mipMap) {
  uint32_t id = 0;
  GL.glEnable(target);
  GL.glGenTextures(1, &id);
  GL.glBindTexture(target, id);
  // Rows are packed without padding: an RGB row 3 pixels wide takes 9 bytes, where OpenGL's
  // default alignment of 4 would step 12 and skew the image. The setting is global and EndTexture
  // does not put it back.
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // OpenGL's default minification filter expects mip-maps; without this line a texture that has a
  // single level would be incomplete and not be drawn.
  GL.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipMap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  GL.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

void SetWrap(uint32_t target, int dimensions, bool clamp) {
  const GLenum coordinates[] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R};
  for (int i = 0; i < dimensions && i < 3; ++i)
    GL.glTexParameteri(target, coordinates[i], clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

uint32_t NewTexture(uint32_t target, int dimensions, bool mipMap, bool clamp) {
  uint32_t id = BeginTexture(target, mipMap);
  SetWrap(target, dimensions, clamp);
  return id;
}

void EndTexture(uint32_t target) {
  GL.glBindTexture(target, 0);
  GL.glDisable(target);
}

// ---- Units, state, filters --------------------------------------------------------

void SelectTextureUnit(int32_t unit) {
  if (GL.glActiveTextureARB) GL.glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
}

void EnableIfOff(uint32_t target) {
  if (!GL.glIsEnabled(target)) GL.glEnable(target);
}

// Without mip-maps, mode 0 is nearest and 1 to 3 are all plain linear. With them, modes 2 and 3
// share the trilinear filter and differ in anisotropy alone.
void ApplyTextureFilter(uint32_t target, uint8_t mode, bool mipMap) {
  // Also keeps the index into the four-entry minification table in range.
  if (mode > 3) return;
  if (!mipMap) {
    GLenum filter = mode == 0 ? GL_NEAREST : GL_LINEAR;
    GL.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    GL.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    return;
  }
  const GLenum minification[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR,
                                 GL_LINEAR_MIPMAP_LINEAR};
  GL.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minification[mode]);
  GL.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mode == 0 ? GL_NEAREST : GL_LINEAR);
  // Modes below 3 write 1.0 so that a texture once set to mode 3 loses its anisotropy again.
  GL.glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                     mode == 3 ? static_cast<GLfloat>(GLCaps.MaxAnisotropy) : 1.0f);
}

void FilterAndUnbind(uint32_t target, uint32_t id, bool mipMap, uint8_t mode) {
  GL.glBindTexture(target, id);
  ApplyTextureFilter(target, mode, mipMap);
  GL.glBindTexture(target, 0);
}

// ---- The table ------------------------------------------------------------------------

TTextureTable::TTextureTable(uint32_t target) : Target(target) {
  NameCache.reserve(kNameCacheSize);  // lookups never allocate
}

void TTextureTable::Reserve() { Textures.reserve(Textures.size() + 1); }

void TTextureTable::Add(uint32_t id, TBool mipMap, const TText& name, int32_t group) {
  Textures.push_back(TTexRec{id, mipMap, name, group});
}

// Tries the cache first, noting on the way the entry with the fewest hits as the one to replace. A
// miss scans the whole table and caches the position found.
uint32_t TTextureTable::FindByName(const TText& name) {
  int32_t noted = -1;
  for (size_t i = 0; i < NameCache.size(); ++i) {
    TNameCacheEntry& e = NameCache[i];
    // Cached positions are not updated when records are removed, so an entry counts only if its
    // position still exists, holds a live texture and carries the wanted name.
    if (e.Index >= 0 && static_cast<size_t>(e.Index) < Textures.size() && Textures[e.Index].ID != kDeletedTexture &&
        Textures[e.Index].Name == name) {
      ++e.Hits;
      return Textures[e.Index].ID;
    }
    // On a tie the earlier entry is kept: hits of 5, 2, 2 choose index 1.
    if (e.Hits < kNeverNoted && (noted < 0 || e.Hits < NameCache[noted].Hits)) noted = static_cast<int32_t>(i);
  }
  int32_t found = -1;
  // Runs on after a match, so with duplicate names the newest position wins.
  for (size_t i = 0; i < Textures.size(); ++i)
    if (Textures[i].ID != kDeletedTexture && Textures[i].Name == name) found = static_cast<int32_t>(i);
  if (found < 0) return kTextureFailed;
  RememberInCache(found, noted);
  return Textures[found].ID;
}

// With the cache full and no replaceable entry (noted is -1) nothing is stored, and the name is
// found by scanning next time.
void TTextureTable::RememberInCache(int32_t index, int32_t noted) {
  // One hit lets a new entry outlive the first tick at 0; the second takes it to -1 and out,
  // unless a lookup raised it in between.
  TNameCacheEntry entry = {index, 1};
  if (NameCache.size() < static_cast<size_t>(kNameCacheSize))
    NameCache.push_back(entry);
  else if (noted >= 0)
    NameCache[noted] = entry;
}

void TTextureTable::TickNameCache() {
  for (size_t i = 0; i < NameCache.size();) {
    if (--NameCache[i].Hits >= 0) {
      ++i;
      continue;
    }
    RemoveRecordAt(NameCache, i);  // the moved entry is visited next
  }
}

void TTextureTable::FreeGroup(int32_t group) {
  RemoveGroup(Textures, group, [this](size_t i) {
    // The OpenGL name must go before its record does, since position i may hold another record
    // after the removal.
    if (Textures[i].ID != kDeletedTexture) GL.glDeleteTextures(1, &Textures[i].ID);
    RemoveRecordAt(Textures, i);
  });
}

void TTextureTable::DeleteAll() {
  // Without a loaded glDeleteTextures the records are dropped all the same.
  for (const TTexRec& r : Textures)
    if (GL.glDeleteTextures && r.ID != kDeletedTexture) GL.glDeleteTextures(1, &r.ID);
  Textures.clear();
  // The entries are positions in the table just emptied.
  NameCache.clear();
}

void TTextureTable::SetFilterGroup(uint8_t mode, int32_t group) {
  GL.glEnable(Target);
  for (const TTexRec& r : Textures)
    if ((group == -1 || r.Group == group) && r.ID != kDeletedTexture)
      FilterAndUnbind(Target, r.ID, r.MipMap != 0, mode);
  GL.glDisable(Target);
}

// An identifier the table does not hold leaves the target enabled; a known
// one stays bound.
void TTextureTable::SetFilter(uint8_t mode, uint32_t id) {
  GL.glEnable(Target);
  for (const TTexRec& r : Textures) {
    if (r.ID != id || id == kDeletedTexture) continue;
    GL.glBindTexture(Target, r.ID);
    ApplyTextureFilter(Target, mode, r.MipMap != 0);
    GL.glDisable(Target);
    return;
  }
}

// ---- Binding ----------------------------------------------------------------------------

void TTextureTable::Bind(uint32_t id) const { GL.glBindTexture(Target, id); }

void TTextureTable::BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) const {
  // Comes first because enabling, binding and the environment mode apply to the active unit, which
  // stays selected afterwards.
  SelectTextureUnit(unit);
  EnableIfOff(Target);
  GL.glBindTexture(Target, id);
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
}

// Leaves the unit's environment mode as it was, unlike BindUnitMode.
void TTextureTable::BindUnit(uint32_t id, uint8_t unit) const {
  SelectTextureUnit(unit);
  GL.glEnable(Target);
  GL.glBindTexture(Target, id);
}

// Units outside 0 .. the device's count do nothing: -1 would select
// GL_TEXTURE0 - 1, an error that leaves the active unit to be unbound.
void TTextureTable::UnbindUnit(int32_t unit) const {
  if (unit < 0 || unit >= GLCaps.MaxTextureUnits) return;
  SelectTextureUnit(unit);
  EnableIfOff(Target);
  GL.glBindTexture(Target, 0);
}

void TTextureTable::Enable() const { GL.glEnable(Target); }
void TTextureTable::Disable() const { GL.glDisable(Target); }
void TTextureTable::Delete(uint32_t id) {
  GL.glDeleteTextures(1, &id);
  // Clears the ID in each matching record and leaves positions unchanged, so the name cache needs
  // no repair: FindByName passes over entries that lead to a cleared ID.
  for (TTexRec& r : Textures)
    if (r.ID == id) r.ID = kDeletedTexture;
}
// Acts on the active texture unit and not on the table's target, hence static.
void TTextureTable::SetEnv(uint32_t pname, int32_t param) { GL.glTexEnvi(GL_TEXTURE_ENV, pname, param); }

}  // namespace vt
