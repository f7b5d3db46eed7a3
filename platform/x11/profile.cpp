// Linux backend: settings files with the rules of Windows' private-profile
// functions. Section and key names compare case-insensitively (ASCII), a key's
// value is the text after "=" with surrounding blanks removed, lines that are
// not ours are kept, and a write creates the file and the section as needed.
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/x11/paths.h"

namespace vt {
namespace platform {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool ReadAll(int fd, std::string* bytes) {
  char block[4096];
  for (;;) {
    ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes->append(block, static_cast<size_t>(n));
  }
}

void SplitLines(const std::string& bytes, std::vector<std::string>* lines) {
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines->push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines->push_back(line);
}

// Reading shares the file as every other reader of the engine does: a file
// another program holds exclusively reads as missing.
bool ReadLines(const std::string& path, std::vector<std::string>* lines) {
  int fd = OpenLockedFile(path, O_RDONLY, LOCK_SH);
  if (fd < 0) return false;
  std::string bytes;
  bool ok = ReadAll(fd, &bytes);
  close(fd);
  if (ok) SplitLines(bytes, lines);
  return ok;
}

// Windows takes a value in matching quotes without them.
std::string Unquoted(const std::string& value) {
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    return value.substr(1, value.size() - 2);
  return value;
}

// "[name]" gives name; anything else is not a section header.
bool SectionName(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t[0] != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  *name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyValue(const std::string& line, std::string* key, std::string* value) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string t = Trim(line);
  if (!t.empty() && t[0] == ';') return false;
  *key = Trim(line.substr(0, eq));
  *value = Trim(line.substr(eq + 1));
  return true;
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

struct Location {
  int sectionLine = -1;  // index of the "[section]" line
  int endLine = -1;      // one past the section's last key line
  int keyLine = -1;
};

Location Find(const std::vector<std::string>& lines, const char* section, const char* key) {
  Location at;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    std::string name, k, v;
    if (SectionName(lines[i], &name)) {
      if (at.sectionLine >= 0) break;
      if (SameName(name, section)) {
        at.sectionLine = i;
        at.endLine = i + 1;
      }
      continue;
    }
    if (at.sectionLine < 0 || !KeyValue(lines[i], &k, &v)) continue;
    at.endLine = i + 1;
    if (at.keyLine < 0 && SameName(k, key)) at.keyLine = i;
  }
  return at;
}

// The integer reading of GetPrivateProfileIntA: optional blanks, an optional
// sign, then the leading decimal digits (none gives 0).
int32_t LeadingInteger(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  uint32_t n = 0;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
    n = n * 10u + static_cast<uint32_t>(value[i] - '0');
  return static_cast<int32_t>(negative ? 0u - n : n);
}

}  // namespace

int32_t ReadSettingInt(const char* section, const char* key, int32_t defaultValue, const char* file) {
  std::vector<std::string> lines;
  if (!ReadLines(NativePath(file), &lines)) return defaultValue;
  Location at = Find(lines, section, key);
  if (at.keyLine < 0) return defaultValue;
  std::string k, v;
  KeyValue(lines[at.keyLine], &k, &v);
  v = Unquoted(v);
  if (v.empty()) return defaultValue;
  return LeadingInteger(v);
}

// The write holds the file exclusively from reading it to the last byte
// written; a file that is held elsewhere or cannot be read stays as it is.
void WriteSettingString(const char* section, const char* key, const char* value, const char* file) {
  int fd = OpenLockedFile(NativePath(file), O_RDWR | O_CREAT, LOCK_EX);
  if (fd < 0) return;
  std::string bytes;
  if (!ReadAll(fd, &bytes)) {
    close(fd);
    return;
  }
  std::vector<std::string> lines;
  SplitLines(bytes, &lines);
  Location at = Find(lines, section, key);
  std::string entry = std::string(key) + "=" + value;
  if (at.keyLine >= 0) {
    lines[at.keyLine] = entry;
  } else if (at.sectionLine >= 0) {
    lines.insert(lines.begin() + at.endLine, entry);
  } else {
    lines.push_back(std::string("[") + section + "]");
    lines.push_back(entry);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0) {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  close(fd);
}

}  // namespace platform
}  // namespace vt
