/*
 * Opens packages read-only and lets the engine's readers interpret them. Listing turns the
 * directory into plain records of name, offset, stored size and TGL form; reading an entry
 * rebuilds the engine's own record from one of these, so a record is good only for the package it
 * was listed from. Extraction lists the package, picks the entries, settles the target paths and
 * then reads and writes one entry at a time, each held whole in memory.
 */
#include "packer/package_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "host/sys_utils.h"
#include "vortaine/ref.h"

namespace packer {

namespace fs = std::filesystem;

namespace {

// A read-only stream over a C file: packages may sit on read-only media,
// which the engine's file stream (full access, no sharing) cannot open.
class TReadOnlyFile final : public vt::TInterfacedObject<ICustomStream> {
 public:
  // A failed open leaves F null, which IsOpen reports and which reads, seeks and size queries
  // answer with -1.
  explicit TReadOnlyFile(const std::string& path) : F(std::fopen(path.c_str(), "rb")) {}
  ~TReadOnlyFile() override {
    if (F) std::fclose(F);
  }

  int32_t VT_CALL Read(void* buffer, int32_t count) override {
    if (!F || count < 0) return -1;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), F));
  }
  int32_t VT_CALL Write(const void*, int32_t) override { return -1; }
  // Origins 0, 1 and 2 mean start, current position and end; any other is refused before it can
  // index the table.
  int32_t VT_CALL Seek(int32_t offset, uint32_t origin) override {
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!F || origin > 2 || std::fseek(F, offset, whence[origin]) != 0) return -1;
    return GetPosition();
  }
  // Measures by moving to the end, then goes back so that a reader in mid-entry keeps its place.
  int32_t VT_CALL GetSize() override {
    if (!F) return -1;
    long here = std::ftell(F);
    std::fseek(F, 0, SEEK_END);
    long size = std::ftell(F);
    std::fseek(F, here, SEEK_SET);
    return static_cast<int32_t>(size);
  }
  int32_t VT_CALL GetPosition() override { return F ? static_cast<int32_t>(std::ftell(F)) : -1; }
  PText VT_CALL GetName() override { return nullptr; }
  void VT_CALL SetName(PText) override {}
  int32_t VT_CALL CopyFrom(ICustomStream*, int32_t) override { return -1; }
  TBool VT_CALL IsOpen() override { return F ? 1 : 0; }
  void VT_CALL SaveToFile(PText) override {}

 private:
  FILE* F;
};

Ref<ICustomStream> OpenPackage(const std::string& path, std::string* error) {
  Ref<ICustomStream> stream = Ref<ICustomStream>::Hold(new TReadOnlyFile(path));
  if (!stream->IsOpen()) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    stream.Reset();
  }
  return stream;
}

// Undoes the conversion made by ListPackage. The name is cut to the field's size and padded with
// zero bytes.
vt::TPackageEntry AsPackageEntry(const TListedEntry& listed) {
  vt::TPackageEntry entry;
  std::memset(entry.EntryName, 0, sizeof entry.EntryName);
  std::memcpy(entry.EntryName, listed.Name.data(), std::min<size_t>(listed.Name.size(), vt::kEntryNameSize));
  entry.EntryOffset = listed.Offset;
  entry.EntrySize = listed.Size;
  return entry;
}

bool ReadFrom(ICustomStream* package, const TListedEntry& entry, std::string* bytes, std::string* error) {
  Ref<vt::TMemoryStream> into = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  vt::TMemoryStream* memory = into.Get();
  bool ok = vt::ReadPackageEntry(package, AsPackageEntry(entry), entry.TglForm, memory);
  // Copied even on failure, so the caller also gets whatever was put out before the error.
  bytes->assign(reinterpret_cast<const char*>(memory->Data()), static_cast<size_t>(memory->GetSize()));
  if (!ok) *error = entry.Name + (entry.TglForm ? ": the TGL data is cut short" : ": the data does not inflate");
  return ok;
}

bool WriteFile(const fs::path& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  // An error here is not looked at: if the directory is missing, opening the file below fails too.
  fs::create_directories(path.parent_path(), ec);
  FILE* f = std::fopen(path.string().c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered data may be written only on closing, so a failed close counts as a failed write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
  return ok;
}

}  // namespace

// Goes through the name part by part; relative is set only when every part has passed.
bool SafeEntryPath(const std::string& name, fs::path* relative) {
  if (name.empty() || name[0] == '\\' || name.find(':') != std::string::npos) return false;
  fs::path path;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('\\', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // An empty part comes from a doubled "\" or from one at the end: "a\" yields "a" and then "".
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos) return false;
    path /= part;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  *relative = path;
  return true;
}

