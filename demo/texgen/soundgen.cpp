// Writes the demo's sounds as 16-bit mono WAVE files: a soft wind of
// filtered noise for the ambient source, and a short tune of plucked tones
// that the music player loops. Like the textures, the same bytes on every
// run and platform.
//
//   vortaine_soundgen DIRECTORY
#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

using gen::Put16;
using gen::Put32;
using gen::WriteFile;

const int kRate = 22050;
const float kPi = 3.14159265f;

std::string Wave(const std::vector<float>& samples) {
  std::string data;
  for (float x : samples) {
    float v = x < -1 ? -1 : x > 1 ? 1 : x;
    Put16(data, static_cast<uint32_t>(static_cast<int16_t>(v * 32000)) & 0xFFFF);
  }
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, kRate);
  Put32(s, kRate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

// Noise through two one-pole low-pass filters, its loudness swelling
// slowly; the start and end meet, so that the looping source has no click.
std::vector<float> Wind() {
  const int n = kRate * 3;
  std::vector<float> out(n);
  uint32_t seed = 12345;
  float a = 0, b = 0;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    a += 0.05f * (white - a);
    b += 0.05f * (a - b);
    float swell = 0.6f + 0.4f * std::sin(2 * kPi * i / n);
    float fade = std::min(1.0f, std::min(i, n - 1 - i) / 2000.0f);
    out[i] = 2.5f * b * swell * fade;
  }
  return out;
}

// A four-bar arpeggio of decaying tones.
std::vector<float> Tune() {
  const float notes[] = {261.63f, 329.63f, 392.00f, 523.25f, 440.00f, 349.23f, 293.66f, 392.00f};
  const int step = kRate / 4;
  std::vector<float> out(step * 8 * 2, 0.0f);
  for (size_t k = 0; k < out.size() / step; ++k) {
    float f = notes[k % 8];
    for (int i = 0; i < step; ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = std::exp(-6.0f * t) * std::min(1.0f, i / 60.0f);
      out[k * step + i] += 0.35f * env * (std::sin(2 * kPi * f * t) + 0.3f * std::sin(4 * kPi * f * t));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortaine_soundgen DIRECTORY\n");
    return 2;
  }
  std::string dir = argv[1];
  if (!WriteFile(dir + "/wind.wav", Wave(Wind())) || !WriteFile(dir + "/music.wav", Wave(Tune()))) {
    std::fprintf(stderr, "vortaine_soundgen: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
