// Linux backend: files, timer, process.
//
// Windows denies sharing to a file opened without share flags; here an open
// file stream holds an exclusive flock, and every other open of the engine
// asks for a lock first, so a second open fails the same way.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"
#include "platform/x11/paths.h"

namespace vt {
namespace platform {

static int AsFd(FileHandle f) { return static_cast<int>(f); }

static bool IsRegularFile(int fd, int64_t* size = nullptr) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (size) *size = static_cast<int64_t>(st.st_size);
  return true;
}

// examine false skips the kind check, for a file known to be a plain one: a
// named pipe or a device put in its place still opens without blocking, but
// reads nothing at an offset (pread refuses both).
static int OpenLockedFile(const std::string& nativePath, int flags, int lock, bool examine, int64_t* size) {
  // O_NONBLOCK keeps a named pipe from blocking the open; a regular file,
  // the only kind that passes, ignores it.
  int fd = open(nativePath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  if ((examine && !IsRegularFile(fd, size)) || flock(fd, lock | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int OpenLockedFile(const std::string& nativePath, int flags, int lock) {
  return OpenLockedFile(nativePath, flags, lock, true, nullptr);
}

FileHandle OpenExistingFileExclusive(const char* path, int64_t* size) {
  int fd = OpenLockedFile(NativePath(path), O_RDWR, LOCK_EX, size != nullptr, size);
  return fd < 0 ? kInvalidFile : fd;
}

uint32_t ReadFileAt(FileHandle file, int64_t offset, void* buffer, uint32_t count) {
  uint32_t done = 0;
  char* out = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = pread(AsFd(file), out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

FileHandle OpenFileExclusive(const char* path, bool openExisting) {
  int fd = OpenLockedFile(NativePath(path), O_RDWR | (openExisting ? 0 : O_CREAT), LOCK_EX);
  if (fd < 0) return kInvalidFile;
  // Truncate only once the lock is ours: a refused open leaves the file as it was.
  if (!openExisting && ftruncate(fd, 0) != 0) {
    close(fd);
    return kInvalidFile;
  }
  return fd;
}

uint32_t ReadFile(FileHandle file, void* buffer, uint32_t count) {
  uint32_t done = 0;
  char* out = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = read(AsFd(file), out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

uint32_t WriteFile(FileHandle file, const void* buffer, uint32_t count) {
  uint32_t done = 0;
  const char* in = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t n = write(AsFd(file), in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<uint32_t>(n);
  }
  fsync(AsFd(file));
  return done;
}

int32_t SeekFile(FileHandle file, int32_t offset, uint32_t origin) {
  static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin > 2) return -1;
  off_t pos = lseek(AsFd(file), offset, whence[origin]);
  if (pos < 0 || pos > 0xFFFFFFFEll) return -1;
  return static_cast<int32_t>(static_cast<uint32_t>(pos));
}

int32_t FileSize(FileHandle file) {
  struct stat st;
  if (fstat(AsFd(file), &st) != 0) return -1;
  return static_cast<int32_t>(static_cast<uint32_t>(st.st_size));
}

void CloseFile(FileHandle file) { close(AsFd(file)); }

// A shared lock is refused while a stream holds the file: the Windows sharing
// violation.
static int OpenShared(const char* path, int flags) { return OpenLockedFile(NativePath(path), flags, LOCK_SH); }

bool CanOpenForReading(const char* path) {
  int fd = OpenShared(path, O_RDONLY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool AppendToExistingFile(const char* path, const void* bytes, uint32_t count) {
  int fd = OpenShared(path, O_WRONLY | O_APPEND);
  if (fd < 0) return false;
  ssize_t n = write(fd, bytes, count);
  close(fd);
  return n == static_cast<ssize_t>(count);
}

void ReadPerformanceCounter(int64_t* counter, int64_t* frequency) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // 100 ns ticks, the resolution Windows' counter usually has.
  *counter = static_cast<int64_t>(ts.tv_sec) * 10000000ll + ts.tv_nsec / 100;
  *frequency = 10000000ll;
}

std::string ExecutablePath() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  return EnginePath(std::string(path, static_cast<size_t>(n)));
}

// Linux has no system message box: the text goes to standard error.
void ShowMessageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

}  // namespace platform
}  // namespace vt
