#include "textures/sys_texpak.h"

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

const GLenum kTexture2D = 0x0DE1;
const GLenum kTextureEnv = 0x2300, kTextureEnvMode = 0x2200, kModulate = 0x2100;
const GLenum kUnpackAlignment = 0x0CF5;
const GLenum kMinFilter = 0x2801, kMagFilter = 0x2800, kWrapS = 0x2802, kWrapT = 0x2803;
const GLenum kLinear = 0x2601, kLinearMipmapLinear = 0x2703;
const GLenum kClampToEdge = 0x812F, kRepeat = 0x2901;
const GLenum kCompressionHint = 0x84EF;
const GLenum kHintModes[] = {0x1101, 0x1100, 0x1102};  // fastest, don't care, nicest

const uint32_t kFailed = 0xFFFFFFFFu;

uint32_t FailureLine(const char* label, const TText& name) {
  g.Log->PrintStatus("TXC", TText(label) + name, "Failed");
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

uint32_t UploadCompressed2D(const TDDSImage& dds, bool mipMap, bool clamp) {
  uint32_t id = 0;
  GL.glEnable(kTexture2D);
  GL.glGenTextures(1, &id);
  GL.glBindTexture(kTexture2D, id);
  GL.glPixelStorei(kUnpackAlignment, 1);
  GL.glTexEnvi(kTextureEnv, kTextureEnvMode, kModulate);
  GL.glTexParameteri(kTexture2D, kMinFilter, mipMap ? kLinearMipmapLinear : kLinear);
  GL.glTexParameteri(kTexture2D, kMagFilter, kLinear);
  GL.glTexParameteri(kTexture2D, kWrapS, clamp ? kClampToEdge : kRepeat);
  GL.glTexParameteri(kTexture2D, kWrapT, clamp ? kClampToEdge : kRepeat);
  int32_t block = dds.Format == kFormatDXT1 ? 8 : 16;
  WalkCompressedLevels(dds, 2, mipMap, block, [&](const TCompressedLevel& l, const uint8_t* data) {
    GL.glCompressedTexImage2DARB(kTexture2D, l.Level, dds.Format, l.Width, l.Height, 0, l.Size, data);
  });
  GL.glBindTexture(kTexture2D, 0);
  GL.glDisable(kTexture2D);
  return id;
}

}  // namespace

TTextureCompressed::TTextureCompressed() { g.Log->PrintTag("TXC", "--==INIT==--"); }

TTextureCompressed::~TTextureCompressed() {
  if (g.TextureCompressed == this) g.TextureCompressed = nullptr;
  g.Log->PrintTag("TXC", "--==FREE==--");
}

// The 1D and 3D managers are not part of the engine yet: without them these
// loads fail with their failure line.
uint32_t VT_CALL TTextureCompressed::LoadCompressed1D(PText fileName, TBool, TBool, int32_t, PText name) {
  TText n = TText::Share(name);
  return FailureLine("Texture1D: ", n.Empty() ? TextureNameOf(TText::Share(fileName)) : n);
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed3D(PText fileName, TBool, TBool, int32_t, PText name) {
  TText n = TText::Share(name);
  return FailureLine("Texture3D: ", n.Empty() ? TextureNameOf(TText::Share(fileName)) : n);
}

uint32_t VT_CALL TTextureCompressed::LoadCompressed2D(PText fileHandle, TBool mipMap, TBool clamp, int32_t group,
                                                      PText nameHandle) {
  TText fileName = TText::Share(fileHandle), name = TText::Share(nameHandle);
  if (UpperText(ExtractExt(fileName)) != TText(".DDS")) {
    uint32_t id = g.Texture ? g.Texture->LoadFromFile(fileName, mipMap, clamp, group, name) : kFailed;
    g.Log->PrintStatus("TXC", "Texture2D: " + name + " isn't DDS", "Failed");
    return id;
  }
  if (name.Empty()) name = TextureNameOf(fileName);
  TDDSImage dds;
  if (!ReadCompressedCandidate(fileName, "Texture2D: ", name, dds)) return kFailed;
  if (!dds.Compressed) {
    g.Log->PrintStatus("TXC", "Redirect to TX2D", ">");
    if (!g.Texture) return kFailed;
    if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
      SwapRedBlue(dds.Pixels.get(), dds.Width * dds.Height, dds.Components == 3 ? 3 : 4);
    return g.Texture->LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, static_cast<uint16_t>(dds.Format),
                                     mipMap, clamp, name, group);
  }
  if (!GLCaps.HasTextureCompression || !GL.glCompressedTexImage2DARB || !g.Texture)
    return FailureLine("Texture2D: ", name);
  uint32_t id = UploadCompressed2D(dds, mipMap != 0, clamp != 0);
  dds.Pixels.reset();
  g.Texture->RegisterTexture(id, mipMap, group, name);
  g.Log->PrintStatus("TXC", "Texture2D: " + name, "Loaded");
  return id;
}

void VT_CALL TTextureCompressed::SetCompressionHint(uint8_t mode) {
  if (mode < 3) GL.glHint(kCompressionHint, kHintModes[mode]);
}

}  // namespace vt
