// The device's log lines, read back from "SysLog.log" for the assertions:
// value lines as their text, status lines as "text: status".
#ifndef VT_TESTS_GL_GL_LOG_H
#define VT_TESTS_GL_GL_LOG_H

#include <algorithm>
#include <string>
#include <vector>

#include "host/sys_log.h"
#include "support/scratch_dir.h"

namespace vt_test {

// Turns the log on disk into short strings tests can compare whole: OglLines picks the OGL lines
// and normalises them, and the two lookups below search such a list by exact match.
inline std::string Undashed(const std::string& column) {
  size_t i = column.find_first_not_of('-');
  return i == std::string::npos ? std::string() : column.substr(i);
}

inline std::vector<std::string> OglLines() {
  std::string bytes;
  ReadFileBytes(vt::kLogFileName, &bytes);
  std::vector<std::string> out;
  const std::string tag = "[-OGL]";
  for (const std::string& line : CrLfLines(bytes)) {
    size_t at = line.find(tag);
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + tag.size());
    // A tab after the tag marks a value line, which is kept as written, so the dashes of
    // "--==INIT==--" survive.
    if (!rest.empty() && rest[0] == '\t') {
      out.push_back(rest.substr(1));
      continue;
    }
    size_t close = rest.find(']');
    if (rest.size() < 2 || rest[0] != '[' || close == std::string::npos) continue;
    std::string text = Undashed(rest.substr(1, close - 1));
    // The offsets skip "][" and drop the closing bracket: for "[--X][--Ok]" close is 4 and the
    // size 11, so 4 characters from index 6 give "--Ok" and the result is "X: Ok".
    std::string status = Undashed(rest.substr(close + 2, rest.size() - close - 3));
    out.push_back(text + ": " + status);
  }
  return out;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline int IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

}  // namespace vt_test

#endif
