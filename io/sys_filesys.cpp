#include "io/sys_filesys.h"

#include <string.h>

#include <iterator>
#include <memory>
#include <new>

#include "core/guarded.h"
#include "core/registry.h"
#include "core/u_bytes.h"
#include "host/block_vector.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_compress.h"
#include "io/u_compress.h"
#include "platform/platform.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

// Directory entries read per step: the buffer stays small whatever the
// header promises.
const uint32_t kEntriesPerRead = 256;

TPackageEntry DecodeEntry(const uint8_t* bytes) {
  TPackageEntry entry;
  memcpy(entry.EntryName, bytes, kEntryNameSize);
  entry.EntryOffset = ReadLE32(bytes + kEntryNameSize);
  entry.EntrySize = ReadLE32(bytes + kEntryNameSize + 4);
  return entry;
}

// A stored length is a signed count to the stream copy: one of 2 GiB or more
// copies nothing, and none copies more than the package still holds.
int32_t Clamped(uint32_t stored, int32_t available) {
  int32_t count = static_cast<int32_t>(stored);
  if (count <= 0) return 0;
  return count < available ? count : available;
}

}  // namespace

// ---- Package format -----------------------------------------------------------

void ReadPackageDirectory(ICustomStream* package, TPackageDirectory* directory) {
  *directory = TPackageDirectory();
  uint8_t header[kPackageHeaderSize] = {0};
  package->Seek(0, SEEK_FROM_BEGINNING);
  if (package->Read(header, kPackageHeaderSize) != static_cast<int32_t>(kPackageHeaderSize)) return;
  directory->EntryCount = ReadLE32(header);
  directory->ImageFlag = header[4] != 0;

  std::vector<uint8_t> buffer(kEntriesPerRead * kPackageEntrySize);
  uint32_t left = directory->EntryCount;
  while (left > 0) {
    uint32_t want = left < kEntriesPerRead ? left : kEntriesPerRead;
    int32_t got = package->Read(buffer.data(), static_cast<int32_t>(want * kPackageEntrySize));
    uint32_t whole = got > 0 ? static_cast<uint32_t>(got) / kPackageEntrySize : 0;
    for (uint32_t i = 0; i < whole; ++i) directory->Entries.push_back(DecodeEntry(&buffer[i * kPackageEntrySize]));
    if (whole < want) return;  // the file ends inside the directory
    left -= want;
  }
}

TText EntryNameText(const TPackageEntry& entry) {
  const void* zero = memchr(entry.EntryName, 0, kEntryNameSize);
  size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - entry.EntryName) : kEntryNameSize;
  return TText(entry.EntryName, static_cast<int32_t>(length));
}

bool IsImageExtension(const TText& upperExt) {
  return upperExt == TText(".TGA") || upperExt == TText(".BMP") || upperExt == TText(".JPG") ||
         upperExt == TText(".JPEG") || upperExt == TText(".PNG");
}

bool ReadPackageEntry(ICustomStream* package, const TPackageEntry& entry, bool tglForm, TMemoryStream* into) {
  // A failed seek (an offset beyond 2 GiB) must leave the package at its
  // start, not wherever an earlier read left it.
  package->Seek(0, SEEK_FROM_BEGINNING);
  package->Seek(static_cast<int32_t>(entry.EntryOffset), SEEK_FROM_BEGINNING);
  into->Seek(0, SEEK_FROM_BEGINNING);
  if (tglForm) {
    uint8_t header[kTglHeaderSize] = {0};
    int32_t got = package->Read(header, kTglHeaderSize);
    if (got > 0) into->Write(header, got);
    // The length comes from the file: copy only what the package really has.
    int32_t length = static_cast<int32_t>(ReadLE32(header + 12));
    int32_t wanted = Clamped(static_cast<uint32_t>(length), BytesLeft(package));
    int32_t copied = wanted > 0 ? into->CopyFromStream(package, wanted) : 0;
    return got == static_cast<int32_t>(kTglHeaderSize) && copied == (length > 0 ? length : 0);
  }
  Ref<TMemoryStream> raw = Ref<TMemoryStream>::Hold(new TMemoryStream());
  int32_t wanted = Clamped(entry.EntrySize, BytesLeft(package));
  if (wanted > 0) raw->CopyFromStream(package, wanted);
  return DecompressStream(raw.Get(), into, true);
}

// ---- TFileSystem --------------------------------------------------------------

TFileSystem::TFileSystem() { LogInit(TLogTag::FileSystem); }

TFileSystem::~TFileSystem() {
  ClearPackages();
  LogFree(TLogTag::FileSystem);
  if (g.FileSystem == this) g.FileSystem = nullptr;
}

// Out of memory part-way, the index is left as the call found it.
void VT_CALL TFileSystem::AddPackages(PText directory) {
  size_t before = Entries.size();
  bool done = Guarded(false, [&] {
    TText dir = TText::Share(directory);
    if (dir.Empty()) return true;
    TText prefix = dir[dir.Length() - 1] == '\\' ? dir : dir + TText("\\");
    for (const std::string& name : platform::FindFiles((prefix + TText("*.pkz")).CStr()))
      AddPackage(prefix, TText(name));
    return true;
  });
  if (!done) TruncateIndex(before);
}

