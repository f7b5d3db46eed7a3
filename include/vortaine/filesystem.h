// IFileSystem: one lookup for loose files and the entries of "*.pkz" packages.
#ifndef VORTAINE_FILESYSTEM_H
#define VORTAINE_FILESYSTEM_H

#include "abi.h"
#include "streams.h"
#include "text.h"

// Spelling paths: directories are separated by "\" ("Data\\wall.tga" in C
// source) on every platform; the Linux library turns it into "/" when it
// touches the disk. A "/" reaches a loose file too, but it is not a separator
// for the package index or for the names the loaders derive from a file name
// (ExtractName keeps what follows the last "\"). Loose files are found as the
// file system compares names: case matters on Linux, not on Windows. Package
// entries are matched without regard to case on both. Relative paths start at
// the working directory.
struct IFileSystem : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x715A492E, 0x74D3, 0x4BC0, {0xAC, 0x32, 0x3A, 0xF8, 0x01, 0x56, 0x5F, 0x11}};
    return id;
  }
  // Indexes every "*.pkz" file of the directory; a name spelled as that
  // directory, a "\" and an entry name then finds the entry.
  virtual void VT_CALL AddPackages(PText directory) = 0;  // 3
  // Forgets every indexed entry; loose files stay reachable.
  virtual void VT_CALL ClearPackages() = 0;  // 4
  // Hands out a stream at position 0 named after the resource's upper-cased
  // extension (or ".TGL" for an image stored in TGL form), or null when the
  // name is neither a loose file nor an indexed entry. A loose file wins.
  virtual void VT_CALL OpenFile(PText name, ICustomStream** out) = 0;  // 5
};

#endif
