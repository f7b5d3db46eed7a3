#include "textures/sys_texture_1D.h"

#include "engine/managers.h"
#include "gl/gl_api.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texture.h"

namespace vt {

namespace {
const char kTag[] = "TX1D";
const char kLabel[] = "Texture1D: ";
}  // namespace

TTexture1D::TTexture1D() : Textures(GL_TEXTURE_1D) { g.Log->PrintTag(kTag, "--==INIT==--"); }

TTexture1D::~TTexture1D() {
  Textures.DeleteAll();
  if (g.Texture1D == this) g.Texture1D = nullptr;
  g.Log->PrintTag(kTag, "--==FREE==--");
}

// Exactly width pixels are read from data.
uint32_t VT_CALL TTexture1D::LoadFromMemory(const void* data, int32_t width, uint16_t format, TBool mipMap, TBool clamp,
                                            PText handle, int32_t group) {
  TText name = TText::Share(handle);
  return GuardLoad(
      [&] {
        Textures.Reserve();
        uint32_t id = NewTexture(GL_TEXTURE_1D, 1, mipMap != 0, clamp != 0);
        GLint components = ComponentsOf(format);
        if (mipMap)
          GL.gluBuild1DMipmaps(GL_TEXTURE_1D, components, width, format, GL_UNSIGNED_BYTE, data);
        else
          GL.glTexImage1D(GL_TEXTURE_1D, 0, components, width, 0, format, GL_UNSIGNED_BYTE, data);
        EndTexture(GL_TEXTURE_1D);
        Textures.Add(id, mipMap, name, group);
        g.Log->PrintStatus(kTag, kLabel + name, "Loaded");
        return id;
      },
      [&] { return FailedLoad(kTag, kLabel, name); });
}

uint32_t VT_CALL TTexture1D::FindByName(PText name) { return Textures.FindByName(TText::Share(name)); }

uint32_t VT_CALL TTexture1D::LoadFromFile(PText fileHandle, TBool mipMap, TBool clamp, int32_t group,
                                          PText nameHandle) {
  TText fileName = TText::Share(fileHandle), name = TText::Share(nameHandle);
  if (name.Empty()) name = ExtractName(fileName);
  return GuardLoad([&] { return LoadFile(fileName, mipMap, clamp, group, name); },
                   [&] { return FailedLoad(kTag, kLabel, name); });
}

// Every image goes up with its width only: the first row in memory.
uint32_t TTexture1D::LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  return LoadImageFile(
      fileName, name, kTag, kLabel, DeviceImageOptions(),
      [&](const TDecodedImage& image) {
        return LoadFromMemory(image.Pixels.get(), image.Width, image.Format, mipMap, clamp, name, group);
      },
      [&] {
        if (!g.TextureCompressed) return FailedLoad(kTag, kLabel, name);
        return g.TextureCompressed->LoadCompressed1D(fileName, mipMap, clamp, group, name);
      });
}

void VT_CALL TTexture1D::Delete(uint32_t id) { GL.glDeleteTextures(1, &id); }

// The T coordinate's generation is left as it is.
void VT_CALL TTexture1D::SphereMapOn() {
  EnableIfOff(GL_TEXTURE_1D);
  GL.glEnable(GL_TEXTURE_GEN_S);
  GL.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

void VT_CALL TTexture1D::SphereMapOff() { GL.glDisable(GL_TEXTURE_GEN_S); }

void VT_CALL TTexture1D::SetEnv(uint32_t pname, int32_t param) { GL.glTexEnvi(GL_TEXTURE_ENV, pname, param); }

}  // namespace vt
