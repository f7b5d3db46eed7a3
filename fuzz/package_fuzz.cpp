// The package directory reader and the lookup on arbitrary package files:
// every input is indexed or refused, every indexed entry opens, and the
// index gives the first record of each name.
#include <stddef.h>
#include <stdint.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/sys_utils.h"
#include "io/sys_filesys.h"

namespace {

const std::string& Directory() {
  static const std::string dir = [] {
    // Below the working directory, not a shared temporary one: two fuzz runs
    // at once (two checkouts, say) must not write each other's package.
    std::filesystem::path p = std::filesystem::current_path() / "vt_fuzz_package";
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return dir;
}

vt::TFileSystem* FileSystem() {
  static vt::TFileSystem* fs = [] {
    vt::TFileSystem* created = new vt::TFileSystem();
    created->AddRef();
    return created;
  }();
  return fs;
}

const vt::TFSYS_rec* FirstByScan(const std::vector<vt::TFSYS_rec>& entries, const TText& name) {
  TText wanted = vt::UpperText(name);
  for (const vt::TFSYS_rec& r : entries)
    if (vt::UpperText(r.FullName) == wanted) return &r;
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Directory() + "/p.pkz";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  vt::TFileSystem* fs = FileSystem();
  fs->ClearPackages();
  fs->AddPackages(TText(Directory()));
  const std::vector<vt::TFSYS_rec>& entries = fs->GetEntries();
  size_t whole = size < vt::kPackageHeaderSize ? 0 : (size - vt::kPackageHeaderSize) / vt::kPackageEntrySize;
  if (entries.size() > whole) __builtin_trap();

  for (size_t i = 0; i < entries.size() && i < 8; ++i) {
    TText name = entries[i].FullName;
    if (fs->FindEntry(name) != FirstByScan(entries, name)) __builtin_trap();
    ICustomStream* stream = nullptr;
    fs->OpenFile(name, &stream);
    if (!stream || stream->GetPosition() != 0) __builtin_trap();
    stream->Release();
  }
  return 0;
}
