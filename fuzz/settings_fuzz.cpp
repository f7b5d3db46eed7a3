// The settings-file reader and writer on arbitrary file contents.
#include <stddef.h>
#include <stdint.h>

#include <cstdio>
#include <string>

#include "host/sys_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_settings.ini";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  vt::TMyIniFile ini;
  ini.FileName = TText(path);
  // These reads only have to return: arbitrary text may give any value, so nothing is compared.
  vt::ReadInteger(ini, "Display", "ResX", 640);
  vt::ReadBool(ini, "OpenGL", "V_SYNC", false);
  vt::WriteInteger(ini, "Display", "ResY", 480);
  vt::WriteInteger(ini, "New", "Key", -1);
  // The defaults differ from the values just written, so a lost write cannot pass: a missing Key
  // would give 0, not -1.
  if (vt::ReadInteger(ini, "Display", "ResY", 0) != 480) __builtin_trap();
  if (vt::ReadInteger(ini, "New", "Key", 0) != -1) __builtin_trap();
  return 0;
}
