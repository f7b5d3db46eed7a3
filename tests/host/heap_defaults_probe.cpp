// Large temporary blocks leave glibc's dynamic mmap threshold where it was:
// after the engine's blocks of several megabytes come and go, a 256 KiB
// malloc is still served by a mapping of its own (the default threshold is
// 128 KiB). The same blocks from malloc and free raise the threshold, which
// shows the probe sees the difference. Built without sanitizers, whose
// allocator would stand in for glibc's.
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "platform/blocks.h"

namespace {

// Whether a malloc of this size gets a mapping of its own now.
bool MallocMaps(size_t size) {
  size_t before = mallinfo2().hblks;
  void* p = malloc(size);
  memset(p, 1, size);
  bool mapped = mallinfo2().hblks > before;
  free(p);  // a mapped block freed here raises the threshold: call last
  return mapped;
}

void EngineTemporaries() {
  for (size_t size : {size_t(1) << 20, size_t(6) << 20, size_t(12) << 20}) {
    void* b = vt::platform::AllocateBlock(size);
    memset(b, 2, size);
    b = vt::platform::ResizeBlock(b, size + size / 2);
    vt::platform::FreeBlock(b);
  }
  vt::platform::ReleaseKeptBlocks();
}

}  // namespace

int main() {
  EngineTemporaries();
  if (!MallocMaps(256 << 10)) {
    fprintf(stderr, "the engine's blocks raised the C heap's mmap threshold\n");
    return 1;
  }
  // The control: the same sizes through malloc do raise it.
  void* p = malloc(size_t(6) << 20);
  memset(p, 3, size_t(6) << 20);
  free(p);
  if (MallocMaps(256 << 10)) {
    fprintf(stderr, "a freed 6 MiB malloc block left the threshold: the probe cannot tell\n");
    return 1;
  }
  printf("ok: the C heap's thresholds stay at their defaults\n");
  return 0;
}
