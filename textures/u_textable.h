// What the 1D, 2D and 3D texture managers share: the table of the textures
// one manager made, its usage-counted name cache, and the operations that
// differ between the managers only in the texture target they act on.
#ifndef VT_TEXTURES_U_TEXTABLE_H
#define VT_TEXTURES_U_TEXTABLE_H

#include <stdint.h>

#include <initializer_list>
#include <vector>

#include "core/guarded.h"
#include "core/interfaced.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "textures/u_image.h"
#include "vortaine/abi.h"
#include "vortaine/text.h"

namespace vt {

// What a failed load answers.
const uint32_t kTextureFailed = 0xFFFFFFFFu;
// The ID of a record whose texture Delete removed: OpenGL never generates
// name 0 and ignores it on deletion.
const uint32_t kDeletedTexture = 0;

struct TTexRec {
  uint32_t ID;
  TBool MipMap;
  TText Name;
  int32_t Group;
};

struct TNameCacheEntry {
  int32_t Index;  // a position in the texture table
  int32_t Hits;
};

// 3 for GL_RGB and GL_BGR_EXT, 4 for the formats with alpha.
int32_t ComponentsOf(uint16_t format);

// What the decoders may assume on the current device: GL_EXT_bgra and the
// side limit the device reports for sizeLimit (GL_MAX_TEXTURE_SIZE,
// GL_MAX_3D_TEXTURE_SIZE, ...), or 16384 when no context is current.
TImageOptions DeviceImageOptionsFor(uint32_t sizeLimit);

// A new texture object on target, bound with the target enabled: byte-aligned
// rows, the modulate environment, linear filters (trilinear with mip-maps).
uint32_t BeginTexture(uint32_t target, bool mipMap);
// Repeating or clamped edges for the first 1 to 3 coordinates (S, T, R).
void SetWrap(uint32_t target, int dimensions, bool clamp);
// What a host may hand an upload slot: every side within 1 .. the device's
// limit for sizeLimit (asked only for sides beyond everyDeviceTakes), an
// image of no more bytes than a file loader takes (2^31 - 1), one of the
// four formats, and pixels wherever they are read (GLU's mip-map builder).
// Sides past the limit overrun buffers inside drivers, and an unknown format
// or an image the driver has no memory for is an error it reports to nobody.
bool UploadArgumentsFit(const void* data, std::initializer_list<int32_t> sides, uint16_t format, bool pixelsRead,
                        uint32_t sizeLimit, int32_t everyDeviceTakes);

// BeginTexture and SetWrap in one; EndTexture unbinds and disables the
// target again.
uint32_t NewTexture(uint32_t target, int dimensions, bool mipMap, bool clamp);
void EndTexture(uint32_t target);

// Texture unit selection is skipped without GL_ARB_multitexture.
void SelectTextureUnit(int32_t unit);
void EnableIfOff(uint32_t target);
// The filter modes 0-3 for the texture bound on target; 4 and above do nothing.
void ApplyTextureFilter(uint32_t target, uint8_t mode, bool mipMap);
// Binds one texture, applies the filter mode and unbinds it again.
void FilterAndUnbind(uint32_t target, uint32_t id, bool mipMap, uint8_t mode);

// Logs a load's failure line, tag and label + name with "Failed"; answers -1.
uint32_t FailedLoad(TLogTag tag, const char* label, const TText& name);
// The same with "Loaded".
void LogLoaded(TLogTag tag, const char* label, const TText& name);
// The hand-over line of a file that goes to another manager.
void LogRedirect(TLogTag tag, const char* to);

// What an image file named for a manager held once read.
enum class TFileImage {
  Pixels,      // decoded, or an uncompressed DDS: channels in the order Format says
  Compressed,  // a compressed DDS, for the compressed loader (nothing kept)
  Rejected,    // a TGA header the decoder does not take: nothing is logged
  Failed,      // missing or unreadable: the manager logs its failure line
};
TFileImage ReadImageFile(const TText& fileName, TDecodedImage& image, const TImageOptions& options);

// The file load of a manager whose images come from the decoders:
// upload(image) for pixels, redirect() (after the "Redirect to TXC" line)
// for a compressed DDS.
template <class Upload, class Redirect>
uint32_t LoadImageFile(const TText& fileName, const TText& name, TLogTag tag, const char* label,
                       const TImageOptions& options, Upload upload, Redirect redirect) {
  TDecodedImage image;
  switch (ReadImageFile(fileName, image, options)) {
    case TFileImage::Rejected:
      return kTextureFailed;
    case TFileImage::Failed:
      return FailedLoad(tag, label, name);
    case TFileImage::Compressed:
      LogRedirect(tag, "Redirect to TXC");
      return redirect();
    case TFileImage::Pixels:
      break;
  }
  return upload(image);
}

class TTextureTable {
 public:
  static const int32_t kNameCacheSize = 128;

  explicit TTextureTable(uint32_t target);