bool ListPackage(const std::string& path, TPackageListing* listing, std::string* error) {
  Ref<ICustomStream> package = OpenPackage(path, error);
  if (!package) return false;
  vt::TPackageDirectory directory;
  vt::ReadPackageDirectory(package.Get(), &directory);
  *listing = TPackageListing();
  listing->EntryCount = directory.EntryCount;
  listing->ImageFlag = directory.ImageFlag;
  listing->FileSize = static_cast<uint32_t>(package->GetSize());
  if (listing->FileSize < vt::kPackageHeaderSize) {
    *error = path + " is not a package: it is shorter than the 12-byte header";
    return false;
  }
  for (const vt::TPackageEntry& entry : directory.Entries) {
    // The package does not mark single entries as TGL: the form follows from the flag and the
    // name, by the same IsImageName test the builder uses.
    std::string name = vt::EntryNameText(entry).Str();
    listing->Entries.push_back(
        TListedEntry{name, entry.EntryOffset, entry.EntrySize, directory.ImageFlag && IsImageName(name)});
  }
  return true;
}

// Opens the package anew on each call; ExtractPackage keeps one stream open for all its entries
// instead.
bool ReadEntry(const std::string& packagePath, const TListedEntry& entry, std::string* bytes, std::string* error) {
  Ref<ICustomStream> package = OpenPackage(packagePath, error);
  return package && ReadFrom(package.Get(), entry, bytes, error);
}

bool ExtractPackage(const std::string& packagePath, const std::string& directory, const std::vector<std::string>& names,
                    const TProgressFn& progress, std::string* error) {
  TPackageListing listing;
  if (!ListPackage(packagePath, &listing, error)) return false;
  std::set<std::string> wanted;
  // Folding into a set makes A.txt and a.txt one request, which the count compared below depends
  // on.
  for (const std::string& name : names) wanted.insert(vt::UpperText(TText(name)).Str());
  std::vector<const TListedEntry*> chosen;
  std::set<std::string> seen;
  for (const TListedEntry& entry : listing.Entries) {
    std::string folded = vt::UpperText(TText(entry.Name)).Str();
    // Only the first entry of a name is reachable, as in the engine.
    if (!seen.insert(folded).second) continue;
    if (wanted.empty() || wanted.count(folded)) chosen.push_back(&entry);
  }
  // At most one entry is chosen per folded name, so fewer entries than names means a name was not
  // found: three names and two entries leave one missing.
  if (!wanted.empty() && chosen.size() < wanted.size()) {
    *error = "some of the named entries are not in " + packagePath;
    return false;
  }
  // Every file name is settled before anything is written. An entry in TGL
  // form gains ".tgl" and may land on a sibling of that very name; one
  // would silently overwrite the other (compared case-blind, as Windows
  // names files), so such a package is not extracted.
  std::vector<fs::path> targets;
  std::map<std::string, const TListedEntry*> byTarget;
  for (const TListedEntry* entry : chosen) {
    fs::path relative;
    if (!SafeEntryPath(entry->Name, &relative)) {
      *error = entry->Name + ": the name would leave the target directory; not extracted";
      return false;
    }
    if (entry->TglForm) relative += ".tgl";
    auto added = byTarget.emplace(vt::UpperText(TText(relative.generic_string())).Str(), entry);
    if (!added.second) {
      const TListedEntry* other = added.first->second;
      // Exactly one of the two is in TGL form: equal targets of the same form would need equal
      // folded names, and repeats were dropped above.
      const TListedEntry* tgl = entry->TglForm ? entry : other;
      *error = tgl->Name + " is stored as TGL pixels and is written as " + tgl->Name + ".tgl, which is where " +
               (tgl == entry ? other : entry)->Name + " goes too; nothing extracted";
      return false;
    }
    targets.push_back(relative);
  }
  Ref<ICustomStream> package = OpenPackage(packagePath, error);
  if (!package) return false;
  TProgress state{0, 0, 0, static_cast<uint32_t>(chosen.size()), std::string()};
  // Stored sizes, not inflated ones, so progress runs in package bytes.
  for (const TListedEntry* entry : chosen) state.TotalBytes += entry->Size;
  for (size_t i = 0; i < chosen.size(); ++i) {
    const TListedEntry* entry = chosen[i];
    std::string bytes;
    // targets[i] belongs to chosen[i], as both were filled in the same order. A failure part-way
    // leaves the files already written in place.
    if (!ReadFrom(package.Get(), *entry, &bytes, error) || !WriteFile(fs::path(directory) / targets[i], bytes, error))
      return false;
    state.Name = entry->Name;
    state.DoneBytes += entry->Size;
    ++state.DoneEntries;
    if (progress) progress(state);
  }
  return true;
}

}  // namespace packer
