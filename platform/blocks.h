// Blocks for the engine's large temporary data: file contents, inflated
// package entries, decoded pixels. On Linux a large block is mapped from the
// system directly instead of coming from the C heap: glibc raises its mmap
// and trim thresholds for good when a block it had mapped is freed, which
// would change how the host's own allocations (the OpenGL driver's among
// them) are served and trimmed for the rest of the process. A few large
// blocks freed are kept for the next ones of about their sizes (96 MiB in
// all at most), so a run of loads does not map and fault in fresh pages for
// every file. Small blocks
// come from malloc, which never maps them. Windows' heap has no such
// thresholds: there every block is the C heap's.
#ifndef VT_PLATFORM_BLOCKS_H
#define VT_PLATFORM_BLOCKS_H

#include <stddef.h>

namespace vt {
namespace platform {

// A block of at least size bytes (one for 0); null when it cannot be had.
void* AllocateBlock(size_t size);
// The block with its first bytes kept (as many as both sizes hold), perhaps
// moved; null, with the block untouched, when it cannot grow. A null block
// allocates.
void* ResizeBlock(void* block, size_t size);
// Takes null.
void FreeBlock(void* block);
// A block of at least size bytes that may be larger, its usable size in
// *capacity: the largest kept block when that holds size bytes (its pages
// are already there), for a writer that does not know its size in advance.
void* AllocateRoomyBlock(size_t size, size_t* capacity);

// Releases the kept blocks to the system (tests, and a host that wants the
// memory back).
void ReleaseKeptBlocks();

}  // namespace platform
}  // namespace vt

#endif
