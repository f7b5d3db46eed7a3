// Windows backend of the block allocator: large blocks are pages of their
// own (VirtualAlloc), a few kept for reuse as on Linux, so that loads in a
// row do not commit and fault in fresh pages for every file.
#include <stddef.h>
#include <windows.h>

namespace vt {
namespace platform {
namespace {

void* MapPages(size_t length) { return VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }

void UnmapPages(void* pages, size_t) { VirtualFree(pages, 0, MEM_RELEASE); }

// Windows cannot move or resize a reservation in place.
void* RemapPages(void*, size_t, size_t) { return nullptr; }

}  // namespace
}  // namespace platform
}  // namespace vt

#include "platform/blocks_pool.inc"
