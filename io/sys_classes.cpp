#include "io/sys_classes.h"

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <new>
#include <vector>

#include "core/guarded.h"
#include "host/block_vector.h"
#include "vortaine/ref.h"

namespace vt {

int32_t BytesLeft(ICustomStream* stream) {
  int64_t left = static_cast<int64_t>(stream->GetSize()) - stream->GetPosition();
  return left > 0 ? static_cast<int32_t>(left) : 0;
}

// ---- Shared operations ----------------------------------------------------

// In steps through a buffer of bounded size: the count is only an upper
// limit, and a large one must neither allocate that much up front nor give a
// result that depends on whether the allocation happened to succeed.
template <class I>
int32_t VT_CALL TCustomStream<I>::CopyFrom(ICustomStream* source, int32_t count) {
  if (!Opened) return -1;
  if (!source || count <= 0) return 0;
  const int32_t kStep = 1 << 20;
  int32_t step = count < kStep ? count : kStep;
  std::unique_ptr<uint8_t, TFreeBlock> buffer(
      static_cast<uint8_t*>(platform::AllocateBlock(static_cast<size_t>(step))));
  if (!buffer) return 0;
  int32_t copied = 0;
  while (copied < count) {
    int32_t want = count - copied < step ? count - copied : step;
    int32_t n = source->Read(buffer.get(), want);
    if (n <= 0) break;
    int32_t written = this->Write(buffer.get(), n);
    if (written > 0) copied += written;
    if (written != n || n < want) break;
  }
  return copied;
}

// Out of memory, the file is left as far as it was written (empty).
template <class I>
void VT_CALL TCustomStream<I>::SaveToFile(PText fileName) {
  Guarded([&] {
    Ref<TFileStream> file = Ref<TFileStream>::Hold(new TFileStream(TText::Share(fileName), false));
    this->Seek(0, SEEK_FROM_BEGINNING);
    int32_t size = this->GetSize();
    TBlockVector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    int32_t n = bytes.empty() ? 0 : this->Read(bytes.data(), size);
    file->Seek(0, SEEK_FROM_BEGINNING);
    if (n > 0) file->Write(bytes.data(), n);
  });
}

template class TCustomStream<IFileStream>;
template class TCustomStream<IMemoryStream>;

// ---- File stream ------------------------------------------------------------

TFileStream::TFileStream(const TText& fileName, bool openExisting) : Name(fileName) {
  Handle = platform::OpenFileExclusive(fileName.CStr(), openExisting);
  Opened = Handle != platform::kInvalidFile;
}

TFileStream::TFileStream(const TText& fileName, platform::FileHandle handle) : Handle(handle), Name(fileName) {
  Opened = Handle != platform::kInvalidFile;
}

TFileStream::~TFileStream() { Close(); }

void TFileStream::Close() {
  if (Handle != platform::kInvalidFile) platform::CloseFile(Handle);
  Handle = platform::kInvalidFile;
  Opened = false;
}

int32_t VT_CALL TFileStream::Read(void* buffer, int32_t count) {
  if (!Opened) return -1;
  if (count < 0) return -1;
  return static_cast<int32_t>(platform::ReadFile(Handle, buffer, static_cast<uint32_t>(count)));
}

int32_t VT_CALL TFileStream::Write(const void* buffer, int32_t count) {
  if (!Opened) return -1;
  if (count < 0) return -1;
  return static_cast<int32_t>(platform::WriteFile(Handle, buffer, static_cast<uint32_t>(count)));
}

int32_t VT_CALL TFileStream::Seek(int32_t offset, uint32_t origin) {
  if (!Opened) return -1;
  return platform::SeekFile(Handle, offset, origin);
}

int32_t VT_CALL TFileStream::GetSize() { return Opened ? platform::FileSize(Handle) : -1; }

int32_t VT_CALL TFileStream::GetPosition() { return Opened ? platform::SeekFile(Handle, 0, SEEK_FROM_CURRENT) : -1; }

// ---- Memory stream ----------------------------------------------------------

// Small copies are common (headers read field by field); they skip the call.
static inline void CopyBytes(void* to, const void* from, uint32_t n) {
  if (n > 16) {
    memcpy(to, from, n);
    return;
  }
  uint8_t* d = static_cast<uint8_t*>(to);
  const uint8_t* s = static_cast<const uint8_t*>(from);
  for (uint32_t i = 0; i < n; ++i) d[i] = s[i];
}

TMemoryStream::~TMemoryStream() { Clear(); }

int32_t VT_CALL TMemoryStream::CopyFrom(ICustomStream* source, int32_t count) {
  if (source && count > 0) {
    int64_t left = static_cast<int64_t>(source->GetSize()) - source->GetPosition();
    int64_t wanted = left < count ? left : count;
    if (wanted > 0 && Position + wanted <= 0x7FFFFFFF) Reserve(static_cast<uint32_t>(Position + wanted));
  }
  return TCustomStream<IMemoryStream>::CopyFrom(source, count);
}

// The block comes from malloc, so that inflated data can become a stream's
// contents without a copy.
void TMemoryStream::Clear() {
  platform::FreeBlock(Memory);
  Memory = nullptr;
  Position = Size = Capacity = 0;
}

void TMemoryStream::Adopt(void* block, uint32_t size) {
  Clear();
  Memory = static_cast<uint8_t*>(block);
  Size = Capacity = size;
}

void TMemoryStream::Reserve(uint32_t size) {
  if (size <= Capacity) return;
  uint8_t* block = static_cast<uint8_t*>(platform::ResizeBlock(Memory, size));
  if (!block) return;
  Memory = block;
  Capacity = size;
}

int32_t VT_CALL TMemoryStream::Read(void* buffer, int32_t count) {
  if (count < 0) return -1;
  uint32_t left = Position < Size ? Size - Position : 0;
  uint32_t n = static_cast<uint32_t>(count) < left ? static_cast<uint32_t>(count) : left;
  CopyBytes(buffer, Memory + Position, n);
  Position += n;
  return static_cast<int32_t>(n);
}

int32_t VT_CALL TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count < 0) return -1;
  uint32_t n = static_cast<uint32_t>(count);
  if (n > Capacity - Position && !Grow(static_cast<uint64_t>(Position) + n)) return 0;
  CopyBytes(Memory + Position, buffer, n);
  Position += n;
  if (Position > Size) Size = Position;
  return count;
}

