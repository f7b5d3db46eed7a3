#include "textures/u_image.h"

#include <string.h>

#if defined(__i386__) || defined(__x86_64__)
#include <tmmintrin.h>
#endif

#include <utility>

#include "core/guarded.h"
#include "core/u_bytes.h"
#include "io/sys_classes.h"
#include "io/sys_compress.h"
#include "io/sys_filesys.h"

namespace vt {

namespace {

int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadLE32(p)); }

bool ReadHeader(ICustomStream* stream, uint8_t* header, int32_t size) { return stream->Read(header, size) == size; }

// Moves the stream on by count bytes, at most to its end (a memory stream
// asked to seek past its end would go back to the start instead).
void Skip(ICustomStream* stream, int64_t count) {
  if (count <= 0) return;
  if (count >= BytesLeft(stream))
    stream->Seek(0, SEEK_FROM_END);
  else
    stream->Seek(static_cast<int32_t>(count), SEEK_FROM_CURRENT);
}

uint16_t FormatFor(int32_t pixelSize, bool bgr) {
  if (pixelSize == 3) return bgr ? kFormatBGR : kFormatRGB;
  return bgr ? kFormatBGRA : kFormatRGBA;
}

// Reads B, G, R (, A) pixels and, without GL_EXT_bgra, swaps each chunk while
// it is still in the cache: one pass over the block instead of two. Where the
// file ends inside a pixel, the pixel is completed with zeros before the
// swap, so its present bytes land in their channels like every other's.
void ReadInChannelOrder(ICustomStream* stream, uint8_t* block, int32_t size, int32_t pixelSize, bool hasBGRA) {
  if (hasBGRA) {
    ReadZeroFilled(stream, block, size);
    return;
  }
  const int32_t kChunk = 65532;  // a multiple of 3 and of 4
  for (int32_t done = 0; done < size;) {
    int32_t want = size - done < kChunk ? size - done : kChunk;
    int32_t got = stream->Read(block + done, want);
    if (got < 0) got = 0;
    if (got < want) memset(block + done + got, 0, static_cast<size_t>(size - done - got));
    SwapRedBlue(block + done, (got + pixelSize - 1) / pixelSize, pixelSize);
    done += got;
    if (got < want) break;
  }
}

// Turns rows of `row` bytes upside down in place.
bool FlipRows(uint8_t* block, int32_t row, int32_t rows) {
  TPixelBlock spare = AllocatePixels(row);
  if (!spare) return false;
  for (int32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = block + static_cast<size_t>(top) * row;
    uint8_t* b = block + static_cast<size_t>(bottom) * row;
    memcpy(spare.get(), a, static_cast<size_t>(row));
    memcpy(a, b, static_cast<size_t>(row));
    memcpy(b, spare.get(), static_cast<size_t>(row));
  }
  return true;
}

}  // namespace

// ---- Shared helpers ---------------------------------------------------------

int32_t CheckedImageBytes(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel,
                          const TImageOptions& options) {
  if (width < 1 || height < 1 || depth < 0) return -1;
  if (width > options.MaxSide || height > options.MaxSide || depth > options.MaxSide) return -1;
  // Each factor is checked against the limit before the next one multiplies
  // it, so no product can overflow whatever side limit a driver reports.
  int64_t limit = options.MaxBytes < 0x7FFFFFFF ? options.MaxBytes : 0x7FFFFFFF;
  int64_t bytes = bytesPerPixel;
  for (int64_t factor : {width, height, depth}) {
    bytes *= factor;
    if (bytes > limit) return -1;
  }
  return static_cast<int32_t>(bytes);
}

TPixelBlock AllocatePixels(int32_t size) {
  if (size < 0) return TPixelBlock();
  return TPixelBlock(static_cast<uint8_t*>(platform::AllocateBlock(size > 0 ? static_cast<size_t>(size) : 1)));
}

int32_t ReadZeroFilled(ICustomStream* stream, uint8_t* block, int32_t size) {
  int32_t got = size > 0 ? stream->Read(block, size) : 0;
  if (got < 0) got = 0;
  if (got < size) memset(block + got, 0, static_cast<size_t>(size - got));
  return got;
}

