// The packer's reading of packages on arbitrary bytes: the directory, every
// entry as the packer lists and extracts it (inflated or in TGL form), and
// the check that keeps an entry's name inside the extraction directory.
#include <stddef.h>
#include <stdint.h>

#include <filesystem>
#include <string>

#include "io/sys_classes.h"
#include "io/sys_filesys.h"
#include "packer/package_builder.h"
#include "packer/package_reader.h"
#include "vortaine/ref.h"

namespace fs = std::filesystem;

namespace {

// A path that passed the check stays below any directory it is put under.
void CheckStaysInside(const std::string& name, const fs::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    __builtin_trap();
  for (const fs::path& part : relative)
    if (part == ".." || part == "." || part.empty()) __builtin_trap();
  fs::path joined = (fs::path("/base") / relative).lexically_normal();
  std::string text = joined.generic_string();
  if (text.compare(0, 6, "/base/") != 0 || text.size() <= 6) __builtin_trap();
  if (name.find(':') != std::string::npos || name[0] == '\\') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x40000) return 0;
  Ref<vt::TMemoryStream> package = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  if (size > 0) package->Write(data, static_cast<int32_t>(size));
  vt::TPackageDirectory directory;
  vt::ReadPackageDirectory(package.Get(), &directory);
  size_t whole = size < vt::kPackageHeaderSize ? 0 : (size - vt::kPackageHeaderSize) / vt::kPackageEntrySize;
  if (directory.Entries.size() > whole || directory.Entries.size() > directory.EntryCount) __builtin_trap();
  for (size_t i = 0; i < directory.Entries.size() && i < 8; ++i) {
    const vt::TPackageEntry& entry = directory.Entries[i];
    std::string name = vt::EntryNameText(entry).Str();
    fs::path relative;
    if (packer::SafeEntryPath(name, &relative)) CheckStaysInside(name, relative);
    bool tgl = directory.ImageFlag && packer::IsImageName(name);
    Ref<vt::TMemoryStream> into = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
    bool ok = vt::ReadPackageEntry(package.Get(), entry, tgl, into.Get());
    // A TGL-form entry is copied as stored: never more than the package holds.
    if (tgl && into->GetSize() > static_cast<int64_t>(size)) __builtin_trap();
    if (ok && tgl && into->GetSize() < static_cast<int64_t>(vt::kTglHeaderSize)) __builtin_trap();
  }
  // Names made of the input itself, beyond the 128 bytes an entry holds.
  std::string raw(reinterpret_cast<const char*>(data), size < 512 ? size : 512);
  fs::path relative;
  if (packer::SafeEntryPath(raw, &relative)) CheckStaysInside(raw, relative);
  return 0;
}
