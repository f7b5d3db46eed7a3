// RIFF WAVE files made byte by byte for the sound tests, the fuzz seeds and
// the benchmarks.
#ifndef VT_TESTS_WAV_FIXTURES_H
#define VT_TESTS_WAV_FIXTURES_H

#include <stdint.h>

#include <cmath>
#include <string>

namespace vt_test {

inline std::string Le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(uint16_t(v & 0xFFFF)) + Le16(uint16_t(v >> 16)); }

// A chunk: id, the size field (the body's length unless given), the body.
inline std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le32(uint32_t(body.size())) + body;
}
inline std::string ChunkDeclaring(const std::string& id, uint32_t size, const std::string& body) {
  return id + Le32(size) + body;
}

struct WavFormat {
  uint16_t Channels = 1;
  uint16_t Bits = 16;
  uint32_t Rate = 22050;
  uint32_t FormatSize = 16;  // 18 adds the extra-size word, 40 the extensible fields
};

// The RIFF header and the format chunk.
inline std::string WavHead(const WavFormat& f) {
  uint16_t align = uint16_t(f.Channels * f.Bits / 8);
  std::string fmt = Le16(f.FormatSize == 40 ? 0xFFFE : 1) + Le16(f.Channels) + Le32(f.Rate) + Le32(f.Rate * align) +
                    Le16(align) + Le16(f.Bits);
  if (f.FormatSize >= 18) fmt += Le16(uint16_t(f.FormatSize - 18));
  fmt.resize(f.FormatSize, '\x01');
  return "RIFF" + Le32(0) + "WAVE" + Chunk("fmt ", fmt);
}

// A whole file: header, format chunk, then the chunks given.
inline std::string Wav(const WavFormat& f, const std::string& chunks) {
  std::string file = WavHead(f) + chunks;
  std::string size = Le32(uint32_t(file.size() - 8));
  file.replace(4, 4, size);
  return file;
}

// A data chunk with the pad byte of an odd size.
inline std::string DataChunk(const std::string& samples) {
  std::string c = Chunk("data", samples);
  if (samples.size() % 2) c += '\0';
  return c;
}

// Interleaved test samples: a tone in the first channel and a different one
// in the second, so that each channel can be told apart in a mix.
inline std::string ToneSamples(const WavFormat& f, uint32_t frames) {
  std::string out;
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < f.Channels; ++c) {
      double hz = c == 0 ? 440.0 : 1210.0;
      double v = (c == 0 ? 0.5 : 0.3) * std::sin(2 * 3.14159265358979 * hz * i / f.Rate + c);
      if (f.Bits == 8)
        out += char(uint8_t(std::lround(128 + 127 * v)));
      else
        out += Le16(uint16_t(int16_t(std::lround(32767 * v))));
    }
  }
  return out;
}

}  // namespace vt_test

#endif
