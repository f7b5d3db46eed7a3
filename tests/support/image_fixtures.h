// Image files made on the spot, so the bytes that show a fault sit next to
// the test that reads them. Multi-byte fields are little-endian.
#ifndef VT_TESTS_IMAGE_FIXTURES_H
#define VT_TESTS_IMAGE_FIXTURES_H

#include <stdint.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace vt_test {

inline void PutU8(std::string& s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
inline void PutU16(std::string& s, uint32_t v) {
  PutU8(s, v);
  PutU8(s, v >> 8);
}
inline void PutU32(std::string& s, uint32_t v) {
  PutU16(s, v & 0xFFFF);
  PutU16(s, v >> 16);
}
inline void PutZeros(std::string& s, size_t n) { s.append(n, '\0'); }

// Pixels with distinct bytes: byte i is (seed + i) mod 251, never 0.
inline std::string Pattern(size_t size, int seed = 1) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(1 + (seed + i) % 250);
  return s;
}

struct TgaFields {
  uint16_t Width = 2, Height = 2;
  uint8_t Depth = 24;
  uint8_t IdLength = 0, ColorMapType = 0, ImageType = 2;
  uint8_t Descriptor = 0;
};

inline std::string TgaFile(const TgaFields& f, const std::string& pixels) {
  std::string s;
  PutU8(s, f.IdLength);
  PutU8(s, f.ColorMapType);
  PutU8(s, f.ImageType);
  PutZeros(s, 5 + 4);
  PutU16(s, f.Width);
  PutU16(s, f.Height);
  PutU8(s, f.Depth);
  PutU8(s, f.Descriptor);
  s.append(f.IdLength, 'I');
  return s + pixels;
}

// A 24-bit BMP whose rows (packed, in file order) are written with the
// format's padding to 4 bytes; colours entries of colour table come first.
// The file ends where packedRows does.
inline std::string BmpFile(int32_t width, int32_t height, uint32_t colours, const std::string& packedRows) {
  int32_t rows = height < 0 ? -height : height;
  size_t row = static_cast<size_t>(width) * 3, padded = (row + 3) / 4 * 4;
  std::string s("BM");
  PutU32(s, static_cast<uint32_t>(54 + colours * 4 + padded * rows));
  PutU32(s, 0);
  PutU32(s, 54 + colours * 4);
  PutU32(s, 40);
  PutU32(s, static_cast<uint32_t>(width));
  PutU32(s, static_cast<uint32_t>(height));
  PutU16(s, 1);
  PutU16(s, 24);
  PutU32(s, 0);
  PutU32(s, static_cast<uint32_t>(padded * rows));
  PutU32(s, 2835);
  PutU32(s, 2835);
  PutU32(s, colours);
  PutU32(s, 0);
  for (uint32_t i = 0; i < colours; ++i) PutU32(s, 0xC0C0C0C0u);
  for (int32_t y = 0; y < rows && static_cast<size_t>(y) * row < packedRows.size(); ++y) {
    s += packedRows.substr(static_cast<size_t>(y) * row, row);
    PutZeros(s, padded - row);
  }
  return s;
}

// BMP files as the common tools write them: any information header, bit
// fields after a 40-byte header or inside a longer one, a colour table, and
// the pixels at the offset the file header gives (after an optional gap).
struct BmpLayout {
  uint32_t headerSize = 40;
  int32_t width = 4, height = 2;
  uint16_t bits = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> masks;
  std::string palette;  // 4 bytes an entry (3 with the 12-byte header)
  size_t gap = 0;
};

inline std::string BmpWith(const BmpLayout& b, const std::string& data) {
  std::string info;
  PutU32(info, b.headerSize);
  if (b.headerSize == 12) {
    PutU16(info, static_cast<uint32_t>(b.width));
    PutU16(info, static_cast<uint32_t>(b.height));
    PutU16(info, 1);
    PutU16(info, b.bits);
  } else {
    PutU32(info, static_cast<uint32_t>(b.width));
    PutU32(info, static_cast<uint32_t>(b.height));
    PutU16(info, 1);
    PutU16(info, b.bits);
    PutU32(info, b.compression);
    PutU32(info, static_cast<uint32_t>(data.size()));
    PutU32(info, 2835);
    PutU32(info, 2835);
    PutU32(info, static_cast<uint32_t>(b.palette.size() / 4));
    PutU32(info, 0);
  }
  std::string masks;
  for (uint32_t m : b.masks) PutU32(masks, m);
  if (b.headerSize > 40) {
    info += masks;
    masks.clear();
    info.resize(b.headerSize, '\0');
  }
  size_t offset = 14 + info.size() + masks.size() + b.palette.size() + b.gap;
  std::string s("BM");
  PutU32(s, static_cast<uint32_t>(offset + data.size()));
  PutU32(s, 0);
  PutU32(s, static_cast<uint32_t>(offset));
  return s + info + masks + b.palette + std::string(b.gap, 'G') + data;
}

// Packed rows of `row` bytes, each padded to 4 bytes as BMP files store them.
inline std::string PadRows(const std::string& packed, size_t row) {
  std::string out;
  for (size_t at = 0; at < packed.size(); at += row)
    out += packed.substr(at, row) + std::string((4 - row % 4) % 4, '\0');
  return out;
}

inline std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  out.resize(size);
  return out;
}

// The engine's TGL: a 20-byte header and the payload, deflated or not.
inline std::string TglFile(int32_t width, int32_t height, uint8_t bitsPerPixel, const std::string& pixels,
                           bool compressed, int32_t dataSize = -1) {
  std::string payload = compressed ? Deflate(pixels) : pixels;
  std::string s;
  PutU32(s, static_cast<uint32_t>(width));
  PutU32(s, static_cast<uint32_t>(height));
  PutU8(s, bitsPerPixel);
  PutZeros(s, 3);
  PutU32(s, static_cast<uint32_t>(dataSize >= 0 ? dataSize : static_cast<int32_t>(payload.size())));
  PutU8(s, compressed ? 1 : 0);
  PutZeros(s, 3);
  return s + payload;
}

struct DdsFields {
  uint32_t Width = 4, Height = 4, Depth = 0;
  uint32_t LinearSize = 0, MipMapCount = 0;
  uint32_t PixelFlags = 0;  // 0x4 FourCC, 0x1 alpha pixels
  const char* FourCC = "\0\0\0\0";
  uint32_t Caps2 = 0;  // 0x200000 volume
};

const uint32_t kDdsFourCC = 0x4, kDdsAlpha = 0x1, kDdsVolume = 0x200000;

inline std::string DdsFile(const DdsFields& f, const std::string& data) {
  std::string s("DDS ");
  PutU32(s, 124);
  PutU32(s, 0x1007);
  PutU32(s, f.Height);
  PutU32(s, f.Width);
  PutU32(s, f.LinearSize);
  PutU32(s, f.Depth);
  PutU32(s, f.MipMapCount);
  PutZeros(s, 44);
  PutU32(s, 32);
  PutU32(s, f.PixelFlags);
  s.append(f.FourCC, 4);
  PutZeros(s, 20);
  PutU32(s, 0x1000);
  PutU32(s, f.Caps2);
  PutZeros(s, 12);
  return s + data;
}

inline DdsFields Dxt(const char* fourCC, uint32_t width, uint32_t height, uint32_t linearSize, uint32_t levels) {
  DdsFields f;
  f.Width = width;
  f.Height = height;
  f.LinearSize = linearSize;
  f.MipMapCount = levels;
  f.PixelFlags = kDdsFourCC;
  f.FourCC = fourCC;
  return f;
}

}  // namespace vt_test

#endif
