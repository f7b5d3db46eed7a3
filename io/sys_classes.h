// The stream classes: TFileStream on a file handle, TMemoryStream on a block
// that grows with writes. The engine passes streams around as ICustomStream.
#ifndef VT_IO_SYS_CLASSES_H
#define VT_IO_SYS_CLASSES_H

#include <stdint.h>

#include "core/interfaced.h"
#include "platform/platform.h"
#include "vortaine/streams.h"

namespace vt {

// The bytes between the stream's position and its end, never negative:
// worked out in 64 bits, so no size or position overflows it.
int32_t BytesLeft(ICustomStream* stream);

// What both stream classes share: the repeated slots and the operations
// implemented once over Read and Write.
template <class I>
class TCustomStream : public TInterfacedObject<I> {
 public:
  int32_t VT_CALL CopyFrom(ICustomStream* source, int32_t count) override;
  TBool VT_CALL IsOpen() override { return Opened ? 1 : 0; }
  void VT_CALL SaveToFile(PText fileName) override;

  // The same copy with the engine's own stream object as the source.
  int32_t CopyFromStream(ICustomStream* source, int32_t count) { return CopyFrom(source, count); }

  int32_t VT_CALL Read2(void* buffer, int32_t count) override { return this->Read(buffer, count); }
  int32_t VT_CALL Write2(const void* buffer, int32_t count) override { return this->Write(buffer, count); }
  int32_t VT_CALL Seek2(int32_t offset, uint32_t origin) override { return this->Seek(offset, origin); }
  int32_t VT_CALL GetSize2() override { return this->GetSize(); }
  int32_t VT_CALL GetPosition2() override { return this->GetPosition(); }
  int32_t VT_CALL CopyFrom2(ICustomStream* source, int32_t count) override { return CopyFrom(source, count); }
  TBool VT_CALL IsOpen2() override { return IsOpen(); }
  PText VT_CALL GetName2() override { return this->GetName(); }
  void VT_CALL SetName2(PText name) override { this->SetName(name); }

 protected:
  bool Opened = false;
};

class TFileStream final : public TCustomStream<IFileStream> {
 public:
  TFileStream(const TText& fileName, bool openExisting);
  // Takes over a file the caller has opened (kInvalidFile: a closed stream).
  TFileStream(const TText& fileName, platform::FileHandle handle);
  ~TFileStream() override;

  int32_t VT_CALL Read(void* buffer, int32_t count) override;
  int32_t VT_CALL Write(const void* buffer, int32_t count) override;
  int32_t VT_CALL Seek(int32_t offset, uint32_t origin) override;
  int32_t VT_CALL GetSize() override;
  int32_t VT_CALL GetPosition() override;
  PText VT_CALL GetName() override { return TText(Name).Detach(); }
  void VT_CALL SetName(PText name) override { Name = TText::Share(name); }

  // Closes the file now (DeleteFileStream); the object then reads as closed.
  void Close();

 private:
  platform::FileHandle Handle = platform::kInvalidFile;
  TText Name;
};

class TMemoryStream final : public TCustomStream<IMemoryStream> {
 public:
  TMemoryStream() { Opened = true; }
  ~TMemoryStream() override;

  int32_t VT_CALL Read(void* buffer, int32_t count) override;
  int32_t VT_CALL Write(const void* buffer, int32_t count) override;
  int32_t VT_CALL Seek(int32_t offset, uint32_t origin) override;
  int32_t VT_CALL GetSize() override { return static_cast<int32_t>(Size); }
  int32_t VT_CALL GetPosition() override { return static_cast<int32_t>(Position); }
  PText VT_CALL GetName() override { return TText(Name).Detach(); }
  void VT_CALL SetName(PText name) override { Name = TText::Share(name); }
  // The copy in steps, after making room in one go for what the source
  // really holds (never for the count alone, which may be anything).
  int32_t VT_CALL CopyFrom(ICustomStream* source, int32_t count) override;

  // The data block, exactly GetSize() bytes of it meaningful.
  const uint8_t* Data() const { return Memory; }
  // Makes room for size bytes in one step, for writers that know the total.
  void Reserve(uint32_t size);
  // Frees the block now (DeleteMemoryStream); the object then reads as empty.
  void Clear();
  // Takes over a block of platform::AllocateBlock as the stream's whole contents,
  // position 0, without copying it.
  void Adopt(void* block, uint32_t size);
  // Writes at the position what fill(destination, count) puts straight into
  // the stream's block (a read from a file, say), and returns its count.
  template <class Fill>
  int32_t WriteFrom(uint32_t count, Fill fill) {
    if (count > Capacity - Position && !Grow(static_cast<uint64_t>(Position) + count)) return 0;
    uint32_t n = fill(Memory + Position, count);
    Position += n;
    if (Position > Size) Size = Position;
    return static_cast<int32_t>(n);
  }

 private:
  bool Grow(uint64_t needed);

  uint8_t* Memory = nullptr;
  uint32_t Position = 0;
  uint32_t Size = 0;
  uint32_t Capacity = 0;  // the block grows geometrically; Size stays exact
  TText Name;
};

extern template class TCustomStream<IFileStream>;
extern template class TCustomStream<IMemoryStream>;

}  // namespace vt

#endif
