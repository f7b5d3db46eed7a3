/*
 * Reads and writes whole files over C stdio, each path going through NativePath first, and reads
 * engine streams into strings. A file that can't be opened comes back as false.
 */
#include "support/scratch_dir.h"

#include <cstdio>

namespace vt_test {

std::string NativePath(const std::string& enginePath) {
#if defined(_WIN32)
  return enginePath;
#else
  std::string p(enginePath);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
#endif
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(NativePath(path).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed after a short write too, and a failed final
  // flush counts as a failure.
  return std::fclose(f) == 0 && ok;
}

bool ReadFileBytes(const std::string& path, std::string* bytes) {
  FILE* f = std::fopen(NativePath(path).c_str(), "rb");
  if (!f) return false;
  // Cleared only once the file is open: a missing file leaves the caller's string as it was.
  bytes->clear();
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
  std::fclose(f);
  return true;
}

bool FileIsThere(const std::string& path) {
  FILE* f = std::fopen(NativePath(path).c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

void RemoveFile(const std::string& path) { std::remove(NativePath(path).c_str()); }

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0, at;
  while ((at = bytes.find("\r\n", start)) != std::string::npos) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  // "a\r\nb" gives "a" and "b"; a final CR LF adds no empty line.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string Contents(ICustomStream* stream) {
  int32_t size = stream->GetSize();
  std::string out(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  stream->Seek(0, SEEK_FROM_BEGINNING);
  // Cut to the count Read returns, so a short read leaves no trailing zeros.
  if (!out.empty()) out.resize(static_cast<size_t>(stream->Read(&out[0], size)));
  return out;
}

std::string NameOf(ICustomStream* stream) { return TText::Adopt(stream->GetName()).Str(); }

}  // namespace vt_test
