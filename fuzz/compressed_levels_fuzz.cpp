// The compressed textures' level walk on the images the DDS readers make of
// arbitrary files: every level handed to the upload lies inside the pixel
// data, has sides of at least 1, and the levels come in order. The first
// byte chooses the texture's dimensions (1 to 3; 3 reads the file as a
// volume, flat files accepted, as the 3D loader does) and whether mip-maps
// are wanted.
#include <stddef.h>
#include <stdint.h>

#include "io/sys_classes.h"
#include "textures/sys_texpak.h"
#include "textures/u_dds.h"
#include "vortaine/ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 0x100000) return 0;
  uint8_t mode = data[0];
  Ref<vt::TMemoryStream> stream = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  if (size > 1) stream->Write(data + 1, static_cast<int32_t>(size - 1));
  stream->SetName(TText(".DDS"));
  vt::TImageOptions options;
  options.MaxBytes = 16 << 20;
  int dimensions = 1 + ((mode >> 1) & 3) % 3;
  bool mipMap = (mode & 8) != 0;
  vt::TDDSImage dds;
  dds.AcceptFlat = true;
  if (dimensions == 3)
    vt::ReadDDSVolume(stream.Get(), dds, options);
  else
    vt::ReadDDS(stream.Get(), dds, options);
  if (!dds.Ok || !dds.Compressed) return 0;
  int32_t block = dds.Format == vt::kFormatDXT1 ? 8 : 16;
  const uint8_t* begin = dds.Pixels.get();
  const uint8_t* end = begin + dds.DataSize;
  const uint8_t* next = begin;
  int32_t expected = 0;
  volatile uint8_t sum = 0;
  uint32_t levels = vt::WalkCompressedLevels(dds, dimensions, mipMap, block,
                                             [&](const vt::TCompressedLevel& l, const uint8_t* pixels) {
                                               if (l.Level != expected++ || pixels != next) __builtin_trap();
                                               if (l.Width < 1 || l.Height < 1 || l.Depth < 1 || l.Size < block)
                                                 __builtin_trap();
                                               if (l.Size > end - pixels) __builtin_trap();
                                               sum = static_cast<uint8_t>(sum + pixels[0] + pixels[l.Size - 1]);
                                               next = pixels + l.Size;
                                             });
  uint32_t most = mipMap && dds.MipMapCount() > 1 ? dds.MipMapCount() : 1;
  if (levels != static_cast<uint32_t>(expected) || levels > most) __builtin_trap();
  return 0;
}
