// The package file system: loose files, the package index and OpenFile.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/registry.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "support/packages.h"
#include "support/scratch_dir.h"
#include "support/zlib_data.h"

using namespace vt;
using namespace vt_test;

namespace {

// Gives each test a new file system and a directory of its own named after the test, such as
// "fs_ClearPackagesLeavesOnlyLooseFiles", so that packages left by one test are not indexed by
// another. Nothing is indexed until the test calls AddPackages, which it does after writing its
// packages.
class FileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string("fs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FreshDirectory(dir);
    fs = NewFileSystem();
  }
  // A null result means that the name was not found; a package that cannot be read gives an empty
  // stream instead. The name is passed as it stands, so callers add the directory with Path.
  Ref<ICustomStream> Open(const std::string& name) {
    Ref<ICustomStream> s;
    fs->OpenFile(TText(name), s.Out());
    return s;
  }
  // Joins with a backslash, the separator the index uses in its names. Calls to the standard
  // library need the result passed through NativePath.
  std::string Path(const std::string& name) const { return dir + "\\" + name; }
  // A package with the image flag: a 1x1 "i.tga" in TGL form, then entries.
  void WriteImagePackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    packer::TPackageBuilder flagged(true);
    std::string error;
    packer::TTglImage image;
    image.Width = image.Height = 1;
    image.Pixels = "rgb";
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on and then fails
    // at its own checks.
    ASSERT_TRUE(flagged.AddTglImage("i.tga", image, &error));
    for (const auto& e : entries) ASSERT_TRUE(flagged.AddBytes(e.first, e.second, &error));
    Write(flagged, Path(name));
  }

  std::string dir;
  Ref<TFileSystem> fs;
};

TEST_F(FileSystem, FindsEntriesUnderTheDirectoryAsSpelledAndCaseBlind) {
  Pack(Path("sound.pkz"), {{"music\\theme.wav", "RIFF theme"}, {"click.wav", "RIFF click"}});
  // The prefix of the indexed names is the directory exactly as given here. That is why the same
  // directory spelled with a leading ".\" finds nothing below.
  fs->AddPackages(TText(dir));
  const struct {
    std::string name;
    const char* expected;  // null: not found
  } cases[] = {
      {dir + "\\music\\theme.wav", "RIFF theme"},
      {dir + "\\MUSIC\\Theme.WAV", "RIFF theme"},
      {UpperText(TText(dir)).Str() + "\\CLICK.wav", "RIFF click"},
      {dir + "\\click.wav", "RIFF click"},
      {".\\" + dir + "\\click.wav", nullptr},  // another spelling of the directory
      {dir + "/click.wav", nullptr},           // no "/" for "\"
      {dir + "\\music\\..\\click.wav", nullptr},
      {"music\\theme.wav", nullptr},
      {dir + "\\", nullptr},
      {dir + "\\click.wa", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<ICustomStream> s = Open(c.name);
    if (!c.expected) {
      EXPECT_FALSE(s);
      continue;
    }
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetPosition(), 0);
    EXPECT_EQ(Contents(s.Get()), c.expected);
    // The stream's name is only the extension in upper case, dot included, whatever the spelling
    // asked for: "click.wav" gives ".WAV".
    EXPECT_EQ(NameOf(s.Get()), ".WAV");
  }
}

TEST_F(FileSystem, ADirectoryWithATrailingBackslashGivesTheSamePrefix) {
  Pack(Path("a.pkz"), {{"x.txt", "x"}});
  fs->AddPackages(TText(dir + "\\"));
  ASSERT_EQ(fs->GetEntries().size(), 1u);
  // The backslash must not be doubled, or names built in the usual way would not match.
  EXPECT_EQ(fs->GetEntries()[0].FullName.Str(), dir + "\\x.txt");
  EXPECT_EQ(fs->GetEntries()[0].PackagePath.Str(), dir + "\\a.pkz");
  EXPECT_TRUE(Open(dir + "\\x.txt"));
}

