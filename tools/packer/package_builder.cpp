/*
 * Collects named inputs as bytes, file paths or ready-made data and writes them out as one
 * package. Each way of adding ends in one checked insertion, which keeps the item list, the folded
 * names and the input total in step. Writing reserves room for the directory, appends the entries'
 * data one after another while noting offsets and sizes in memory, then goes back and writes the
 * finished directory. The image flag and the entry's kind decide whether data is copied, deflated
 * or converted to TGL pixels. With the image flag, the decoder has to be set before image inputs
 * are added.
 */
#include "packer/package_builder.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/u_bytes.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "packer/image_decoder.h"

namespace packer {

namespace fs = std::filesystem;

namespace {

const size_t kChunk = 256 * 1024;

std::string Folded(const std::string& name) { return vt::UpperText(TText(name)).Str(); }

std::string SystemError() { return std::strerror(errno); }

struct CloseFile {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
typedef std::unique_ptr<FILE, CloseFile> File;

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    *error = "cannot read " + path + ": " + SystemError();
    return false;
  }
  bytes->clear();
  char buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes->append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(f.get())) {
    *error = "cannot read " + path + ": " + SystemError();
    return false;
  }
  return true;
}

// The package file being written: counts its bytes and refuses to grow past
// the limit, so an oversized package is noticed before it is written whole.
class TPackageFile {
 public:
  TPackageFile(FILE* file, uint64_t limit) : F(file), Limit(limit) {}

  bool Put(const void* bytes, size_t count, std::string* error) {
    // Reaching the limit exactly is allowed: with 90 of 100 bytes written, 10 more pass and 11 are
    // refused before any of them is written.
    if (Written + count > Limit) {
      *error = "the package would be larger than " + std::to_string(Limit) +
               " bytes, the most its 32-bit offsets let the engine read";
      return false;
    }
    if (count && std::fwrite(bytes, 1, count, F) != count) {
      *error = "cannot write the package: " + SystemError();
      return false;
    }
    Written += count;
    return true;
  }
  uint64_t Position() const { return Written; }

 private:
  FILE* F;
  uint64_t Limit;
  uint64_t Written = 0;
};

// Feeds input to deflate and writes what comes out.
class TDeflater {
 public:
  TDeflater() {
    std::memset(&Z, 0, sizeof Z);
    Ready = deflateInit(&Z, Z_BEST_COMPRESSION) == Z_OK;
  }
  ~TDeflater() {
    if (Ready) deflateEnd(&Z);
  }
  // Takes the input piece by piece; the call with last set ends the zlib stream, also when count
  // is 0, and must be the final one.
  bool Feed(const void* bytes, size_t count, bool last, TPackageFile* out, std::string* error) {
    if (!Ready) {
      *error = "zlib could not start compressing";
      return false;
    }
    Z.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    Z.avail_in = static_cast<uInt>(count);
    int flush = last ? Z_FINISH : Z_NO_FLUSH;
    uint8_t buffer[kChunk / 4];
    int result;
    // A full output buffer means more may be waiting, so the loop runs again. If deflate has
    // 150000 bytes ready, they leave as 65536, 65536 and 18928 bytes, and the unfilled third round
    // ends the loop. With last set, Z_STREAM_END must have come as well.
    do {
      Z.next_out = buffer;
      Z.avail_out = sizeof buffer;
      result = deflate(&Z, flush);
      if (result == Z_STREAM_ERROR) {
        *error = "zlib failed while compressing";
        return false;
      }
      if (!out->Put(buffer, sizeof buffer - Z.avail_out, error)) return false;
    } while (Z.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
  }

 private:
  z_stream Z;
  bool Ready = false;
};

// Progress of the whole job, reported as input is consumed.
struct TJob {
  // Points to the caller's function, which may be empty and is therefore tested before each call.
  const TProgressFn* Report;
  TProgress State;
  uint64_t EntryStart = 0;
  void Start(const std::string& name) {
    State.Name = name;
    EntryStart = State.DoneBytes;
  }
  // Bytes consumed inside an entry that is still being written.
  void Advance(uint64_t bytes) {
    State.DoneBytes += bytes;
    if (*Report) (*Report)(State);
  }
  // Counts by the size noted when the entry was added, not by the sum of Advance. An entry of
  // 600000 bytes starting at 1000 stands at 525288 after two full chunks, and Finish puts it at
  // 601000. A file that changed its length meanwhile thus cannot shift the totals.
  void Finish(uint64_t entryBytes) {
    State.DoneBytes = EntryStart + entryBytes;
    ++State.DoneEntries;
    if (*Report) (*Report)(State);
  }
};

// Streams the file through deflate a chunk at a time, so it is not held in memory whole. A read
// shorter than the chunk marks the end; a file of exactly 262144 bytes needs a second, empty read
// to close the stream.
bool DeflateFile(const std::string& path, TPackageFile* out, TJob* job, std::string* error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    *error = "cannot read " + path + ": " + SystemError();
    return false;
  }
  TDeflater deflater;
  std::vector<char> buffer(kChunk);
  for (;;) {
    size_t n = std::fread(buffer.data(), 1, buffer.size(), f.get());
    // Tested before the short read is taken for the end, or a read error would store a truncated
    // file as a complete entry.
    if (std::ferror(f.get())) {
      *error = "cannot read " + path + ": " + SystemError();
      return false;
    }
    bool last = n < buffer.size();
    if (!deflater.Feed(buffer.data(), n, last, out, error)) return false;
    if (last) return true;
    job->Advance(n);
  }
}

}  // namespace

