// Windows backend: files, settings files, timer, process.
#include <windows.h>

#include "platform/platform.h"

namespace vt {
namespace platform {

static HANDLE AsHandle(FileHandle f) { return reinterpret_cast<HANDLE>(f); }

FileHandle OpenFileExclusive(const char* path, bool openExisting) {
  HANDLE h = CreateFileA(path, GENERIC_ALL, 0, nullptr, openExisting ? OPEN_EXISTING : CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileA reports failure as INVALID_HANDLE_VALUE, not null, so a test for zero would miss
  // it.
  return h == INVALID_HANDLE_VALUE ? kInvalidFile : reinterpret_cast<FileHandle>(h);
}

uint32_t ReadFile(FileHandle file, void* buffer, uint32_t count) {
  DWORD done = 0;
  // Reading at the end of the file succeeds with done at 0, so callers cannot tell it from a
  // failure.
  if (!::ReadFile(AsHandle(file), buffer, count, &done, nullptr)) return 0;
  return done;
}

uint32_t WriteFile(FileHandle file, const void* buffer, uint32_t count) {
  DWORD done = 0;
  if (!::WriteFile(AsHandle(file), buffer, count, &done, nullptr)) done = 0;
  // The flush waits for the disk on each call, so many small writes cost far more than one large
  // one.
  FlushFileBuffers(AsHandle(file));
  return done;
}

int32_t SeekFile(FileHandle file, int32_t offset, uint32_t origin) {
  DWORD pos = SetFilePointer(AsHandle(file), offset, nullptr, origin);
  if (pos == INVALID_SET_FILE_POINTER) return -1;
  return static_cast<int32_t>(pos);
}

int32_t FileSize(FileHandle file) { return static_cast<int32_t>(GetFileSize(AsHandle(file), nullptr)); }

void CloseFile(FileHandle file) { CloseHandle(AsHandle(file)); }

FileHandle OpenExistingFileExclusive(const char* path, int64_t* size) {
  FileHandle f = OpenFileExclusive(path, true);
  // The step through uint32_t stops sign extension: a file of 3,000,000,000 bytes comes from
  // FileSize as -1,294,967,296 and is stored as 3,000,000,000 again.
  if (f != kInvalidFile && size) *size = static_cast<int64_t>(static_cast<uint32_t>(FileSize(f)));
  return f;
}

uint32_t ReadFileAt(FileHandle file, int64_t offset, void* buffer, uint32_t count) {
  // SeekFile takes a signed 32-bit offset, so larger ones are refused before the cast could change
  // them.
  if (offset < 0 || offset > 0x7FFFFFFF || SeekFile(file, static_cast<int32_t>(offset), FILE_BEGIN) < 0) return 0;
  return ReadFile(file, buffer, count);
}

bool CanOpenForReading(const char* path) {
  // The share flags tolerate other readers and writers, but a file held through OpenFileExclusive
  // still gives false.
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool AppendToExistingFile(const char* path, const void* bytes, uint32_t count) {
  // With append access alone Windows puts the bytes at the end of the file, so no seek is needed.
  HANDLE h =
      CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  BOOL ok = ::WriteFile(h, bytes, count, &done, nullptr);
  CloseHandle(h);
  return ok && done == count;
}

int32_t ReadSettingInt(const char* section, const char* key, int32_t defaultValue, const char* file) {
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, defaultValue, file));
}

void WriteSettingString(const char* section, const char* key, const char* value, const char* file) {
  // A null value removes the key, and a null key removes the whole section.
  WritePrivateProfileStringA(section, key, value, file);
}

void ReadPerformanceCounter(int64_t* counter, int64_t* frequency) {
  LARGE_INTEGER c, f;
  // Ticks divided by frequency give seconds: 30,000,000 ticks at 10,000,000 per second are 3 s.
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  *counter = c.QuadPart;
  *frequency = f.QuadPart;
}

std::string ExecutablePath() {
  char path[MAX_PATH + 1] = {0};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // n is 0 on failure, which gives an empty string.
  return std::string(path, n);
}

void ShowMessageBox(const char* text, const char* caption) { MessageBoxA(nullptr, text, caption, MB_OK); }

}  // namespace platform
}  // namespace vt
