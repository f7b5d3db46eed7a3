#include "textures/sys_texpak.h"

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "textures/sys_texture.h"
#include "textures/sys_texture_1D.h"
#include "textures/sys_texture_3D.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

const GLenum kHintModes[] = {GL_FASTEST, GL_DONT_CARE, GL_NICEST};

// Everything a load does differently for one dimension: its target, the
// manager whose table takes the texture and gets the files that are not
// compressed, the upload entry point and the reader.
struct TDimension {
  int Dimensions;
  GLenum Target;
  const char* Label;
  const char* Redirect;
  // The manager's table, or null when the manager is gone.
  TTextureTable* (*Table)();
  uint32_t (*LoadFromFile)(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name);
  uint32_t (*LoadFromMemory)(const TDDSImage& dds, uint16_t format, TBool mipMap, TBool clamp, const TText& name,
                             int32_t group);
  // The device can take compressed images of this dimension.
  bool (*CanUpload)();
  void (*UploadLevel)(GLenum format, const TCompressedLevel& level, const uint8_t* data);
  void (*Read)(ICustomStream* stream, TDDSImage& dds);
};

const TDimension k1D = {
    1,
    GL_TEXTURE_1D,
    "Texture1D: ",
    "Redirect to TX1D",
    [] { return g.Texture1D ? &g.Texture1D->TextureTable() : nullptr; },
    [](const TText& file, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
      return g.Texture1D ? g.Texture1D->LoadFromFile(file, mipMap, clamp, group, name) : kTextureFailed;
    },
    [](const TDDSImage& dds, uint16_t format, TBool mipMap, TBool clamp, const TText& name, int32_t group) {
      return g.Texture1D->LoadFromMemory(dds.Pixels.get(), dds.Width, format, mipMap, clamp, name, group);
    },
    [] { return GLCaps.HasTextureCompression && GL.glCompressedTexImage1DARB != nullptr; },
    [](GLenum format, const TCompressedLevel& l, const uint8_t* data) {
      GL.glCompressedTexImage1DARB(GL_TEXTURE_1D, l.Level, format, l.Width, 0, l.Size, data);
    },
    [](ICustomStream* stream, TDDSImage& dds) { ReadDDS(stream, dds, DeviceImageOptions()); },
};

const TDimension k2D = {
    2,
    GL_TEXTURE_2D,
    "Texture2D: ",
    "Redirect to TX2D",
    [] { return g.Texture ? &g.Texture->TextureTable() : nullptr; },
    [](const TText& file, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
      return g.Texture ? g.Texture->LoadFromFile(file, mipMap, clamp, group, name) : kTextureFailed;
    },
    [](const TDDSImage& dds, uint16_t format, TBool mipMap, TBool clamp, const TText& name, int32_t group) {
      return g.Texture->LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, format, mipMap, clamp, name, group);
    },
    [] { return GLCaps.HasTextureCompression && GL.glCompressedTexImage2DARB != nullptr; },
    [](GLenum format, const TCompressedLevel& l, const uint8_t* data) {
      GL.glCompressedTexImage2DARB(GL_TEXTURE_2D, l.Level, format, l.Width, l.Height, 0, l.Size, data);
    },
    [](ICustomStream* stream, TDDSImage& dds) { ReadDDS(stream, dds, DeviceImageOptions()); },
};

// A volume needs 3D textures as well as the compressed upload.
const TDimension k3D = {
    3,
    GL_TEXTURE_3D,
    "Texture3D: ",
    "Redirect to TX3D",
    [] { return g.Texture3D ? &g.Texture3D->TextureTable() : nullptr; },
    [](const TText& file, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
      return g.Texture3D ? g.Texture3D->LoadFromFile(file, mipMap, clamp, group, name) : kTextureFailed;
    },
    [](const TDDSImage& dds, uint16_t format, TBool mipMap, TBool clamp, const TText& name, int32_t group) {
      return g.Texture3D->LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, dds.Depth, format, mipMap, clamp,
                                         name, group);
    },
    [] { return GLCaps.HasTextureCompression && GLCaps.HasTexture3D && GL.glCompressedTexImage3DARB != nullptr; },
    [](GLenum format, const TCompressedLevel& l, const uint8_t* data) {
      GL.glCompressedTexImage3DARB(GL_TEXTURE_3D, l.Level, format, l.Width, l.Height, l.Depth, 0, l.Size, data);
    },
    [](ICustomStream* stream, TDDSImage& dds) {
      dds.AcceptFlat = true;
      ReadDDSVolume(stream, dds, DeviceVolumeOptions());
    },
};

// Reads the DDS file named; false (with the failure line) when there is no
// stream or the reader cannot make sense of it.
bool ReadCandidate(const TDimension& d, const TText& fileName, const TText& name, TDDSImage& dds) {
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  if (!stream || !stream->IsOpen()) {
    FailedLoad(TLogTag::TextureCompressed, d.Label, name);
    return false;
  }
  d.Read(stream.Get(), dds);
  if (!dds.Ok) FailedLoad(TLogTag::TextureCompressed, d.Label, name);
  return dds.Ok;
}

