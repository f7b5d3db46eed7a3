// Slot order checked through raw vtables.
#include <gtest/gtest.h>

#include "host/sys_log.h"
#include "io/sys_classes.h"
#include "io/sys_filesys.h"
#include "support/scratch_dir.h"
#include "support/slots.h"
#include "vortaine/vortaine.h"

using vt_test::CallSlot;

namespace {

// Each call goes through a vtable index, so moving, inserting or removing a virtual method fails
// here even where calls by name still compile.
TEST(StreamSlots, EverySlotOfAMemoryStream) {
  IMemoryStream* m = nullptr;
  CreateMemoryStream(&m);
  void* s = m;
  EXPECT_EQ((CallSlot<int32_t, const void*, int32_t>(s, 4, "abcdef", 6)), 6);  // Write
  EXPECT_EQ((CallSlot<int32_t, int32_t, uint32_t>(s, 5, 0, 0)), 0);            // Seek
  char buf[3] = {0};
  EXPECT_EQ((CallSlot<int32_t, void*, int32_t>(s, 3, buf, 3)), 3);  // Read
  EXPECT_EQ(std::string(buf, 3), "abc");
  EXPECT_EQ((CallSlot<int32_t>(s, 6)), 6);  // GetSize
  EXPECT_EQ((CallSlot<int32_t>(s, 7)), 3);  // GetPosition
  TText name(".BMP");
  CallSlot<void, PText>(s, 9, name.Handle());                    // SetName
  EXPECT_EQ(TText::Adopt(CallSlot<PText>(s, 8)).Str(), ".BMP");  // GetName
  IMemoryStream* other = nullptr;
  CreateMemoryStream(&other);
  other->Write("xy", 2);
  // Copying starts at the source's current position, which the write left at the end.
  other->Seek(0, 0);
  // Nine bytes are asked for but only two exist, so 2 comes back. They land at position 3, turning
  // abcdef into abcxyf.
  EXPECT_EQ((CallSlot<int32_t, ICustomStream*, int32_t>(s, 10, other, 9)), 2);  // CopyFrom
  EXPECT_NE((CallSlot<TBool>(s, 11)), 0);                                       // IsOpen
  // Repeated slots 13-21.
  EXPECT_EQ((CallSlot<int32_t, int32_t, uint32_t>(s, 15, 0, 0)), 0);       // Seek
  // This second group is ordered differently: CopyFrom and IsOpen come before GetName and SetName.
  EXPECT_EQ((CallSlot<int32_t, void*, int32_t>(s, 13, buf, 2)), 2);        // Read
  // The read stopped at position 2, so Z replaces c and the position becomes 3.
  EXPECT_EQ((CallSlot<int32_t, const void*, int32_t>(s, 14, "Z", 1)), 1);  // Write
  EXPECT_EQ((CallSlot<int32_t>(s, 16)), 6);                                // GetSize
  EXPECT_EQ((CallSlot<int32_t>(s, 17)), 3);                                // GetPosition
  other->Seek(0, 0);
  // The single x overwrites the x already at position 3, so the content stays abZxyf.
  EXPECT_EQ((CallSlot<int32_t, ICustomStream*, int32_t>(s, 18, other, 1)), 1);  // CopyFrom
  EXPECT_NE((CallSlot<TBool>(s, 19)), 0);                                       // IsOpen
  TText second("second");
  CallSlot<void, PText>(s, 21, second.Handle());                    // SetName
  EXPECT_EQ(TText::Adopt(CallSlot<PText>(s, 20)).Str(), "second");  // GetName
  // The temporary text lives until the full call ends, which keeps its handle valid inside the
  // slot.
  CallSlot<void, PText>(s, 12, TText("slots.bin").Handle());        // SaveToFile
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes("slots.bin", &bytes));
  EXPECT_EQ(bytes, "abZxyf");
  EXPECT_EQ((CallSlot<uint32_t>(s, 1)), 2u);  // AddRef
  EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);  // Release
  other->Release();
  m->Release();
}