bool FileBacks(int64_t present, int64_t size) { return present >= 0 && present * 2 >= size; }

// ---- Channel order ------------------------------------------------------------

namespace {

void SwapRedBlueScalar(uint8_t* p, int32_t count, int32_t pixelSize) {
  if (pixelSize == 4) {
    for (int32_t i = 0; i < count; ++i, p += 4) {
      uint32_t v;
      memcpy(&v, p, 4);
      v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
      memcpy(p, &v, 4);
    }
    return;
  }
  for (int32_t i = 0; i < count; ++i, p += 3) {
    uint8_t t = p[0];
    p[0] = p[2];
    p[2] = t;
  }
}

#if defined(__i386__) || defined(__x86_64__)
// Byte shuffles over whole 16-byte blocks that never overlap, so no load waits
// on the store before it: 16 pixels of 3 bytes in three blocks (two pixels
// straddle blocks and take a byte from the neighbour), 4 pixels of 4 bytes in
// one. Chosen at run time: the 32-bit build cannot assume SSSE3.
__attribute__((target("ssse3"))) void SwapRedBlueSSSE3(uint8_t* p, int32_t count, int32_t pixelSize) {
  const char z = -128;  // a shuffle index that gives 0
  int32_t i = 0;
  if (pixelSize == 4) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    for (; i + 4 <= count; i += 4, p += 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(v, order));
    }
  } else {
    const __m128i aOwn = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, z);
    const __m128i aFromB = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, 1);
    const __m128i bOwn = _mm_setr_epi8(0, z, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, z, 15);
    const __m128i bFromA = _mm_setr_epi8(z, 15, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i bFromC = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, 0, z);
    const __m128i cOwn = _mm_setr_epi8(z, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    const __m128i cFromB = _mm_setr_epi8(14, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    for (; i + 16 <= count; i += 16, p += 48) {
      __m128i* q = reinterpret_cast<__m128i*>(p);
      __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1), c = _mm_loadu_si128(q + 2);
      _mm_storeu_si128(q, _mm_or_si128(_mm_shuffle_epi8(a, aOwn), _mm_shuffle_epi8(b, aFromB)));
      _mm_storeu_si128(q + 1, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(b, bOwn), _mm_shuffle_epi8(a, bFromA)),
                                           _mm_shuffle_epi8(c, bFromC)));
      _mm_storeu_si128(q + 2, _mm_or_si128(_mm_shuffle_epi8(c, cOwn), _mm_shuffle_epi8(b, cFromB)));
    }
  }
  SwapRedBlueScalar(p, count - i, pixelSize);
}

bool HasSSSE3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

void SwapRedBlue(void* pixels, int32_t count, int32_t pixelSize) {
  uint8_t* p = static_cast<uint8_t*>(pixels);
  if (count <= 0) return;
#if defined(__i386__) || defined(__x86_64__)
  if (HasSSSE3()) {
    SwapRedBlueSSSE3(p, count, pixelSize);
    return;
  }
#endif
  SwapRedBlueScalar(p, count, pixelSize);
}

void ChooseChannelOrder(TDecodedImage& image, bool hasBGRA) {
  int32_t pixelSize = image.BitsPerPixel == 24 ? 3 : 4;
  if (!hasBGRA) SwapRedBlue(image.Pixels.get(), image.Width * image.Height, pixelSize);
  image.Format = FormatFor(pixelSize, hasBGRA);
}

// ---- TGA ------------------------------------------------------------------------

