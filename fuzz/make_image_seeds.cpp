// Writes the seed corpora of the image and DDS fuzz targets from the tests'
// own fixture builders:  make_image_seeds <fuzz/seeds directory>
#include <cstdio>
#include <string>

#include "support/image_fixtures.h"

using namespace vt_test;

namespace {

// The directory for the target has to exist, as fopen creates none; a seed that cannot be opened
// is skipped and the rest are still written.
void Write(const std::string& dir, const char* target, const char* name, const std::string& bytes) {
  std::string path = dir + "/" + target + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  std::string dir = argv[1];
  TgaFields tga;
  Write(dir, "tga", "24bit_2x2", TgaFile(tga, Pattern(12)));
  tga.Depth = 32;
  tga.IdLength = 3;
  Write(dir, "tga", "32bit_id", TgaFile(tga, Pattern(16)));
  Write(dir, "bmp", "3x2_padded", BmpFile(3, 2, 0, Pattern(18)));
  // A negative BMP height means that the rows are stored from the top down.
  Write(dir, "bmp", "topdown_colours", BmpFile(2, -2, 2, Pattern(12)));
  BmpLayout bmp;
  bmp.headerSize = 124;
  bmp.bits = 32;
  bmp.compression = 3;
  bmp.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
  Write(dir, "bmp", "v5_bitfields_alpha", BmpWith(bmp, Pattern(32)));
  // A fresh layout drops the masks and the 124-byte header, which would otherwise carry over into
  // the palette files.
  bmp = BmpLayout();
  bmp.bits = 8;
  bmp.palette = Pattern(16);
  Write(dir, "bmp", "8bit_palette", BmpWith(bmp, Pattern(8)));
  bmp.compression = 1;
  // The length is passed because the data holds zero bytes: without it the string would end after
  // two bytes.
  Write(dir, "bmp", "rle8", BmpWith(bmp, std::string("\x03\x01\x00\x03\x02\x00\x02\x00\x00\x00\x04\x03\x00\x01", 14)));
  bmp = BmpLayout();
  bmp.headerSize = 12;
  bmp.bits = 4;
  // Palette entries take three bytes after a 12-byte header, so 6 bytes make two colours.
  bmp.palette = Pattern(6);
  Write(dir, "bmp", "core_4bit", BmpWith(bmp, Pattern(8)));
  Write(dir, "tgl", "rgb_raw", TglFile(3, 2, 24, Pattern(18), false));
  Write(dir, "tgl", "rgba_deflated", TglFile(4, 4, 32, Pattern(64), true));
  // The DDS target takes the first byte as its mode: 0 picks the flat reader, 5 (1 + 4) the volume
  // reader with GL_EXT_bgra, 3 (1 + 2) the volume reader that accepts flat files.
  Write(dir, "dds", "dxt1_levels", std::string(1, '\0') + DdsFile(Dxt("DXT1", 8, 8, 32, 4), Pattern(48)));
  Write(dir, "dds", "dxt5", std::string(1, '\0') + DdsFile(Dxt("DXT5", 8, 4, 32, 1), Pattern(32)));
  DdsFields volume;
  volume.Depth = 2;
  volume.PixelFlags = kDdsAlpha;
  volume.Caps2 = kDdsVolume;
  Write(dir, "dds", "volume_bgra", std::string(1, '\5') + DdsFile(volume, Pattern(128)));
  DdsFields dxtVolume = Dxt("DXT3", 8, 8, 64, 3);
  dxtVolume.Depth = 4;
  dxtVolume.Caps2 = kDdsVolume;
  Write(dir, "dds", "dxt3_volume", std::string(1, '\3') + DdsFile(dxtVolume, Pattern(256)));
  DdsFields flat;  // no depth: one slice for the volume reader that takes flat files
  Write(dir, "dds", "flat_as_volume", std::string(1, '\3') + DdsFile(flat, Pattern(48)));
  return 0;
}
