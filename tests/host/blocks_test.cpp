// The block allocator for large temporary data: sizes on both sides of the
// point where Linux blocks stop coming from the heap, contents kept across
// resizes that cross it, and the kept block handed out again.
#include "platform/blocks.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

namespace {

using vt::platform::AllocateBlock;
using vt::platform::FreeBlock;
using vt::platform::ReleaseKeptBlocks;
using vt::platform::ResizeBlock;

void Fill(void* block, size_t size, uint8_t seed) {
  uint8_t* p = static_cast<uint8_t*>(block);
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(i * 31 + seed);
}

bool Holds(const void* block, size_t size, uint8_t seed) {
  const uint8_t* p = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < size; ++i)
    if (p[i] != static_cast<uint8_t>(i * 31 + seed)) return false;
  return true;
}

const size_t kSmall = 100, kBelow = (64 << 10) - 1, kAt = 64 << 10, kLarge = 3 << 20, kHuge = size_t(80) << 20;

TEST(Blocks, EverySizeIsWritableAndAligned) {
  for (size_t size : {size_t(0), size_t(1), kSmall, kBelow, kAt, kLarge, kHuge}) {
    SCOPED_TRACE(size);
    void* b = AllocateBlock(size);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    Fill(b, size, 7);
    EXPECT_TRUE(Holds(b, size, 7));
    FreeBlock(b);
  }
  FreeBlock(nullptr);
  ReleaseKeptBlocks();
}

TEST(Blocks, ResizingKeepsTheContentsAcrossEveryKindOfBlock) {
  struct Case {
    size_t from, to;
  } cases[] = {{kSmall, kBelow}, {kBelow, kSmall}, {kSmall, kLarge}, {kLarge, kSmall}, {kAt, kLarge},
               {kLarge, kAt},    {kLarge, kHuge},  {kHuge, kBelow},  {kAt, kAt + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    void* b = AllocateBlock(c.from);
    ASSERT_NE(b, nullptr);
    Fill(b, c.from, 3);
    b = ResizeBlock(b, c.to);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Holds(b, c.from < c.to ? c.from : c.to, 3));
    Fill(b, c.to, 5);  // the whole new size is there
    FreeBlock(b);
  }
  void* fresh = ResizeBlock(nullptr, kLarge);
  ASSERT_NE(fresh, nullptr);
  FreeBlock(fresh);
  ReleaseKeptBlocks();
}

// A freed large block serves the next request of about its size; one much
// smaller or larger gets a block of its own, and the kept one stays usable.
TEST(Blocks, TheLastLargeBlockFreedIsHandedOutAgain) {
  ReleaseKeptBlocks();
  void* first = AllocateBlock(kLarge);
  ASSERT_NE(first, nullptr);
  FreeBlock(first);
  void* again = AllocateBlock(kLarge - 1000);
  EXPECT_EQ(again, first);
  FreeBlock(again);
  void* other = AllocateBlock(kAt);  // far smaller: not the kept block
  EXPECT_NE(other, first);
  Fill(other, kAt, 1);
  void* kept = AllocateBlock(kLarge);
  EXPECT_EQ(kept, first);
  Fill(kept, kLarge, 2);
  EXPECT_TRUE(Holds(other, kAt, 1));
  FreeBlock(other);
  FreeBlock(kept);
  ReleaseKeptBlocks();
}

// A roomy block is at least the size asked for, usable to the capacity it
// reports; a large one is the largest kept block when that is big enough.
TEST(Blocks, ARoomyBlockIsTheLargestKeptOneThatHoldsTheRequest) {
  ReleaseKeptBlocks();
  for (size_t size : {kSmall, kAt, kLarge}) {
    SCOPED_TRACE(size);
    size_t capacity = 0;
    void* b = vt::platform::AllocateRoomyBlock(size, &capacity);
    ASSERT_NE(b, nullptr);
    EXPECT_GE(capacity, size);
    Fill(b, capacity, 4);
    FreeBlock(b);
  }
  ReleaseKeptBlocks();
  void* big = AllocateBlock(kHuge / 2);
  ASSERT_NE(big, nullptr);
  FreeBlock(big);
  size_t capacity = 0;
  void* roomy = vt::platform::AllocateRoomyBlock(kAt, &capacity);
  EXPECT_EQ(roomy, big);
  EXPECT_GE(capacity, kHuge / 2);
  Fill(roomy, capacity, 6);
  EXPECT_TRUE(Holds(roomy, capacity, 6));
  FreeBlock(roomy);
  ReleaseKeptBlocks();
}

}  // namespace
