#include "textures/u_image.h"

#include <string.h>

#if defined(__i386__) || defined(__x86_64__)
#include <tmmintrin.h>
#endif

#include <utility>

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
// it is still in the cache: one pass over the block instead of two.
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
    SwapRedBlue(block + done, got / pixelSize, pixelSize);
    done += got;
    if (got < want) {
      memset(block + done, 0, static_cast<size_t>(size - done));
      break;
    }
  }
}

}  // namespace

// ---- Shared helpers ---------------------------------------------------------

int32_t CheckedImageBytes(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel,
                          const TImageOptions& options) {
  if (width < 1 || height < 1 || depth < 0) return -1;
  if (width > options.MaxSide || height > options.MaxSide || depth > options.MaxSide) return -1;
  int64_t bytes = width * height * depth * bytesPerPixel;  // at most 2^14 x 3, no overflow
  if (bytes > options.MaxBytes || bytes > 0x7FFFFFFF) return -1;
  return static_cast<int32_t>(bytes);
}

TPixelBlock AllocatePixels(int32_t size) {
  if (size < 0) return TPixelBlock();
  return TPixelBlock(static_cast<uint8_t*>(malloc(size > 0 ? static_cast<size_t>(size) : 1)));
}

int32_t ReadZeroFilled(ICustomStream* stream, uint8_t* block, int32_t size) {
  int32_t got = size > 0 ? stream->Read(block, size) : 0;
  if (got < 0) got = 0;
  if (got < size) memset(block + got, 0, static_cast<size_t>(size - got));
  return got;
}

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
// skipped, so files that carry one decode as well.
TDecodeResult ReadTGA(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  uint8_t h[18];
  if (!ReadHeader(stream, h, sizeof h)) return TDecodeResult::Failed;
  if (h[1] != 0 || h[2] != 2 || h[16] < 24) return TDecodeResult::Rejected;
  int32_t pixelSize = h[16] == 24 ? 3 : 4;
  int32_t width = ReadLE16(h + 12), height = ReadLE16(h + 14);
  int32_t size = CheckedImageBytes(width, height, 1, pixelSize, options);
  if (size < 0) return TDecodeResult::Failed;
  Skip(stream, h[0]);
  TPixelBlock pixels = AllocatePixels(size);
  if (!pixels) return TDecodeResult::Failed;
  ReadInChannelOrder(stream, pixels.get(), size, pixelSize, options.HasBGRA);
  image.Pixels = std::move(pixels);
  image.Width = width;
  image.Height = height;
  image.BitsPerPixel = static_cast<uint8_t>(pixelSize * 8);
  image.Format = FormatFor(pixelSize, options.HasBGRA);
  return TDecodeResult::Decoded;
}

// ---- BMP ------------------------------------------------------------------------

// 24-bit pixels. Rows are padded to 4 bytes in the file and packed in memory;
// a top-down file (negative height) is turned bottom row first like the rest.
TDecodeResult ReadBMP(ICustomStream* stream, TDecodedImage& image, const TImageOptions& options) {
  uint8_t h[54];
  if (!ReadHeader(stream, h, sizeof h)) return TDecodeResult::Failed;
  int64_t width = ReadI32(h + 18), height = ReadI32(h + 22);
  bool topDown = height < 0;
  if (topDown) height = -height;
  int32_t size = CheckedImageBytes(width, height, 1, 3, options);
  if (size < 0) return TDecodeResult::Failed;
  Skip(stream, static_cast<int64_t>(ReadLE32(h + 46)) * 4);
  TPixelBlock pixels(static_cast<uint8_t*>(calloc(static_cast<size_t>(size), 1)));
  if (!pixels) return TDecodeResult::Failed;
  int32_t row = static_cast<int32_t>(width) * 3, rows = static_cast<int32_t>(height);
  int32_t padding = (4 - row % 4) % 4;
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* target = pixels.get() + static_cast<size_t>(topDown ? rows - 1 - y : y) * row;
    uint8_t pad[3];
    if (stream->Read(target, row) != row) break;  // the block is zero where the file ends
    if (padding && stream->Read(pad, padding) != padding) break;
  }
  image.Pixels = std::move(pixels);
  image.Width = static_cast<int32_t>(width);
  image.Height = rows;
  image.BitsPerPixel = 24;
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
  TDecodeResult result;
  try {
    result = DecodeByKind(stream, image, options);
  } catch (...) {
    result = TDecodeResult::Failed;
  }
  if (result != TDecodeResult::Decoded) image = TDecodedImage();
  return result;
}

}  // namespace vt