TEST_F(FileSystem, ALooseFileWinsOverAnEntry) {
  Pack(Path("data.pkz"), {{"wall.tga", "packed"}});
  ASSERT_TRUE(WriteFileBytes(Path("wall.tga"), "loose"));
  fs->AddPackages(TText(dir));
  Ref<ICustomStream> s = Open(Path("wall.tga"));
  ASSERT_TRUE(s);
  void* file = nullptr;
  // Only the loose file is expected to answer for IFileStream, so this shows where the stream came
  // from before its contents are read.
  EXPECT_EQ(s->QueryInterface(IFileStream::IID(), &file), VT_S_OK);
  // A successful QueryInterface hands out a reference of its own, which has to be given back.
  static_cast<IFileStream*>(file)->Release();
  EXPECT_EQ(Contents(s.Get()), "loose");
  EXPECT_EQ(NameOf(s.Get()), ".TGA");
}

TEST_F(FileSystem, ALooseFileWithoutExtensionIsNamedAfterItsWholeName) {
  // Written to the working directory, so that the name passed to OpenFile is the bare "readme"
  // with neither a directory nor a dot.
  ASSERT_TRUE(WriteFileBytes("readme", "text"));
  Ref<ICustomStream> s = Open("readme");
  ASSERT_TRUE(s);
  EXPECT_EQ(NameOf(s.Get()), ".README");
  EXPECT_EQ(s->GetPosition(), 0);
  // The stream holds the file open, and Windows does not delete a file that is open without
  // sharing, so it must go before RemoveFile.
  s.Reset();
  RemoveFile("readme");
}

TEST_F(FileSystem, TheOldStreamInTheVariableIsReleasedFirst) {
  // A loose file is opened without sharing: opening it again into the
  // variable that holds it works only if that stream goes first.
  ASSERT_TRUE(WriteFileBytes(Path("level.txt"), "level"));
  Ref<ICustomStream> s;
  fs->OpenFile(TText(Path("level.txt")), s.Out());
  ASSERT_TRUE(s && s->IsOpen());
  // Out() hands over the variable while it still refers to the first stream on the same file.
  fs->OpenFile(TText(Path("level.txt")), s.Out());
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->IsOpen());
  EXPECT_EQ(Contents(s.Get()), "level");
  fs->OpenFile(TText(Path("missing.txt")), s.Out());
  // A name that is not found must leave null behind, not the stream from the call before.
  EXPECT_FALSE(s);
}

TEST_F(FileSystem, TheFirstIndexedEntryOfANameWins) {
  Pack(Path("a.pkz"), {{"shared.txt", "from a"}, {"only-a.txt", "a"}});
  Pack(Path("b.pkz"), {{"SHARED.TXT", "from b"}, {"only-b.txt", "b"}});
  fs->AddPackages(TText(dir));
  // Duplicates are kept in the list, 2 + 2 entries; only the lookup prefers one of them.
  ASSERT_EQ(fs->GetEntries().size(), 4u);
  // The order in which packages are found depends on the platform's directory search, so the
  // expected winner is taken from the list itself.
  std::string first = fs->GetEntries()[0].PackagePath.Str();
  Ref<ICustomStream> s = Open(Path("Shared.txt"));
  ASSERT_TRUE(s);
  EXPECT_EQ(Contents(s.Get()), first == Path("a.pkz") ? "from a" : "from b");
#if !defined(_WIN32)
  EXPECT_EQ(first, Path("a.pkz"));  // the Linux search sorts by name
#endif
  EXPECT_TRUE(Open(Path("only-a.txt")));
  EXPECT_TRUE(Open(Path("only-b.txt")));

  // Indexing the directory again appends its entries again; the first still wins.
  fs->AddPackages(TText(dir));
  EXPECT_EQ(fs->GetEntries().size(), 8u);
  EXPECT_EQ(fs->FindEntry(TText(Path("shared.txt"))), &fs->GetEntries()[first == Path("a.pkz") ? 0 : 2]);
}

// The index must give what a pass over the records comparing UpperText of
// both names gives.
const TFSYS_rec* FirstByScan(const std::vector<TFSYS_rec>& entries, const std::string& name) {
  TText wanted = UpperText(TText(name));
  for (const TFSYS_rec& r : entries)
    if (UpperText(r.FullName) == wanted) return &r;
  return nullptr;
}

