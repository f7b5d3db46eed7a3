/*
 * Picks a format from the first two bytes of a file, hands the bytes to the engine's decoder in a
 * memory stream named after that format, and copies the pixels out. The name is set before
 * decoding, since the bytes come without a file name. The image is filled in only on success and
 * the error only on failure.
 */
#include "packer/image_decoder.h"

#include "io/sys_classes.h"
#include "textures/u_image.h"
#include "vortaine/ref.h"

namespace packer {

namespace {

const char* StreamNameFor(const std::string& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ".BMP";
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
    return ".JPG";
  return ".TGA";
}

}  // namespace

bool DecodeImageFile(const std::string& fileBytes, TTglImage* image, std::string* error) {
  Ref<vt::TMemoryStream> stream = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  if (!fileBytes.empty()) stream->Write(fileBytes.data(), static_cast<int32_t>(fileBytes.size()));
  // The write leaves the position behind the last byte; decoding has to start at the first.
  stream->Seek(0, SEEK_FROM_BEGINNING);
  const char* kind = StreamNameFor(fileBytes);
  stream->SetName(TText(kind));
  vt::TImageOptions options;  // no device: R, G, B order and the limits without a context
  vt::TDecodedImage decoded;
  vt::TDecodeResult result = vt::DecodeImage(stream.Get(), decoded, options);
  stream.Reset();
  if (result != vt::TDecodeResult::Decoded) {
    *error = std::string(result == vt::TDecodeResult::Rejected ? "a TGA the engine does not decode (colour-mapped, "
                                                                 "run-length encoded or below 24 bits)"
                                                               : "not an image the engine can decode") +
             " (read as " + (kind + 1) + ")";
    return false;
  }
  image->Width = decoded.Width;
  image->Height = decoded.Height;
  image->BitsPerPixel = decoded.BitsPerPixel;
  // Rows are taken without padding: 2 x 2 pixels at 24 bits make 2 * 2 * 3 = 12 bytes. The cast
  // comes first so that the product is formed in size_t.
  size_t size = static_cast<size_t>(decoded.Width) * decoded.Height * (decoded.BitsPerPixel / 8);
  image->Pixels.assign(reinterpret_cast<const char*>(decoded.Pixels.get()), size);
  return true;
}

}  // namespace packer
