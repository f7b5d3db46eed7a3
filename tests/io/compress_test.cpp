// Whole-buffer and whole-stream decompression over zlib.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "io/sys_classes.h"
#include "io/sys_compress.h"
#include "io/u_compress.h"
#include "support/zlib_data.h"
#include "vortaine/ref.h"

using namespace vt;
using vt_test::Deflated;
using vt_test::PseudoRandom;

namespace {

// Runs DecompressBuffer; *ok tells whether it succeeded.
std::string Inflate(const std::string& input, uint32_t estimate, bool* ok) {
  // Both out parameters start with values that are neither null nor zero, so the failure checks
  // below show that DecompressBuffer cleared them itself.
  void* output = reinterpret_cast<void*>(1);
  uint32_t size = 7;
  *ok = DecompressBuffer(input.data(), static_cast<uint32_t>(input.size()), estimate, &output, &size);
  // On failure there is no block to free, so the helper returns before it reaches FreeBlock.
  if (!*ok) {
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(size, 0u);
    return std::string();
  }
  // Success must give a real block even when the stream inflates to zero bytes, as in the first
  // case of the next test.
  EXPECT_NE(output, nullptr);
  // The copy goes by size and not up to a zero byte, because inflated data may contain zeros. On
  // success the block belongs to the caller, so it goes back to the platform once copied.
  std::string out(static_cast<const char*>(output), size);
  vt::platform::FreeBlock(output);
  return out;
}

// The stream comes back positioned where Write left it, not at its start, so tests that depend on
// the position seek first.
Ref<TMemoryStream> Memory(const std::string& bytes) {
  Ref<TMemoryStream> m = Ref<TMemoryStream>::Hold(new TMemoryStream());
  if (!bytes.empty()) m->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  return m;
}

// Reads the buffer directly, so the stream's position neither matters nor moves.
std::string Contents(TMemoryStream* m) {
  return std::string(reinterpret_cast<const char*>(m->Data()), static_cast<size_t>(m->GetSize()));
}

TEST(DecompressBuffer, GivesBackTheOriginalBytes) {
  const struct {
    const char* what;
    std::string original;
  } cases[] = {
      {"no bytes at all", std::string()},
      {"a short text", "Data\\wall.tga"},
      // About 1 000 compressed bytes that inflate to 5 000: the output outgrows
      // its first capacity several times.
      {"five times its compressed size", PseudoRandom(5000, 7, 9)},
      {"incompressible", PseudoRandom(70000, 3)},
      {"16 MiB of zeros from 16 KiB", std::string(16 << 20, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string packed = Deflated(c.original);
    // Even an empty original packs to a zlib header and trailer, so an empty string here means the
    // helper failed.
    ASSERT_FALSE(packed.empty());
    bool ok = false;
    // An estimate of 0 gives no hint of the output size, so the decompressor must choose its
    // capacity alone.
    std::string out = Inflate(packed, 0, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out.size(), c.original.size());
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print up to 16 MiB of bytes.
    EXPECT_TRUE(out == c.original);
  }
}

TEST(DecompressBuffer, TheEstimateOnlySetsTheFirstCapacity) {
  std::string original = PseudoRandom(300000, 11, 16);
  std::string packed = Deflated(original);
  // The estimates run from far too small (1) over exact (300000) and one too many (300001) to
  // about fourteen times too large (4194304). The reported size must be the real 300000 each time,
  // since Inflate builds its result from it.
  for (uint32_t estimate : {1u, 1000u, 300000u, 300001u, 4u << 20}) {
    SCOPED_TRACE(estimate);
    bool ok = false;
    EXPECT_TRUE(Inflate(packed, estimate, &ok) == original);
    EXPECT_TRUE(ok);
  }
}

TEST(DecompressBuffer, RefusesWhatIsNotOneWholeZlibStream) {
  std::string original = PseudoRandom(5000, 5, 20);
  std::string packed = Deflated(original);
  std::string badCheck = packed;
  badCheck[badCheck.size() - 1] ^= 0x55;  // Adler-32 trailer
  std::string badHeader = packed;
  badHeader[1] ^= 0x01;  // the header check bits no longer add up
  std::string badData = packed;
  badData[packed.size() / 2] ^= 0xFF;
  const struct {
    const char* what;
    std::string input;
  } cases[] = {
      {"empty source", std::string()},
      {"raw deflate without the zlib header", Deflated(original, vt_test::kRawDeflate)},
      {"gzip wrapping", Deflated(original, vt_test::kGzip)},
      {"cut inside the data", packed.substr(0, packed.size() / 2)},
      {"cut inside the trailer", packed.substr(0, packed.size() - 2)},
      {"only the header", packed.substr(0, 2)},
      {"wrong Adler-32", badCheck},
      {"wrong header check", badHeader},
      {"damaged data", badData},
      {"text", "this is not compressed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as true so that only a refusal by DecompressBuffer can make the check pass. Inflate
    // also checks that no block and no size came back.
    bool ok = true;
    Inflate(c.input, 0, &ok);
    EXPECT_FALSE(ok);
  }
}

TEST(DecompressBuffer, BytesAfterTheStreamAreIgnored) {
  std::string original = PseudoRandom(5000, 5, 20);
  bool ok = false;
  // A zlib stream marks its own end, so the decompressor can tell the 14 extra bytes from data
  // without being told the length.
  EXPECT_TRUE(Inflate(Deflated(original) + "trailing bytes", 0, &ok) == original);
  EXPECT_TRUE(ok);
}

// A block of known size (TGL pixels): a shorter stream leaves zeros after
// it; a longer one fills the block, and what follows the block is never
// looked at, damaged or not; a stream that ends inside the block is refused
// when damaged or its check sum is wrong.
TEST(DecompressInto, FillsTheBlockAsFarAsTheStreamGoes) {
  const std::string original = PseudoRandom(200000, 9, 12);
  const std::string packed = Deflated(original);
  // Inflates to 400000 bytes, of which the block takes only the first half.
  std::string damagedLate = Deflated(original + PseudoRandom(200000, 4, 3));
  damagedLate[damagedLate.size() - 40] ^= 0xFF;  // far past the first 200,000 bytes
  std::string damagedEarly = packed;
  // Byte 2 is the first one after the two header bytes. Its bit 0 is the last-block flag and bits
  // 1 and 2 are the block type, so or-ing in 0x06 makes the type 3.
  damagedEarly[2] |= 0x06;  // the first deflate block's type becomes the reserved one
  std::string badCheck = packed;
  // The data still inflates to the right 200000 bytes. Refusing it with a block of exactly that
  // size means reading on to the trailer after the block is full.
  badCheck[badCheck.size() - 1] ^= 0x55;
  const struct {
    const char* what;
    std::string input;
    uint32_t capacity;
    bool ok;
    std::string expected;  // the block's contents when ok
  } cases[] = {
      {"exactly the block", packed, 200000, true, original},
      {"shorter than the block", packed, 200100, true, original + std::string(100, '\0')},
      {"longer than the block", packed, 150000, true, original.substr(0, 150000)},
      {"bytes after the stream", packed + "xyz", 200000, true, original},
      {"damaged only past the block", damagedLate, 200000, true, original},
      {"damaged at the start", damagedEarly, 200000, false, ""},
      {"wrong Adler-32", badCheck, 200000, false, ""},
      {"wrong Adler-32, block larger", badCheck, 200001, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with a non-zero byte so that the zeros after a short stream must have been written by
    // DecompressInto. With a capacity of 200100, the last 100 bytes have to change from 0x5A to 0.
    std::string block(c.capacity, '\x5A');
    bool ok = DecompressInto(c.input.data(), static_cast<uint32_t>(c.input.size()), &block[0], c.capacity);
    EXPECT_EQ(ok, c.ok);
    // The contents are compared only after a success; what a refused stream leaves in the block is
    // not part of the contract.
    if (ok && c.ok) {
      EXPECT_TRUE(block == c.expected);
    }
  }
}

// The bool selects between inflating the source (true) and copying it unchanged (false).
typedef std::function<bool(ICustomStream*, TMemoryStream*, bool)> Decompressor;

struct DecompressorCase {
  const char* name;
  Decompressor run;
};

// The tests that loop over this table hold both functions to the same contract.
const DecompressorCase kDecompressors[] = {
    {"DecompressStream", [](ICustomStream* s, TMemoryStream* d, bool z) { return DecompressStream(s, d, z); }},
    {"DecompressToMemory", [](ICustomStream* s, TMemoryStream* d, bool z) { return DecompressToMemory(s, d, z); }},
};

TEST(StreamDecompression, InflatesTheWholeSourceToTheStartOfTheDestination) {
  std::string original = PseudoRandom(20000, 9, 30);
  for (const auto& d : kDecompressors) {
    SCOPED_TRACE(d.name);
    Ref<TMemoryStream> source = Memory(Deflated(original));
    source->Seek(5, SEEK_FROM_BEGINNING);  // the source is read from its beginning all the same
    // The old contents must be replaced from offset 0, although the position is 3 after the write.
    Ref<TMemoryStream> destination = Memory("old");
    EXPECT_TRUE(d.run(source.Get(), destination.Get(), true));
    EXPECT_TRUE(Contents(destination.Get()) == original);
    EXPECT_EQ(destination->GetPosition(), static_cast<int32_t>(original.size()));
  }
}

TEST(StreamDecompression, AFailureLeavesTheDestinationAsItWas) {
  // An empty source, a stream without its zlib header, and one cut off after six bytes.
  const std::string sources[] = {std::string(), Deflated("abcdef", vt_test::kRawDeflate),
                                 Deflated("abcdef").substr(0, 6)};
  for (const auto& d : kDecompressors) {
    for (const std::string& bytes : sources) {
      SCOPED_TRACE(d.name);
      Ref<TMemoryStream> source = Memory(bytes);
      Ref<TMemoryStream> destination = Memory("kept");
      EXPECT_FALSE(d.run(source.Get(), destination.Get(), true));
      // The old text must survive, so output from a source that fails halfway may not show up in
      // the destination.
      EXPECT_EQ(Contents(destination.Get()), "kept");
    }
  }
}

TEST(StreamDecompression, WithoutDecompressingCopiesTheSourceExactly) {
  std::string bytes = PseudoRandom(3000, 2);
  for (const auto& d : kDecompressors) {
    SCOPED_TRACE(d.name);
    Ref<TMemoryStream> source = Memory(bytes);
    source->Seek(0, SEEK_FROM_BEGINNING);
    Ref<TMemoryStream> destination = Memory("ab");
    destination->Seek(1, SEEK_FROM_BEGINNING);  // written at the destination's position
    EXPECT_TRUE(d.run(source.Get(), destination.Get(), false));
    // The "a" at offset 0 stays and the "b" at offset 1 is overwritten, giving 1 + 3000 bytes.
    EXPECT_TRUE(Contents(destination.Get()) == "a" + bytes);
  }
}

TEST(StreamDecompression, ReadsAFileStreamSource) {
  std::string original = PseudoRandom(10000, 4, 12);
  std::string packed = Deflated(original);
  {
    // Passing false opens the file for writing, which the Write below needs. The raw pointer is
    // kept alive by the explicit AddRef and let go by the Release at the end.
    TFileStream* file = new TFileStream(TText("packed.z"), false);
    file->AddRef();
    file->Write(packed.data(), static_cast<int32_t>(packed.size()));
    Ref<TMemoryStream> destination = Memory("");
    EXPECT_TRUE(DecompressStream(file, destination.Get(), true));  // the file is at its end: read from 0
    EXPECT_TRUE(Contents(destination.Get()) == original);
    file->Release();
  }
}

}  // namespace