void TFileSystem::AddPackage(const TText& prefix, const TText& fileName) {
  TText path = prefix + fileName;
  int64_t bytes = 0;
  Ref<TFileStream> package =
      Ref<TFileStream>::Hold(new TFileStream(path, platform::OpenExistingFileExclusive(path.CStr(), &bytes)));
  if (!package->IsOpen()) return;
  TPackageDirectory directory;
  ReadPackageDirectory(package.Get(), &directory);
  package.Reset();
  for (const TPackageEntry& entry : directory.Entries) {
    TFSYS_rec record;
    record.PackagePath = path;
    record.FullName = prefix + EntryNameText(entry);
    memcpy(record.EntryName, entry.EntryName, kEntryNameSize);
    record.EntryOffset = entry.EntryOffset;
    record.EntrySize = entry.EntrySize;
    record.ImageFlag = directory.ImageFlag;
    record.PackageBytes = bytes;
    Append(std::move(record));
  }
}

// The record first, then its key: a key always names a record that exists.
void TFileSystem::Append(TFSYS_rec&& record) {
  std::string key = UpperText(record.FullName).Str();
  Entries.push_back(std::move(record));
  // emplace keeps an existing key: the first record of a name stays the one found.
  FirstByName.emplace(std::move(key), Entries.size() - 1);
}

void TFileSystem::TruncateIndex(size_t size) {
  for (auto it = FirstByName.begin(); it != FirstByName.end();)
    it = it->second >= size ? FirstByName.erase(it) : std::next(it);
  while (Entries.size() > size) Entries.pop_back();
}

void VT_CALL TFileSystem::ClearPackages() {
  Entries.clear();
  FirstByName.clear();
}

const TFSYS_rec* TFileSystem::FindEntry(const TText& name) const {
  auto found = FirstByName.find(UpperText(name).Str());
  return found == FirstByName.end() ? nullptr : &Entries[found->second];
}

void VT_CALL TFileSystem::OpenFile(PText name, ICustomStream** out) {
  // The variable's old stream goes first: it may hold the very file asked for.
  HandOut<ICustomStream>(out, nullptr);
  if (!out) return;
  Guarded([&] {
    TText fileName = TText::Share(name);
    if (FileExists(fileName)) {
      TFileStream* file = new TFileStream(fileName, true);
      file->SetName(UpperText(ExtractExt(fileName)));
      HandOut<ICustomStream>(out, file);
      return;
    }
    const TFSYS_rec* record = FindEntry(fileName);
    if (!record) return;
    Ref<TMemoryStream> stream = Ref<TMemoryStream>::Hold(new TMemoryStream());
    ReadEntry(*record, stream.Get());
    HandOut<ICustomStream>(out, stream.Get());
  });
}

// The package is opened and locked, the entry's bytes are read at their
// offset, and it is closed again before the entry is inflated straight into
// the stream's block. Its header and size are the ones the index read with
// the directory whose offsets the lookup relies on. A package that cannot be
// opened any more gives an empty stream.
void TFileSystem::ReadEntry(const TFSYS_rec& record, TMemoryStream* stream) {
  TText ext = UpperText(ExtractExt(record.FullName));
  TPackageFile package(record.PackagePath, record.PackageBytes);
  bool tglForm = package.IsOpen() && record.ImageFlag && IsImageExtension(ext);
  if (tglForm)
    ReadTglEntry(package, record, stream);
  else if (package.IsOpen())
    ReadDeflatedEntry(package, record, stream);
  stream->Seek(0, SEEK_FROM_BEGINNING);
  stream->SetName(tglForm ? TText(".TGL") : ext);
}

namespace {

// Where a read of the entry starts and how much the package holds from
// there: an offset a 32-bit seek cannot reach leaves the reader at the
// package's start, and a package of 2 GiB or more reads as holding nothing.
int64_t EntryStart(const TFSYS_rec& record) {
  return record.EntryOffset <= 0x7FFFFFFFu ? static_cast<int64_t>(record.EntryOffset) : 0;
}

int32_t HeldFrom(int64_t packageSize, int64_t at) {
  if (packageSize > 0x7FFFFFFF || packageSize <= at) return 0;
  return static_cast<int32_t>(packageSize - at);
}

}  // namespace

// TGL form: the 20-byte header, then the pixels it counts, as far as the
// package has them, read straight into the stream.
void TFileSystem::ReadTglEntry(TPackageFile& package, const TFSYS_rec& record, TMemoryStream* stream) {
  int64_t at = EntryStart(record);
  uint8_t header[kTglHeaderSize] = {0};
  uint32_t got = package.ReadAt(at, header, kTglHeaderSize);
  if (got > 0) stream->Write(header, static_cast<int32_t>(got));
  int32_t wanted = Clamped(ReadLE32(header + 12), HeldFrom(package.Size(), at + got));
  if (wanted > 0)
    stream->WriteFrom(static_cast<uint32_t>(wanted),
                      [&](uint8_t* to, uint32_t count) { return package.ReadAt(at + got, to, count); });
  package.Close();
}

// zlib form: the stored bytes, as far as the package has them, inflated
// into a block the stream takes over. Damaged data leaves the stream empty.
void TFileSystem::ReadDeflatedEntry(TPackageFile& package, const TFSYS_rec& record, TMemoryStream* stream) {
  int64_t at = EntryStart(record);
  int32_t wanted = Clamped(record.EntrySize, HeldFrom(package.Size(), at));
  std::unique_ptr<uint8_t, TFreeBlock> packed(
      wanted > 0 ? static_cast<uint8_t*>(platform::AllocateBlock(static_cast<size_t>(wanted))) : nullptr);
  uint32_t got = packed ? package.ReadAt(at, packed.get(), static_cast<uint32_t>(wanted)) : 0;
  package.Close();
  void* output = nullptr;
  uint32_t outputSize = 0;
  if (got > 0 && DecompressBuffer(packed.get(), got, 0, &output, &outputSize)) stream->Adopt(output, outputSize);
}

}  // namespace vt
