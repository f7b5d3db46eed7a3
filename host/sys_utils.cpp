/*
 * Small helpers for settings, time and text. The settings functions pass the path stored by
 * IniInit to the platform layer, so IniInit comes first, and the Write functions all end in
 * WriteString. GetTimer supplies milliseconds from the performance counter or from a replacement
 * source.
 */
#include "host/sys_utils.h"

#include <string.h>

#include <cmath>
#include <string>

#include "platform/platform.h"

namespace vt {

void IniInit(TMyIniFile& ini, const TText& fileName) {
  // ExtractDir drops the trailing backslash, so one is added here.
  ini.FileName = ExtractDir(TText(platform::ExecutablePath())) + "\\" + fileName;
}

int32_t ReadInteger(const TMyIniFile& ini, const TText& section, const TText& key, int32_t defaultValue) {
  return platform::ReadSettingInt(section.CStr(), key.CStr(), defaultValue, ini.FileName.CStr());
}

bool ReadBool(const TMyIniFile& ini, const TText& section, const TText& key, bool defaultValue) {
  int32_t value = ReadInteger(ini, section, key, defaultValue ? 1 : 0);
  // Only the low byte counts: -1 reads as true, 256 as false.
  return static_cast<uint8_t>(value) != 0;
}

void WriteString(const TMyIniFile& ini, const TText& section, const TText& key, const TText& value) {
  platform::WriteSettingString(section.CStr(), key.CStr(), value.CStr(), ini.FileName.CStr());
}

void WriteInteger(const TMyIniFile& ini, const TText& section, const TText& key, int32_t value) {
  WriteString(ini, section, key, IntToText(value));
}

void WriteBool(const TMyIniFile& ini, const TText& section, const TText& key, bool value) {
  WriteString(ini, section, key, BoolToText(value, false));
}

// Null selects the performance counter.
static TimerSource g_timerSource = nullptr;

void SetTimerSource(TimerSource source) { g_timerSource = source; }

int32_t MillisecondsOf(int64_t counter, int64_t frequency) {
  long double ms = static_cast<long double>(counter * 1000) / static_cast<long double>(frequency);
  // Fractions are cut off and the low 32 bits kept: 25000000 ticks at 10000000 per second give
  // 2500, while 3000000000 ms come out as -1294967296.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(std::trunc(ms)))));
}

int32_t GetTimer() {
  if (g_timerSource) return g_timerSource();
  int64_t counter = 0, frequency = 1;
  platform::ReadPerformanceCounter(&counter, &frequency);
  return MillisecondsOf(counter, frequency);
}

TText IntToText(int32_t value) { return TText(std::to_string(value)); }

TText BoolToText(bool value, bool words) {
  if (words) return TText(value ? "true" : "false");
  return TText(value ? "1" : "0");
}

TText UpperText(const TText& text) {
  std::string s = text.Str();
  for (char& ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Besides a to z, bytes 0xE0 to 0xFF move down to 0xC0 to 0xDF, as suits single-byte code
    // pages with their capitals there.
    if ((c >= 'a' && c <= 'z') || c >= 0xE0) ch = static_cast<char>(c - 32);
  }
  return TText(s);
}

TText ExtractDir(const TText& path) {
  std::string s = path.Str();
  size_t slash = s.rfind('\\');
  // Without a backslash there is no directory part, whereas ExtractName returns the whole path.
  if (slash == std::string::npos) return TText();
  return TText(s.substr(0, slash));
}

TText ExtractName(const TText& path) {
  std::string s = path.Str();
  size_t slash = s.rfind('\\');
  return slash == std::string::npos ? path : TText(s.substr(slash + 1));
}

TText ExtractExt(const TText& path) {
  std::string s = path.Str();
  size_t dot = s.rfind('.');
  // The result starts with a dot even without an extension: a.tga gives .tga, readme gives
  // .readme.
  return TText("." + (dot == std::string::npos ? s : s.substr(dot + 1)));
}

// A file that exists but cannot be opened for reading counts as absent.
bool FileExists(const TText& fileName) { return platform::CanOpenForReading(fileName.CStr()); }

}  // namespace vt
