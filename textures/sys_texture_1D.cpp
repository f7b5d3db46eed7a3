/*
 * Uploads single rows of pixels as 1D textures, from memory or from the first row of a decoded
 * file, and switches sphere mapping for S. Both sources meet in LoadFromMemory, which checks the
 * arguments before any texture is made; compressed files go by name to the manager in
 * g.TextureCompressed.
 */
#include "textures/sys_texture_1D.h"

#include "core/registry.h"
#include "gl/gl_api.h"
#include "host/sys_log.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texture.h"

namespace vt {

TTexture1D::TTexture1D() : TTableManager(GL_TEXTURE_1D, TLogTag::Texture1D, "Texture1D: ") { LogInit(Tag); }

TTexture1D::~TTexture1D() {
  Textures.DeleteAll();
  // A newer manager that has taken over the global stays registered.
  if (g.Texture1D == this) g.Texture1D = nullptr;
  LogFree(Tag);
}

// Exactly width pixels are read from data.
uint32_t VT_CALL TTexture1D::LoadFromMemory(const void* data, int32_t width, uint16_t format, TBool mipMap, TBool clamp,
                                            PText name, int32_t group) {
  if (!UploadArgumentsFit(data, {width}, format, mipMap != 0, GL_MAX_TEXTURE_SIZE, 64))
    return Failed(TText::Share(name));
  return RecordUpload(TText::Share(name), mipMap, group, [&] {
    uint32_t id = NewTexture(GL_TEXTURE_1D, 1, mipMap != 0, clamp != 0);
    GLint components = ComponentsOf(format);
    // GLU may rescale the row and uploads every level; glTexImage1D sets level 0 only, as wide as
    // given.
    if (mipMap)
      GL.gluBuild1DMipmaps(GL_TEXTURE_1D, components, width, format, GL_UNSIGNED_BYTE, data);
    else
      GL.glTexImage1D(GL_TEXTURE_1D, 0, components, width, 0, format, GL_UNSIGNED_BYTE, data);
    EndTexture(GL_TEXTURE_1D);
    return id;
  });
}

uint32_t VT_CALL TTexture1D::LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) {
  return LoadNamedFile(fileName, name, [&](const TText& file, const TText& named) {
    return LoadFile(file, mipMap, clamp, group, named);
  });
}

// Every image goes up with its width only: the first row in memory.
uint32_t TTexture1D::LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  return LoadImageFile(
      fileName, name, Tag, Label, DeviceImageOptions(),
      [&](const TDecodedImage& image) {
        // The height is dropped here: a 256 x 4 image uploads its first 256 pixels, and the other
        // three rows are ignored.
        return LoadFromMemory(image.Pixels.get(), image.Width, image.Format, mipMap, clamp, name, group);
      },
      [&] {
        // Compressed data needs the other manager; without it the load fails under the same name.
        if (!g.TextureCompressed) return Failed(name);
        return g.TextureCompressed->LoadCompressed1D(fileName, mipMap, clamp, group, name);
      });
}

// The T coordinate's generation is left as it is.
void VT_CALL TTexture1D::SphereMapOn() {
  EnableIfOff(GL_TEXTURE_1D);
  GL.glEnable(GL_TEXTURE_GEN_S);
  GL.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

// GL_TEXTURE_1D stays enabled; only the generation of S stops.
void VT_CALL TTexture1D::SphereMapOff() { GL.glDisable(GL_TEXTURE_GEN_S); }

}  // namespace vt
