// The engine's log, "SysLog.log", made for a test and read back for its
// assertions.
#ifndef VT_TESTS_LOG_LINES_H
#define VT_TESTS_LOG_LINES_H

#include <string>
#include <vector>

namespace vt {
class TLog;
}

namespace vt_test {

// A log of the engine's class over an emptied "SysLog.log", held by one
// reference and standing in g.Log while it lives, for managers made
// without the engine.
class TestLog {
 public:
  TestLog();
  ~TestLog();
  TestLog(const TestLog&) = delete;
  TestLog& operator=(const TestLog&) = delete;

 private:
  vt::TLog* log_;
};

// Every line of the log, the time column of timed lines taken off.
std::vector<std::string> UntimedLogLines();

// The lines of one tag: plain lines as their text, status lines as
// "text: status" with the padding dashes taken off.
std::vector<std::string> TaggedLines(const std::string& tag);

// The two columns of a status line, from the "[" of its text on, as
// "text: status" without their padding dashes.
std::string StatusText(const std::string& columns);

bool Contains(const std::vector<std::string>& lines, const std::string& line);
// The position of the first line equal to line, or -1.
int IndexOf(const std::vector<std::string>& lines, const std::string& line);

}  // namespace vt_test

#endif