// Uncompressed true-colour only. The image ID that may follow the header is
// skipped, so files that carry one decode as well. Rows stored top row first
// (descriptor bit 5) are turned over, so that every TGA reaches memory
// bottom row first, the texture's t = 0.
TDecodeResult ReadTGA(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  const uint8_t kTopOrigin = 0x20;
  uint8_t h[18];
  if (!ReadHeader(stream, h, sizeof h)) return TDecodeResult::Failed;
  if (h[1] != 0 || h[2] != 2 || h[16] < 24) return TDecodeResult::Rejected;
  int32_t pixelSize = h[16] == 24 ? 3 : 4;
  int32_t width = ReadLE16(h + 12), height = ReadLE16(h + 14);
  int32_t size = CheckedImageBytes(width, height, 1, pixelSize, options);
  if (size < 0) return TDecodeResult::Failed;
  Skip(stream, h[0]);
  if (!FileBacks(BytesLeft(stream), size)) return TDecodeResult::Failed;
  TPixelBlock pixels = AllocatePixels(size);
  if (!pixels) return TDecodeResult::Failed;
  ReadInChannelOrder(stream, pixels.get(), size, pixelSize, options.HasBGRA);
  if ((h[17] & kTopOrigin) && !FlipRows(pixels.get(), width * pixelSize, height)) return TDecodeResult::Failed;
  image.Pixels = std::move(pixels);
  image.Width = width;
  image.Height = height;
  image.BitsPerPixel = static_cast<uint8_t>(pixelSize * 8);
  image.Format = FormatFor(pixelSize, options.HasBGRA);
  return TDecodeResult::Decoded;
}

// ---- BMP ------------------------------------------------------------------------