TEST_F(FileSystem, TheIndexAgreesWithAScanThroughEveryChange) {
  // Names repeat across the two packages in different case, including bytes above 0x7F: 0xE9 and
  // 0xC9 fold together.
  TEntryList one = {{"a.txt", "1"}, {"B.txt", "2"}, {"sub\\c.txt", "3"}, {"\xE9t\xE9.wav", "4"}};
  TEntryList two = {{"A.TXT", "5"}, {"b.TXT", "6"}, {"\xC9T\xC9.WAV", "7"}, {"d.txt", "8"}};
  Pack(Path("1.pkz"), one);
  FreshDirectory(Path("more"));
  Pack(Path("more\\2.pkz"), two);
  const char* probes[] = {"a.txt", "A.txt", "b.txt", "SUB\\C.TXT", "sub/c.txt", "\xC9t\xE9.WAV", "d.txt", "e.txt"};
  // Runs after each change to the index. The expected answers come from the current entries, so no
  // table of results has to follow the changes.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const std::string& d : {dir, Path("more")})
      for (const char* p : probes) {
        std::string name = d + "\\" + p;
        // Compares addresses and not names, so picking a later duplicate fails as well. For names
        // that are missing, such as "e.txt", both sides are null.
        EXPECT_EQ(fs->FindEntry(TText(name)), FirstByScan(fs->GetEntries(), name)) << name;
      }
  };
  check("empty");
  fs->AddPackages(TText(Path("more")));
  check("one directory");
  fs->AddPackages(TText(dir));
  check("two directories");
  // Clearing has to empty the lookup structure together with the list; a leftover in it would show
  // as a non-null result in the next check.
  fs->ClearPackages();
  EXPECT_TRUE(fs->GetEntries().empty());
  check("cleared");
  // Adding the directories in the opposite order gives the entries new positions, so positions
  // remembered from before the clearing would point at the wrong records.
  fs->AddPackages(TText(dir));
  fs->AddPackages(TText(Path("more")));
  check("in the other order");
  ASSERT_TRUE(fs->FindEntry(TText(Path("A.TXT"))));
  EXPECT_EQ(fs->FindEntry(TText(Path("A.TXT")))->PackagePath.Str(), Path("1.pkz"));
}

TEST_F(FileSystem, OnlyUpperTextFoldsCase) {
  // UpperText folds a-z and every byte from 0xE0 up (also 0xF7 and 0xFF,
  // which no code page pairs that way); nothing else is folded, so the
  // 0x8A/0x9A pair of some code pages stays two names.
  Pack(Path("p.pkz"),
       {{"\xE9t\xE9.wav", "e"}, {"\xFF.wav", "y"}, {"\xF7.wav", "div"}, {"\xC0.wav", "A"}, {"\x8A.wav", "S"}});
  fs->AddPackages(TText(dir));
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"\xC9T\xC9.WAV", "e"}, {"\xE9T\xC9.wav", "e"}, {"\xDF.WAV", "y"},     {"\xD7.wav", "div"},
      {"\xE0.wav", "A"},      {"\x8A.WAV", "S"},      {"\x9A.wav", nullptr},
  };
  // Folding subtracts 0x20: 0xFF becomes 0xDF, 0xF7 becomes 0xD7 and 0xE0 becomes 0xC0, so those
  // pairs meet. 0x9A lies below 0xE0 and stays as it is, so it does not find the entry stored as
  // 0x8A.
  for (const auto& c : cases) {
    Ref<ICustomStream> s = Open(Path(c.name));
    if (!c.expected) {
      EXPECT_FALSE(s) << c.name;
      continue;
    }
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(Contents(s.Get()), c.expected);
  }
}

TEST_F(FileSystem, ClearPackagesLeavesOnlyLooseFiles) {
  Pack(Path("p.pkz"), {{"packed.txt", "p"}});
  ASSERT_TRUE(WriteFileBytes(Path("loose.txt"), "l"));
  fs->AddPackages(TText(dir));
  EXPECT_TRUE(Open(Path("packed.txt")));
  // Loose files are looked up on disk and not in the index, so they remain reachable after this.
  fs->ClearPackages();
  EXPECT_FALSE(Open(Path("packed.txt")));
  EXPECT_TRUE(Open(Path("loose.txt")));
  // The package is still on disk, so indexing the directory again must bring its entry back.
  fs->AddPackages(TText(dir));
  EXPECT_TRUE(Open(Path("packed.txt")));
}

