// Package fixtures for the tests, built with the packer's own code.
#ifndef VT_TESTS_PACKAGES_H
#define VT_TESTS_PACKAGES_H

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "io/sys_filesys.h"
#include "packer/package_builder.h"
#include "support/scratch_dir.h"
#include "vortaine/ref.h"

namespace vt_test {

typedef std::vector<std::pair<std::string, std::string>> TEntryList;  // name, bytes

// A fresh, empty directory.
void FreshDirectory(const std::string& enginePath);
// A package of the given entries; fails the test when the packer refuses.
void Pack(const std::string& enginePath, const TEntryList& entries, bool imageFlag = false);
// Writes a package built by the caller.
void Write(const packer::TPackageBuilder& builder, const std::string& enginePath);

// Little-endian 32-bit fields of handmade packages and images.
std::string U32(uint32_t value);
void PutU32(std::string* bytes, size_t at, uint32_t value);
// A header and directory entries, byte by byte.
std::string PackageHeader(uint32_t entryCount, bool imageFlag);
std::string DirectoryEntry(const std::string& name, uint32_t offset, uint32_t size);

// A file system of the engine's class, held by one reference.
Ref<vt::TFileSystem> NewFileSystem();

}  // namespace vt_test

#endif