namespace {

const uint32_t kBmpRGB = 0, kBmpRLE8 = 1, kBmpBitFields = 3, kBmpAlphaBitFields = 6;

// What the headers say, whichever of their versions the file carries.
struct TBmpLayout {
  int64_t Width = 0, Height = 0;
  bool TopDown = false;
  uint32_t Bits = 0, Compression = kBmpRGB;
  uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  size_t Palette = 0;                // offset of the colour table
  uint32_t PaletteEntries = 0, PaletteEntrySize = 4;
  size_t Pixels = 0;  // offset of the pixel data
};

// One channel of a bit-field pixel, scaled to 8 bits.
struct TChannel {
  uint32_t Mask = 0, Shift = 0, Max = 0;
  explicit TChannel(uint32_t mask) : Mask(mask) {
    if (!mask) return;
    while (!(mask & 1)) mask >>= 1, ++Shift;
    Max = mask;
  }
  uint8_t Of(uint32_t pixel) const {
    if (!Mask) return 0;
    uint32_t v = (pixel & Mask) >> Shift;
    return static_cast<uint8_t>(Max == 255 ? v : (static_cast<uint64_t>(v) * 255 + Max / 2) / Max);
  }
};

// The file header (14 bytes) and one of the information headers the common
// tools write: the 12-byte core header, or the 40-byte one and its longer
// successors (52, 56, 64, 108, 124 bytes), whose masks sit after the first 40.
bool ReadBmpLayout(const uint8_t* f, size_t size, TBmpLayout* b) {
  if (size < 26 || f[0] != 'B' || f[1] != 'M') return false;
  uint32_t offset = ReadLE32(f + 10), header = ReadLE32(f + 14);
  const uint8_t* h = f + 14;
  if (header == 12) {
    b->Width = ReadLE16(h + 4);
    b->Height = ReadLE16(h + 6);
    b->Bits = ReadLE16(h + 10);
    b->PaletteEntrySize = 3;
  } else if (header == 40 || header == 52 || header == 56 || header == 64 || header == 108 || header == 124) {
    if (size < 14 + static_cast<size_t>(header)) return false;
    b->Width = ReadI32(h + 4);
    b->Height = ReadI32(h + 8);
    b->Bits = ReadLE16(h + 14);
    b->Compression = ReadLE32(h + 16);
    b->PaletteEntries = ReadLE32(h + 32);
    // The 64-byte OS/2 header numbers its compressions differently from 3 on.
    if (header == 64 && b->Compression >= kBmpBitFields) return false;
  } else {
    return false;
  }
  if (b->Height < 0) {
    b->TopDown = true;
    b->Height = -b->Height;
  }
  size_t tableStart = 14 + header;
  if (b->Compression == kBmpBitFields || b->Compression == kBmpAlphaBitFields) {
    int count = b->Compression == kBmpAlphaBitFields ? 4 : 3;
    if (header >= 56) count = 4;
    const uint8_t* m = f + 14 + 40;
    if (header == 40) tableStart += static_cast<size_t>(count) * 4;  // the masks follow the short header
    if (14 + 40 + static_cast<size_t>(count) * 4 > size) return false;
    for (int i = 0; i < count; ++i) b->Masks[i] = ReadLE32(m + 4 * i);
  } else if (b->Bits == 16) {
    b->Masks[0] = 0x7C00, b->Masks[1] = 0x03E0, b->Masks[2] = 0x001F;
  } else if (b->Bits == 32) {
    b->Masks[0] = 0xFF0000, b->Masks[1] = 0xFF00, b->Masks[2] = 0xFF;
    // Headers with an alpha mask say where a 32-bit pixel keeps its alpha.
    if (header >= 56 && size >= 14 + 56) b->Masks[3] = ReadLE32(f + 14 + 52);
  }
  b->Palette = tableStart;
  if (b->Bits <= 8) {
    uint32_t most = 1u << b->Bits;
    if (b->PaletteEntries == 0 || b->PaletteEntries > most) b->PaletteEntries = most;
  } else {
    b->PaletteEntries = 0;
  }
  // The pixels are where the file header says; writers that leave that
  // offset out (or point into the headers) put them after the colour table.
  size_t afterTable = tableStart + static_cast<size_t>(b->PaletteEntries) * b->PaletteEntrySize;
  b->Pixels = offset >= tableStart && offset <= size ? offset : afterTable;
  size_t tableEnd = b->Pixels > tableStart ? b->Pixels : tableStart;
  if (tableEnd > size) tableEnd = size;
  uint32_t present = static_cast<uint32_t>((tableEnd - tableStart) / b->PaletteEntrySize);
  if (b->PaletteEntries > present) b->PaletteEntries = present;
  return b->Pixels <= size;
}

bool BmpDecodable(const TBmpLayout& b) {
  switch (b.Compression) {
    case kBmpRGB:
      return b.Bits == 1 || b.Bits == 4 || b.Bits == 8 || b.Bits == 16 || b.Bits == 24 || b.Bits == 32;
    case kBmpRLE8:
      return b.Bits == 8 && !b.TopDown;
    case kBmpBitFields:
    case kBmpAlphaBitFields:
      return b.Bits == 16 || b.Bits == 32;
    default:
      return false;  // RLE4, JPEG, PNG and the rest
  }
}

// B, G, R of a colour-table entry; black for an index the table lacks.
void PutPaletteColour(const uint8_t* file, const TBmpLayout& b, uint32_t index, uint8_t* out) {
  if (index >= b.PaletteEntries) return;  // the block is already zero
  memcpy(out, file + b.Palette + static_cast<size_t>(index) * b.PaletteEntrySize, 3);
}

// Decodes the first `pixels` pixels of one uncompressed row.
void DecodeBmpRow(const uint8_t* file, const TBmpLayout& b, const uint8_t* row, int64_t pixels, int32_t outSize,
                  uint8_t* out) {
  if (b.Bits == 24) {
    memcpy(out, row, static_cast<size_t>(pixels) * 3);
    return;
  }
  if (b.Bits <= 8) {
    uint32_t perByte = 8 / b.Bits, mask = (1u << b.Bits) - 1;
    for (int64_t x = 0; x < pixels; ++x, out += 3) {
      uint32_t shift = 8 - b.Bits * (1 + static_cast<uint32_t>(x % perByte));
      PutPaletteColour(file, b, (row[x / perByte] >> shift) & mask, out);
    }
    return;
  }
  const TChannel red(b.Masks[0]), green(b.Masks[1]), blue(b.Masks[2]), alpha(b.Masks[3]);
  int32_t bytes = static_cast<int32_t>(b.Bits / 8);
  for (int64_t x = 0; x < pixels; ++x, row += bytes, out += outSize) {
    uint32_t v = bytes == 2 ? ReadLE16(row) : ReadLE32(row);
    out[0] = blue.Of(v);
    out[1] = green.Of(v);
    out[2] = red.Of(v);
    if (outSize == 4) out[3] = alpha.Of(v);
  }
}

// Run-length encoded 8-bit rows, bottom row first; what the runs do not
// reach stays black.
void DecodeBmpRLE8(const uint8_t* file, size_t size, const TBmpLayout& b, uint8_t* out) {
  int64_t x = 0, y = 0;
  const int64_t width = b.Width, height = b.Height;
  auto put = [&](uint32_t index) {
    if (x < width && y < height) PutPaletteColour(file, b, index, out + (static_cast<size_t>(y * width + x)) * 3);
    ++x;
  };
  for (size_t i = b.Pixels; i + 1 < size && y < height;) {
    uint32_t count = file[i], value = file[i + 1];
    i += 2;
    if (count) {
      while (count--) put(value);
    } else if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and up
      if (i + 1 >= size) break;
      x += file[i];
      y += file[i + 1];
      i += 2;
    } else {  // `value` indices as they are, padded to an even count
      for (uint32_t k = 0; k < value && i + k < size; ++k) put(file[i + k]);
      i += value + (value & 1);
    }
  }
}

}  // namespace