TEST_F(FileSystem, ImageEntriesComeInTglFormWhenThePackageSaysSo) {
  packer::TTglImage image;
  image.Width = 2;
  image.Height = 2;
  // Two by two pixels of three bytes each, 12 bytes in all.
  image.Pixels = "RGBrgbRGBrgb";
  std::string tgl, error;
  // Encodes the image separately, to have the exact bytes the opened streams must hold.
  ASSERT_TRUE(packer::EncodeTgl(image, true, &tgl, &error)) << error;

  packer::TPackageBuilder flagged(true);
  // Covers the four image extensions, two of them in mixed case.
  for (const char* name : {"wall.tga", "sky.BMP", "face.jpg", "logo.Jpeg"})
    ASSERT_TRUE(flagged.AddTglImage(name, image, &error)) << error;
  // A non-image entry in a flagged package is still handled as an ordinary one: it comes back
  // inflated and under its own extension.
  ASSERT_TRUE(flagged.AddBytes("notes.txt", "words", &error)) << error;
  FreshDirectory(Path("flagged"));
  Write(flagged, Path("flagged\\images.pkz"));
  FreshDirectory(Path("plain"));
  // The same name as in the flagged package, but without the flag, so the extension alone must not
  // turn it into a TGL.
  Pack(Path("plain\\images.pkz"), {{"wall.tga", "TGA bytes"}});
  fs->AddPackages(TText(Path("flagged")));
  fs->AddPackages(TText(Path("plain")));

  for (const char* name : {"wall.tga", "sky.BMP", "face.jpg", "logo.Jpeg"}) {
    Ref<ICustomStream> s = Open(Path("flagged\\") + name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(NameOf(s.Get()), ".TGL");
    EXPECT_EQ(s->GetPosition(), 0);
    EXPECT_EQ(s->GetSize(), static_cast<int32_t>(tgl.size()));  // 20 + L
    // The data stays in TGL form; opening the entry does not decode it to pixels.
    EXPECT_TRUE(Contents(s.Get()) == tgl);
  }
  Ref<ICustomStream> notes = Open(Path("flagged\\notes.txt"));
  ASSERT_TRUE(notes);
  EXPECT_EQ(NameOf(notes.Get()), ".TXT");
  EXPECT_EQ(Contents(notes.Get()), "words");
  Ref<ICustomStream> plain = Open(Path("plain\\wall.tga"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(NameOf(plain.Get()), ".TGA");
  EXPECT_EQ(Contents(plain.Get()), "TGA bytes");
}

TEST_F(FileSystem, ThePackageIsClosedBeforeOpenFileReturns) {
  Pack(Path("p.pkz"), {{"a.txt", "a"}});
  fs->AddPackages(TText(dir));
  // The stream stays alive during the second open below, so it must not need the package file any
  // more.
  Ref<ICustomStream> s = Open(Path("a.txt"));
  ASSERT_TRUE(s);
  // Packages are opened without sharing: this open fails while any is held.
  TFileStream* again = new TFileStream(TText(Path("p.pkz")), true);
  again->AddRef();
  EXPECT_TRUE(again->IsOpen());
  again->Release();
}

TEST_F(FileSystem, APackageThatCannotBeOpenedAddsNothing) {
  Pack(Path("held.pkz"), {{"a.txt", "a"}});
  Pack(Path("free.pkz"), {{"b.txt", "b"}});
  // The upper-case extension shows that packages are found whatever its case.
  ASSERT_EQ(std::rename(NativePath(Path("free.pkz")).c_str(), NativePath(Path("free.PKZ")).c_str()), 0);
  // A folder whose name matches the package pattern must be passed over without adding entries.
  std::filesystem::create_directories(NativePath(Path("folder.pkz")));
  TFileStream* holder = new TFileStream(TText(Path("held.pkz")), true);
  holder->AddRef();
  ASSERT_TRUE(holder->IsOpen());
  fs->AddPackages(TText(dir));
  // Released before the lookup, so the missing "a.txt" further down is due to the index and not to
  // a package that is still locked.
  holder->Release();
  ASSERT_EQ(fs->GetEntries().size(), 1u);
  EXPECT_EQ(fs->GetEntries()[0].FullName.Str(), Path("b.txt"));
  EXPECT_FALSE(Open(Path("a.txt")));
}

TEST_F(FileSystem, APackageGoneAtLookupGivesAnEmptyStream) {
  Pack(Path("p.pkz"), {{"a.wav", "sound"}});
  WriteImagePackage("q.pkz", {});
  fs->AddPackages(TText(dir));
  // The entries stay in the index while their packages vanish, so the lookups below find a record
  // but have nothing to read.
  RemoveFile(NativePath(Path("p.pkz")));
  RemoveFile(NativePath(Path("q.pkz")));
  Ref<ICustomStream> s = Open(Path("a.wav"));
  // An indexed name gives a stream even now, but an empty one; null is kept for names the index
  // does not know.
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetSize(), 0);
  EXPECT_EQ(NameOf(s.Get()), ".WAV");
  // Without its header the package counts as having no image flag.
  Ref<ICustomStream> i = Open(Path("i.tga"));
  ASSERT_TRUE(i);
  EXPECT_EQ(i->GetSize(), 0);
  EXPECT_EQ(NameOf(i.Get()), ".TGA");
}

// What stands at the package's path at lookup time decides, not what the
// index saw: a package held by a stream, or replaced by something that is
// not a file, gives an empty stream and never blocks; once the package is
// back and free, the lookup reads it again.
TEST_F(FileSystem, APackageHeldOrReplacedAtLookupGivesAnEmptyStream) {
  // One way to make the package unreadable. Calling spoil with the package's native path does the
  // damage and returns a function that undoes it, which must run before the next case starts.
  struct Case {
    const char* what;
    bool opens;  // the lookup's open succeeds, only the reads come back empty
    std::function<std::function<void()>(const std::string& native)> spoil;  // returns the mend
  };
  // Builds a spoil function that moves the package aside and lets make put something else at its
  // path.
  auto replacedBy = [](std::function<void(const std::string&)> make) {
    // Takes make by value, because the returned function runs long after replacedBy has ended.
    return [make](const std::string& native) {
      std::filesystem::rename(native, native + ".away");
      make(native);
      // The path is copied into the mend, since the string passed to spoil is a temporary that is
      // gone by the time the mend runs. The replacement must be removed first so that the package
      // can take its place again.
      return std::function<void()>([native] {
        std::filesystem::remove(native);
        std::filesystem::rename(native + ".away", native);
      });
    };
  };
  const std::vector<Case> cases = {
      {"held by a file stream", false,
       [this](const std::string&) {
         // Packages are opened without sharing, so this stream keeps the file system out. Its only
         // reference passes to the mend, which releases it.
         TFileStream* holder = new TFileStream(TText(Path("q.pkz")), true);
         holder->AddRef();
         EXPECT_TRUE(holder->IsOpen());
         return std::function<void()>([holder] { holder->Release(); });
       }},
      {"replaced by a folder", false,
       replacedBy([](const std::string& native) { std::filesystem::create_directories(native); })},
#ifndef _WIN32
      {"replaced by a named pipe", true,
       replacedBy([](const std::string& native) { EXPECT_EQ(mkfifo(native.c_str(), 0644), 0); })},
#endif
  };
  WriteImagePackage("q.pkz", {{"a.txt", "text"}});
  fs->AddPackages(TText(dir));
  const char* names[] = {"i.tga", "a.txt"};
  std::vector<std::string> whole;
  // Records what both names give while the package is intact, one TGL image and one text, for the
  // comparison after each mend.
  for (const char* name : names) whole.push_back(Contents(Open(Path(name)).Get()));
  ASSERT_EQ(whole[1], "text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The directory is not indexed again after spoiling or mending, so the lookups work from the
    // old records throughout.
    std::function<void()> mend = c.spoil(NativePath(Path("q.pkz")));
    for (const char* name : names) {
      Ref<ICustomStream> s = Open(Path(name));
      ASSERT_TRUE(s);
      EXPECT_EQ(s->GetSize(), 0);
      // An unopened package counts as having no image flag.
      if (!c.opens) {
        // The image flag is read from the package at lookup time. When the package cannot be
        // opened, "i.tga" is therefore named ".TGA" and not ".TGL". The pipe case opens, so its
        // name is left unchecked.
        EXPECT_EQ(NameOf(s.Get()), UpperText(ExtractExt(TText(name))).Str());
      }
    }
    mend();
    for (size_t k = 0; k < whole.size(); ++k) EXPECT_EQ(Contents(Open(Path(names[k])).Get()), whole[k]);
  }
}

// Handmade packages: a header, directory entries and the data after them.
std::string HandmadePackage(bool imageFlag, uint32_t promised, const std::vector<std::string>& entries,
                            const std::string& data) {
  // The promised count goes into the header without being compared with the entries, which lets
  // tests write a header that claims more than the file holds.
  std::string bytes = PackageHeader(promised, imageFlag);
  for (const std::string& e : entries) bytes += e;
  return bytes + data;
}

// An entry takes 136 bytes, a 128-byte name and two 32-bit numbers for offset and size, so the
// data begins at byte 148.
const uint32_t kDataAfterOne = 12 + 136;  // where the data of a one-entry package starts

TEST_F(FileSystem, BrokenStoredDataGivesAnEmptyStreamWithItsName) {
  packer::TPackageBuilder builder;
  std::string error;
  // AddStored takes the bytes as the packed form, so they can be something that does not inflate.
  ASSERT_TRUE(builder.AddStored("bad.wav", "not a zlib stream", &error));
  ASSERT_TRUE(builder.AddStored("cut.wav", Deflated("a longer resource text").substr(0, 8), &error));
  Write(builder, Path("p.pkz"));
  // The entry points 1 GiB into a file of only 148 bytes, so nothing can be read at its offset.
  ASSERT_TRUE(
      WriteFileBytes(Path("far.pkz"), HandmadePackage(false, 1, {DirectoryEntry("far.wav", 1u << 30, 16)}, "")));
  fs->AddPackages(TText(dir));
  for (const char* name : {"bad.wav", "cut.wav", "far.wav"}) {
    Ref<ICustomStream> s = Open(Path(name));
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->GetSize(), 0) << name;
    EXPECT_EQ(NameOf(s.Get()), ".WAV");
  }
}

TEST_F(FileSystem, TheIndexHoldsOnlyTheEntriesTheFileReallyHas) {
  const struct {
    const char* what;
    std::string bytes;
    size_t indexed;
  } cases[] = {
      {"four billion promised, none there", PackageHeader(0xFFFFFFFFu, false), 0},
      {"five promised, two and a half there",
       HandmadePackage(false, 5, {DirectoryEntry("one.txt", 0, 0), DirectoryEntry("two.txt", 0, 0)},
                       std::string(68, 'x')),
       2},
      {"shorter than a header", std::string("\x02\x00\x00", 3), 0},
      {"nothing at all", std::string(), 0},
  };
  // In the second case the 68 extra bytes are half of a 136-byte entry, so just the two complete
  // entries count although the header promises five. The third file has 3 of the 12 header bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDirectory(Path("case"));
    ASSERT_TRUE(WriteFileBytes(Path("case\\p.pkz"), c.bytes));
    // Without clearing, entries of the previous case would be counted too.
    fs->ClearPackages();
    fs->AddPackages(TText(Path("case")));
    EXPECT_EQ(fs->GetEntries().size(), c.indexed);
    EXPECT_FALSE(Open(Path("case\\")));  // no zero records whose name is the directory alone
  }
}