bool IsImageName(const std::string& name) {
  // The engine takes the extension from the full lookup name, so a name
  // without a dot never has one of its own.
  if (name.rfind('.') == std::string::npos) return false;
  return vt::IsImageExtension(vt::UpperText(vt::ExtractExt(TText(name))));
}

bool TPackageBuilder::CheckName(const std::string& name, std::string* error) const {
  if (name.empty()) {
    *error = "an entry name is empty";
    return false;
  }
  // Write copies the name without checking its length again and relies on a zero byte being left
  // in the 128-byte field.
  if (name.size() > kMaxEntryName) {
    *error = "the entry name is " + std::to_string(name.size()) + " characters long, at most " +
             std::to_string(kMaxEntryName) + " fit: " + name;
    return false;
  }
  if (name.find('\0') != std::string::npos) {
    *error = "an entry name contains a zero byte";
    return false;
  }
  if (FoldedNames.count(Folded(name))) {
    *error = "two entries would be named " + name + " (the engine compares names case-blind)";
    return false;
  }
  return true;
}

bool TPackageBuilder::Add(TItem item, std::string* error) {
  if (!CheckName(item.Name, error)) return false;
  bool image = ImageFlag && IsImageName(item.Name);
  // Refusing a missing decoder here lets StoredImage call it unchecked. kStored items are exempt,
  // as their data is already in its final form.
  if (image && item.Kind != kStored && !Decoder) {
    *error = item.Name +
             ": with the image flag, image entries are stored as TGL pixels, and this packer cannot decode "
             "images yet (leave out --images)";
    return false;
  }
  // The name is needed before the move below empties the item.
  FoldedNames.insert(Folded(item.Name));
  TotalInput += item.InputSize;
  Items.push_back(std::move(item));
  return true;
}

bool TPackageBuilder::AddBytes(const std::string& name, const std::string& bytes, std::string* error) {
  return Add(TItem{name, kBytes, bytes, bytes.size()}, error);
}

bool TPackageBuilder::AddFile(const std::string& name, const std::string& path, std::string* error) {
  File f(std::fopen(path.c_str(), "rb"));
  std::error_code ec;
  if (!f || fs::is_directory(path, ec)) {
    *error = "cannot read " + path + ": " + (f ? std::string("it is a directory") : SystemError());
    return false;
  }
  uint64_t size = fs::file_size(path, ec);
  // An unknown size counts as 0, which affects the progress figures but not the stored data.
  return Add(TItem{name, kFile, path, ec ? 0 : size}, error);
}