// A successful query adds a reference, so each is paired with a Release; the failed one at the end
// needs none.
TEST(StreamSlots, QueryInterfaceAnswersTheStreamChain) {
  IFileStream* f = nullptr;
  CreateFileStream(TText("qi.bin"), false, &f);
  void* out = nullptr;
  EXPECT_EQ(f->QueryInterface(ICustomStream::IID(), &out), VT_S_OK);
  EXPECT_EQ(out, static_cast<ICustomStream*>(f));
  static_cast<ICustomStream*>(out)->Release();
  EXPECT_EQ(f->QueryInterface(IFileStream::IID(), &out), VT_S_OK);
  static_cast<ICustomStream*>(out)->Release();
  // Starting from a non-null value shows that a failed query clears the variable.
  out = f;
  EXPECT_EQ(f->QueryInterface(IMemoryStream::IID(), &out), VT_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  f->Release();
}

TEST(LogSlots, EverySlotOfTheLog) {
  // The line count and indexes below hold only if the log starts empty.
  vt::TruncateLogFile();
  vt::TLog* log = new vt::TLog();
  log->AddRef();
  // A cast to void* does not adjust for base classes, so the ILog pointer is taken first to reach
  // that interface's vtable.
  void* s = static_cast<ILog*>(log);
  TText tag("VBO"), text("slot text"), status("Ok");
  CallSlot<void, PText>(s, 3, text.Handle());
  CallSlot<void, PText, PText>(s, 4, tag.Handle(), text.Handle());
  CallSlot<void, PText, PText, PText>(s, 5, tag.Handle(), text.Handle(), status.Handle());
  CallSlot<void>(s, 7);  // TimerOn
  CallSlot<void>(s, 8);  // TimerOff
  CallSlot<void, PText>(s, 3, TText("after").Handle());
  log->Release();
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  // Three slot texts, "after" and the banner written by the last release make five; the timer
  // calls add no line.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "slot text");
  EXPECT_EQ(lines[1], "[-VBO]\tslot text");
  // Dashes pad on the left: the tag to four characters, the status to eight.
  EXPECT_EQ(lines[2], "[-VBO][---------------------------------slot text][------Ok]");
  EXPECT_EQ(lines[3], "after");
  EXPECT_EQ(lines[4], "---===<<<Vortaine v 1.9a>>>===---");
}

TEST(FileSystemSlots, EverySlotOfTheFileSystem) {
  ASSERT_TRUE(vt_test::WriteFileBytes("slot-loose.txt", "loose"));
  vt::TFileSystem* fs = new vt::TFileSystem();
  fs->AddRef();
  void* s = static_cast<IFileSystem*>(fs);
  void* iface = nullptr;
  // The query raises the count from 1 to 2, and the Release through slot 2 brings it back to 1.
  EXPECT_EQ((CallSlot<int32_t, const TGuid&, void**>(s, 0, IFileSystem::IID(), &iface)), VT_S_OK);
  EXPECT_EQ(iface, s);
  EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);                         // Release
  // A missing directory must be tolerated, and the loose file must still open afterwards.
  CallSlot<void, PText>(s, 3, TText("no-such-directory").Handle());  // AddPackages
  CallSlot<void>(s, 4);                                              // ClearPackages
  ICustomStream* stream = nullptr;
  CallSlot<void, PText, ICustomStream**>(s, 5, TText("slot-loose.txt").Handle(), &stream);  // OpenFile
  ASSERT_NE(stream, nullptr);
  // The stream is named by its upper-cased extension, not by the file name.
  EXPECT_EQ(TText::Adopt(stream->GetName()).Str(), ".TXT");
  stream->Release();
  // Two references are now held, hence the two releases that follow.
  EXPECT_EQ((CallSlot<uint32_t>(s, 1)), 2u);  // AddRef
  fs->Release();
  fs->Release();
}

}  // namespace
