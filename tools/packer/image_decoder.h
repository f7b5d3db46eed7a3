// The packer's image conversion: TGA, BMP and JPEG files decoded by the
// engine's own decoders into the pixels of the TGL form, so that a packed
// image uploads exactly as the loose file would.
#ifndef VT_TOOLS_PACKER_IMAGE_DECODER_H
#define VT_TOOLS_PACKER_IMAGE_DECODER_H

#include <string>

#include "packer/tgl_writer.h"

namespace packer {

// The kind is told by the file's first bytes ("BM" for BMP, FF D8 for
// JPEG, anything else is read as TGA), since one entry name may hide
// another format. Pixels come out R, G, B (, A), rows as the file stores them.
bool DecodeImageFile(const std::string& fileBytes, TTglImage* image, std::string* error);

}  // namespace packer

#endif
