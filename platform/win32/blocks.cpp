// Windows backend of the block allocator: the C heap, which takes large
// blocks from the system's page allocator itself.
#include "platform/blocks.h"

#include <stdlib.h>

namespace vt {
namespace platform {

void* AllocateBlock(size_t size) { return malloc(size ? size : 1); }
void* ResizeBlock(void* block, size_t size) { return realloc(block, size ? size : 1); }
void FreeBlock(void* block) { free(block); }
void* AllocateRoomyBlock(size_t size, size_t* capacity) {
  void* block = AllocateBlock(size);
  *capacity = block ? (size ? size : 1) : 0;
  return block;
}
void ReleaseKeptBlocks() {}

}  // namespace platform
}  // namespace vt
