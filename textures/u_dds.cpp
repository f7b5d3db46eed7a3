#include "textures/u_dds.h"

#include <string.h>

#include <utility>

#include "core/u_bytes.h"
#include "io/sys_classes.h"

namespace vt {

namespace {

// Header offsets (the header starts after the four signature bytes).
const int kHeight = 8, kWidth = 12, kLinearSize = 16, kDepth = 20, kMipMapCount = 24;
const int kPixelFlags = 76, kFourCC = 80, kCaps2 = 108;

const uint32_t kFourCCFlag = 0x4;       // DDPF_FOURCC
const uint32_t kAlphaPixels = 0x1;      // DDPF_ALPHAPIXELS
const uint32_t kVolumeCaps = 0x200000;  // DDSCAPS2_VOLUME

uint32_t HeaderU32(const TDDSImage& dds, int offset) { return ReadLE32(dds.Header + offset); }

uint32_t FourCC(const char* text) { return ReadLE32(reinterpret_cast<const uint8_t*>(text)); }

// The signature and the header; false ends the read.
bool ReadHeader(ICustomStream* stream, TDDSImage& dds) {
  stream->Seek(0, SEEK_FROM_BEGINNING);
  char signature[4];
  if (stream->Read(signature, 4) != 4 || memcmp(signature, "DDS ", 4) != 0) return false;
  if (stream->Read(dds.Header, sizeof dds.Header) != static_cast<int32_t>(sizeof dds.Header)) return false;
  dds.Width = static_cast<int32_t>(HeaderU32(dds, kWidth));
  dds.Height = static_cast<int32_t>(HeaderU32(dds, kHeight));
  return true;
}

// Format, components and the size factor that leaves room for the mip-map
// chain; false for a FourCC other than the three S3TC ones.
bool ChooseCompressedFormat(TDDSImage& dds, int32_t* sizeFactor) {
  uint32_t fourCC = HeaderU32(dds, kFourCC);
  dds.Format = 0;
  if (fourCC == FourCC("DXT1")) {
    dds.Format = kFormatDXT1;
    *sizeFactor = 2;
    dds.Components = 3;
  } else if (fourCC == FourCC("DXT3") || fourCC == FourCC("DXT5")) {
    dds.Format = fourCC == FourCC("DXT3") ? kFormatDXT3 : kFormatDXT5;
    *sizeFactor = 4;
    dds.Components = 4;
  }
  return dds.Format != 0;
}

// The size of the compressed data: the linear size, with room for the chain
// when there are levels, as far as the file holds it. The linear size is the
// top level for most writers and the whole chain for some, so it is checked
// against the file rather than against the sides: at least half of it must
// be there (the rest reads as zero), and the level walk stops where the data
// ends.
int32_t CompressedDataSize(const TDDSImage& dds, int32_t sizeFactor, int64_t depth, int32_t present,
                           const TImageOptions& options) {
  int64_t linear = HeaderU32(dds, kLinearSize);
  if (linear == 0) return -1;
  if (CheckedImageBytes(dds.Width, dds.Height, depth, 1, options) < 0) return -1;
  int64_t size = HeaderU32(dds, kMipMapCount) <= 1 ? linear : linear * sizeFactor;
  if (!FileBacks(present, linear)) return -1;
  if (size > present) size = present > linear ? present : linear;
  return size <= options.MaxBytes ? static_cast<int32_t>(size) : -1;
}

void ChooseUncompressedFormat(TDDSImage& dds, bool hasBGRA) {
  bool alpha = (HeaderU32(dds, kPixelFlags) & kAlphaPixels) != 0;
  dds.Components = alpha ? 4 : 3;
  if (alpha)
    dds.Format = hasBGRA ? kFormatBGRA : kFormatRGBA;
  else
    dds.Format = hasBGRA ? kFormatBGR : kFormatRGB;
}

// The part both readers share once the header is in; depth is 1 for the flat
// reader, the header's depth for the volume reader.
void ReadData(ICustomStream* stream, TDDSImage& dds, int64_t depth, const TImageOptions& options) {
  int32_t size;
  dds.Compressed = (HeaderU32(dds, kPixelFlags) & kFourCCFlag) != 0;
  if (dds.Compressed) {
    int32_t sizeFactor = 1;
    if (!ChooseCompressedFormat(dds, &sizeFactor)) return;
    size = CompressedDataSize(dds, sizeFactor, depth, BytesLeft(stream), options);
  } else {
    ChooseUncompressedFormat(dds, options.HasBGRA);
    size = CheckedImageBytes(dds.Width, dds.Height, depth, dds.Components, options);
    if (size >= 0 && !FileBacks(BytesLeft(stream), size)) size = -1;
  }
  if (size < 0) return;
  TPixelBlock pixels = AllocatePixels(size);
  if (!pixels) return;
  ReadZeroFilled(stream, pixels.get(), size);
  dds.Pixels = std::move(pixels);
  dds.DataSize = size;
  dds.Ok = true;
}

void Reset(TDDSImage& dds) {
  bool acceptFlat = dds.AcceptFlat;
  dds = TDDSImage();
  dds.AcceptFlat = acceptFlat;
}

}  // namespace

uint32_t TDDSImage::MipMapCount() const { return HeaderU32(*this, kMipMapCount); }

void ReadDDS(ICustomStream* stream, TDDSImage& dds, const TImageOptions& options) {
  Reset(dds);
  if (!stream || !ReadHeader(stream, dds)) return;
  ReadData(stream, dds, 1, options);
}

void ReadDDSVolume(ICustomStream* stream, TDDSImage& dds, const TImageOptions& options) {
  Reset(dds);
  if (!stream || !ReadHeader(stream, dds)) return;
  if (!(HeaderU32(dds, kCaps2) & kVolumeCaps) && !dds.AcceptFlat) return;
  // A file without a depth (a flat one, when AcceptFlat takes it) is one slice.
  uint32_t depth = HeaderU32(dds, kDepth);
  dds.Depth = static_cast<int32_t>(depth ? depth : 1);
  ReadData(stream, dds, dds.Depth, options);
}

}  // namespace vt
