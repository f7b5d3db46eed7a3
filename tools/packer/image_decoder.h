// The packer's image conversion: TGA, BMP, JPEG and PNG files decoded by the
// engine's own decoders into the pixels of the TGL form, so that a packed
// image uploads exactly as the loose file would; run-length encoded TGA,
// which the engine's decoder refuses, is decoded here.
#ifndef VT_TOOLS_PACKER_IMAGE_DECODER_H
#define VT_TOOLS_PACKER_IMAGE_DECODER_H

#include <string>

#include "packer/tgl_writer.h"

namespace packer {

// The kind is told by the file's first bytes ("BM" for BMP, FF D8 for
// JPEG, the PNG signature, anything else is read as TGA), since one entry
// name may hide another format. Pixels come out R, G, B (, A), rows as the
// engine's decoder of that kind gives them (bottom row first for TGA, BMP
// and PNG).
bool DecodeImageFile(const std::string& fileBytes, TTglImage* image, std::string* error);

// What DecodeImageFile takes the bytes for: "PNG", "BMP", "JPEG", "TGA" or
// "run-length TGA" (types 10, 24 and 32 bits).
std::string ImageKindName(const std::string& fileBytes);

// Whether a file's first bytes (its 18-byte header at least) are those of a
// run-length encoded true-colour TGA (type 10).
bool IsRunLengthTga(const std::string& header);

}  // namespace packer

#endif
