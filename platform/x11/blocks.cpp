// Linux backend of the block allocator: large blocks are anonymous
// mappings, grown and cut in place by mremap where the kernel can.
#include <stddef.h>
#include <sys/mman.h>

namespace vt {
namespace platform {
namespace {

void* MapPages(size_t length) {
  void* pages = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void UnmapPages(void* pages, size_t length) { munmap(pages, length); }

void* RemapPages(void* pages, size_t from, size_t to) {
  void* moved = mremap(pages, from, to, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : moved;
}

}  // namespace
}  // namespace platform
}  // namespace vt

#include "platform/blocks_pool.inc"
