// The converter's MD2 and MD3 header checks on arbitrary bytes, in memory:
// a file they pass has every section inside it, so its frame count is
// bounded by its size. The first byte chooses the format.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>

#include "modelconv/key_frame_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 0x100000) return 0;
  bool md3 = (data[0] & 1) != 0;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // Most inputs would fail the signature at once: give half of them the right one.
  if ((data[0] & 2) && bytes.size() >= 4) memcpy(&bytes[0], md3 ? "IDP3" : "IDP2", 4);
  uint32_t frames = 0;
  std::string error;
  bool ok = modelconv::CheckKeyFrameFile(bytes, md3 ? modelconv::TKeyFrameFormat::MD3 : modelconv::TKeyFrameFormat::MD2,
                                         &frames, &error);
  if (ok) {
    // An MD2 frame is at least 40 bytes, an MD3 frame 56.
    if (frames < 1 || static_cast<uint64_t>(frames) * (md3 ? 56 : 40) > bytes.size() || !error.empty())
      __builtin_trap();
  } else if (error.empty() || frames != 0) {
    __builtin_trap();
  }
  return 0;
}
