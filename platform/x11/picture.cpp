// Linux backend: pictures through libjpeg-turbo, decoded straight into
// B, G, R, 255 pixels (its BGRX output), top row first.
// jpeglib.h needs stdio.h before it.
// clang-format off
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>

#include "platform/blocks.h"
#include "platform/picture.h"
// clang-format on

namespace vt {
namespace platform {

namespace {

struct JpegErrors {
  jpeg_error_mgr Base;
  jmp_buf Escape;
};

// libjpeg reports a fatal error by calling this, which must not return.
void LeaveDecoder(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->Escape, 1); }
// Warnings (a truncated file, say) are not printed: the decoder goes on.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

bool SizeAllowed(JDIMENSION width, JDIMENSION height, int32_t maxSide, int32_t maxBytes) {
  if (width < 1 || height < 1) return false;
  if (width > static_cast<JDIMENSION>(maxSide) || height > static_cast<JDIMENSION>(maxSide)) return false;
  return static_cast<uint64_t>(width) * height * 4 <= static_cast<uint64_t>(maxBytes);
}

// Only plain data lives across the setjmp: nothing here has a destructor.
bool Decode(jpeg_decompress_struct* info, JpegErrors* errors, const uint8_t* bytes, uint32_t size, int32_t maxSide,
            int32_t maxBytes, DecodedPicture* out) {
  uint8_t* volatile pixels = nullptr;
  if (setjmp(errors->Escape)) {
    FreeBlock(pixels);
    jpeg_destroy_decompress(info);
    return false;
  }
  jpeg_create_decompress(info);
  jpeg_mem_src(info, const_cast<unsigned char*>(bytes), size);
  jpeg_read_header(info, TRUE);
  if (!SizeAllowed(info->image_width, info->image_height, maxSide, maxBytes)) {
    jpeg_destroy_decompress(info);
    return false;
  }
  info->out_color_space = JCS_EXT_BGRX;  // X is written as 255
  jpeg_start_decompress(info);
  size_t row = static_cast<size_t>(info->output_width) * 4;
  pixels = static_cast<uint8_t*>(AllocateBlock(row * info->output_height));
  if (!pixels) {
    jpeg_destroy_decompress(info);
    return false;
  }
  // Several rows a call (as many as the decoder makes at once): with room
  // for a whole row group, libjpeg-turbo's upsampling and colour conversion
  // write straight into the block instead of through a spare row.
  JSAMPROW targets[32];
  JDIMENSION group = info->rec_outbuf_height > 0 ? static_cast<JDIMENSION>(info->rec_outbuf_height) : 1;
  JDIMENSION batch = group * (32 / group);
  while (info->output_scanline < info->output_height) {
    JDIMENSION rows = info->output_height - info->output_scanline;
    if (rows > batch) rows = batch;
    for (JDIMENSION i = 0; i < rows; ++i) targets[i] = pixels + row * (info->output_scanline + i);
    if (jpeg_read_scanlines(info, targets, rows) == 0) break;
  }
  jpeg_finish_decompress(info);
  out->Pixels = pixels;
  out->Width = static_cast<int32_t>(info->output_width);
  out->Height = static_cast<int32_t>(info->output_height);
  jpeg_destroy_decompress(info);
  return true;
}

}  // namespace

bool DecodePicture(const uint8_t* bytes, uint32_t size, int32_t maxSide, int32_t maxBytes, DecodedPicture* out) {
  if (!bytes || size == 0 || !out) return false;
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = LeaveDecoder;
  errors.Base.emit_message = IgnoreMessage;
  errors.Base.output_message = IgnoreOutput;
  return Decode(&info, &errors, bytes, size, maxSide, maxBytes, out);
}

}  // namespace platform
}  // namespace vt