TEST_F(FileSystem, ANameWithoutAZeroByteIsItsFull128Bytes) {
  // 124 + 4 characters fill the name field completely, leaving no room for a terminating zero.
  std::string name(124, 'n');
  name += ".txt";
  std::string packed = Deflated("long-named");
  ASSERT_TRUE(WriteFileBytes(
      Path("p.pkz"),
      HandmadePackage(false, 1, {DirectoryEntry(name, kDataAfterOne, static_cast<uint32_t>(packed.size()))}, packed)));
  fs->AddPackages(TText(dir));
  ASSERT_EQ(fs->GetEntries().size(), 1u);
  // Reading on to the next zero byte would add bytes of the offset and size to the name.
  EXPECT_EQ(fs->GetEntries()[0].FullName.Str(), Path(name));
  Ref<ICustomStream> s = Open(Path(name));
  ASSERT_TRUE(s);
  EXPECT_EQ(Contents(s.Get()), "long-named");
  EXPECT_EQ(NameOf(s.Get()), ".TXT");
}

TEST_F(FileSystem, StoredSizesRunningPastTheEndReadWhatIsThere) {
  // A 20-byte TGL header. Its length field at offset 12 is filled in separately for each case.
  std::string header(20, '\0');
  PutU32(&header, 0, 2);
  PutU32(&header, 4, 1);
  header[8] = 24;
  std::string packed = Deflated("inflated whole");
  const struct {
    const char* what;
    bool imageFlag;
    const char* name;
    uint32_t storedLength;  // the TGL length L, or the entry size
    std::string data;
    std::string expected;
    const char* streamName;
  } cases[] = {
      {"TGL length beyond the end", true, "t.tga", 1000, "0123456789", "0123456789", ".TGL"},
      {"TGL length of nearly 2 GiB", true, "t.bmp", 0x7FFFFFF0u, "abc", "abc", ".TGL"},
      {"TGL length above 2 GiB copies nothing", true, "t.jpg", 0x80000000u, "abc", "", ".TGL"},
      {"entry size beyond the end", false, "e.txt", 0x7FFFFFF0u, packed, "inflated whole", ".TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDirectory(Path("case"));
    std::string stored = c.data;
    uint32_t size = c.storedLength;
    std::string prefix;
    if (c.imageFlag) {
      // Only TGL entries have this header before their data. For the ordinary entry the prefix
      // stays empty and the size in the directory entry is the one under test.
      prefix = header;
      PutU32(&prefix, 12, c.storedLength);
      size = 0;  // not used for TGL entries
    }
    ASSERT_TRUE(WriteFileBytes(
        Path("case\\p.pkz"),
        HandmadePackage(c.imageFlag, 1, {DirectoryEntry(c.name, kDataAfterOne, size)}, prefix + stored)));
    fs->ClearPackages();
    fs->AddPackages(TText(Path("case")));
    Ref<ICustomStream> s = Open(Path("case\\") + c.name);
    ASSERT_TRUE(s);
    EXPECT_EQ(NameOf(s.Get()), c.streamName);
    // A TGL stream keeps its header and the data that is really there: a length of 1000 with 10
    // bytes present gives 20 + 10 bytes. A length of 0x80000000, negative as a signed 32-bit
    // number, gives the header alone. The ordinary entry must still inflate to its full text.
    EXPECT_TRUE(Contents(s.Get()) == prefix + c.expected);
  }
}

TEST(FileSystemLog, CreationAndDestructionAreLogged) {
  // Removes lines left by earlier tests, since the lines are counted below.
  TruncateLogFile();
  TLog* log = new TLog();
  log->AddRef();
  // The file system logs through the global g.Log, so the test puts its own log there and restores
  // the old one afterwards.
  TLog* saved = g.Log;
  g.Log = log;
  {
    // The inner scope destroys the file system while g.Log still points to the test's log;
    // otherwise the closing line would go elsewhere.
    Ref<TFileSystem> fs = NewFileSystem();
    fs->AddPackages(TText("nowhere"));
    Ref<ICustomStream> s;
    fs->OpenFile(TText("nowhere\\x"), s.Out());
  }
  g.Log = saved;
  // Dropping the last reference writes the log's closing banner, so this must come before the file
  // is read.
  log->Release();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("SysLog.log", &bytes));
  std::vector<std::string> lines = CrLfLines(bytes);
  // Three lines in total also means that neither indexing a directory that does not exist nor a
  // failed OpenFile logs anything.
  ASSERT_EQ(lines.size(), 3u);  // and the log's own closing banner
  EXPECT_EQ(lines[0], "[FSYS]\t--==INIT==--");
  EXPECT_EQ(lines[1], "[FSYS]\t--==FREE==--");
}

}  // namespace
