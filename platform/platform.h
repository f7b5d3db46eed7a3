// The only surface through which the engine reaches the operating system.
// Paths use "\" as separator on every platform; the Linux backend maps it.
// Each backend (win32/, x11/) implements every function declared here.
#ifndef VT_PLATFORM_H
#define VT_PLATFORM_H

#include <stdint.h>

#include <string>

#include "platform/blocks.h"
#include "platform/dirs.h"
#include "platform/gl_context.h"
#include "platform/library.h"
#include "platform/music.h"
#include "platform/window.h"

namespace vt {
namespace platform {

// ---- Files -------------------------------------------------------------
typedef intptr_t FileHandle;
const FileHandle kInvalidFile = -1;

// Full read and write access, no sharing: a file that another open stream
// holds cannot be opened. openExisting false creates or truncates the file.
FileHandle OpenFileExclusive(const char* path, bool openExisting);
// Bytes transferred; 0 on failure. Writes are flushed to disk before returning.
uint32_t ReadFile(FileHandle file, void* buffer, uint32_t count);
uint32_t WriteFile(FileHandle file, const void* buffer, uint32_t count);
// origin 0 beginning, 1 current, 2 end (end + offset). New position or -1.
int32_t SeekFile(FileHandle file, int32_t offset, uint32_t origin);
int32_t FileSize(FileHandle file);  // low 32 bits
// An existing file opened as OpenFileExclusive opens it; kInvalidFile when
// refused. With size, the size comes from the same system answer. Without,
// nothing more is asked of the system: for a file already known to be a
// plain file, whose reads then simply end where it does.
FileHandle OpenExistingFileExclusive(const char* path, int64_t* size);
// Up to count bytes from offset on; the file position afterwards is unspecified.
uint32_t ReadFileAt(FileHandle file, int64_t offset, void* buffer, uint32_t count);
void CloseFile(FileHandle file);

// Opens for reading with read and write sharing allowed, closes at once.
bool CanOpenForReading(const char* path);
// Appends to an existing file that nobody holds exclusively; false otherwise.
bool AppendToExistingFile(const char* path, const void* bytes, uint32_t count);

// ---- Settings files (Windows initialisation-file rules) ----------------
int32_t ReadSettingInt(const char* section, const char* key, int32_t defaultValue, const char* file);
void WriteSettingString(const char* section, const char* key, const char* value, const char* file);

// ---- Time and process ---------------------------------------------------
void ReadPerformanceCounter(int64_t* counter, int64_t* frequency);
std::string ExecutablePath();  // of the process's main module, "\"-separated
void ShowMessageBox(const char* text, const char* caption);

}  // namespace platform
}  // namespace vt

#include "platform/picture.h"

#endif
