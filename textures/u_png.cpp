// PNG files, decoded by libspng: greyscale, grey + alpha, RGB, RGBA and
// palettised images at every depth the format allows, interlaced or not.
// Transparency chunks become alpha; 16-bit samples keep their high byte;
// gamma, colour-profile and significant-bit chunks are not applied, as the
// common loaders do. Rows reach memory bottom row first, like a TGA's, so a
// PNG loads as the same picture saved as TGA would.
//
// A well-formed file takes a faster road than libspng's own inflate: its
// chunks are walked and their CRCs checked here, the image data inflates in
// one call into a block of exactly the size the header gives (libdeflate,
// the engine's inflate for blocks of known size), and libspng reads the
// result as stored deflate blocks, which costs it a copy. Every file that
// road does not take whole (a chunk out of place, a CRC that does not match,
// data that does not inflate to exactly the rows) goes to libspng as it is,
// which decides. Either way libspng unfilters, deinterlaces and converts.
#include <spng.h>
#include <string.h>

#include <memory>
#include <utility>

#include "io/sys_classes.h"
#include "io/sys_compress.h"
#include "textures/u_image.h"

namespace vt {

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate shrinks data at most 1032 to 1: image data that could not inflate
// to the rows the header announces does not justify allocating them.
const int64_t kMostDeflateRatio = 1032;
// Metadata libspng keeps while it reads (text, profiles), at most this much
// beyond the file's own size.
const size_t kMetadataAllowance = 1 << 20;
const size_t kStoredBlock = 65535;  // the most one stored deflate block holds
const size_t kStoredHeader = 5;
const int kStoredWindowBits = 8;

// Fuzzing builds take chunks whatever their CRCs say, so that mutated files
// get past them to the decoding.
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
const bool kCheckCrc = false;
#else
const bool kCheckCrc = true;
#endif

uint32_t ReadBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void WriteBE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

struct TFreeContext {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
typedef std::unique_ptr<spng_ctx, TFreeContext> TContext;

int64_t ChannelsOf(uint8_t colourType) {
  switch (colourType) {
    case 0:
    case 3:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 0;
  }
}

// The bytes the image data inflates to: the filtered rows of each pass, one
// filter byte in front of every row.
int64_t FilteredBytes(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, bool interlaced) {
  int64_t bitsPerPixel = ChannelsOf(colourType) * depth;
  auto rows = [&](int64_t w, int64_t h) { return w > 0 && h > 0 ? h * (1 + (w * bitsPerPixel + 7) / 8) : 0; };
  if (!interlaced) return rows(width, height);
  static const int64_t x0[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
  static const int64_t y0[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
  int64_t total = 0;
  for (int pass = 0; pass < 7; ++pass)
    total += rows((width + dx[pass] - 1 - x0[pass]) / dx[pass], (height + dy[pass] - 1 - y0[pass]) / dy[pass]);
  return total;
}

// ---- The faster road ----------------------------------------------------------

// Where a well-formed file keeps its parts: the header chunk first, the image
// data in one run of IDAT chunks, IEND last, every CRC right.
struct TChunks {
  uint32_t Width = 0, Height = 0;
  uint8_t Depth = 0, ColourType = 0;
  bool Interlaced = false;
  bool Transparency = false;  // a tRNS chunk
  size_t FirstData = 0;       // offset of the first IDAT chunk
  int64_t DataBytes = 0;
  int32_t DataChunks = 0;
};

bool WalkChunks(const uint8_t* f, size_t size, TChunks* c) {
  if (size < 8 || memcmp(f, kSignature, 8) != 0) return false;
  bool dataEnded = false;
  for (size_t at = 8; size - at >= 12;) {
    uint32_t length = ReadBE32(f + at);
    if (length > 0x7FFFFFFFu || length > size - at - 12) return false;
    const uint8_t* type = f + at + 4;
    if (kCheckCrc && Crc32(type, length + 4) != ReadBE32(type + 4 + length)) return false;
    bool header = memcmp(type, "IHDR", 4) == 0, data = memcmp(type, "IDAT", 4) == 0;
    if ((at == 8) != header) return false;
    if (header) {
      if (length != 13) return false;
      c->Width = ReadBE32(type + 4);
      c->Height = ReadBE32(type + 8);
      c->Depth = type[12];
      c->ColourType = type[13];
      c->Interlaced = type[16] == 1;
    } else if (data) {
      if (dataEnded) return false;
      if (!c->DataChunks) c->FirstData = at;
      ++c->DataChunks;
      c->DataBytes += length;
    } else if (c->DataChunks) {
      dataEnded = true;
    } else if (memcmp(type, "tRNS", 4) == 0) {
      c->Transparency = true;
    }
    if (memcmp(type, "IEND", 4) == 0) return c->DataChunks > 0;
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

// The file as libspng reads it on the faster road: the original bytes up to
// the first IDAT chunk, then one IDAT chunk of stored deflate blocks over the
// inflated rows, then IEND. Its image-data CRC and Adler-32 sum are not
// written: the original ones were checked before.
struct TStoredFile {
  const uint8_t* Prefix = nullptr;
  size_t PrefixSize = 0;
  const uint8_t* Rows = nullptr;
  size_t RowsSize = 0;
  size_t Blocks = 0;
  size_t BlocksSize = 0;  // the blocks with their headers
  size_t Total = 0;
  size_t Position = 0;
  // The zlib header asks for a window of 256 bytes (stored blocks refer to
  // nothing before them), so zlib keeps little of each row it copies.
  uint8_t Head[10] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x08, 0x1D};
  uint8_t Tail[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

  // False when the one chunk would be longer than a chunk may be.
  bool Set(const uint8_t* prefix, size_t prefixSize, const uint8_t* rows, size_t rowsSize) {
    Prefix = prefix;
    PrefixSize = prefixSize;
    Rows = rows;
    RowsSize = rowsSize;
    Blocks = (rowsSize + kStoredBlock - 1) / kStoredBlock;
    BlocksSize = rowsSize + Blocks * kStoredHeader;
    uint64_t chunk = 2 + static_cast<uint64_t>(BlocksSize) + 4;
    if (chunk > 0x7FFFFFFFu) return false;
    WriteBE32(Head, static_cast<uint32_t>(chunk));
    Total = prefixSize + sizeof Head + BlocksSize + sizeof Tail;
    return true;
  }

  // Copies what lies at Position from one part, at most count bytes.
  size_t CopyPart(uint8_t* out, size_t count) const {
    size_t at = Position;
    if (at < PrefixSize) return Copy(out, Prefix + at, PrefixSize - at, count);
    at -= PrefixSize;
    if (at < sizeof Head) return Copy(out, Head + at, sizeof Head - at, count);
    at -= sizeof Head;
    if (at >= BlocksSize) return Copy(out, Tail + (at - BlocksSize), sizeof Tail - (at - BlocksSize), count);
    size_t block = at / (kStoredBlock + kStoredHeader), within = at % (kStoredBlock + kStoredHeader);
    size_t length = block + 1 == Blocks ? RowsSize - block * kStoredBlock : kStoredBlock;
    if (within >= kStoredHeader)
      return Copy(out, Rows + block * kStoredBlock + (within - kStoredHeader), length - (within - kStoredHeader),
                  count);
    uint8_t header[kStoredHeader] = {static_cast<uint8_t>(block + 1 == Blocks ? 1 : 0), static_cast<uint8_t>(length),
                                     static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(~length),
                                     static_cast<uint8_t>(~length >> 8)};
    return Copy(out, header + within, kStoredHeader - within, count);
  }

  static size_t Copy(uint8_t* out, const uint8_t* from, size_t available, size_t count) {
    size_t n = count < available ? count : available;
    memcpy(out, from, n);
    return n;
  }
};

int ReadStoredFile(spng_ctx*, void* user, void* dest, size_t length) {
  TStoredFile* file = static_cast<TStoredFile*>(user);
  if (length > file->Total - file->Position) return SPNG_IO_EOF;
  uint8_t* out = static_cast<uint8_t*>(dest);
  while (length) {
    size_t n = file->CopyPart(out, length);
    out += n;
    length -= n;
    file->Position += n;
  }
  return 0;
}

// ---- Decoding -------------------------------------------------------------------

TContext NewContext(int flags, size_t fileSize, const TImageOptions& options) {
  TContext ctx(spng_ctx_new(flags));
  if (!ctx) return ctx;
  if (!kCheckCrc) spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
  spng_set_image_limits(ctx.get(), static_cast<uint32_t>(options.MaxSide), static_cast<uint32_t>(options.MaxSide));
  size_t cache = fileSize + kMetadataAllowance;
  spng_set_chunk_limits(ctx.get(), fileSize, cache);
  return ctx;
}

// Turns the rows of a block upside down and, for a device that takes B, G,
// R, swaps the channels, one pair of rows at a time while they are in the
// cache.
bool TurnRows(uint8_t* block, int32_t width, int32_t height, int32_t pixelSize, bool swap) {
  size_t row = static_cast<size_t>(width) * pixelSize;
  TPixelBlock spare = AllocatePixels(static_cast<int32_t>(row));
  if (!spare) return false;
  for (int32_t top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
    uint8_t* a = block + static_cast<size_t>(top) * row;
    uint8_t* b = block + static_cast<size_t>(bottom) * row;
    if (top != bottom) {
      memcpy(spare.get(), a, row);
      memcpy(a, b, row);
      memcpy(b, spare.get(), row);
    }
    if (swap) {
      SwapRedBlue(a, width, pixelSize);
      if (top != bottom) SwapRedBlue(b, width, pixelSize);
    }
  }
  return true;
}

// Decodes the rows libspng reads into a block, bottom row first, in the
// channel order the device takes. fileSize bounds the rows the file can
// stand for. With `within`, the rows go into that block (at least as large
// as the pixels), top row first, and are turned round at the end: the block
// holds the inflated rows libspng is reading, which each decoded row, no
// longer than its inflated one, only overwrites once it has been read.
TDecodeResult DecodeRows(spng_ctx* ctx, int64_t fileSize, TDecodedImage& image, const TImageOptions& options,
                         TPixelBlock* within = nullptr) {
  spng_ihdr ihdr;
  if (spng_get_ihdr(ctx, &ihdr) != 0) return TDecodeResult::Failed;
  bool interlaced = ihdr.interlace_method != 0;
  if (FilteredBytes(ihdr.width, ihdr.height, ihdr.bit_depth, ihdr.color_type, interlaced) >
      fileSize * kMostDeflateRatio)
    return TDecodeResult::Failed;
  spng_trns trns;
  bool transparency = spng_get_trns(ctx, &trns) == 0;
  bool alpha = transparency || ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
               ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int32_t pixelSize = alpha ? 4 : 3;
  int32_t size = CheckedImageBytes(ihdr.width, ihdr.height, 1, pixelSize, options);
  if (size < 0) return TDecodeResult::Failed;
  int format = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
  if (spng_decode_image(ctx, nullptr, 0, format, SPNG_DECODE_PROGRESSIVE | (transparency ? SPNG_DECODE_TRNS : 0)))
    return TDecodeResult::Failed;
  TPixelBlock pixels = within ? std::move(*within) : AllocatePixels(size);
  if (!pixels) return TDecodeResult::Failed;
  int32_t width = static_cast<int32_t>(ihdr.width), height = static_cast<int32_t>(ihdr.height);
  size_t row = static_cast<size_t>(width) * pixelSize;
  bool topFirst = within != nullptr;
  int result;
  do {
    spng_row_info info;
    result = spng_get_row_info(ctx, &info);
    if (result) break;
    int32_t at = topFirst ? static_cast<int32_t>(info.row_num) : height - 1 - static_cast<int32_t>(info.row_num);
    uint8_t* target = pixels.get() + static_cast<size_t>(at) * row;
    result = spng_decode_row(ctx, target, row);
    // A row of a plain file is whole now, and still in the cache.
    if ((result == 0 || result == SPNG_EOI) && !interlaced && !topFirst && options.HasBGRA)
      SwapRedBlue(target, width, pixelSize);
  } while (result == 0);
  if (result != SPNG_EOI) return TDecodeResult::Failed;
  if (topFirst) {
    if (!TurnRows(pixels.get(), width, height, pixelSize, options.HasBGRA)) return TDecodeResult::Failed;
  } else if (interlaced && options.HasBGRA) {
    SwapRedBlue(pixels.get(), width * height, pixelSize);
  }
  image.Pixels = std::move(pixels);
  image.Width = width;
  image.Height = height;
  image.BitsPerPixel = static_cast<uint8_t>(pixelSize * 8);
  image.Format = options.HasBGRA ? (alpha ? kFormatBGRA : kFormatBGR) : (alpha ? kFormatRGBA : kFormatRGB);
  return TDecodeResult::Decoded;
}

// The faster road. False when the file does not take it whole; *spoilt then
// says whether the file's bytes past its header chunks were moved (the image
// data of all IDAT chunks gathered in one run behind the first one's header).
bool DecodeWellFormed(uint8_t* f, size_t size, TDecodedImage& image, const TImageOptions& options,
                      TDecodeResult* result, bool* spoilt) {
  *spoilt = false;
  TChunks chunks;
  if (!WalkChunks(f, size, &chunks) || chunks.Width < 1 || chunks.Height < 1) return false;
  if (chunks.Width > static_cast<uint32_t>(options.MaxSide) || chunks.Height > static_cast<uint32_t>(options.MaxSide))
    return false;
  int64_t rows = FilteredBytes(chunks.Width, chunks.Height, chunks.Depth, chunks.ColourType, chunks.Interlaced);
  // The pixels must be allowed, and the inflated rows stay within the same
  // bound; larger ones go to libspng, which needs no block for them.
  int32_t pixelSize = chunks.Transparency || chunks.ColourType == 4 || chunks.ColourType == 6 ? 4 : 3;
  int32_t pixels = CheckedImageBytes(chunks.Width, chunks.Height, 1, pixelSize, options);
  if (pixels < 0) return false;
  if (rows <= 0 || rows > options.MaxBytes || rows > chunks.DataBytes * kMostDeflateRatio) return false;
  // A plain file whose decoded rows are no longer than its inflated ones is
  // decoded within the block it inflates to: one block instead of two.
  bool within = !chunks.Interlaced && static_cast<int64_t>(chunks.Width) * pixelSize <= rows / chunks.Height;
  TPixelBlock inflated = AllocatePixels(within && pixels > rows ? pixels : static_cast<int32_t>(rows));
  if (!inflated) return false;
  uint8_t* data = f + chunks.FirstData + 8;
  if (chunks.DataChunks > 1) {
    *spoilt = true;
    size_t at = chunks.FirstData, to = 0;
    for (int32_t i = 0; i < chunks.DataChunks; ++i) {
      uint32_t length = ReadBE32(f + at);
      memmove(data + to, f + at + 8, length);
      to += length;
      at += 12 + static_cast<size_t>(length);
    }
  }
  if (!InflateExactly(data, static_cast<uint32_t>(chunks.DataBytes), inflated.get(), static_cast<uint32_t>(rows)))
    return false;
  TStoredFile stored;
  if (!stored.Set(f, chunks.FirstData, inflated.get(), static_cast<size_t>(rows))) return false;
  TContext ctx = NewContext(SPNG_CTX_IGNORE_ADLER32, size, options);
  if (!ctx || spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE) ||
      spng_set_option(ctx.get(), SPNG_IMG_WINDOW_BITS, kStoredWindowBits) ||
      spng_set_png_stream(ctx.get(), ReadStoredFile, &stored))
    return false;
  *result = DecodeRows(ctx.get(), static_cast<int64_t>(size), image, options, within ? &inflated : nullptr);
  return true;
}

}  // namespace

TDecodeResult ReadPNG(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  int32_t start = stream->GetPosition();
  int32_t size = BytesLeft(stream);
  if (size < static_cast<int32_t>(sizeof kSignature)) return TDecodeResult::Failed;
  TPixelBlock file = AllocatePixels(size);
  if (!file || stream->Read(file.get(), size) != size) return TDecodeResult::Failed;
  if (memcmp(file.get(), kSignature, sizeof kSignature) != 0) return TDecodeResult::Failed;
  TDecodeResult result = TDecodeResult::Failed;
  bool spoilt = false;
  if (DecodeWellFormed(file.get(), static_cast<size_t>(size), image, options, &result, &spoilt)) return result;
  image = TDecodedImage();
  if (spoilt && (stream->Seek(start, SEEK_FROM_BEGINNING) != start || stream->Read(file.get(), size) != size))
    return TDecodeResult::Failed;
  TContext ctx = NewContext(0, static_cast<size_t>(size), options);
  if (!ctx || spng_set_png_buffer(ctx.get(), file.get(), static_cast<size_t>(size))) return TDecodeResult::Failed;
  return DecodeRows(ctx.get(), size, image, options);
}

}  // namespace vt
