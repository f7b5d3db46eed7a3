/*
 * Inflates or plainly copies one stream into another; both public functions share InflateInto,
 * which holds the packed and the inflated data in memory blocks.
 */
#include "io/u_compress.h"

#include <stdlib.h>

#include <memory>
#include <new>

#include "core/guarded.h"
#include "host/block_vector.h"
#include "io/sys_compress.h"

namespace vt {

namespace {

// Frees its block on each early return and when an exception unwinds.
typedef std::unique_ptr<void, TFreeBlock> Block;

// Reads the whole source from its beginning and inflates it; writes the
// result to the start of the destination only when inflating succeeded.
bool InflateInto(ICustomStream* source, ICustomStream* destination) {
  int32_t size = source->GetSize();
  if (size <= 0) return false;
  Block input(platform::AllocateBlock(static_cast<size_t>(size)));
  if (!input) return false;
  source->Seek(0, SEEK_FROM_BEGINNING);
  // A short read is accepted: if size is 100 and 60 bytes arrive, just those 60 go to the
  // inflater.
  int32_t got = source->Read(static_cast<uint8_t*>(input.get()), size);
  if (got <= 0) return false;
  destination->Seek(0, SEEK_FROM_BEGINNING);
  void* output = nullptr;
  uint32_t outputSize = 0;
  if (!DecompressBuffer(input.get(), static_cast<uint32_t>(got), 0, &output, &outputSize)) return false;
  // Takes ownership before the write, so a failing write cannot leak the result.
  Block owned(output);
  // The packed bytes are done with; dropping them now lowers peak memory while the destination
  // grows.
  input.reset();
  // Data that inflates to nothing counts as success.
  if (outputSize == 0) return true;
  return destination->Write(output, static_cast<int32_t>(outputSize)) == static_cast<int32_t>(outputSize);
}

}  // namespace

bool DecompressStream(ICustomStream* source, ICustomStream* destination, bool decompress) {
  if (!source || !destination) return false;
  return Guarded(false, [&] {
    if (decompress) return InflateInto(source, destination);
    destination->CopyFrom(source, source->GetSize());
    return true;
  });
}

bool DecompressToMemory(ICustomStream* source, TMemoryStream* destination, bool decompress) {
  if (!source || !destination) return false;
  return Guarded(false, [&] {
    if (decompress) return InflateInto(source, destination);
    destination->CopyFromStream(source, source->GetSize());
    return true;
  });
}

}  // namespace vt
