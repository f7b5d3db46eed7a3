// Reads "*.pkz" packages with the engine's own directory and entry readers,
// so the packer lists and extracts exactly what the engine would find.
#ifndef VT_TOOLS_PACKER_PACKAGE_READER_H
#define VT_TOOLS_PACKER_PACKAGE_READER_H

#include <stdint.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io/sys_filesys.h"
#include "packer/package_builder.h"

namespace packer {

struct TListedEntry {
  std::string Name;
  uint32_t Offset;
  uint32_t Size;  // stored bytes; TGL-form entries carry their length inside
  bool TglForm;
};

struct TPackageListing {
  uint32_t EntryCount = 0;  // what the header promises
  bool ImageFlag = false;
  uint64_t FileSize = 0;
  std::vector<TListedEntry> Entries;  // what the file really holds
};

bool ListPackage(const std::string& path, TPackageListing* listing, std::string* error);

// The entry's resource as the engine's lookup delivers it: inflated, or the
// TGL form. False, with a message, when its data is cut short or corrupt.
bool ReadEntry(const std::string& packagePath, const TListedEntry& entry, std::string* bytes, std::string* error);

// Writes the named entries (every entry when names is empty) below the
// directory, "\" in names becoming subdirectories. TGL-form entries are
// written with ".tgl" added to their name. Names that would leave the
// directory (absolute, with a drive or a ".." part), and two entries that
// would be written to one file (a TGL-form x.tga and an entry x.tga.tgl),
// are refused before anything is written.
// A directory entry's name as a path below the extraction directory: its
// "\"-separated parts, none empty, "." or "..", none holding "/" or ":",
// and not starting with "\". False for any other name.
bool SafeEntryPath(const std::string& name, std::filesystem::path* relative);

bool ExtractPackage(const std::string& packagePath, const std::string& directory, const std::vector<std::string>& names,
                    const TProgressFn& progress, std::string* error);

}  // namespace packer

#endif
