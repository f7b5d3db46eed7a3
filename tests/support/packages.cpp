/*
 * Builds package files through the packer's builder, and lays out headers and directory entries by
 * hand, where counts, offsets and sizes are whatever the caller passes.
 */
#include "support/packages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vt_test {

void FreshDirectory(const std::string& enginePath) {
  std::filesystem::remove_all(NativePath(enginePath));
  std::filesystem::create_directories(NativePath(enginePath));
}

void Write(const packer::TPackageBuilder& builder, const std::string& enginePath) {
  std::string error;
  EXPECT_TRUE(builder.Write(NativePath(enginePath), packer::TProgressFn(), &error)) << error;
}

void Pack(const std::string& enginePath, const TEntryList& entries, bool imageFlag) {
  packer::TPackageBuilder builder(imageFlag);
  std::string error;
  // A refused entry fails the test but does not stop it; the package is still written afterwards.
  for (const auto& e : entries) EXPECT_TRUE(builder.AddBytes(e.first, e.second, &error)) << error;
  Write(builder, enginePath);
}

std::string U32(uint32_t value) {
  std::string s(4, '\0');
  PutU32(&s, 0, value);
  return s;
}

// Overwrites four bytes in place and never grows the string, so at + 4 must not pass its end.
void PutU32(std::string* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>(value >> (8 * i));
}

std::string PackageHeader(uint32_t entryCount, bool imageFlag) {
  return U32(entryCount) + std::string(1, imageFlag ? 1 : 0) + std::string(7, '\0');
}

std::string DirectoryEntry(const std::string& name, uint32_t offset, uint32_t size) {
  // A name of 128 bytes or more fills the field and leaves no NUL after it.
  std::string entry = name.substr(0, 128);
  entry.resize(128, '\0');
  return entry + U32(offset) + U32(size);
}

Ref<vt::TFileSystem> NewFileSystem() { return Ref<vt::TFileSystem>::Hold(new vt::TFileSystem()); }

}  // namespace vt_test
