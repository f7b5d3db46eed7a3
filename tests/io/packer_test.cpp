// The packer: what it writes is what the engine's lookup gives back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "io/sys_compress.h"
#include "packer/package_reader.h"
#include "packer/packer_cli.h"
#include "support/image_fixtures.h"
#include "support/packages.h"
#include "support/scratch_dir.h"
#include "support/zlib_data.h"
#include "textures/image_test_support.h"
#include "textures/png_fixtures.h"
#include "textures/u_image.h"

using namespace vt_test;
namespace fs = std::filesystem;

namespace {

// What one run of the packer leaves behind: its exit code and the text it sent to the output and
// error streams, kept apart so a test can tell a result from a complaint.
struct TRun {
  int code;
  std::string out;
  std::string err;
};

// Runs the command line inside the test process, with string streams in place of the console. The
// arguments start at the command word, with no program name before it.
TRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = packer::RunPacker(args, out, err);
  return TRun{code, out.str(), err.str()};
}

// Gives each test a directory named after the test, under the current directory, so tests leave no
// files in each other's way. Packages are made through the tool or a builder and read back through
// the engine's file system.
class Packer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string("pk_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FreshDirectory(dir);
    fileSystem = NewFileSystem();
  }
  // The backslash form, which the engine's lookups and the file helpers take. The packer and
  // std::filesystem get the Native form of the same path.
  std::string Path(const std::string& name) const { return dir + "\\" + name; }
  std::string Native(const std::string& name) const { return NativePath(Path(name)); }
  // Gives an empty Ref when the lookup finds nothing, so callers assert on it before they read
  // from the stream.
  Ref<ICustomStream> Open(const std::string& name) {
    Ref<ICustomStream> s;
    fileSystem->OpenFile(TText(name), s.Out());
    return s;
  }

  std::string dir;
  Ref<vt::TFileSystem> fileSystem;
};

TEST_F(Packer, ADirectoryRoundTripsThroughTheEngine) {
  // Covers a file at the top, a large one, one two directories deep, and one with no bytes, which
  // must still be found on lookup.
  const TEntryList files = {{"readme.txt", "read me"},
                            {"music\\theme.wav", PseudoRandom(200000, 1, 40)},
                            {"music\\loops\\a.wav", PseudoRandom(3000, 2)},
                            {"empty.dat", ""}};
  for (const auto& f : files) {
    fs::create_directories(fs::path(Native("src\\" + f.first)).parent_path());
    ASSERT_TRUE(WriteFileBytes(Path("src\\" + f.first), f.second));
  }
  // The package goes into a directory without the loose files. Were they side by side, a lookup
  // could be answered by the source file and prove nothing about the package.
  FreshDirectory(Path("Data"));
  TRun run = RunTool({"create", Native("Data\\all.pkz"), Native("src")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");  // a small job shows no progress

  // Entries answer under the directory that holds the package: readme.txt inside Data\all.pkz is
  // opened as Data\readme.txt.
  fileSystem->AddPackages(TText(Path("Data")));
  for (const auto& f : files) {
    Ref<ICustomStream> s = Open(Path("Data\\" + f.first));
    ASSERT_TRUE(s) << f.first;
    // Compared as a bool so that a mismatch does not print 200000 bytes.
    EXPECT_TRUE(Contents(s.Get()) == f.second) << f.first;
  }

  run = RunTool({"list", Native("Data\\all.pkz")});
  ASSERT_EQ(run.code, 0) << run.err;
  // The two spaces before and the line break after pin the whole name: it has to end its line,
  // directories included.
  for (const auto& f : files) EXPECT_NE(run.out.find("  " + f.first + "\n"), std::string::npos) << run.out;

  // Nothing has created "out" or the directories under it, so extraction has to make them. With no
  // names after the directory, all entries are extracted.
  run = RunTool({"extract", Native("Data\\all.pkz"), Native("out")});
  ASSERT_EQ(run.code, 0) << run.err;
  for (const auto& f : files) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Path("out\\" + f.first), &bytes)) << f.first;
    EXPECT_TRUE(bytes == f.second) << f.first;
  }
}