  // Room for one more record, taken before a load makes its OpenGL name, so
  // that Add cannot fail once the name exists.
  void Reserve();
  void Add(uint32_t id, TBool mipMap, const TText& name, int32_t group);

  // The first cached record of that name, else the last record of that name
  // (then cached), else -1. Records whose texture was deleted are passed by.
  uint32_t FindByName(const TText& name);
  void ClearNameCache() { NameCache.clear(); }
  // Every entry loses a hit; entries below 0 leave the cache.
  void TickNameCache();

  // Deletes and removes every texture of the group, or all for -1.
  void FreeGroup(int32_t group);
  // Deletes every texture, in table order.
  void DeleteAll();
  void SetFilterGroup(uint8_t mode, int32_t group);
  void SetFilter(uint8_t mode, uint32_t id);

  // The binding slots of the managers, on the table's target.
  void Bind(uint32_t id) const;
  void BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) const;
  void BindUnit(uint32_t id, uint8_t unit) const;
  void UnbindUnit(int32_t unit) const;
  void Enable() const;
  void Disable() const;
  // glDeleteTextures of that one name. A record of it stays, but no longer
  // names it: drivers hand a deleted name out again, and FreeGroup, the
  // destructor, the filters or a lookup must not reach the new owner's
  // texture through it.
  void Delete(uint32_t id);
  static void SetEnv(uint32_t pname, int32_t param);

  const std::vector<TTexRec>& Table() const { return Textures; }
  const std::vector<TNameCacheEntry>& Cache() const { return NameCache; }

 private:
  void RememberInCache(int32_t index, int32_t noted);

  uint32_t Target;
  std::vector<TTexRec> Textures;
  std::vector<TNameCacheEntry> NameCache;
};

// The slots the 1D, 2D and 3D managers share, on the target of their table,
// and the frame of their loads: tag and label name the manager in its log
// lines (TLogTag::Texture2D, "Texture2D: ").
template <class I>
class TTableManager : public TInterfacedObject<I> {
 public:
  uint32_t VT_CALL FindByName(PText name) override { return Textures.FindByName(TText::Share(name)); }
  void VT_CALL ClearNameCache() override { Textures.ClearNameCache(); }
  void VT_CALL Delete(uint32_t id) override { Textures.Delete(id); }
  void VT_CALL Bind(uint32_t id) override { Textures.Bind(id); }
  void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) override {
    Textures.BindUnitMode(id, unit, envMode);
  }
  void VT_CALL BindUnit(uint32_t id, uint8_t unit) override { Textures.BindUnit(id, unit); }
  void VT_CALL Unbind() override { Textures.Bind(0); }
  void VT_CALL UnbindUnit(int32_t unit) override { Textures.UnbindUnit(unit); }
  void VT_CALL FreeGroup(int32_t group) override { Textures.FreeGroup(group); }
  void VT_CALL Enable() override { Textures.Enable(); }
  void VT_CALL Disable() override { Textures.Disable(); }
  void VT_CALL SetEnv(uint32_t pname, int32_t param) override { TTextureTable::SetEnv(pname, param); }

  // Once per update tick, from the main loop.
  void TickNameCache() { Textures.TickNameCache(); }
  // The texture table (records, name cache, target); the compressed loader
  // registers its textures in it.
  TTextureTable& TextureTable() { return Textures; }
  // Its records, as every manager's Table() gives them.
  const std::vector<TTexRec>& Table() const { return Textures.Table(); }
  const std::vector<TNameCacheEntry>& Cache() const { return Textures.Cache(); }

 protected:
  TTableManager(uint32_t target, TLogTag tag, const char* label) : Textures(target), Tag(tag), Label(label) {}

  // An upload that upload() makes (answering its OpenGL name), recorded and
  // logged. The record's room is taken before the name exists, so nothing
  // can fail once it does (the log leaves out a line it cannot build).
  template <class Upload>
  uint32_t RecordUpload(const TText& name, TBool mipMap, int32_t group, Upload upload) {
    return Guarded(
        kTextureFailed,
        [&] {
          Textures.Reserve();
          uint32_t id = upload();
          Textures.Add(id, mipMap, name, group);
          LogLoaded(Tag, Label, name);
          return id;
        },
        [&] { Failed(name); });
  }
  // A file load: an empty name becomes the file's name without its
  // directories; load(fileName, name) does the rest.
  template <class Load>
  uint32_t LoadNamedFile(PText fileHandle, PText nameHandle, Load load) {
    TText fileName = TText::Share(fileHandle), name = TText::Share(nameHandle);
    if (name.Empty()) name = ExtractName(fileName);
    return Guarded(
        kTextureFailed, [&] { return load(fileName, name); }, [&] { Failed(name); });
  }
  // The failure line, also when writing it fails: answers -1 either way.
  uint32_t Failed(const TText& name) const noexcept {
    return Guarded(kTextureFailed, [&] { return FailedLoad(Tag, Label, name); });
  }

  TTextureTable Textures;
  const TLogTag Tag;
  const char* const Label;
};

}  // namespace vt

#endif
