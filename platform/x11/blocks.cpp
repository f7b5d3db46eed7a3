// Linux backend of the block allocator. Every block starts with a 16-byte
// header: a heap block's requested size, or a mapping's length (whole
// pages), and whether it is a mapping.
#include "platform/blocks.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

#include <atomic>

namespace vt {
namespace platform {

namespace {

struct Header {
  size_t Extent;
  size_t Mapped;  // 1 for a mapping, 0 for a heap block
};
const size_t kHeader = 16;
static_assert(sizeof(Header) <= kHeader, "the header keeps the block 16-byte aligned");
// Below this, malloc serves the block from its heap (glibc maps only from
// 128 KiB on, by default).
const size_t kMapFrom = 64 << 10;
const size_t kPage = 4096;
// Freed mappings are kept for reuse, a few of them and up to kKeepAtMost
// bytes in all: a load goes through several blocks of different sizes (the
// packed bytes, the inflated entry, the pixels). A kept mapping serves a
// request that needs at least half of it.
const size_t kSlots = 4;
const size_t kKeepAtMost = size_t(96) << 20;  // a 4096 x 4096 picture and its file

std::atomic_flag g_busy = ATOMIC_FLAG_INIT;  // the engine runs on one thread; hosts may not
void* g_kept[kSlots] = {};                   // headers of kept mappings, or null

struct Lock {
  Lock() {
    while (g_busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { g_busy.clear(std::memory_order_release); }
};

Header& Of(void* header) { return *static_cast<Header*>(header); }
void* Payload(void* header) { return static_cast<uint8_t*>(header) + kHeader; }
void* HeaderOf(void* block) { return static_cast<uint8_t*>(block) - kHeader; }
size_t MappedLength(void* header) { return Of(header).Extent; }

size_t PagesFor(size_t size) { return (size + kHeader + kPage - 1) & ~(kPage - 1); }

void Unmap(void* header) { munmap(header, MappedLength(header)); }

// The smallest kept mapping that holds length bytes without wasting more
// than half of itself, taken out of the slots.
void* TakeKept(size_t length) {
  Lock lock;
  size_t best = kSlots;
  for (size_t i = 0; i < kSlots; ++i) {
    size_t have = g_kept[i] ? MappedLength(g_kept[i]) : 0;
    if (have >= length && have / 2 <= length && (best == kSlots || have < MappedLength(g_kept[best]))) best = i;
  }
  if (best == kSlots) return nullptr;
  void* kept = g_kept[best];
  g_kept[best] = nullptr;
  return kept;
}

// Keeps the mapping, making room by unmapping the largest kept ones when the
// slots are full or the total would pass kKeepAtMost: the mapping just freed
// is the likelier to match the next load.
void Keep(void* header) {
  void* dropped[kSlots + 1] = {};
  size_t drops = 0;
  {
    Lock lock;
    size_t total = MappedLength(header), slot = kSlots;
    for (size_t i = 0; i < kSlots; ++i) {
      if (!g_kept[i])
        slot = i;
      else
        total += MappedLength(g_kept[i]);
    }
    // Make room: drop the largest kept mappings until this one fits.
    while (total > kKeepAtMost || slot == kSlots) {
      size_t largest = kSlots;
      for (size_t i = 0; i < kSlots; ++i)
        if (g_kept[i] && (largest == kSlots || MappedLength(g_kept[i]) > MappedLength(g_kept[largest]))) largest = i;
      if (largest == kSlots) break;
      total -= MappedLength(g_kept[largest]);
      dropped[drops++] = g_kept[largest];
      g_kept[largest] = nullptr;
      slot = largest;
    }
    if (total <= kKeepAtMost && slot < kSlots) {
      g_kept[slot] = header;
      header = nullptr;
    }
  }
  if (header) dropped[drops++] = header;
  for (size_t i = 0; i < drops; ++i) Unmap(dropped[i]);
}

// The largest kept mapping if it holds length bytes.
void* TakeLargestKept(size_t length) {
  Lock lock;
  size_t best = kSlots;
  for (size_t i = 0; i < kSlots; ++i)
    if (g_kept[i] && MappedLength(g_kept[i]) >= length &&
        (best == kSlots || MappedLength(g_kept[i]) > MappedLength(g_kept[best])))
      best = i;
  if (best == kSlots) return nullptr;
  void* kept = g_kept[best];
  g_kept[best] = nullptr;
  return kept;
}

void* Map(size_t size) {
  size_t length = PagesFor(size);
  if (length < size) return nullptr;  // wrapped around
  void* header = TakeKept(length);
  if (!header) {
    header = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (header == MAP_FAILED) return nullptr;
    Of(header) = Header{length, 1};
  }
  return Payload(header);
}

void* Heap(size_t size) {
  void* header = malloc(size + kHeader);
  if (!header) return nullptr;
  Of(header) = Header{size, 0};
  return Payload(header);
}

bool IsMapped(void* header) { return Of(header).Mapped != 0; }
size_t Capacity(void* header) { return IsMapped(header) ? MappedLength(header) - kHeader : Of(header).Extent; }

}  // namespace

void* AllocateBlock(size_t size) {
  if (size == 0) size = 1;
  if (size > SIZE_MAX - kPage - kHeader) return nullptr;
  return size >= kMapFrom ? Map(size) : Heap(size);
}

void* ResizeBlock(void* block, size_t size) {
  if (!block) return AllocateBlock(size);
  if (size == 0) size = 1;
  if (size > SIZE_MAX - kPage - kHeader) return nullptr;
  void* header = HeaderOf(block);
  bool mapped = IsMapped(header);
  if (!mapped && size < kMapFrom) {
    void* moved = realloc(header, size + kHeader);
    if (!moved) return nullptr;
    Of(moved) = Header{size, 0};
    return Payload(moved);
  }
  if (mapped && size >= kMapFrom) {
    size_t length = PagesFor(size);
    if (length == MappedLength(header)) return block;
    void* moved = mremap(header, MappedLength(header), length, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) return nullptr;
    Of(moved) = Header{length, 1};
    return Payload(moved);
  }
  // From the heap to a mapping or back.
  void* other = AllocateBlock(size);
  if (!other) return nullptr;
  size_t kept = Capacity(header);
  memcpy(other, block, kept < size ? kept : size);
  FreeBlock(block);
  return other;
}

void FreeBlock(void* block) {
  if (!block) return;
  void* header = HeaderOf(block);
  if (!IsMapped(header)) {
    free(header);
    return;
  }
  if (MappedLength(header) > kKeepAtMost)
    Unmap(header);
  else
    Keep(header);
}

void* AllocateRoomyBlock(size_t size, size_t* capacity) {
  *capacity = 0;
  if (size == 0) size = 1;
  void* block = nullptr;
  if (size >= kMapFrom && size <= SIZE_MAX - kPage - kHeader) {
    void* kept = TakeLargestKept(PagesFor(size));
    if (kept) block = Payload(kept);
  }
  if (!block) block = AllocateBlock(size);
  if (block) *capacity = Capacity(HeaderOf(block));
  return block;
}

void ReleaseKeptBlocks() {
  void* kept[kSlots];
  {
    Lock lock;
    for (size_t i = 0; i < kSlots; ++i) {
      kept[i] = g_kept[i];
      g_kept[i] = nullptr;
    }
  }
  for (void* header : kept)
    if (header) Unmap(header);
}

}  // namespace platform
}  // namespace vt
