/*
 * Uploads 2D images to OpenGL from memory or from files, switches sphere mapping for S and T, and
 * saves the window's contents as a TGA or BMP file. A decoded file ends in LoadFromMemory, so it
 * passes the same argument check and recording step as pixels handed in directly; compressed data
 * goes by file name to the manager in g.TextureCompressed. The screenshot path touches no texture:
 * it reads the frame buffer and writes the header and rows itself.
 */
#include "textures/sys_texture.h"

#include <string.h>

#include "core/guarded.h"
#include "core/registry.h"
#include "core/u_bytes.h"
#include "gl/gl_api.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "io/sys_classes.h"
#include "textures/sys_texpak.h"
#include "vortaine/ref.h"

namespace vt {

TImageOptions DeviceImageOptions() { return DeviceImageOptionsFor(GL_MAX_TEXTURE_SIZE); }

// ---- Life --------------------------------------------------------------------------

TTexture::TTexture() : TTableManager(GL_TEXTURE_2D, TLogTag::Texture2D, "Texture2D: ") { LogInit(Tag); }

TTexture::~TTexture() {
  Textures.DeleteAll();
  // The global is cleared only while it still points here, so destroying an old manager does not
  // unregister a newer one.
  if (g.Texture == this) g.Texture = nullptr;
  LogFree(Tag);
}

// ---- Upload --------------------------------------------------------------------------

uint32_t VT_CALL TTexture::LoadFromMemory(const void* data, int32_t width, int32_t height, uint16_t format,
                                          TBool mipMap, TBool clamp, PText name, int32_t group) {
  if (!UploadArgumentsFit(data, {width, height}, format, mipMap != 0, GL_MAX_TEXTURE_SIZE, 64))
    return Failed(TText::Share(name));
  // The callback captures the arguments by reference and gives back the new OpenGL name, which
  // RecordUpload files under the name and group.
  return RecordUpload(TText::Share(name), mipMap, group, [&] {
    uint32_t id = NewTexture(GL_TEXTURE_2D, 2, mipMap != 0, clamp != 0);
    GLint components = ComponentsOf(format);
    // GLU scales the image to sides it can use and uploads the whole chain of levels; the plain
    // call fills level 0 only.
    if (mipMap)
      GL.gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, data);
    else
      GL.glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    EndTexture(GL_TEXTURE_2D);
    return id;
  });
}

// ---- Loading from a file ---------------------------------------------------------------

uint32_t VT_CALL TTexture::LoadFromFile(PText fileName, TBool mipMap, TBool clamp, int32_t group, PText name) {
  return LoadNamedFile(fileName, name, [&](const TText& file, const TText& named) {
    return LoadFile(file, mipMap, clamp, group, named);
  });
}

uint32_t TTexture::LoadFile(const TText& fileName, TBool mipMap, TBool clamp, int32_t group, const TText& name) {
  return LoadImageFile(
      fileName, name, Tag, Label, DeviceImageOptions(),
      [&](const TDecodedImage& image) {
        // OpenGL copies the pixels during the upload, so the image may free its block as soon as
        // this returns.
        return LoadFromMemory(image.Pixels.get(), image.Width, image.Height, image.Format, mipMap, clamp, name, group);
      },
      [&] {
        // With no compressed manager registered, the load fails like any other.
        if (!g.TextureCompressed) return Failed(name);
        return g.TextureCompressed->LoadCompressed2D(fileName, mipMap, clamp, group, name);
      });
}

// ---- Texture-coordinate generation and state ----------------------------------------------

void VT_CALL TTexture::SphereMapOn() {
  EnableIfOff(GL_TEXTURE_2D);
  GL.glEnable(GL_TEXTURE_GEN_S);
  GL.glEnable(GL_TEXTURE_GEN_T);
  GL.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  GL.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

// Only the generation stops: GL_TEXTURE_2D stays enabled, and S and T keep the sphere-map mode for
// the next time they are switched on.
void VT_CALL TTexture::SphereMapOff() {
  GL.glDisable(GL_TEXTURE_GEN_S);
  GL.glDisable(GL_TEXTURE_GEN_T);
}

// ---- Screenshot ------------------------------------------------------------------------------

namespace {

// Type 2 is uncompressed true colour. The zero descriptor byte puts the origin at the bottom left,
// which is the row order glReadPixels delivers.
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
  // A positive height means bottom row first, so the rows need no flipping.
  WriteLE32(h + 22, static_cast<uint32_t>(height));
  WriteLE16(h + 26, 1);
  WriteLE16(h + 28, 24);
  WriteLE32(h + 34, imageSize);
  file->Write(h, sizeof h);
}

void WritePaddedRows(TFileStream* file, const uint8_t* pixels, int32_t width, int32_t height) {
  // A width of 5 gives rows of 15 bytes and 1 byte of padding; a width of 4 gives 12 bytes, where
  // the outer remainder turns 4 into 0.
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
  // The extension is compared in upper case, so .tga counts too; any other extension, or none,
  // gives a BMP.
  bool tga = UpperText(ExtractExt(fileName)) == TText(".TGA");
  const TPoint size = ClientSize();
  int32_t width = size.X, height = size.Y;
  if (width < 0 || height < 0) return;
  if (tga && (width > 0xFFFF || height > 0xFFFF)) return;
  // Rounds the row up to 4 bytes: a width of 5 gives (15 + 3) / 4 * 4 = 16.
  int64_t padded = (static_cast<int64_t>(width) * 3 + 3) / 4 * 4;
  // The unpadded byte count is never larger than the padded one, so this limit also keeps the
  // casts to int32_t below exact.
  if (54 + padded * height > 0x7FFFFFFF) return;
  int64_t bytes = static_cast<int64_t>(width) * height * 3;
  TPixelBlock pixels = AllocatePixels(static_cast<int32_t>(bytes));
  // An empty window still gets a one-byte block from AllocatePixels, so null here means that
  // memory ran out. The file is opened only afterwards, so that failure leaves no file behind.
  if (!pixels) return;
  memset(pixels.get(), 0, static_cast<size_t>(bytes));
  Ref<TFileStream> file = Ref<TFileStream>::Hold(new TFileStream(fileName, false));
  if (!file->IsOpen()) return;
  TFileStream* out = file.Get();
  if (bytes) {
    // The default alignment of 4 would step 16 bytes for a 15-byte row and run past the tightly
    // packed buffer.
    GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Both file formats store blue first, so the pixels can be written as they are read.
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
