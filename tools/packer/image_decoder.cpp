#include "packer/image_decoder.h"

#include <string.h>

#include "core/u_bytes.h"
#include "io/sys_classes.h"
#include "textures/u_image.h"
#include "vortaine/ref.h"

namespace packer {

namespace {

const char kPngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};

bool IsPng(const std::string& bytes) { return bytes.size() >= 8 && memcmp(bytes.data(), kPngSignature, 8) == 0; }

const char* StreamNameFor(const std::string& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ".BMP";
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
    return ".JPG";
  if (IsPng(bytes)) return ".PNG";
  return ".TGA";
}

// Run-length encoded true-colour TGA: packets of a count byte (high bit: one
// pixel repeated, else that many pixels as they are; count + 1 pixels
// either way), which may run on from one row into the next. B, G, R (, A)
// pixels become R, G, B (, A), and rows end bottom row first whatever the
// file's origin, as the engine's decoder gives an uncompressed TGA.
bool DecodeRunLengthTga(const std::string& file, TTglImage* image, std::string* error) {
  const uint8_t* h = reinterpret_cast<const uint8_t*>(file.data());
  int32_t pixelSize = h[16] / 8, width = vt::ReadLE16(h + 12), height = vt::ReadLE16(h + 14);
  vt::TImageOptions limits;
  int32_t size = vt::CheckedImageBytes(width, height, 1, pixelSize, limits);
  if (size < 0) {
    *error = "a run-length TGA of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels, more than a texture may have";
    return false;
  }
  size_t at = 18 + static_cast<size_t>(h[0]);
  // A packet of two bytes stands for at most 128 pixels: fewer bytes than
  // that cannot hold the picture, and nothing is allocated for it.
  if (at > file.size() || static_cast<int64_t>(width) * height > static_cast<int64_t>(file.size() - at) * 64) {
    *error = "a run-length TGA cut short";
    return false;
  }
  std::string pixels(static_cast<size_t>(size), '\0');
  const uint8_t* f = reinterpret_cast<const uint8_t*>(file.data());
  size_t done = 0, total = static_cast<size_t>(size);
  while (done < total) {
    if (at >= file.size()) {
      *error = "a run-length TGA cut short";
      return false;
    }
    uint8_t packet = f[at++];
    size_t count = (packet & 0x7F) + 1u, bytes = count * pixelSize;
    if (bytes > total - done) {
      *error = "a run-length TGA whose packets run past its last pixel";
      return false;
    }
    size_t literal = packet & 0x80 ? static_cast<size_t>(pixelSize) : bytes;
    if (literal > file.size() - at) {
      *error = "a run-length TGA cut short";
      return false;
    }
    for (size_t i = 0; i < bytes; i += literal) memcpy(&pixels[done + i], f + at, literal);
    at += literal;
    done += bytes;
  }
  size_t row = static_cast<size_t>(width) * pixelSize;
  if (h[17] & 0x20)  // top row first in the file
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(pixels.begin() + top * row, pixels.begin() + (top + 1) * row, pixels.begin() + bottom * row);
  vt::SwapRedBlue(&pixels[0], width * height, pixelSize);
  image->Width = width;
  image->Height = height;
  image->BitsPerPixel = static_cast<uint8_t>(pixelSize * 8);
  image->Pixels.swap(pixels);
  return true;
}

}  // namespace

bool IsRunLengthTga(const std::string& header) {
  return header.size() >= 18 && header[1] == 0 && header[2] == 10 && (header[16] == 24 || header[16] == 32);
}

std::string ImageKindName(const std::string& fileBytes) {
  std::string kind = StreamNameFor(fileBytes) + 1;
  if (kind == "JPG") return "JPEG";
  if (kind == "TGA" && IsRunLengthTga(fileBytes)) return "run-length TGA";
  return kind;
}

bool DecodeImageFile(const std::string& fileBytes, TTglImage* image, std::string* error) {
  const char* kind = StreamNameFor(fileBytes);
  if (IsRunLengthTga(fileBytes)) return DecodeRunLengthTga(fileBytes, image, error);
  Ref<vt::TMemoryStream> stream = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  if (!fileBytes.empty()) stream->Write(fileBytes.data(), static_cast<int32_t>(fileBytes.size()));
  stream->Seek(0, SEEK_FROM_BEGINNING);
  stream->SetName(TText(kind));
  vt::TImageOptions options;  // no device: R, G, B order and the limits without a context
  vt::TDecodedImage decoded;
  vt::TDecodeResult result = vt::DecodeImage(stream.Get(), decoded, options);
  stream.Reset();
  if (result != vt::TDecodeResult::Decoded) {
    *error = std::string(result == vt::TDecodeResult::Rejected ? "a TGA the engine does not decode (colour-mapped, "
                                                                 "greyscale or fewer than 24 bits per pixel)"
                                                               : "not an image the engine can decode") +
             " (read as " + (kind + 1) + ")";
    return false;
  }
  image->Width = decoded.Width;
  image->Height = decoded.Height;
  image->BitsPerPixel = decoded.BitsPerPixel;
  size_t size = static_cast<size_t>(decoded.Width) * decoded.Height * (decoded.BitsPerPixel / 8);
  image->Pixels.assign(reinterpret_cast<const char*>(decoded.Pixels.get()), size);
  return true;
}

}  // namespace packer
