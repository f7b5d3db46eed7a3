// Settings-file access and the small utilities the whole engine shares.
#ifndef VT_HOST_SYS_UTILS_H
#define VT_HOST_SYS_UTILS_H

#include <stdint.h>

#include "vortaine/text.h"

namespace vt {

struct TMyIniFile {
  TText FileName;  // full path of the settings file
};

// FileName := the host executable's directory + "\" + fileName.
void IniInit(TMyIniFile& ini, const TText& fileName);
int32_t ReadInteger(const TMyIniFile& ini, const TText& section, const TText& key, int32_t defaultValue);
bool ReadBool(const TMyIniFile& ini, const TText& section, const TText& key, bool defaultValue);
void WriteString(const TMyIniFile& ini, const TText& section, const TText& key, const TText& value);
void WriteInteger(const TMyIniFile& ini, const TText& section, const TText& key, int32_t value);
void WriteBool(const TMyIniFile& ini, const TText& section, const TText& key, bool value);

// Milliseconds of the performance counter; only differences are meaningful.
int32_t GetTimer();
// Tests drive time by hand: a non-null source replaces the counter.
typedef int32_t (*TimerSource)();
void SetTimerSource(TimerSource source);
// The counter arithmetic: counter * 1000 / frequency, truncated, low 32 bits.
int32_t MillisecondsOf(int64_t counter, int64_t frequency);

TText IntToText(int32_t value);
TText BoolToText(bool value, bool words);
// The only case folding of the engine: a-z and 0xE0-0xFF lose 32.
TText UpperText(const TText& text);
TText ExtractDir(const TText& path);
TText ExtractName(const TText& path);
TText ExtractExt(const TText& path);
bool FileExists(const TText& fileName);

}  // namespace vt

#endif
