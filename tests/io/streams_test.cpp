/*
 * Exercises the in-memory and file-backed streams through their reference-counted interfaces,
 * whose byte counts, sizes and positions come back as return values. Each test gets its stream
 * from one of two small helpers or from the exported create functions, moves the position, reads
 * or writes, and compares the result. The two kinds differ on purpose: a bad seek sends a memory
 * stream to position 0 but makes a file stream return -1, and an offset from the end is subtracted
 * in memory but added in a file. File tests share the working directory, and an open file stream
 * holds its file exclusively, so a stream has to be released before its file is opened or read
 * again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "io/sys_classes.h"
#include "support/image_fixtures.h"
#include "support/scratch_dir.h"
#include "vortaine/ref.h"

using namespace vt;
using vt_test::Contents;

namespace {

// Writing leaves the position behind the last byte, so the final seek is what lets a test read
// from the first one. Empty input skips the write and gives the stream as it was created.
Ref<IMemoryStream> MemoryWith(const std::string& bytes) {
  Ref<IMemoryStream> m;
  CreateMemoryStream(m.Out());
  if (!bytes.empty()) m->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  m->Seek(0, SEEK_FROM_BEGINNING);
  return m;
}

// The result is a stream object even when the opening failed, so callers must ask IsOpen and not
// test the reference. With openExisting false the file is created, or emptied if it exists.
Ref<IFileStream> OpenFile(const char* name, bool openExisting) {
  Ref<IFileStream> f;
  CreateFileStream(TText(name), openExisting, f.Out());
  return f;
}

TEST(MemoryStream, ReadStopsAtTheEnd) {
  Ref<IMemoryStream> m = MemoryWith("abcd");
  char buf[10] = {0};
  // Ten bytes are asked for and four are left: a short read returns the count it delivered, and
  // the next one returns 0 and not an error.
  EXPECT_EQ(m->Read(buf, 10), 4);
  EXPECT_EQ(m->GetPosition(), 4);
  EXPECT_EQ(m->Read(buf, 10), 0);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_TRUE(m->IsOpen());
}

TEST(MemoryStream, WritePastTheEndGrowsToTheExactSize) {
  Ref<IMemoryStream> m = MemoryWith("abcd");
  m->Seek(2, SEEK_FROM_BEGINNING);
  // Starting at 2, eight bytes replace "cd" and reach 2 + 8 = 10, which becomes the size exactly,
  // with no spare capacity showing.
  EXPECT_EQ(m->Write("12345678", 8), 8);
  EXPECT_EQ(m->GetSize(), 10);
  EXPECT_EQ(m->GetPosition(), 10);
  EXPECT_EQ(Contents(m.Get()), "ab12345678");
  m->Seek(0, SEEK_FROM_BEGINNING);
  EXPECT_EQ(m->Write("XY", 2), 2);  // inside: no growth
  EXPECT_EQ(Contents(m.Get()), "XY12345678");
}

TEST(MemoryStream, ManySmallWritesKeepEveryByte) {
  Ref<IMemoryStream> m;
  CreateMemoryStream(m.Out());
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    // The factor 7 is odd, so the values run through all 256 byte patterns, zeros included, before
    // they repeat. Treating the data as text would therefore lose bytes.
    char c = static_cast<char>(i * 7);
    expected.push_back(c);
    // An assertion stops the loop at the first bad write, where an expectation could report
    // thousands of failures.
    ASSERT_EQ(m->Write(&c, 1), 1);
    ASSERT_EQ(m->GetSize(), i + 1);
  }
  EXPECT_EQ(Contents(m.Get()), expected);
}

TEST(MemoryStream, SeekRules) {
  const struct {
    int32_t offset;
    uint32_t origin;
    int32_t start;
    int32_t expected;
  } cases[] = {
      {1, SEEK_FROM_END, 5, 9},  // the end counts backwards
      {0, SEEK_FROM_END, 5, 10},
      {11, SEEK_FROM_BEGINNING, 5, 0},  // outside: position 0
      {-1, SEEK_FROM_BEGINNING, 5, 0},
      {10, SEEK_FROM_BEGINNING, 5, 10},
      {3, SEEK_FROM_CURRENT, 5, 8},
      {-5, SEEK_FROM_CURRENT, 5, 0},
      {6, SEEK_FROM_CURRENT, 5, 0},
      {-1, SEEK_FROM_END, 5, 0},
      {2, 3, 5, 5},  // an unknown origin leaves the position alone
  };
  Ref<IMemoryStream> m = MemoryWith("0123456789");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
    // Each case begins from a known position because the previous one moved it. For the first row
    // that is 5, and the seek then gives 10 - 1 = 9.
    m->Seek(c.start, SEEK_FROM_BEGINNING);
    EXPECT_EQ(m->Seek(c.offset, c.origin), c.expected);
    EXPECT_EQ(m->GetPosition(), c.expected);
  }
}

TEST(MemoryStream, NegativeCountsTouchNothing) {
  Ref<IMemoryStream> m = MemoryWith("abcd");
  m->Seek(1, SEEK_FROM_BEGINNING);
  Ref<IMemoryStream> other = MemoryWith("xyz");
  // The null buffers are harmless only if the count is examined before the pointer is used. A
  // negative copy count gives 0, while read and write give -1.
  EXPECT_EQ(m->Read(nullptr, -1), -1);
  EXPECT_EQ(m->Write(nullptr, -5), -1);
  EXPECT_EQ(m->CopyFrom(other.Get(), -3), 0);
  EXPECT_EQ(m->GetPosition(), 1);
  EXPECT_EQ(other->GetPosition(), 0);
  EXPECT_EQ(Contents(m.Get()), "abcd");
}

TEST(MemoryStream, NameIsALabel) {
  Ref<IMemoryStream> m = MemoryWith("");
  EXPECT_EQ(TText::Adopt(m->GetName()).Str(), "");
  m->SetName(TText(".TGA"));
  EXPECT_EQ(TText::Adopt(m->GetName()).Str(), ".TGA");
  EXPECT_EQ(TText::Adopt(m->GetName2()).Str(), ".TGA");
}

TEST(StreamCopy, CopiesWhatTheSourceHasLeft) {
  std::string thirty(30, 'q');
  Ref<IMemoryStream> source = MemoryWith(thirty);
  Ref<IMemoryStream> target = MemoryWith("");
  EXPECT_EQ(target->CopyFrom(source.Get(), 100), 30);
  EXPECT_EQ(Contents(target.Get()), thirty);
  // The first copy left the source at 30 of 30, and copying continues from that position without
  // rewinding.
  EXPECT_EQ(target->CopyFrom(source.Get(), 10), 0);  // source at its end
}

// The count is only an upper bound: however large, the copy takes what the
// source has, in steps, with one result on every platform (a single buffer
// of the count would fail on a 32-bit process and copy nothing there).
TEST(StreamCopy, LargeCountsCopyWhatThereIs) {
  // The odd length is no multiple of an even step size, so a stepwise copy has to end on a partial
  // step.
  std::string big = vt_test::Pattern(3 * 1024 * 1024 + 5);
  struct Case {
    std::string bytes;
    int32_t count, copied;
  } cases[] = {
      {"ten bytes!", 0x40000000, 10},
      {"ten bytes!", 0x7FFFFFFF, 10},
      {big, 0x7FFFFFFF, static_cast<int32_t>(big.size())},  // several steps
      {big, 2 * 1024 * 1024 + 1, 2 * 1024 * 1024 + 1},      // stops inside a step
  };
  for (const Case& c : cases) {
    for (bool fromFile : {false, true}) {
      Ref<ICustomStream> source;
      if (fromFile) {
        ASSERT_TRUE(vt_test::WriteFileBytes("copy-source.bin", c.bytes));
        Ref<IFileStream> f = OpenFile("copy-source.bin", true);
        source = Ref<ICustomStream>::Adopt(f.Get());
        // Adopt takes over a reference without adding one, so this supplies the second. Without
        // it, f going out of scope would release the object that source still points to.
        f->AddRef();
      } else {
        Ref<IMemoryStream> m = MemoryWith(c.bytes);
        source = Ref<ICustomStream>::Adopt(m.Get());
        m->AddRef();
      }
      Ref<IMemoryStream> target = MemoryWith("");
      EXPECT_EQ(target->CopyFrom(source.Get(), c.count), c.copied) << c.count << (fromFile ? " from a file" : "");
      EXPECT_EQ(Contents(target.Get()), c.bytes.substr(0, static_cast<size_t>(c.copied)));
      // The source must advance by exactly the bytes copied; reading a whole step and discarding
      // the surplus would show here.
      EXPECT_EQ(source->GetPosition(), c.copied);
    }
  }
}

TEST(StreamCopy, AClosedTargetRefuses) {
  Ref<IFileStream> closed = OpenFile("no-such-file.bin", true);
  Ref<IMemoryStream> source = MemoryWith("abc");
  // The refusal has to come before anything is read, which the unmoved source position proves.
  EXPECT_EQ(closed->CopyFrom(source.Get(), 3), -1);
  EXPECT_EQ(source->GetPosition(), 0);
}

TEST(FileStream, MissingFileOpenedExistingIsClosed) {
  Ref<IFileStream> f = OpenFile("no-such-file.bin", true);
  // The object exists although the file does not, so the calls below can be made and answer -1.
  // The last check shows that the failed write did not create the file either.
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->IsOpen());
  char c;
  EXPECT_EQ(f->GetSize(), -1);
  EXPECT_EQ(f->GetPosition(), -1);
  EXPECT_EQ(f->Read(&c, 1), -1);
  EXPECT_EQ(f->Write("x", 1), -1);
  EXPECT_EQ(f->Seek(0, SEEK_FROM_BEGINNING), -1);
  EXPECT_FALSE(vt_test::FileIsThere("no-such-file.bin"));
}

TEST(FileStream, CreateWriteSeekRead) {
  Ref<IFileStream> f = OpenFile("stream.bin", false);
  ASSERT_TRUE(f->IsOpen());
  EXPECT_EQ(f->Write("hello world", 11), 11);
  EXPECT_EQ(f->GetSize(), 11);
  EXPECT_EQ(f->GetPosition(), 11);
  // The position becomes 11 - 5 = 6, the start of "world", so the read that follows gets 5 of the
  // 8 bytes it asks for.
  EXPECT_EQ(f->Seek(-5, SEEK_FROM_END), 6);  // the file's end adds the offset
  char buf[8] = {0};
  EXPECT_EQ(f->Read(buf, 8), 5);
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_EQ(f->Read(buf, 8), 0);
  EXPECT_EQ(f->Seek(-1, SEEK_FROM_BEGINNING), -1);
  EXPECT_EQ(f->Seek(2, 3), -1);
  EXPECT_EQ(TText::Adopt(f->GetName()).Str(), "stream.bin");
  f.Reset();  // nobody else may read the file while the stream holds it
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes("stream.bin", &bytes));
  EXPECT_EQ(bytes, "hello world");
}

TEST(FileStream, CreateModeTruncatesAndOpenExistingKeeps) {
  ASSERT_TRUE(vt_test::WriteFileBytes("keep.bin", "12345"));
  // The temporary stream dies at the end of this statement and frees the file. Kept in a variable,
  // it would make the next opening fail.
  EXPECT_EQ(OpenFile("keep.bin", true)->GetSize(), 5);
  EXPECT_EQ(OpenFile("keep.bin", false)->GetSize(), 0);
}

TEST(FileStream, ASecondOpenOfAHeldFileFails) {
  ASSERT_TRUE(vt_test::WriteFileBytes("shared.bin", "12345"));
  Ref<IFileStream> first = OpenFile("shared.bin", true);
  ASSERT_TRUE(first->IsOpen());
  // These openings fail while first holds the file. The size of 5 afterwards shows that create
  // mode did not empty it before being refused.
  EXPECT_FALSE(OpenFile("shared.bin", true)->IsOpen());
  EXPECT_FALSE(OpenFile("shared.bin", false)->IsOpen());  // and it is not truncated
  EXPECT_EQ(first->GetSize(), 5);
  first.Reset();
  EXPECT_TRUE(OpenFile("shared.bin", true)->IsOpen());
}

TEST(FileStream, ADirectoryCannotBeOpened) { EXPECT_FALSE(OpenFile(".", true)->IsOpen()); }

TEST(SaveToFile, WritesTheWholeStreamAndLeavesItAtItsEnd) {
  Ref<IMemoryStream> m = MemoryWith("payload");
  m->Seek(3, SEEK_FROM_BEGINNING);
  // The old contents are longer than the payload, so a tail would remain if the file were not
  // emptied. Saving from position 3 would give "load", so the save must rewind first.
  ASSERT_TRUE(vt_test::WriteFileBytes("saved.bin", "old contents that are longer"));
  m->SaveToFile(TText("saved.bin"));
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes("saved.bin", &bytes));
  EXPECT_EQ(bytes, "payload");
  EXPECT_EQ(m->GetPosition(), 7);

  MemoryWith("")->SaveToFile(TText("empty.bin"));
  ASSERT_TRUE(vt_test::ReadFileBytes("empty.bin", &bytes));
  EXPECT_EQ(bytes, "");

  // Saving a closed stream still creates the target file, with nothing in it.
  OpenFile("no-such-file.bin", true)->SaveToFile(TText("from-closed.bin"));
  ASSERT_TRUE(vt_test::ReadFileBytes("from-closed.bin", &bytes));
  EXPECT_EQ(bytes, "");
}

// Without a variable to take it, nothing is made: a stream made anyway
// could never be released, and a file stream would hold its file's lock for
// the rest of the process.
TEST(CreateExports, WithoutAnOutVariableNothingIsMade) {
  ASSERT_TRUE(vt_test::WriteFileBytes("unclaimed.bin", "abc"));
  CreateFileStream(TText("unclaimed.bin"), true, nullptr);
  CreateFileStream(TText("unclaimed-new.bin"), false, nullptr);
  CreateMemoryStream(nullptr);
  EXPECT_TRUE(OpenFile("unclaimed.bin", true)->IsOpen());  // not locked by a lost stream
  EXPECT_FALSE(std::filesystem::exists("unclaimed-new.bin"));
}

TEST(DeleteExports, EndTheStreamButNotOtherHoldersObjects) {
  ASSERT_TRUE(vt_test::WriteFileBytes("deleted.bin", "abc"));
  IFileStream* f = nullptr;
  CreateFileStream(TText("deleted.bin"), true, &f);
  ASSERT_TRUE(f->IsOpen());
  f->AddRef();  // a second holder
  // Two references exist here. The delete call closes the file and gives up one, and the second
  // keeps the object valid for the IsOpen call until the Release below.
  DeleteFileStream(f);
  EXPECT_FALSE(f->IsOpen());                             // the file was closed...
  EXPECT_TRUE(OpenFile("deleted.bin", true)->IsOpen());  // ...and is free again
  f->Release();

  IMemoryStream* m = nullptr;
  CreateMemoryStream(&m);
  m->Write("abc", 3);
  m->AddRef();
  DeleteMemoryStream(m);
  // The remaining holder sees an emptied stream: deletion drops the three bytes but not the
  // object.
  EXPECT_EQ(m->GetSize(), 0);
  m->Release();
}

TEST(StreamInterfaces, RepeatedSlotsDoWhatTheirNamesakesDo) {
  Ref<IMemoryStream> m = MemoryWith("");
  EXPECT_EQ(m->Write2("abcdef", 6), 6);
  EXPECT_EQ(m->GetSize2(), 6);
  // From the end of six bytes, 6 - 2 = 4, which leaves "ef" to read.
  EXPECT_EQ(m->Seek2(2, SEEK_FROM_END), 4);
  EXPECT_EQ(m->GetPosition2(), 4);
  char buf[2];
  EXPECT_EQ(m->Read2(buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "ef");
  EXPECT_TRUE(m->IsOpen2());
  Ref<IMemoryStream> other = MemoryWith("xy");
  EXPECT_EQ(m->CopyFrom2(other.Get(), 5), 2);
  m->SetName2(TText("n"));
  // The name was set through one slot and is read through the other, so both must reach the same
  // stored text.
  EXPECT_EQ(TText::Adopt(m->GetName()).Str(), "n");
}

}  // namespace