// The headers reach at most this far: the 14-byte file header, the longest
// information header (124 bytes) and nothing after it for a 24-bit file.
static const int32_t kBmpHeadersProbe = 14 + 124;

// The common case, uncompressed 24 bits, without a copy of the file: the
// rows are read from the stream straight into the pixel block, and only
// what the file does not fill is zeroed. False leaves every other kind of
// file (and a 24-bit one the probe cannot place) to the general decoder.
// Reads count bytes at a position of the stream; false when any is missing.
static bool ReadAt(ICustomStream* stream, int64_t at, uint8_t* to, int32_t count) {
  if (at > 0x7FFFFFFF || stream->Seek(static_cast<int32_t>(at), SEEK_FROM_BEGINNING) != at) return false;
  return stream->Read(to, count) == count;
}

// Each row where the file has it, whole pixels only; the rest is zero.
static void ReadBmp24RowByRow(ICustomStream* stream, int32_t fileSize, int32_t start, const TBmpLayout& b,
                              int64_t stride, uint8_t* pixels) {
  int32_t row = static_cast<int32_t>(b.Width) * 3, rows = static_cast<int32_t>(b.Height);
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* target = pixels + static_cast<size_t>(b.TopDown ? rows - 1 - y : y) * row;
    int64_t at = static_cast<int64_t>(b.Pixels) + y * stride, have = fileSize - at;
    int64_t whole = have <= 0 ? 0 : have / 3 * 3;  // a pixel the file cuts stays zero
    int32_t count = static_cast<int32_t>(whole < row ? whole : row);
    int32_t got = count > 0 && ReadAt(stream, start + at, target, count) ? count : 0;
    if (got < row) memset(target + got, 0, static_cast<size_t>(row - got));  // past the file's end
  }
}