// Files are gathered first and added after sorting, because directory iteration has no defined
// order. When one is refused, those added before it stay in the builder.
bool TPackageBuilder::AddDirectory(const std::string& path, std::string* error, const std::string& skip) {
  std::vector<std::pair<std::string, std::string>> files;  // entry name, file path
  try {
    fs::path root(path);
    // weakly_canonical also accepts a path that does not exist yet, such as a package being made
    // for the first time.
    fs::path skipped = skip.empty() ? fs::path() : fs::weakly_canonical(skip);
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
      if (!it->is_regular_file()) continue;
      if (!skipped.empty() && fs::weakly_canonical(it->path()) == skipped) continue;
      // With root data, the file data/maps/a.txt becomes maps/a.txt here and maps\a.txt below.
      std::string name = it->path().lexically_relative(root).generic_string();
      std::replace(name.begin(), name.end(), '/', '\\');
      files.emplace_back(name, it->path().string());
    }
  } catch (const fs::filesystem_error& e) {
    *error = "cannot read the directory " + path + ": " + e.code().message();
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (!AddFile(file.first, file.second, error)) return false;
  return true;
}

bool TPackageBuilder::AddTglImage(const std::string& name, const TTglImage& image, std::string* error) {
  // The reader takes an entry for TGL form by the package's flag and the entry's name alone, so
  // both must fit.
  if (!ImageFlag || !IsImageName(name)) {
    *error = name + ": a TGL image entry needs the image flag and a .tga, .bmp, .jpg, .jpeg or .png name";
    return false;
  }
  std::string tgl;
  if (!EncodeTgl(image, CompressImages, &tgl, error)) {
    *error = name + ": " + *error;
    return false;
  }
  return Add(TItem{name, kStored, tgl, image.Pixels.size()}, error);
}

bool TPackageBuilder::AddStored(const std::string& name, const std::string& stored, std::string* error) {
  return Add(TItem{name, kStored, stored, stored.size()}, error);
}

// Runs during Write, so an image that cannot be decoded fails the whole package then, not when it
// was added.
bool TPackageBuilder::StoredImage(const TItem& item, std::string* stored, std::string* error) const {
  std::string bytes;
  if (item.Kind == kFile) {
    if (!ReadWholeFile(item.Data, &bytes, error)) return false;
  } else {
    bytes = item.Data;
  }
  TTglImage image;
  if (!Decoder(bytes, &image, error) || !EncodeTgl(image, CompressImages, stored, error)) {
    *error = item.Name + ": " + *error;
    return false;
  }
  WriteNotes.push_back({item.Name, ImageKindName(bytes) + " converted to TGL pixels"});
  return true;
}

// Image entries of a package without the image flag are stored as they
// are; the listing says which of them the engine reads.
void TPackageBuilder::NoteStoredImage(const TItem& item) const {
  std::string ext = vt::UpperText(vt::ExtractExt(TText(item.Name))).Str();
  if (ext != ".TGA" && ext != ".PNG") return;
  std::string head = item.Data.substr(0, 18);
  if (item.Kind == kFile) {
    // For a file, Data is the path, so the bytes taken from it above are dropped and the file's
    // own beginning is read.
    head.clear();
    File f(std::fopen(item.Data.c_str(), "rb"));
    char bytes[18];
    if (f) head.assign(bytes, std::fread(bytes, 1, sizeof bytes, f.get()));
  }
  if (ext == ".PNG")
    WriteNotes.push_back({item.Name, "PNG stored as it is (the engine decodes it)"});
  else if (IsRunLengthTga(head))
    WriteNotes.push_back({item.Name,
                          "note: run-length TGA stored as it is; the engine's TGA decoder refuses it "
                          "(pack with --images to convert it to TGL pixels)"});
}

