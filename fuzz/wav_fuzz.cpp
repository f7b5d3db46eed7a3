// The WAVE reader on arbitrary file contents: whatever a file declares, the
// block it hands back is no larger than the stream (plus the 8-bit pad byte)
// and every byte of it can be read.
#include <stddef.h>
#include <stdint.h>

#include "audio/openal32.h"
#include "io/sys_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) return 0;
  vt::TMemoryStream* stream = new vt::TMemoryStream();
  stream->AddRef();
  if (size > 0) stream->Write(data, static_cast<int32_t>(size));
  stream->Seek(0, 0);
  int32_t format = 0, bytes = -1, frequency = 0;
  void* block = nullptr;
  if (vt::LoadWavStream(stream, format, block, bytes, frequency)) {
    if (!block || bytes < 0 || static_cast<size_t>(bytes) > size + 1) __builtin_trap();
    volatile uint8_t sum = 0;
    const uint8_t* p = static_cast<const uint8_t*>(block);
    for (int32_t i = 0; i < bytes; i += 61) sum = static_cast<uint8_t>(sum + p[i]);
    if (bytes) sum = static_cast<uint8_t>(sum + p[bytes - 1]);
  } else if (block || bytes != -1) {
    __builtin_trap();
  }
  vt::FreeWavData(block);
  stream->Release();
  return 0;
}