static bool ReadBmp24Rows(ICustomStream* stream, int32_t fileSize, int32_t start, TDecodedImage& image,
                          const TImageOptions& options, TDecodeResult* result) {
  uint8_t probe[kBmpHeadersProbe];
  int32_t probed = fileSize < kBmpHeadersProbe ? fileSize : kBmpHeadersProbe;
  TBmpLayout b;
  if (probed < 26 || stream->Read(probe, probed) != probed) return false;
  // The layout reads only the headers, which lie within the probe.
  if (!ReadBmpLayout(probe, static_cast<size_t>(fileSize), &b) || b.Bits != 24 || b.Compression != kBmpRGB)
    return false;
  *result = TDecodeResult::Failed;
  int32_t size = CheckedImageBytes(b.Width, b.Height, 1, 3, options);
  if (size < 0) return true;
  int64_t stride = (b.Width * 24 + 31) / 32 * 4, present = fileSize - static_cast<int64_t>(b.Pixels);
  if (!FileBacks(present, stride * b.Height)) return true;
  TPixelBlock pixels = AllocatePixels(size);
  if (!pixels) return true;
  int32_t row = static_cast<int32_t>(b.Width) * 3;
  // Rows without padding, bottom row first, all in the file: one read.
  bool oneBlock = stride == row && !b.TopDown && present >= static_cast<int64_t>(size);
  if (!oneBlock || !ReadAt(stream, start + static_cast<int64_t>(b.Pixels), pixels.get(), size))
    ReadBmp24RowByRow(stream, fileSize, start, b, stride, pixels.get());
  image.Pixels = std::move(pixels);
  image.Width = static_cast<int32_t>(b.Width);
  image.Height = static_cast<int32_t>(b.Height);
  image.BitsPerPixel = 24;
  ChooseChannelOrder(image, options.HasBGRA);
  *result = TDecodeResult::Decoded;
  return true;
}

// Uncompressed 1, 4, 8, 16, 24 and 32-bit files, bit fields and 8-bit
// run-length encoding; the pixels are read where the file header says,
// whatever version its information header has. Palettes are expanded to
// B, G, R; a 32-bit file keeps its alpha where a mask gives it one. Rows are
// padded to 4 bytes in the file and packed in memory; a top-down file
// (negative height) is turned bottom row first like the rest. Compressions
// this decoder does not know make it fail rather than guess.
TDecodeResult ReadBMP(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  int32_t fileSize = BytesLeft(stream);
  int32_t start = stream->GetPosition();
  TDecodeResult direct;
  if (ReadBmp24Rows(stream, fileSize, start, image, options, &direct)) return direct;
  stream->Seek(start, SEEK_FROM_BEGINNING);
  TPixelBlock file = AllocatePixels(fileSize);
  if (!file || stream->Read(file.get(), fileSize) != fileSize) return TDecodeResult::Failed;
  const uint8_t* f = file.get();
  TBmpLayout b;
  if (!ReadBmpLayout(f, static_cast<size_t>(fileSize), &b) || !BmpDecodable(b)) return TDecodeResult::Failed;
  int32_t outSize = b.Bits == 32 && b.Masks[3] ? 4 : 3;
  int32_t size = CheckedImageBytes(b.Width, b.Height, 1, outSize, options);
  if (size < 0) return TDecodeResult::Failed;
  int64_t present = static_cast<int64_t>(fileSize) - static_cast<int64_t>(b.Pixels);
  int64_t stride = (b.Width * b.Bits + 31) / 32 * 4;
  // Runs cover at most 255 pixels in two bytes: a few bytes cannot stand for
  // a huge picture.
  const int64_t kMostPixelsPerRunByte = 256;
  bool backed = b.Compression == kBmpRLE8 ? b.Width * b.Height <= present * kMostPixelsPerRunByte
                                          : FileBacks(present, stride * b.Height);
  if (!backed) return TDecodeResult::Failed;
  TPixelBlock pixels = AllocatePixels(size);
  if (!pixels) return TDecodeResult::Failed;
  memset(pixels.get(), 0, static_cast<size_t>(size));
  int32_t row = static_cast<int32_t>(b.Width) * outSize, rows = static_cast<int32_t>(b.Height);
  if (b.Compression == kBmpRLE8) {
    DecodeBmpRLE8(f, static_cast<size_t>(fileSize), b, pixels.get());
  } else {
    for (int32_t y = 0; y < rows; ++y) {
      int64_t at = static_cast<int64_t>(b.Pixels) + y * stride;
      int64_t have = fileSize - at;
      if (have <= 0) break;  // the block is zero where the file ends
      int64_t count = have >= stride ? b.Width : have * 8 / b.Bits;
      if (count > b.Width) count = b.Width;
      uint8_t* target = pixels.get() + static_cast<size_t>(b.TopDown ? rows - 1 - y : y) * row;
      DecodeBmpRow(f, b, f + at, count, outSize, target);
    }
  }
  image.Pixels = std::move(pixels);
  image.Width = static_cast<int32_t>(b.Width);
  image.Height = rows;
  image.BitsPerPixel = static_cast<uint8_t>(outSize * 8);
  ChooseChannelOrder(image, options.HasBGRA);
  return TDecodeResult::Decoded;
}

