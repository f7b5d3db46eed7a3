// The DDS readers on arbitrary file contents. The first byte chooses the
// reader (flat, volume, volume accepting flat files) and GL_EXT_bgra.
#include <stddef.h>
#include <stdint.h>

#include "io/sys_classes.h"
#include "textures/u_dds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The mode byte is needed even for an empty file, and the cap of 0x100000 bytes keeps the length
  // well within int32_t for Write.
  if (size < 1 || size > 0x100000) return 0;
  uint8_t mode = data[0];
  vt::TMemoryStream* stream = new vt::TMemoryStream();
  stream->AddRef();
  if (size > 1) stream->Write(data + 1, static_cast<int32_t>(size - 1));
  stream->SetName(TText(".DDS"));
  vt::TImageOptions options;
  options.MaxBytes = 16 << 20;
  options.HasBGRA = (mode & 4) != 0;
  vt::TDDSImage dds;
  dds.AcceptFlat = (mode & 2) != 0;
  if (mode & 1)
    vt::ReadDDSVolume(stream, dds, options);
  else
    vt::ReadDDS(stream, dds, options);
  if (dds.Ok) {
    if (!dds.Pixels || dds.DataSize < 0 || dds.DataSize > options.MaxBytes) __builtin_trap();
    if (dds.Width < 1 || dds.Height < 1 || dds.Width > options.MaxSide || dds.Height > options.MaxSide)
      __builtin_trap();
    // Every 61st byte and then the last one are read, so under a memory checker a block shorter
    // than DataSize shows up without a full scan. The volatile sum keeps the compiler from
    // dropping the reads.
    volatile uint8_t sum = 0;
    for (int32_t i = 0; i < dds.DataSize; i += 61) sum = static_cast<uint8_t>(sum + dds.Pixels.get()[i]);
    if (dds.DataSize) sum = static_cast<uint8_t>(sum + dds.Pixels.get()[dds.DataSize - 1]);
  } else if (dds.Pixels) {
    // A refused file must leave no pixels behind.
    __builtin_trap();
  }
  stream->Release();
  return 0;
}