TEST_F(Packer, APackageMadeInsideItsInputLeavesItselfOut) {
  ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "a"));
  // The input is the test directory itself, where the package is also written. The second run
  // matters because all.pkz from the first is by then an ordinary file among the inputs; it must
  // be skipped without failing the job.
  for (int run = 0; run < 2; ++run) ASSERT_EQ(RunTool({"create", Native("all.pkz"), Native("")}).code, 0);
  packer::TPackageListing listing;
  std::string error;
  ASSERT_TRUE(packer::ListPackage(Native("all.pkz"), &listing, &error)) << error;
  ASSERT_EQ(listing.Entries.size(), 1u);
  EXPECT_EQ(listing.Entries[0].Name, "a.txt");
}

TEST_F(Packer, FilesAreNamedWithoutTheirDirectoryAndExtractedByName) {
  ASSERT_TRUE(WriteFileBytes(Path("one.txt"), "1"));
  ASSERT_TRUE(WriteFileBytes(Path("two.txt"), "2"));
  ASSERT_EQ(RunTool({"create", "-q", Native("p.pkz"), Native("one.txt"), Native("two.txt")}).code, 0);
  packer::TPackageListing listing;
  std::string error;
  ASSERT_TRUE(packer::ListPackage(Native("p.pkz"), &listing, &error)) << error;
  ASSERT_EQ(listing.Entries.size(), 2u);
  EXPECT_EQ(listing.Entries[0].Name, "one.txt");
  EXPECT_EQ(listing.Entries[1].Name, "two.txt");
  EXPECT_FALSE(listing.ImageFlag);

  // TWO.TXT picks two.txt, so names given to extract are matched without regard to case, and
  // entries not named stay in the package.
  TRun run = RunTool({"extract", Native("p.pkz"), Native("out"), "TWO.TXT"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(FileIsThere(Path("out\\two.txt")));
  EXPECT_FALSE(FileIsThere(Path("out\\one.txt")));
  // A name that matches no entry is a failure, not an empty success.
  EXPECT_EQ(RunTool({"extract", Native("p.pkz"), Native("out"), "three.txt"}).code, 1);
}

TEST_F(Packer, TglImagesRoundTripInTheLayoutTheDecoderReads) {
  packer::TTglImage rgb, rgba;
  rgb.Width = 3;
  rgb.Height = 2;
  rgb.BitsPerPixel = 24;
  // The byte count must fit the dimensions exactly: 3 x 2 pixels of 3 bytes are 18, and below 1 x
  // 4 pixels of 4 bytes are 16.
  rgb.Pixels = PseudoRandom(18, 3);
  rgba.Width = 1;
  rgba.Height = 4;
  rgba.BitsPerPixel = 32;
  rgba.Pixels = PseudoRandom(16, 4);
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress);
    packer::TPackageBuilder builder(true);
    builder.SetCompressImages(compress);
    std::string error;
    ASSERT_TRUE(builder.AddTglImage("rgb.tga", rgb, &error)) << error;
    ASSERT_TRUE(builder.AddTglImage("rgba.BMP", rgba, &error)) << error;
    FreshDirectory(Path("img"));
    Write(builder, Path("img\\p.pkz"));
    // Both passes write a package to the same path, so what was indexed in the first has to go
    // before the new file is added.
    fileSystem->ClearPackages();
    fileSystem->AddPackages(TText(Path("img")));
    for (const packer::TTglImage* image : {&rgb, &rgba}) {
      // The second image was added as rgba.BMP and is asked for as rgba.bmp: the lookup ignores
      // case.
      Ref<ICustomStream> s = Open(Path(image == &rgb ? "img\\rgb.tga" : "img\\rgba.bmp"));
      ASSERT_TRUE(s);
      // The stream is named for the stored form, not for the extension of the entry, which is .tga
      // or .bmp here.
      EXPECT_EQ(NameOf(s.Get()), ".TGL");
      std::string tgl = Contents(s.Get());
      ASSERT_GE(tgl.size(), 20u);
      std::string header = tgl.substr(0, 20);
      // The expected 20-byte header starts as zeros, so bytes not set below are checked to be zero
      // too. For the uncompressed 3 x 2 image it holds width 3 at 0, height 2 at 4, 24 bits at 8,
      // payload size 18 at 12, and 0 at 16 for no compression.
      std::string expected(20, '\0');
      PutU32(&expected, 0, static_cast<uint32_t>(image->Width));
      PutU32(&expected, 4, static_cast<uint32_t>(image->Height));
      expected[8] = static_cast<char>(image->BitsPerPixel);
      // The size is that of the payload as stored, so with compression it is the compressed length
      // and not width x height x bytes per pixel.
      PutU32(&expected, 12, static_cast<uint32_t>(tgl.size() - 20));
      expected[16] = compress ? 1 : 0;
      EXPECT_TRUE(header == expected);
      std::string payload = tgl.substr(20);
      if (compress) {
        void* out = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(vt::DecompressBuffer(payload.data(), static_cast<uint32_t>(payload.size()), 0, &out, &size));
        payload.assign(static_cast<char*>(out), size);
        // The decompressed block belongs to the caller and goes back through the platform layer,
        // after its bytes have been copied into the string.
        vt::platform::FreeBlock(out);
      }
      EXPECT_TRUE(payload == image->Pixels);
    }
  }
}