// ---- TGL --------------------------------------------------------------------------

// The engine's own format: R, G, B (, A) pixels, already in OpenGL's order,
// behind a 20-byte header; the payload may be zlib-compressed.
TDecodeResult ReadTGL(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  uint8_t h[kTglHeaderSize];
  if (!ReadHeader(stream, h, sizeof h)) return TDecodeResult::Failed;
  int32_t width = ReadI32(h), height = ReadI32(h + 4), dataSize = ReadI32(h + 12);
  int32_t pixelSize = h[8] == 24 ? 3 : 4;
  bool compressed = h[16] != 0;
  int32_t size = CheckedImageBytes(width, height, 1, pixelSize, options);
  if (size < 0) return TDecodeResult::Failed;
  int32_t left = BytesLeft(stream);
  int32_t payload = dataSize < 0 ? 0 : (dataSize < left ? dataSize : left);
  // Deflate shrinks data at most 1032 to 1: a payload that could not inflate
  // to the block does not justify allocating it.
  const int64_t kMostDeflateRatio = 1032;
  if (compressed ? size > payload * kMostDeflateRatio : !FileBacks(payload, size)) return TDecodeResult::Failed;
  TPixelBlock pixels = AllocatePixels(size);
  if (!pixels) return TDecodeResult::Failed;
  if (compressed) {
    TPixelBlock input = AllocatePixels(payload);
    if (!input) return TDecodeResult::Failed;
    payload = ReadZeroFilled(stream, input.get(), payload);
    if (!DecompressInto(input.get(), static_cast<uint32_t>(payload), pixels.get(), static_cast<uint32_t>(size)))
      return TDecodeResult::Failed;
  } else {
    ReadZeroFilled(stream, pixels.get(), payload < size ? payload : size);
    if (payload < size) memset(pixels.get() + payload, 0, static_cast<size_t>(size - payload));
  }
  image.Pixels = std::move(pixels);
  image.Width = width;
  image.Height = height;
  image.BitsPerPixel = static_cast<uint8_t>(pixelSize * 8);
  image.Format = FormatFor(pixelSize, false);
  return TDecodeResult::Decoded;
}

// ---- Dispatch -----------------------------------------------------------------------

TImageKind ImageKindOf(ICustomStream* stream) {
  TText name = TText::Adopt(stream->GetName());
  if (name == TText(".TGA")) return TImageKind::TGA;
  if (name == TText(".BMP")) return TImageKind::BMP;
  if (name == TText(".TGL")) return TImageKind::TGL;
  if (name == TText(".PNG")) return TImageKind::PNG;
  if (name == TText(".DDS")) return TImageKind::DDS;
  return TImageKind::Picture;
}

static TDecodeResult DecodeByKind(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  switch (ImageKindOf(stream)) {
    case TImageKind::TGA:
      return ReadTGA(stream, image, options);
    case TImageKind::BMP:
      return ReadBMP(stream, image, options);
    case TImageKind::TGL:
      return ReadTGL(stream, image, options);
    case TImageKind::PNG:
      return ReadPNG(stream, image, options);
    case TImageKind::DDS:
      return TDecodeResult::Failed;  // the DDS reader's, not ours
    case TImageKind::Picture:
      return ReadPicture(stream, image, options);
  }
  return TDecodeResult::Failed;
}

TDecodeResult DecodeImage(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  image = TDecodedImage();
  if (!stream) return TDecodeResult::Failed;
  TDecodeResult result = Guarded(TDecodeResult::Failed, [&] { return DecodeByKind(stream, image, options); });
  if (result != TDecodeResult::Decoded) image = TDecodedImage();
  return result;
}

}  // namespace vt
