// Builds "*.pkz" packages: a 12-byte header, a directory of 136-byte
// entries, then every entry's stored data in directory order.
#ifndef VT_TOOLS_PACKER_PACKAGE_BUILDER_H
#define VT_TOOLS_PACKER_PACKAGE_BUILDER_H

#include <stdint.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "packer/tgl_writer.h"

namespace packer {

// The longest entry name: 128 bytes hold the name and its zero byte.
const size_t kMaxEntryName = 127;
// The engine's streams count positions in signed 32 bits, so no byte of a
// package beyond this one can be read.
const uint64_t kMaxPackageSize = 0x7FFFFFFFu;

struct TProgress {
  uint64_t DoneBytes;    // input bytes handled so far
  uint64_t TotalBytes;   // input bytes of the whole job
  uint32_t DoneEntries;  // entries finished so far
  uint32_t TotalEntries;
  std::string Name;  // the entry being worked on
};
typedef std::function<void(const TProgress&)> TProgressFn;

// Turns the bytes of an image file into pixels for the TGL form.
typedef std::function<bool(const std::string& fileBytes, TTglImage* image, std::string* error)> TImageDecoder;

// True for names whose upper-cased extension is .TGA, .BMP, .JPG, .JPEG or
// .PNG.
bool IsImageName(const std::string& name);

// A line about one entry that the packer's listing shows: what became of an
// image.
struct TEntryNote {
  std::string Name;
  std::string Text;
};

class TPackageBuilder {
 public:
  explicit TPackageBuilder(bool imageFlag = false) : ImageFlag(imageFlag) {}

  // With the image flag, image entries added as files or bytes go through
  // the decoder into the TGL form; without a decoder they are refused.
  void SetImageDecoder(const TImageDecoder& decoder) { Decoder = decoder; }
  // Whether the TGL pixel data of image entries is zlib-compressed (default).
  void SetCompressImages(bool compress) { CompressImages = compress; }
  // Lower limits let tests reach the size check without gigabytes of data.
  void SetSizeLimit(uint64_t limit) { SizeLimit = limit; }

  // Each Add checks the entry name: 1 to 127 bytes, no zero byte, not
  // already in the package (compared case-blind, as the engine looks up).
  bool AddBytes(const std::string& name, const std::string& bytes, std::string* error);
  // The file is read when the package is written; it must be readable now.
  bool AddFile(const std::string& name, const std::string& path, std::string* error);
  // Every regular file below the directory, named by its path relative to
  // it with "\" separators, in byte order of those names; the file skip
  // (the package being made, when it lies inside) is left out.
  bool AddDirectory(const std::string& path, std::string* error, const std::string& skip = std::string());
  // An image entry in TGL form; needs the image flag and an image name.
  bool AddTglImage(const std::string& name, const TTglImage& image, std::string* error);
  // Data stored exactly as given (a zlib stream, or the TGL form of an
  // image entry in a package with the image flag).
  bool AddStored(const std::string& name, const std::string& stored, std::string* error);

  // Writes the package into path + ".partial" and renames it to path when
  // it is complete. On failure a file that was at path stays as it was.
  bool Write(const std::string& path, const TProgressFn& progress, std::string* error) const;

  // After Write: what became of each image entry (converted to TGL, or
  // stored as it is and whether the engine reads it), in directory order.
  const std::vector<TEntryNote>& Notes() const { return WriteNotes; }

  size_t Count() const { return Items.size(); }
  uint64_t InputBytes() const { return TotalInput; }
  bool HasImageFlag() const { return ImageFlag; }

 private:
  enum TKind { kBytes, kFile, kStored };
  struct TItem {
    std::string Name;
    TKind Kind;
    std::string Data;  // the bytes (kBytes, kStored) or the file's path (kFile)
    uint64_t InputSize;
  };
  bool CheckName(const std::string& name, std::string* error) const;
  bool Add(TItem item, std::string* error);
  bool StoredImage(const TItem& item, std::string* stored, std::string* error) const;
  void NoteStoredImage(const TItem& item) const;

  bool ImageFlag;
  bool CompressImages = true;
  uint64_t SizeLimit = kMaxPackageSize;
  uint64_t TotalInput = 0;
  TImageDecoder Decoder;
  std::vector<TItem> Items;
  mutable std::vector<TEntryNote> WriteNotes;
  std::unordered_set<std::string> FoldedNames;  // UpperText of each name, for the duplicate check
};

}  // namespace packer

#endif
