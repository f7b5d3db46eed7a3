/*
 * Uploads volume textures from memory or from DDS files and switches coordinate generation for S,
 * T and R. A file is opened and read here, not through the image decoders: uncompressed volumes
 * continue to LoadFromMemory and Upload, compressed ones go by file name to the manager in
 * g.TextureCompressed. LoadFromMemory must run its extension and argument checks before Upload,
 * which calls the entry point without testing it.
 */
#include "textures/sys_texture_3D.h"

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "textures/sys_texpak.h"
#include "textures/u_dds.h"
#include "vortaine/ref.h"

namespace vt {

TImageOptions DeviceVolumeOptions() { return DeviceImageOptionsFor(GL_MAX_3D_TEXTURE_SIZE); }

TTexture3D::TTexture3D() : TTableManager(GL_TEXTURE_3D, TLogTag::Texture3D, "Texture3D: ") { LogInit(Tag); }

TTexture3D::~TTexture3D() {
  Textures.DeleteAll();
  // Leaves the global alone when another manager has replaced this one.
  if (g.Texture3D == this) g.Texture3D = nullptr;
  LogFree(Tag);
}

uint32_t VT_CALL TTexture3D::LoadFromMemory(const void* data, int32_t width, int32_t height, int32_t depth,
                                            uint16_t format, TBool mipMap, TBool clamp, PText handle, int32_t group) {
  TText name = TText::Share(handle);
  if (!GLCaps.HasTexture3D || !GL.glTexImage3DEXT) return Failed(name);  // no entry point to call
  // The check is told of no mip-maps even when they are wanted, because Upload sends just the base
  // level and leaves the rest to OpenGL.
  if (!UploadArgumentsFit(data, {width, height, depth}, format, false, GL_MAX_3D_TEXTURE_SIZE, 16)) return Failed(name);
  return RecordUpload(name, mipMap, group, [&] { return Upload(data, width, height, depth, format, mipMap, clamp); });
}

// Rows of width pixels, slices of height rows, all tightly packed. With
// GL_SGIS_generate_mipmap OpenGL builds the levels from the image; without
// it a mip-mapped volume has its base level only.
uint32_t TTexture3D::Upload(const void* data, int32_t width, int32_t height, int32_t depth, uint16_t format,
                            TBool mipMap, TBool clamp) {
  uint32_t id = BeginTexture(GL_TEXTURE_3D, mipMap != 0);
  if (mipMap)
    GL.glTexParameterf(GL_TEXTURE_3D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<GLfloat>(GLCaps.MaxAnisotropy));
  SetWrap(GL_TEXTURE_3D, 3, clamp != 0);
  GLint components = ComponentsOf(format);
  // This must come before the image: OpenGL builds the levels when the base level is specified, so
  // setting it later would leave them missing.
  if (mipMap && GLCaps.HasGenerateMipmap) GL.glTexParameteri(GL_TEXTURE_3D, GL_GENERATE_MIPMAP_SGIS, 1);
  GL.glTexImage3DEXT(GL_TEXTURE_3D, 0, components, width, height, depth, 0, format, GL_UNSIGNED_BYTE, data);
  EndTexture(GL_TEXTURE_3D);
  return id;
}

uint32_t VT_CALL TTexture3D::LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) {
  return LoadNamedFile(fileName, name, [&](const TText& file, const TText& named) {
    return LoadFile(file, mipMap, clamp, group, named);
  });
}

// DDS volumes only: any other file fails without being decoded, and so does
// a DDS file without the volume flag.
uint32_t TTexture3D::LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  // The kind comes from the name the stream reports, not from its contents; ReadDDSVolume checks
  // the signature afterwards. Without a file system the stream is still empty and the load fails
  // here.
  if (!stream || ImageKindOf(stream.Get()) != TImageKind::DDS) return Failed(name);
  TDDSImage dds;
  // Set before the read, since the reader keeps this one field when it resets the rest.
  dds.AcceptFlat = false;
  ReadDDSVolume(stream.Get(), dds, DeviceVolumeOptions());
  // The stream is released before the compressed manager is given the same file by name.
  stream.Reset();
  if (!dds.Ok) return Failed(name);
  if (dds.Compressed) {
    // The compressed block is not passed on, so it is freed before the other manager loads the
    // file.
    dds.Pixels.reset();
    LogRedirect(Tag, "Redirect to TXC");
    if (!g.TextureCompressed) return Failed(name);
    return g.TextureCompressed->LoadCompressed3D(fileName, mipMap, clamp, group, name);
  }
  // The file's pixels are taken as blue first. The reader picks these two formats only without
  // GL_EXT_bgra, so the bytes must be swapped to match. The count is in pixels: a 4 x 4 x 4 RGBA
  // volume has 256 / 4 = 64.
  if (dds.Format == kFormatRGB || dds.Format == kFormatRGBA)
    SwapRedBlue(dds.Pixels.get(), dds.DataSize / dds.Components, dds.Components);
  return LoadFromMemory(dds.Pixels.get(), dds.Width, dds.Height, dds.Depth, static_cast<uint16_t>(dds.Format), mipMap,
                        clamp, name, group);
}

// OpenGL refuses the sphere map for R, which keeps its own mode.
void VT_CALL TTexture3D::SphereMapOn() {
  EnableIfOff(GL_TEXTURE_3D);
  GL.glEnable(GL_TEXTURE_GEN_S);
  GL.glEnable(GL_TEXTURE_GEN_T);
  GL.glEnable(GL_TEXTURE_GEN_R);
  GL.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  GL.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  GL.glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

// R is switched off as well, because SphereMapOn enables its generation even though its mode stays
// different.
void VT_CALL TTexture3D::SphereMapOff() {
  GL.glDisable(GL_TEXTURE_GEN_S);
  GL.glDisable(GL_TEXTURE_GEN_T);
  GL.glDisable(GL_TEXTURE_GEN_R);
}

}  // namespace vt