// An uncompressed DDS goes to the manager of its dimension, in the channel
// order the device takes.
uint32_t HandOver(const TDimension& d, TDDSImage& dds, TBool mipMap, TBool clamp, const TText& name, int32_t group) {
  LogRedirect(TLogTag::TextureCompressed, d.Redirect);
  if (!d.Table()) return kTextureFailed;
  if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
    SwapRedBlue(dds.Pixels.get(), dds.DataSize / dds.Components, dds.Components);
  return d.LoadFromMemory(dds, static_cast<uint16_t>(dds.Format), mipMap, clamp, name, group);
}

// Whether the driver took level 0 of the texture bound on target. Most
// drivers take S3TC for 2D images only and answer a 1D or 3D upload with
// GL_INVALID_ENUM, leaving the level empty (width 0); the width is asked
// rather than the error, which would also take errors the host has not read.
bool LevelZeroTaken(GLenum target) {
  GLint width = 0;
  GL.glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
  return width > 0;
}

// The stored levels go up as they are, the last of them as the texture's
// highest level: a chain shorter than the full one is then complete, not
// drawn as if no texture were bound. Data that holds no whole level, or a
// level 0 the driver refused, leaves nothing behind. The table has room for
// the record before the texture exists.
uint32_t UploadCompressed(const TDimension& d, TTextureTable& table, const TDDSImage& dds, TBool mipMap, TBool clamp,
                          const TText& name, int32_t group) {
  table.Reserve();
  uint32_t id = NewTexture(d.Target, d.Dimensions, mipMap != 0, clamp != 0);
  int32_t block = dds.Format == kFormatDXT1 ? 8 : 16;
  uint32_t levels =
      WalkCompressedLevels(dds, d.Dimensions, mipMap != 0, block,
                           [&](const TCompressedLevel& l, const uint8_t* data) { d.UploadLevel(dds.Format, l, data); });
  if (levels && !LevelZeroTaken(d.Target)) levels = 0;
  if (levels) GL.glTexParameteri(d.Target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  EndTexture(d.Target);
  if (!levels) {
    GL.glDeleteTextures(1, &id);
    return FailedLoad(TLogTag::TextureCompressed, d.Label, name);
  }
  table.Add(id, mipMap, name, group);
  LogStatus(TLogTag::TextureCompressed, d.Label + name, "Loaded");
  return id;
}

uint32_t LoadCompressed(const TDimension& d, const TText& fileName, TBool mipMap, TBool clamp, int32_t group,
                        TText name) {
  if (UpperText(ExtractExt(fileName)) != TText(".DDS")) {
    uint32_t id = d.LoadFromFile(fileName, mipMap, clamp, group, name);
    LogStatus(TLogTag::TextureCompressed, d.Label + name + " isn't DDS", "Failed");
    return id;
  }
  if (name.Empty()) name = ExtractName(fileName);
  TDDSImage dds;
  if (!ReadCandidate(d, fileName, name, dds)) return kTextureFailed;
  if (!dds.Compressed) return HandOver(d, dds, mipMap, clamp, name, group);
  TTextureTable* table = d.Table();
  if (!d.CanUpload() || !table) return FailedLoad(TLogTag::TextureCompressed, d.Label, name);
  return UploadCompressed(d, *table, dds, mipMap, clamp, name, group);
}

uint32_t GuardedLoad(const TDimension& d, PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) {
  TText file = TText::Share(fileName), given = TText::Share(name);
  return Guarded(
      kTextureFailed, [&] { return LoadCompressed(d, file, mipMap, clamp, group, given); },
      [&] { FailedLoad(TLogTag::TextureCompressed, d.Label, given.Empty() ? ExtractName(file) : given); });
}

}  // namespace

TTextureCompressed::TTextureCompressed() { LogInit(TLogTag::TextureCompressed); }

TTextureCompressed::~TTextureCompressed() {
  if (g.TextureCompressed == this) g.TextureCompressed = nullptr;
  LogFree(TLogTag::TextureCompressed);
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed1D(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                                      PText name) {
  return GuardedLoad(k1D, fileName, mipMap, clamp, group, name);
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed2D(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                                      PText name) {
  return GuardedLoad(k2D, fileName, mipMap, clamp, group, name);
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed3D(PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                                      PText name) {
  return GuardedLoad(k3D, fileName, mipMap, clamp, group, name);
}

void VT_CALL TTextureCompressed::SetCompressionHint(uint8_t mode) {
  if (mode < 3) GL.glHint(GL_TEXTURE_COMPRESSION_HINT_ARB, kHintModes[mode]);
}

}  // namespace vt
