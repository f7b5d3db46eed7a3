// Whole-stream decompression, entirely in memory: package entries and the
// pixel data of TGL images are stored as zlib streams.
#ifndef VT_IO_U_COMPRESS_H
#define VT_IO_U_COMPRESS_H

#include "io/sys_classes.h"
#include "vortaine/streams.h"

namespace vt {

// decompress true: inflates the whole source, read from its beginning, into
// the start of the destination, which is left positioned after the data.
// False (and nothing written) for an empty, corrupt or truncated source.
// decompress false: copies GetSize() bytes from the source's position to the
// destination's position. No error escapes: failures give false.
bool DecompressStream(ICustomStream* source, ICustomStream* destination, bool decompress);
// The same into the engine's own memory stream.
bool DecompressToMemory(ICustomStream* source, TMemoryStream* destination, bool decompress);

}  // namespace vt

#endif