bool TPackageBuilder::Write(const std::string& path, const TProgressFn& progress, std::string* error) const {
  // Three entries give 12 + 3 * 136 = 420 bytes, which is also the offset of the first entry's
  // data.
  uint64_t directoryEnd = vt::kPackageHeaderSize + static_cast<uint64_t>(vt::kPackageEntrySize) * Items.size();
  if (Items.size() > 0xFFFFFFFFu || directoryEnd > SizeLimit) {
    *error = "too many entries: the directory alone would exceed " + std::to_string(SizeLimit) + " bytes";
    return false;
  }
  // Written beside the package and renamed over it at the end: a failure
  // part-way (an input that cannot be read, a full disk) leaves the last
  // good package as it was.
  std::string temporary = path + ".partial";
  File f(std::fopen(temporary.c_str(), "wb"));
  if (!f) {
    *error = "cannot create " + temporary + ": " + SystemError();
    return false;
  }
  // The zero fill ends each name with a zero byte and leaves the header bytes not set below at 0.
  std::vector<uint8_t> directory(static_cast<size_t>(directoryEnd), 0);
  vt::WriteLE32(&directory[0], static_cast<uint32_t>(Items.size()));
  directory[4] = ImageFlag ? 1 : 0;

  WriteNotes.clear();
  TPackageFile out(f.get(), SizeLimit);
  TJob job{&progress, TProgress{0, TotalInput, 0, static_cast<uint32_t>(Items.size()), std::string()}};
  // Puts down a directory whose entries are still blank, to hold its place until offsets and sizes
  // are known.
  bool ok = out.Put(directory.data(), directory.size(), error);
  for (size_t i = 0; ok && i < Items.size(); ++i) {
    const TItem& item = Items[i];
    job.Start(item.Name);
    uint64_t offset = out.Position();
    if (item.Kind == kStored) {
      ok = out.Put(item.Data.data(), item.Data.size(), error);
    } else if (ImageFlag && IsImageName(item.Name)) {
      std::string stored;
      ok = StoredImage(item, &stored, error) && out.Put(stored.data(), stored.size(), error);
    } else if (item.Kind == kFile) {
      NoteStoredImage(item);
      ok = DeflateFile(item.Data, &out, &job, error);
    } else {
      NoteStoredImage(item);
      TDeflater deflater;
      ok = deflater.Feed(item.Data.data(), item.Data.size(), true, &out, error);
    }
    if (ok) job.Finish(item.InputSize);
    uint8_t* entry = &directory[vt::kPackageHeaderSize + i * vt::kPackageEntrySize];
    std::memcpy(entry, item.Name.data(), item.Name.size());
    // The casts lose nothing while the limit stays within 32 bits, as the default does.
    vt::WriteLE32(entry + vt::kEntryNameSize, static_cast<uint32_t>(offset));
    vt::WriteLE32(entry + vt::kEntryNameSize + 4, static_cast<uint32_t>(out.Position() - offset));
  }
  // Goes around Put, which would count these bytes a second time.
  if (ok && (std::fseek(f.get(), 0, SEEK_SET) != 0 ||
             std::fwrite(directory.data(), 1, directory.size(), f.get()) != directory.size())) {
    *error = "cannot write the package directory: " + SystemError();
    ok = false;
  }
  // release keeps File from closing a second time. Closing flushes, so a full disk may show only
  // now, and it must come before the rename, which Windows can refuse for an open file. An earlier
  // error message is kept.
  if (std::fclose(f.release()) != 0 && ok) {
    *error = "cannot finish writing " + temporary + ": " + SystemError();
    ok = false;
  }
  std::error_code ec;
  if (ok) fs::rename(temporary, path, ec);
  if (ok && ec) {
    *error = "cannot replace " + path + ": " + ec.message();
    ok = false;
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace packer
