#include "host/sys_log.h"

#include "core/guarded.h"
#include "core/registry.h"
#include "host/sys_utils.h"
#include "platform/platform.h"
#include "vortaine/version.h"

namespace vt {

const char kLogFileName[] = "SysLog.log";

void TruncateLogFile() {
  platform::FileHandle f = platform::OpenFileExclusive(kLogFileName, false);
  if (f != platform::kInvalidFile) platform::CloseFile(f);
}

namespace {
std::string Str(PText t) { return t ? std::string(t->Chars, static_cast<size_t>(t->Length)) : std::string(); }
std::string Bracket(const std::string& s) { return "[" + s + "]"; }
}  // namespace

std::string FillText(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), '-') + text;
}

namespace {
// Indexed by the numeric value of TLogTag, so the order has to follow the enum.
const char* const kTagTexts[] = {"ENG", "WND", "INP", "FSYS", "OGL", "TX1D", "TX2D", "TX3D", "TXC", "TXQ",
                                 "MDL", "VBO", "FBO", "VFP",  "PTS", "OCC",  "MATH", "CAM",  "OAL"};
// Checks the count only, and relies on OpenAL staying the last enumerator.
static_assert(sizeof kTagTexts / sizeof kTagTexts[0] == static_cast<size_t>(TLogTag::OpenAL) + 1, "one text per tag");
}  // namespace

const char* TagText(TLogTag tag) { return kTagTexts[static_cast<size_t>(tag)]; }

void LogText(TLogTag tag, const TText& text) {
  if (g.Log) g.Log->PrintTag(TText(TagText(tag)), text);
}

void LogStatus(TLogTag tag, const TText& text, const TText& status) {
  if (g.Log) g.Log->PrintStatus(TText(TagText(tag)), text, status);
}

void LogInit(TLogTag tag) { LogText(tag, TText("--==INIT==--")); }
void LogFree(TLogTag tag) { LogText(tag, TText("--==FREE==--")); }

void SetEngineLog(TLog* log) {
  TLog* previous = g.Log;
  g.Log = log;
  // A previous log that still has holders is left alone. Since g.Log no longer points to it, it
  // deletes itself in LastReleased.
  if (previous && previous != log && previous->RefCount() == 0) delete previous;
}

// The banner goes without the time column, as the opening one. A manager
// released later still writes its "--==FREE==--" line after it, and that
// line keeps the column (the time since the banner) when the log had it, as
// every other manager line.
void TLog::LastReleased() {
  bool timed = TimerEnabled;
  TimerOff();
  Print(TText(kBanner));
  TimerEnabled = timed;
  if (g.Log != this) delete this;
}

void TLog::WriteLine(const std::string& body) {
  std::string line;
  // The time since the previous line: 1250 after 1000 gives [-----250].
  if (TimerEnabled) line = Bracket(FillText(IntToText(GetTimer() - LastTime).Str(), 8));
  line += body;
  line += "\r\n";
  platform::AppendToExistingFile(kLogFileName, line.data(), static_cast<uint32_t>(line.size()));
  LastTime = GetTimer();
}

// A line that cannot be built in memory is not written: logging never fails
// the operation that logs.
void VT_CALL TLog::Print(PText text) {
  Guarded([&] { WriteLine(Str(text)); });
}

void VT_CALL TLog::PrintTag(PText tag, PText text) {
  // A three-letter tag gets one dash: ENG becomes [-ENG].
  Guarded([&] { WriteLine(Bracket(FillText(Str(tag), 4)) + "\t" + Str(text)); });
}

void VT_CALL TLog::PrintStatus(PText tag, PText text, PText status) {
  Guarded([&] {
    WriteLine(Bracket(FillText(Str(tag), 4)) + Bracket(FillText(Str(text), 42)) + Bracket(FillText(Str(status), 8)));
  });
}

void VT_CALL TLog::ShowMessage(PText text) {
  Guarded([&] { platform::ShowMessageBox(Str(text).c_str(), kVersion); });
}

void VT_CALL TLog::TimerOn() {
  TimerEnabled = true;
  // Restarts the measurement, so the first timed line counts from this call.
  LastTime = GetTimer();
}

void VT_CALL TLog::TimerOff() { TimerEnabled = false; }

}  // namespace vt
