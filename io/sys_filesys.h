// TFileSystem: loose files and the entries of "*.pkz" packages behind one
// lookup.
//
// A package: a 12-byte header (EntryCount, ImageFlag, 7 bytes not read),
// EntryCount directory entries of 136 bytes (a 128-byte name ended by a zero
// byte, the stored data's offset from the start of the file and its size),
// then the stored data. All integers are unsigned 32-bit little-endian.
// Entries are zlib streams; with ImageFlag set, entries named .TGA, .BMP,
// .JPG or .JPEG are stored in TGL form instead (a 20-byte image header whose
// bytes 12-15 give the length of the data that follows).
#ifndef VT_IO_SYS_FILESYS_H
#define VT_IO_SYS_FILESYS_H

#include <stdint.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/interfaced.h"
#include "io/sys_classes.h"
#include "platform/platform.h"
#include "vortaine/filesystem.h"

namespace vt {

const uint32_t kPackageHeaderSize = 12;
const uint32_t kPackageEntrySize = 136;
const uint32_t kEntryNameSize = 128;
const uint32_t kTglHeaderSize = 20;

// One directory entry exactly as stored.
struct TPackageEntry {
  char EntryName[kEntryNameSize];
  uint32_t EntryOffset;
  uint32_t EntrySize;
};

struct TPackageDirectory {
  uint32_t EntryCount = 0;  // as the header says
  bool ImageFlag = false;
  // The whole entries the file really holds, at most EntryCount of them.
  std::vector<TPackageEntry> Entries;
};

// Reads the header and directory from the start of a package stream. The
// directory is read in bounded steps and ends where the file does, so a
// header promising more entries than the file holds costs nothing.
void ReadPackageDirectory(ICustomStream* package, TPackageDirectory* directory);

// The entry name up to its zero byte; all 128 bytes when there is none.
TText EntryNameText(const TPackageEntry& entry);

// True for the upper-cased extensions whose entries a package with the image
// flag stores in TGL form.
bool IsImageExtension(const TText& upperExt);

// Reads one entry's resource from an open package into a stream, as the
// lookup delivers it: in TGL form (header and data) or inflated. Reads never
// go past the end of the package. False when the data was cut short or did
// not inflate; the stream then holds what could be read (TGL form) or
// nothing.
bool ReadPackageEntry(ICustomStream* package, const TPackageEntry& entry, bool tglForm, TMemoryStream* into);

struct TFSYS_rec {
  TText PackagePath;  // directory as passed, its "\", the package's file name
  TText FullName;     // the lookup key: directory, "\", EntryName
  char EntryName[kEntryNameSize];
  uint32_t EntryOffset;
  uint32_t EntrySize;
  // What AddPackages learnt of the package along with its directory: the
  // header's image flag and the file's size.
  bool ImageFlag = false;
  int64_t PackageBytes = 0;
};

// A package opened for one lookup, exclusively as every file of the engine;
// closed at the latest when it goes out of scope. Its size is the one the
// index recorded: the system is asked nothing but the open, the lock, the
// read and the close.
class TPackageFile {
 public:
  TPackageFile(const TText& path, int64_t bytes)
      : Bytes(bytes), Handle(platform::OpenExistingFileExclusive(path.CStr(), nullptr)) {}
  ~TPackageFile() { Close(); }
  TPackageFile(const TPackageFile&) = delete;
  TPackageFile& operator=(const TPackageFile&) = delete;

  bool IsOpen() const { return Handle != platform::kInvalidFile; }
  int64_t Size() const { return Bytes; }
  uint32_t ReadAt(int64_t offset, void* buffer, uint32_t count) {
    return IsOpen() ? platform::ReadFileAt(Handle, offset, buffer, count) : 0;
  }
  void Close() {
    if (IsOpen()) platform::CloseFile(Handle);
    Handle = platform::kInvalidFile;
  }

 private:
  int64_t Bytes = 0;
  platform::FileHandle Handle;
};

class TFileSystem final : public TInterfacedObject<IFileSystem> {
 public:
  TFileSystem();
  ~TFileSystem() override;

  void VT_CALL AddPackages(PText directory) override;
  void VT_CALL ClearPackages() override;
  void VT_CALL OpenFile(PText name, ICustomStream** out) override;

  void AddPackages(const TText& directory) { AddPackages(directory.Handle()); }
  void OpenFile(const TText& name, ICustomStream** out) { OpenFile(name.Handle(), out); }

  // The lookup step of OpenFile: the first record, in index order, whose
  // FullName equals the name after UpperText of both; null for none.
  const TFSYS_rec* FindEntry(const TText& name) const;
  // The package index in the order entries were added.
  const std::vector<TFSYS_rec>& GetEntries() const { return Entries; }

 private:
  void AddPackage(const TText& prefix, const TText& fileName);
  void Append(TFSYS_rec&& record);
  // Drops the records from position size on, and their keys.
  void TruncateIndex(size_t size);
  static void ReadEntry(const TFSYS_rec& record, TMemoryStream* stream);
  static void ReadTglEntry(TPackageFile& package, const TFSYS_rec& record, TMemoryStream* stream);
  static void ReadDeflatedEntry(TPackageFile& package, const TFSYS_rec& record, TMemoryStream* stream);

  std::vector<TFSYS_rec> Entries;
  // UpperText(FullName) to the position of its first record in Entries, so a
  // lookup costs one hash of the name instead of a pass over the index.
  std::unordered_map<std::string, size_t> FirstByName;
};

}  // namespace vt

#endif
