#include "textures/sys_texpak.h"

#include "core/guarded.h"
#include "engine/managers.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "textures/sys_texture.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

const GLenum kHintModes[] = {GL_FASTEST, GL_DONT_CARE, GL_NICEST};

const uint32_t kFailed = 0xFFFFFFFFu;

uint32_t FailureLine(const char* label, const TText& name) {
  LogStatus(TLogTag::TextureCompressed, TText(label) + name, "Failed");
  return kFailed;
}

// Reads the DDS file named; false (with the failure line) when there is no
// stream or the reader cannot make sense of it.
bool ReadCompressedCandidate(const TText& fileName, const char* label, const TText& name, TDDSImage& dds) {
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  if (!stream || !stream->IsOpen()) {
    FailureLine(label, name);
    return false;
  }
  ReadDDS(stream.Get(), dds, DeviceImageOptions());
  if (!dds.Ok) FailureLine(label, name);
  return dds.Ok;
}

// The stored levels, and the last of them as the texture's highest level: a
// chain shorter than the full one is then complete, not drawn as if no
// texture were bound. 0 when the data holds no whole level (nothing is left).
uint32_t UploadCompressed2D(const TDDSImage& dds, bool mipMap, bool clamp) {
  uint32_t id = NewTexture2D(mipMap, clamp);
  int32_t block = dds.Format == kFormatDXT1 ? 8 : 16;
  uint32_t levels = WalkCompressedLevels(dds, 2, mipMap, block, [&](const TCompressedLevel& l, const uint8_t* data) {
    GL.glCompressedTexImage2DARB(GL_TEXTURE_2D, l.Level, dds.Format, l.Width, l.Height, 0, l.Size, data);
  });
  if (levels) GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  EndTexture2D();
  if (!levels) {
    GL.glDeleteTextures(1, &id);
    return 0;
  }
  return id;
}

}  // namespace

TTextureCompressed::TTextureCompressed() { LogInit(TLogTag::TextureCompressed); }

TTextureCompressed::~TTextureCompressed() {
  if (g.TextureCompressed == this) g.TextureCompressed = nullptr;
  LogFree(TLogTag::TextureCompressed);
}

// The 1D and 3D managers are not part of the engine yet: without them these
// loads fail with their failure line.
uint32_t VT_CALL TTextureCompressed::LoadCompressed1D(PText fileName, TBool, TBool, int32_t, PText name) {
  return Guarded(kFailed, [&] {
    TText n = TText::Share(name);
    return FailureLine("Texture1D: ", n.Empty() ? ExtractName(TText::Share(fileName)) : n);
  });
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed3D(PText fileName, TBool, TBool, int32_t, PText name) {
  return Guarded(kFailed, [&] {
    TText n = TText::Share(name);
    return FailureLine("Texture3D: ", n.Empty() ? ExtractName(TText::Share(fileName)) : n);
  });
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed2D(PText fileHandle, TBool mipMap, TBool clamp, int32_t group,
                                                      PText nameHandle) {
  TText fileName = TText::Share(fileHandle), name = TText::Share(nameHandle), shown = name;
  return Guarded(
      kFailed,
      [&] {
        if (shown.Empty()) shown = ExtractName(fileName);
        return Load2D(fileName, mipMap, clamp, group, name);
      },
      [&] { FailureLine("Texture2D: ", shown); });
}

uint32_t TTextureCompressed::Load2D(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, TText name) {
  if (UpperText(ExtractExt(fileName)) != TText(".DDS")) {
    uint32_t id = g.Texture ? g.Texture->LoadFromFile(fileName, mipMap, clamp, group, name) : kFailed;
    LogStatus(TLogTag::TextureCompressed, "Texture2D: " + name + " isn't DDS", "Failed");
    return id;
  }
  if (name.Empty()) name = ExtractName(fileName);
  TDDSImage dds;
  if (!ReadCompressedCandidate(fileName, "Texture2D: ", name, dds)) return kFailed;
  if (!dds.Compressed) {
    LogStatus(TLogTag::TextureCompressed, "Redirect to TX2D", ">");
    if (!g.Texture) return kFailed;
    if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
      SwapRedBlue(dds.Pixels.get(), dds.Width * dds.Height, dds.Components == 3 ? 3 : 4);
    return g.Texture->LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, static_cast<uint16_t>(dds.Format), mipMap,
                                     clamp, name, group);
  }
  if (!GLCaps.HasTextureCompression || !GL.glCompressedTexImage2DARB || !g.Texture)
    return FailureLine("Texture2D: ", name);
  uint32_t id = UploadCompressed2D(dds, mipMap != 0, clamp != 0);
  dds.Pixels.reset();
  if (!id) return FailureLine("Texture2D: ", name);
  if (!Guarded(false, [&] { return g.Texture->RegisterTexture(id, mipMap, group, name), true; })) {
    GL.glDeleteTextures(1, &id);  // the table could not take it
    return FailureLine("Texture2D: ", name);
  }
  LogStatus(TLogTag::TextureCompressed, "Texture2D: " + name, "Loaded");
  return id;
}

void VT_CALL TTextureCompressed::SetCompressionHint(uint8_t mode) {
  if (mode < 3) GL.glHint(GL_TEXTURE_COMPRESSION_HINT_ARB, kHintModes[mode]);
}

}  // namespace vt
