/*
 * Checks the raw bytes of an MD2 or MD3 file before anything else relies on its numbers. The entry
 * point compares the four-byte signature and hands one reader to the checker of that format, which
 * reads the header, refuses negative counts, proves that each table it checks lies inside its
 * bounds, and then walks the triangle corners. That order matters: reading a field out of range
 * gives 0 instead of an error, so a corner walk means something only once its table has been
 * proved. The first failed check writes the message and ends the run; the frame count is handed
 * out last.
 */
#include "modelconv/key_frame_header.h"

#include <string.h>

namespace modelconv {

namespace {

const uint64_t kMd2HeaderBytes = 68;
const uint64_t kMd2FrameHeaderBytes = 40;  // scale, translation, name
const uint64_t kMd3HeaderBytes = 108;
const uint64_t kMd3SurfaceHeaderBytes = 108;
const uint64_t kMd3FrameBytes = 56;
const uint64_t kMd3TagBytes = 112;

// Refers to the bytes and the error string without owning them, so both must outlive the reader.
class TReader {
 public:
  TReader(const std::string& bytes, std::string* error) : Bytes(bytes), Error(error) {}

  int32_t I32(uint64_t at) const {
    int32_t v = 0;
    // Fields may lie at unaligned positions, hence memcpy instead of a pointer cast. The value
    // keeps the host's byte order.
    if (at + 4 <= Bytes.size()) memcpy(&v, &Bytes[at], 4);
    return v;
  }
  uint16_t U16(uint64_t at) const {
    uint16_t v = 0;
    if (at + 2 <= Bytes.size()) memcpy(&v, &Bytes[at], 2);
    return v;
  }
  uint64_t Size() const { return Bytes.size(); }

  // Returns false in every case, so a check can set its message and leave in one statement.
  bool Fail(const std::string& message) {
    *Error = message;
    return false;
  }
  bool Count(const char* what, int32_t value) {
    // Must run before a count reaches Section, where a negative one would convert to a huge
    // unsigned number.
    if (value >= 0) return true;
    return Fail(std::string("the ") + what + " count is negative (" + std::to_string(value) + ")");
  }
  // count items of each bytes at offset, all inside [0, end).
  bool Section(const char* what, uint64_t base, int32_t offset, uint64_t count, uint64_t each, uint64_t end) {
    // An empty table passes whatever its offset says, so the offset of a table with count 0 stays
    // unproved.
    if (count == 0) return true;
    // The division comes first so that count * each cannot overflow: with end 1000 and each 12,
    // count may be at most 83. Callers must pass a nonzero each.
    if (offset >= 0 && count <= end / each && base + static_cast<uint64_t>(offset) + count * each <= end) return true;
    return Fail(std::string("its ") + what + " (" + std::to_string(count) + " of " + std::to_string(each) +
                " bytes at offset " + std::to_string(base + static_cast<uint64_t>(offset < 0 ? 0 : offset)) +
                (offset < 0 ? ", a negative offset" : "") + ") reach past the end of " +
                (end == Bytes.size() ? "the file (" + std::to_string(end) + " bytes)"
                                     : "their surface (" + std::to_string(end) + ")"));
  }
  // Every corner index of count triangles at `at`, each stride bytes, with
  // fields of width bytes, below limit.
  bool Corners(const char* what, uint64_t at, int32_t count, uint64_t stride, uint64_t first, int width,
               int32_t limit) {
    for (int32_t t = 0; t < count; ++t)
      for (uint64_t c = 0; c < 3; ++c) {
        // With stride 12, first 6 and width 2, corner 1 of triangle 2 lies at 24 + 6 + 2 = 32
        // bytes from the table's start.
        uint64_t field = at + static_cast<uint64_t>(t) * stride + first + c * static_cast<uint64_t>(width);
        // 64 bits hold both widths, and a negative 32-bit index stays negative and is refused
        // below.
        int64_t index = width == 2 ? U16(field) : I32(field);
        if (index < 0 || index >= limit)
          return Fail("triangle " + std::to_string(t) + " names " + what + " " + std::to_string(index) + " of " +
                      std::to_string(limit));
      }
    return true;
  }

