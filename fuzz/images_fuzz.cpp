// One image decoder, chosen by the stream name this target is built with, on
// arbitrary file contents. Headers may announce anything: the decoder must
// refuse what the limits do not allow before it allocates, and a decoded
// image must be backed by a block as large as its sizes say.
#include <stddef.h>
#include <stdint.h>

#include "io/sys_classes.h"
#include "textures/u_image.h"

#ifndef VT_FUZZ_STREAM_NAME
#error "build with VT_FUZZ_STREAM_NAME, the stream name that picks the decoder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) return 0;
  vt::TMemoryStream* stream = new vt::TMemoryStream();
  stream->AddRef();
  if (size) stream->Write(data, static_cast<int32_t>(size));
  stream->Seek(0, SEEK_FROM_BEGINNING);
  stream->SetName(TText(VT_FUZZ_STREAM_NAME));
  vt::TImageOptions options;  // the limits without a context, and a bound a fuzz run can afford
  options.MaxBytes = 16 << 20;
  options.HasBGRA = size % 2 == 0;
  vt::TDecodedImage image;
  if (vt::DecodeImage(stream, image, options) == vt::TDecodeResult::Decoded) {
    if (!image.Pixels || image.Width < 1 || image.Height < 1) __builtin_trap();
    if (image.Width > options.MaxSide || image.Height > options.MaxSide) __builtin_trap();
    if (image.BitsPerPixel != 24 && image.BitsPerPixel != 32) __builtin_trap();
    size_t bytes = static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8);
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < bytes; i += 61) sum = static_cast<uint8_t>(sum + image.Pixels.get()[i]);
    sum = static_cast<uint8_t>(sum + image.Pixels.get()[bytes - 1]);
  } else if (image.Pixels) {
    __builtin_trap();
  }
  stream->Release();
  return 0;
}