// Room for at least `needed` bytes; the block grows by half again at least, so
// a stream written in many small pieces is copied a bounded number of times.
bool TMemoryStream::Grow(uint64_t needed) {
  if (needed > 0x7FFFFFFFu) return false;
  uint64_t grown = static_cast<uint64_t>(Capacity) + Capacity / 2 + 64;
  Reserve(static_cast<uint32_t>(grown > needed && grown <= 0x7FFFFFFFu ? grown : needed));
  return needed <= Capacity;
}

int32_t VT_CALL TMemoryStream::Seek(int32_t offset, uint32_t origin) {
  int64_t target;
  switch (origin) {
    case SEEK_FROM_BEGINNING:
      target = offset;
      break;
    case SEEK_FROM_CURRENT:
      target = static_cast<int64_t>(Position) + offset;
      break;
    case SEEK_FROM_END:
      target = static_cast<int64_t>(Size) - offset;
      break;
    default:
      return static_cast<int32_t>(Position);
  }
  Position = (target < 0 || target > Size) ? 0 : static_cast<uint32_t>(target);
  return static_cast<int32_t>(Position);
}

}  // namespace vt

// ---- Exports ------------------------------------------------------------------

using vt::HandOut;

// With no variable to receive it, no stream is made: nobody could release it,
// and a file stream would keep its file locked for the life of the process.
// A stream that cannot be made (out of memory) is handed out as null.
void VT_CALL CreateFileStream(PText fileName, TBool openExisting, IFileStream** out) {
  if (!out) return;
  vt::TFileStream* stream = vt::Guarded<vt::TFileStream*>(
      nullptr, [&] { return new vt::TFileStream(TText::Share(fileName), openExisting != 0); });
  HandOut<IFileStream>(out, stream);
}

void VT_CALL CreateMemoryStream(IMemoryStream** out) {
  if (!out) return;
  HandOut<IMemoryStream>(out, new (std::nothrow) vt::TMemoryStream());
}

void VT_CALL DeleteFileStream(IFileStream* stream) {
  if (!stream) return;
  static_cast<vt::TFileStream*>(stream)->Close();
  stream->Release();
}

void VT_CALL DeleteMemoryStream(IMemoryStream* stream) {
  if (!stream) return;
  static_cast<vt::TMemoryStream*>(stream)->Clear();
  stream->Release();
}
