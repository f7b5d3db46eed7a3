#include "support/log_lines.h"

#include <algorithm>

#include "core/registry.h"
#include "host/sys_log.h"
#include "support/scratch_dir.h"

namespace vt_test {

namespace {

std::string Undashed(const std::string& column) {
  size_t i = column.find_first_not_of('-');
  return i == std::string::npos ? std::string() : column.substr(i);
}

// A file that can't be opened gives no lines, not an error.
std::vector<std::string> LogFileLines() {
  std::string bytes;
  ReadFileBytes(vt::kLogFileName, &bytes);
  return CrLfLines(bytes);
}

}  // namespace

TestLog::TestLog() {
  vt::TruncateLogFile();
  log_ = new vt::TLog();
  log_->AddRef();
  vt::g.Log = log_;
}

TestLog::~TestLog() {
  // The log outlives its last holder while it is still g.Log, so this comes before the Release.
  vt::g.Log = nullptr;
  log_->Release();
}

std::vector<std::string> UntimedLogLines() {
  std::vector<std::string> lines = LogFileLines();
  for (std::string& l : lines)
    if (l.size() > 10 && l[0] == '[') l = l.substr(10);  // the time column
  return lines;
}

std::vector<std::string> TaggedLines(const std::string& tag) {
  // Tags are padded on the left to four characters: "GL" is looked up as "[--GL]".
  std::string padded = "[" + std::string(tag.size() < 4 ? 4 - tag.size() : 0, '-') + tag + "]";
  std::vector<std::string> out;
  for (const std::string& line : LogFileLines()) {
    size_t at = line.find(padded);
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + padded.size());
    if (!rest.empty() && rest[0] == '\t') {
      out.push_back(rest.substr(1));
      continue;
    }
    if (rest.size() < 2 || rest[0] != '[' || rest.find(']') == std::string::npos) continue;
    out.push_back(StatusText(rest));
  }
  return out;
}

std::string StatusText(const std::string& columns) {
  size_t close = columns.find(']');
  // "[--Init][--OK]" has its first "]" at 7, so the cuts are "--Init" and the 4 characters from 9,
  // "--OK".
  return Undashed(columns.substr(1, close - 1)) + ": " +
         Undashed(columns.substr(close + 2, columns.size() - close - 3));
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

}  // namespace vt_test
