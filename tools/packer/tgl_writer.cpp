/*
 * Turns decoded pixels into a TGL byte string held in memory. EncodeTgl checks depth, dimensions
 * and pixel count before it picks the payload, either a copy of the pixels or the output of
 * ZlibCompress, and then writes the header and payload in file order. Both public functions report
 * failure through the error string and leave their output argument untouched.
 */
#include "packer/tgl_writer.h"

#include <zlib.h>

#include "core/u_bytes.h"
#include "io/sys_filesys.h"

namespace packer {

namespace {

void PutLittleEndian32(std::string* out, uint32_t value) {
  uint8_t bytes[4];
  vt::WriteLE32(bytes, value);
  out->append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

bool ZlibCompress(const std::string& bytes, std::string* stream, std::string* error) {
  uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(bound, '\0');
  int result = compress2(reinterpret_cast<Bytef*>(&out[0]), &bound, reinterpret_cast<const Bytef*>(bytes.data()),
                         static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
  if (result != Z_OK) {
    *error = "zlib could not compress the data (error " + std::to_string(result) + ")";
    return false;
  }
  // compress2 has replaced the worst-case bound with the real stream length, so this cuts off the
  // unused tail.
  out.resize(bound);
  stream->swap(out);
  return true;
}

bool EncodeTgl(const TTglImage& image, bool compress, std::string* tgl, std::string* error) {
  if (image.BitsPerPixel != 24 && image.BitsPerPixel != 32) {
    *error = "TGL images have 24 or 32 bits per pixel, not " + std::to_string(image.BitsPerPixel);
    return false;
  }
  if (image.Width < 0 || image.Height < 0) {
    *error = "negative image size";
    return false;
  }
  uint64_t expected = static_cast<uint64_t>(image.Width) * static_cast<uint64_t>(image.Height) * image.BitsPerPixel / 8;
  if (expected > 0x7FFFFFFFu) {
    *error = "the image is too large for the TGL form (more than 2 GiB of pixels)";
    return false;
  }
  // Rows carry no padding: 3 by 2 pixels at 24 bits need exactly 18 bytes. A zero dimension passes
  // only with empty Pixels.
  if (image.Pixels.size() != expected) {
    *error = "the image has " + std::to_string(image.Pixels.size()) + " bytes of pixels, its size needs " +
             std::to_string(expected);
    return false;
  }
  std::string payload;
  if (compress) {
    if (!ZlibCompress(image.Pixels, &payload, error)) return false;
  } else {
    payload = image.Pixels;
  }
  // Checked again because deflate can make incompressible pixels slightly larger than the input.
  if (payload.size() > 0x7FFFFFFFu) {
    *error = "the compressed image data does not fit in a signed 32-bit size";
    return false;
  }
  std::string out;
  out.reserve(vt::kTglHeaderSize + payload.size());
  PutLittleEndian32(&out, static_cast<uint32_t>(image.Width));
  PutLittleEndian32(&out, static_cast<uint32_t>(image.Height));
  out.push_back(static_cast<char>(image.BitsPerPixel));
  // Pads the depth byte to four, which puts the payload size at offset 12.
  out.append(3, '\0');
  PutLittleEndian32(&out, static_cast<uint32_t>(payload.size()));
  out.push_back(compress ? 1 : 0);
  out.append(3, '\0');
  out += payload;
  tgl->swap(out);
  return true;
}

}  // namespace packer