 private:
  const std::string& Bytes;
  std::string* Error;
};

bool CheckMd2(TReader& r, uint32_t* frames) {
  if (r.Size() < kMd2HeaderBytes) return r.Fail("it is shorter than an MD2 header");
  if (r.I32(4) != 8) return r.Fail("MD2 version " + std::to_string(r.I32(4)) + ", not 8");
  int32_t frameSize = r.I32(16), skins = r.I32(20), vertices = r.I32(24), texCoords = r.I32(28), triangles = r.I32(32),
          commands = r.I32(36), frameCount = r.I32(40);
  if (!r.Count("skin", skins) || !r.Count("vertex", vertices) || !r.Count("texture coordinate", texCoords) ||
      !r.Count("triangle", triangles) || !r.Count("GL command", commands) || !r.Count("frame", frameCount))
    return false;
  if (frameCount < 1) return r.Fail("the header claims no frames");
  // For 100 vertices a frame needs at least 40 + 400 = 440 bytes; a larger frame size is accepted.
  // The sum is made in 64 bits so a huge vertex count cannot wrap, and it keeps the frame size
  // nonzero for the division in Section.
  if (frameSize < 0 || static_cast<uint64_t>(frameSize) < kMd2FrameHeaderBytes + 4 * static_cast<uint64_t>(vertices))
    return r.Fail("its frame size " + std::to_string(frameSize) + " is too small for " + std::to_string(vertices) +
                  " vertices");
  uint64_t end = r.Size();
  if (!r.Section("skins", 0, r.I32(44), skins, 64, end) ||
      !r.Section("texture coordinates", 0, r.I32(48), texCoords, 4, end) ||
      !r.Section("triangles", 0, r.I32(52), triangles, 12, end) ||
      !r.Section("frames", 0, r.I32(56), static_cast<uint64_t>(frameCount), static_cast<uint64_t>(frameSize), end) ||
      !r.Section("GL commands", 0, r.I32(60), commands, 4, end))
    return false;
  // The offset can be negative only when there are no triangles, and then Corners reads nothing.
  uint64_t tris = static_cast<uint64_t>(r.I32(52));
  if (!r.Corners("vertex", tris, triangles, 12, 0, 2, vertices)) return false;
  // Against a limit of 0 every index would fail, so a model without texture coordinates skips this
  // check.
  if (texCoords > 0 && !r.Corners("texture coordinate", tris, triangles, 12, 6, 2, texCoords)) return false;
  *frames = static_cast<uint32_t>(frameCount);
  return true;
}

bool CheckMd3(TReader& r, uint32_t* frames) {
  if (r.Size() < kMd3HeaderBytes) return r.Fail("it is shorter than an MD3 header");
  if (r.I32(4) != 15) return r.Fail("MD3 version " + std::to_string(r.I32(4)) + ", not 15");
  int32_t frameCount = r.I32(76), tags = r.I32(80), surfaces = r.I32(84), skins = r.I32(88);
  if (!r.Count("frame", frameCount) || !r.Count("tag", tags) || !r.Count("surface", surfaces) ||
      !r.Count("skin", skins))
    return false;
  if (frameCount < 1) return r.Fail("the header claims no frames");
  uint64_t end = r.Size();
  if (!r.Section("frames", 0, r.I32(92), frameCount, kMd3FrameBytes, end)) return false;
  // A tag per frame for each tag the header counts.
  if (!r.Section("tags", 0, r.I32(96), static_cast<uint64_t>(tags) * static_cast<uint64_t>(frameCount), kMd3TagBytes,
                 end))
    return false;
  int32_t first = r.I32(100);
  if (first < 0) return r.Fail("its surfaces start at a negative offset");
  uint64_t at = static_cast<uint64_t>(first);
  // Each round moves on by at least a surface header, so a wildly large surface count stops at the
  // end of the file, not after billions of rounds.
  for (int32_t s = 0; s < surfaces; ++s) {
    std::string which = "surface " + std::to_string(s);
    if (at + kMd3SurfaceHeaderBytes > end)
      return r.Fail(which + "'s header (at offset " + std::to_string(at) + ") reaches past the end of the file (" +
                    std::to_string(end) + " bytes)");
    int32_t surfaceFrames = r.I32(at + 72), shaders = r.I32(at + 76), vertices = r.I32(at + 80),
            triangles = r.I32(at + 84), surfaceEnd = r.I32(at + 104);
    // The positions below are measured with the header's frame count, which holds only if the
    // surface agrees with it.
    if (surfaceFrames != frameCount)
      return r.Fail(which + " has " + std::to_string(surfaceFrames) + " frames where the header has " +
                    std::to_string(frameCount));
    if (!r.Count("shader", shaders) || !r.Count("vertex", vertices) || !r.Count("triangle", triangles)) return false;
    // The comparison is signed so that a negative end is refused before it is cast to an unsigned
    // number.
    if (surfaceEnd < static_cast<int32_t>(kMd3SurfaceHeaderBytes) || at + static_cast<uint64_t>(surfaceEnd) > end)
      return r.Fail(which + "'s end (" + std::to_string(surfaceEnd) + " bytes on from offset " + std::to_string(at) +
                    ") lies outside the file (" + std::to_string(end) + " bytes)");
    uint64_t stop = at + static_cast<uint64_t>(surfaceEnd);
    // Offsets count from the surface's own start and tables must stay before its end: for a
    // surface at 1000 that is 500 bytes long, 20 triangles at offset 108 end at 1348, below 1500.
    if (!r.Section("triangles", at, r.I32(at + 88), triangles, 12, stop) ||
        !r.Section("shaders", at, r.I32(at + 92), shaders, 68, stop) ||
        !r.Section("texture coordinates", at, r.I32(at + 96), vertices, 8, stop) ||
        !r.Section("positions", at, r.I32(at + 100), vertices, 8 * static_cast<uint64_t>(frameCount), stop))
      return false;
    if (!r.Corners("vertex", at + static_cast<uint64_t>(r.I32(at + 88)), triangles, 12, 0, 4, vertices)) return false;
    // Surfaces are chained: the next header begins where this surface ends.
    at = stop;
  }
  *frames = static_cast<uint32_t>(frameCount);
  return true;
}

}  // namespace

bool CheckKeyFrameFile(const std::string& bytes, TKeyFrameFormat format, uint32_t* frames, std::string* error) {
  *frames = 0;
  TReader r(bytes, error);
  bool md2 = format == TKeyFrameFormat::MD2;
  // A file shorter than four bytes simply compares unequal here, so it needs no length check of
  // its own.
  if (bytes.compare(0, 4, md2 ? "IDP2" : "IDP3") != 0)
    return r.Fail(md2 ? "it is not an MD2 file" : "it is not an MD3 file");
  return md2 ? CheckMd2(r, frames) : CheckMd3(r, frames);
}

}  // namespace modelconv