TEST_F(Packer, EncodeTglRefusesImagesItCannotDescribe) {
  // Each case breaks one rule. The 16-bit image has the right 8 bytes, so its depth alone is
  // wrong; 2 x 2 at 24 bits needs 12 bytes and gets 11; at 32 bits it needs 16 and gets 17. The
  // last needs 65536 x 65536 x 4 = 2^34 bytes, which is 0 when cut to 32 bits and would then agree
  // with its empty pixel string, so the size has to be worked out in a wider type.
  const struct {
    const char* what;
    int32_t width, height;
    uint8_t bpp;
    size_t bytes;
  } cases[] = {
      {"16 bits per pixel", 2, 2, 16, 8}, {"too few pixels", 2, 2, 24, 11},         {"too many pixels", 2, 2, 32, 17},
      {"negative width", -2, 2, 24, 0},   {"more than 2 GiB", 65536, 65536, 32, 0},
  };
  for (const auto& c : cases) {
    packer::TTglImage image;
    image.Width = c.width;
    image.Height = c.height;
    image.BitsPerPixel = c.bpp;
    image.Pixels.assign(c.bytes, 'p');
    std::string tgl, error;
    EXPECT_FALSE(packer::EncodeTgl(image, true, &tgl, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(Packer, ImagesNeedADecoderToBePackedAsTgl) {
  // Eight bytes of text are shorter than a TGA header, so no decoder can make a picture of them.
  // With --images that fails the job, names the file and leaves no package.
  ASSERT_TRUE(WriteFileBytes(Path("wall.tga"), "TGA file"));
  TRun run = RunTool({"create", "--images", Native("p.pkz"), Native("wall.tga")});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("wall.tga"), std::string::npos) << run.err;
  EXPECT_FALSE(FileIsThere(Path("p.pkz")));

  // A decoder plugged in turns the file into TGL pixels.
  packer::TPackageBuilder builder(true);
  builder.SetCompressImages(false);
  // Turns the 8 bytes of the file into an 8 x 1 image at 24 bits. That needs 24 bytes, which is
  // why the content is repeated three times.
  builder.SetImageDecoder([](const std::string& bytes, packer::TTglImage* image, std::string*) {
    image->Width = static_cast<int32_t>(bytes.size());
    image->Height = 1;
    image->BitsPerPixel = 24;
    image->Pixels = bytes + bytes + bytes;
    return true;
  });
  std::string error;
  ASSERT_TRUE(builder.AddFile("wall.tga", Native("wall.tga"), &error)) << error;
  // The same file on disk under a .txt name is stored untouched: the name of the entry, not that
  // of the source file, decides whether the decoder is used.
  ASSERT_TRUE(builder.AddFile("wall.txt", Native("wall.tga"), &error)) << error;
  FreshDirectory(Path("Data"));
  Write(builder, Path("Data\\p.pkz"));
  fileSystem->AddPackages(TText(Path("Data")));
  Ref<ICustomStream> s = Open(Path("Data\\wall.tga"));
  ASSERT_TRUE(s);
  EXPECT_EQ(NameOf(s.Get()), ".TGL");
  // Skips the 20-byte header. The ninth byte, a second "T", shows the repeated pixels of the
  // decoder; the file itself has eight bytes.
  EXPECT_EQ(Contents(s.Get()).substr(20, 9), "TGA fileT");
  Ref<ICustomStream> t = Open(Path("Data\\wall.txt"));
  ASSERT_TRUE(t);
  EXPECT_EQ(Contents(t.Get()), "TGA file");
}

TEST_F(Packer, RefusesWhatThePackageCannotHold) {
  ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "a"));
  // The longest name an entry can have; one more character is refused below.
  const std::string longest(127, 'n');
  const struct {
    const char* what;
    std::vector<std::string> args;
    // 2 when the command line itself is wrong, 1 when a well-formed command cannot be carried out.
    int code;
    const char* message;  // a part of the error text
  } cases[] = {
      {"a missing input", {"create", Native("p.pkz"), Native("missing.txt")}, 1, "cannot read"},
      {"a missing directory", {"create", Native("p.pkz"), Native("missing\\")}, 1, "cannot read"},
      {"the same name twice", {"create", Native("p.pkz"), Native("a.txt"), Native("a.txt")}, 1, "two entries"},
      {"no input", {"create", Native("p.pkz")}, 2, "usage"},
      {"an unknown option", {"create", "--fast", Native("p.pkz"), Native("a.txt")}, 2, "unknown option"},
      {"an unknown command", {"pack", Native("p.pkz")}, 2, "unknown command"},
      {"listing a missing package", {"list", Native("none.pkz")}, 1, "cannot read"},
      {"listing something shorter than a header", {"list", Native("a.txt")}, 1, "not a package"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRun run = RunTool(c.args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // No case may leave a package behind, not even the one whose inputs exist and clash only by
    // name. That also keeps the cases independent, since they share this path.
    EXPECT_FALSE(FileIsThere(Path("p.pkz")));
  }

  packer::TPackageBuilder builder;
  std::string error;
  EXPECT_TRUE(builder.AddBytes(longest, "fits", &error)) << error;
  EXPECT_FALSE(builder.AddBytes(longest + "x", "too long", &error));
  EXPECT_NE(error.find("128 characters"), std::string::npos) << error;
  // The length is given because a plain literal would end at the zero byte and become the valid
  // name "zero".
  EXPECT_FALSE(builder.AddBytes(std::string("zero\0byte", 9), "", &error));
  EXPECT_FALSE(builder.AddBytes(std::string(), "", &error));
  EXPECT_FALSE(builder.AddBytes(std::string(longest).replace(0, 1, "N"), "", &error));  // case-blind duplicate
  // Refused entries do not spoil the builder: it still writes the one it accepted.
  Write(builder, Path("p.pkz"));
  fileSystem->AddPackages(TText(dir));
  Ref<ICustomStream> s = Open(Path(longest));
  ASSERT_TRUE(s);
  EXPECT_EQ(Contents(s.Get()), "fits");
}

TEST_F(Packer, APackageBeyondTheOffsetLimitIsNotWritten) {
  packer::TPackageBuilder builder;
  builder.SetSizeLimit(4096);
  std::string error;
  ASSERT_TRUE(builder.AddBytes("small.txt", "small", &error));
  // Adding succeeds although the data is over the limit; the size is judged in Write.
  // Pseudo-random bytes are used because a repeated letter would compress to far less than 4096.
  ASSERT_TRUE(builder.AddBytes("big.bin", PseudoRandom(8192, 5), &error));
  EXPECT_FALSE(builder.Write(Native("p.pkz"), packer::TProgressFn(), &error));
  EXPECT_NE(error.find("larger than 4096 bytes"), std::string::npos) << error;
  EXPECT_FALSE(FileIsThere(Path("p.pkz")));

  packer::TPackageBuilder crowded;
  // Room for the 12-byte header and one directory entry of 136 bytes, 148 in all. Two entries need
  // 12 + 272 = 284 before any data, so the directory has to count towards the limit even when the
  // entries are empty.
  crowded.SetSizeLimit(12 + 136);
  ASSERT_TRUE(crowded.AddBytes("a", "", &error));
  ASSERT_TRUE(crowded.AddBytes("b", "", &error));
  EXPECT_FALSE(crowded.Write(Native("p.pkz"), packer::TProgressFn(), &error));
  EXPECT_FALSE(FileIsThere(Path("p.pkz")));
  // The largest signed 32-bit value, used when no smaller limit is set for a test.
  EXPECT_EQ(packer::kMaxPackageSize, 0x7FFFFFFFu);
}

TEST_F(Packer, ReportsProgressUpToTheWholeJob) {
  packer::TPackageBuilder builder;
  std::string error;
  ASSERT_TRUE(WriteFileBytes(Path("big.bin"), PseudoRandom(3 << 20, 6, 64)));
  ASSERT_TRUE(builder.AddFile("big.bin", Native("big.bin"), &error)) << error;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(builder.AddBytes("f" + std::to_string(i), "0123456789", &error));
  std::vector<packer::TProgress> seen;
  ASSERT_TRUE(builder.Write(
      Native("p.pkz"), [&](const packer::TProgress& p) { seen.push_back(p); }, &error))
      << error;
  ASSERT_GT(seen.size(), 21u);  // the big file reports as it goes
  // Equal neighbours are allowed; the count may stand still but must not go back.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].DoneBytes, seen[i - 1].DoneBytes);
  EXPECT_EQ(seen.back().DoneBytes, seen.back().TotalBytes);
  // Progress is counted in input bytes, before compression: 3145728 for the big file and 20 x 10
  // for the small ones, 3145928 in total.
  EXPECT_EQ(seen.back().TotalBytes, (3u << 20) + 200u);

  // Progress is asked for by option, since a small job shows none by itself. With a single entry,
  // 50% can only be reported from the middle of that file.
  TRun run = RunTool({"create", "--progress", Native("q.pkz"), Native("big.bin")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find(" 50%"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("100% (1 of 1 entries"), std::string::npos) << run.err;
}

TEST_F(Packer, ExtractRefusesNamesThatLeaveTheDirectory) {
  std::string packed = Deflated("escaped");
  // Four ways out of the target: its parent, the root, a drive-relative path, and a path that
  // first goes down one level and then up two, which a check of the beginning alone would miss.
  for (const char* name : {"..\\escaped.txt", "\\escaped.txt", "c:escaped.txt", "a\\..\\..\\escaped.txt"}) {
    SCOPED_TRACE(name);
    // Put together by hand. The data starts at 12 + 136 = 148, right after the header and the
    // single directory entry, so the package is well formed and the name is the one thing wrong
    // with it.
    std::string bytes =
        PackageHeader(1, false) + DirectoryEntry(name, 12 + 136, static_cast<uint32_t>(packed.size())) + packed;
    ASSERT_TRUE(WriteFileBytes(Path("evil.pkz"), bytes));
    TRun run = RunTool({"extract", Native("evil.pkz"), Native("out")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("leave"), std::string::npos) << run.err;
    // The parent of "out", where the first and last names would land. The next check looks in the
    // current directory, where a drive-relative name could end up.
    EXPECT_FALSE(FileIsThere(Path("escaped.txt")));
    EXPECT_FALSE(FileIsThere("escaped.txt"));
  }
}

// Image files go through the engine's decoders: a palettised BMP with a
// version 5 header is stored as its real colours, and one the engine
// refuses (4-bit run-length encoding) fails the job. The job writes beside
// the package and renames at the end, so the last good package survives.
TEST_F(Packer, ImagesAreStoredAsTheEngineDecodesThemAndFailuresKeepTheOldPackage) {
  BmpLayout paletted;
  paletted.headerSize = 124;
  paletted.bits = 8;
  paletted.width = 2;
  paletted.height = 1;
  PutU32(paletted.palette, 0x00102030u);
  PutU32(paletted.palette, 0x00405060u);
  // The two pixels are palette indexes 1 and 0, in reverse order so that a lookup that ignored the
  // palette could not pass. The length is explicit because of the zero byte, and the row is padded
  // as BMP requires.
  ASSERT_TRUE(WriteFileBytes(Path("v5.bmp"), BmpWith(paletted, PadRows(std::string("\x01\x00", 2), 2))));
  BmpLayout rle4 = paletted;
  rle4.headerSize = 40;
  rle4.bits = 4;
  rle4.compression = 2;
  ASSERT_TRUE(WriteFileBytes(Path("rle4.bmp"), BmpWith(rle4, std::string("\x02\x10\x00\x01", 4))));

  // Stored uncompressed, so that the pixels can be compared right after the 20-byte header.
  ASSERT_EQ(RunTool({"create", "-q", "--raw-images", "--images", Native("p.pkz"), Native("v5.bmp")}).code, 0);
  packer::TPackageListing listing;
  std::string error, good, stored;
  ASSERT_TRUE(packer::ListPackage(Native("p.pkz"), &listing, &error)) << error;
  ASSERT_TRUE(packer::ReadEntry(Native("p.pkz"), listing.Entries.at(0), &stored, &error)) << error;
  EXPECT_EQ(stored.substr(20), "\x40\x50\x60\x10\x20\x30");  // R, G, B of entries 1 and 0
  ASSERT_TRUE(ReadFileBytes(Path("p.pkz"), &good));

  // The good image comes first, so the job already has an entry when the second one fails.
  TRun run = RunTool({"create", "-q", "--images", Native("p.pkz"), Native("v5.bmp"), Native("rle4.bmp")});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("rle4.bmp"), std::string::npos) << run.err;
  std::string after;
  ASSERT_TRUE(ReadFileBytes(Path("p.pkz"), &after));
  // Byte for byte the package of the earlier run, and the unfinished file beside it must be gone
  // as well.
  EXPECT_EQ(after, good);
  EXPECT_FALSE(FileIsThere(Path("p.pkz.partial")));
}

TEST_F(Packer, APackageIsNeverOneOfItsOwnInputs) {
  ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "a"));
  ASSERT_EQ(RunTool({"create", "-q", Native("p.pkz"), Native("a.txt")}).code, 0);
  std::string before, after;
  ASSERT_TRUE(ReadFileBytes(Path("p.pkz"), &before));
  // Naming the package as an input is an error, unlike finding it inside an input directory, where
  // it is quietly left out.
  TRun run = RunTool({"create", "-q", Native("p.pkz"), Native("p.pkz")});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("package being made"), std::string::npos) << run.err;
  ASSERT_TRUE(ReadFileBytes(Path("p.pkz"), &after));
  EXPECT_EQ(after, before);
}

// An entry in TGL form is extracted with ".tgl" added; a sibling of that
// very name (in any case) would take its file. Nothing is extracted then.
TEST_F(Packer, ExtractRefusesTwoEntriesForOneFile) {
  for (const char* sibling : {"x.tga.tgl", "X.TGA.TGL"}) {
    SCOPED_TRACE(sibling);
    packer::TPackageBuilder builder(true);
    packer::TTglImage image;
    image.Width = image.Height = 1;
    image.BitsPerPixel = 24;
    image.Pixels = "abc";
    std::string error;
    ASSERT_TRUE(builder.AddTglImage("x.tga", image, &error)) << error;
    ASSERT_TRUE(builder.AddBytes(sibling, "not the picture", &error)) << error;
    // Clashes with nothing, yet it must not be extracted either: the empty directory below shows
    // that the check comes before the first file is written.
    ASSERT_TRUE(builder.AddBytes("other.txt", "other", &error)) << error;
    Write(builder, Path("clash.pkz"));
    // Emptied in each pass, because the last extraction of the pass before leaves x.tga.tgl there
    // and the check for an empty directory would fail.
    FreshDirectory(Path("out"));
    TRun run = RunTool({"extract", Native("clash.pkz"), Native("out")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("x.tga is stored as TGL pixels"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(Native("out")));
    // The clash counts among the entries chosen for extraction, not among those in the package.
    EXPECT_EQ(RunTool({"extract", Native("clash.pkz"), Native("out"), "x.tga"}).code, 0);  // one of them alone is fine
    EXPECT_TRUE(FileIsThere(Path("out\\x.tga.tgl")));
  }
}

TEST_F(Packer, ListShowsADirectoryShorterThanItsHeaderSays) {
  // The header says three entries and the file ends after one, at 148 bytes. Listing still
  // succeeds, shows the entry that is there and reports the difference.
  std::string bytes = PackageHeader(3, true) + DirectoryEntry("only.tga", 0, 0);
  ASSERT_TRUE(WriteFileBytes(Path("short.pkz"), bytes));
  TRun run = RunTool({"list", Native("short.pkz")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("image flag set"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("promises 3 entries, the file holds 1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("only.tga  (TGL)"), std::string::npos) << run.out;
}

TEST_F(Packer, HelpPrintsTheUsage) {
  TRun run = RunTool({"help"});
  // Asked for, the usage is a result: code 0 and on the output stream. After a bad command line it
  // goes to the error stream with code 2.
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, packer::kUsage);
}

// ---- PNG and run-length TGA ---------------------------------------------------------

struct TDecoded {
  vt::TDecodeResult Result;
  std::string Name;  // the stream's
  int32_t Width, Height;
  uint16_t Format;
  std::string Pixels;
};

// Without a stream the result is Failed, so a lookup that found nothing shows up as a failed
// comparison in the test and not as a crash. The stream is borrowed for the call, which lets
// callers pass one held by a temporary Ref.
TDecoded DecodeWithoutBGRA(ICustomStream* stream) {
  TDecoded d{vt::TDecodeResult::Failed, stream ? NameOf(stream) : "", 0, 0, 0, ""};
  if (!stream) return d;
  vt::TDecodedImage image;
  d.Result = vt::DecodeImage(stream, image, vt::TImageOptions());
  d.Width = image.Width, d.Height = image.Height, d.Format = image.Format;
  // There may be no pixels after a refused decode. Otherwise the size follows from the image: 3 x
  // 2 at 32 bits gives 24 bytes.
  if (image.Pixels)
    d.Pixels.assign(reinterpret_cast<const char*>(image.Pixels.get()),
                    static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8));
  return d;
}

// Run-length packets over 3 x 2 pixels of the given size: a run of two, three
// pixels as they are (running on into the next row), one more as it is.
std::string RunLengthPackets(const std::string& p, size_t pixel) {
  auto at = [&](int i) { return p.substr(i * pixel, pixel); };
  // In the first byte of a packet the top bit marks a run and the rest is the count less one: 0x81
  // repeats pixel 0 twice, 0x02 is followed by three pixels, 0 by one, six in all. Pixel 1 is
  // never written, so the caller must make it equal to pixel 0. The zero is a char because a
  // string literal of it would append nothing.
  return "\x81" + at(0) + "\x02" + at(2) + at(3) + at(4) + '\x00' + at(5);
}

TEST_F(Packer, PngAndRunLengthTgaWithAndWithoutTheImageFlag) {
  const vt_test::TPngCase& png = vt_test::PngCase("type6_8bit_13x7_interlaced");
  std::string pngBytes(reinterpret_cast<const char*>(png.Bytes), png.Size);
  ASSERT_TRUE(WriteFileBytes(Path("leaf.png"), pngBytes));
  struct Tga {
    const char* name;
    uint8_t depth, descriptor;
  } tgas[] = {{"skin.tga", 32, 0x28}, {"bark.tga", 24, 0}};  // top row first with alpha; bottom row first
  for (const Tga& t : tgas) {
    size_t pixel = t.depth / 8;
    std::string pixels = Pattern(6 * pixel);
    // Copies pixel 0 over pixel 1, at 24 bits bytes 0-2 over bytes 3-5, so the uncompressed file
    // and the run-length file hold the same picture.
    pixels.replace(pixel, pixel, pixels.substr(0, pixel));  // the run
    TgaFields f;
    f.Width = 3, f.Height = 2, f.Depth = t.depth, f.Descriptor = t.descriptor;
    ASSERT_TRUE(WriteFileBytes(Path(std::string("plain_") + t.name), TgaFile(f, pixels)));
    // Type 10 is run-length true colour; the other header fields stay as they were for the plain
    // file, which serves as the reference.
    f.ImageType = 10;
    ASSERT_TRUE(WriteFileBytes(Path(t.name), TgaFile(f, RunLengthPackets(pixels, pixel))));
  }
  Ref<ICustomStream> loosePng = NamedStream(pngBytes, ".PNG");
  TDecoded png0 = DecodeWithoutBGRA(loosePng.Get());
  ASSERT_EQ(png0.Result, vt::TDecodeResult::Decoded);

  for (bool images : {true, false}) {
    std::string package = images ? "tgl" : "plain";
    FreshDirectory(Path(package));
    std::vector<std::string> args = {
        "create", "-q", Native(package + "\\p.pkz"), Native("leaf.png"), Native("skin.tga"), Native("bark.tga")};
    // Put right after "create", ahead of the package and the inputs.
    if (images) args.insert(args.begin() + 1, "--images");
    TRun run = RunTool(args);
    ASSERT_EQ(run.code, 0) << run.err;
    if (images) {
      EXPECT_NE(run.out.find("  leaf.png: PNG converted to TGL pixels\n"), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("  skin.tga: run-length TGA converted to TGL pixels\n"), std::string::npos) << run.out;
    } else {
      EXPECT_NE(run.out.find("  leaf.png: PNG stored as it is (the engine decodes it)\n"), std::string::npos)
          << run.out;
      EXPECT_NE(run.out.find("  bark.tga: note: run-length TGA stored as it is; the engine's TGA decoder refuses it"),
                std::string::npos)
          << run.out;
    }
    // Each pass has its own directory, so the packages can both stay in the index without
    // answering for one another.
    fileSystem->AddPackages(TText(Path(package)));
    TDecoded leaf = DecodeWithoutBGRA(Open(Path(package + "\\leaf.png")).Get());
    EXPECT_EQ(leaf.Name, images ? ".TGL" : ".PNG");
    ASSERT_EQ(leaf.Result, vt::TDecodeResult::Decoded);
    EXPECT_EQ(leaf.Format, png0.Format);
    EXPECT_TRUE(leaf.Pixels == png0.Pixels);
    for (const Tga& t : tgas) {
      TDecoded packed = DecodeWithoutBGRA(Open(Path(package + "\\" + t.name)).Get());
      Ref<ICustomStream> plain;
      // The reference lies loose in the test directory and is in neither package, so it goes
      // through the engine's own TGA decoder.
      fileSystem->OpenFile(TText(Path(std::string("plain_") + t.name)), plain.Out());
      TDecoded uncompressed = DecodeWithoutBGRA(plain.Get());
      ASSERT_EQ(uncompressed.Result, vt::TDecodeResult::Decoded) << t.name;
      if (!images) {
        // The engine's own TGA decoder keeps refusing run-length files.
        EXPECT_EQ(packed.Name, ".TGA") << t.name;
        EXPECT_EQ(packed.Result, vt::TDecodeResult::Rejected) << t.name;
        continue;
      }
      EXPECT_EQ(packed.Name, ".TGL") << t.name;
      ASSERT_EQ(packed.Result, vt::TDecodeResult::Decoded) << t.name;
      EXPECT_EQ(packed.Width, 3) << t.name;
      EXPECT_EQ(packed.Format, uncompressed.Format) << t.name;
      // The same pixels whether the packer undid the run-length packets or the engine read the
      // plain file, for the picture stored bottom row first as well.
      EXPECT_EQ(packed.Pixels, uncompressed.Pixels) << t.name;
    }
  }
}

}  // namespace
