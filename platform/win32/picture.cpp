// Windows backend: pictures through the OLE picture loader, rendered upright
// into a 32-bit DIB the size the picture declares at the screen's resolution.
// windows.h goes before the OLE headers that build on it.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <stdlib.h>
#include <string.h>

#include "platform/blocks.h"
#include "platform/picture.h"
// clang-format on

namespace vt {
namespace platform {

namespace {

// IPicture, asked for by its identifier.
const IID kPictureIID = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

IPicture* LoadPicture(const uint8_t* bytes, uint32_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  void* target = GlobalLock(block);
  if (!target) {
    GlobalFree(block);
    return nullptr;
  }
  memcpy(target, bytes, size);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {  // the stream frees the block from here on
    GlobalFree(block);
    return nullptr;
  }
  IPicture* picture = nullptr;
  if (OleLoadPicture(stream, 0, FALSE, kPictureIID, reinterpret_cast<void**>(&picture)) != S_OK) picture = nullptr;
  stream->Release();
  return picture;
}

// Renders the picture into a fresh 32-bit DIB and copies its pixels out,
// top row first, with the fourth byte made opaque.
bool Render(IPicture* picture, HDC dc, int32_t maxSide, int32_t maxBytes, DecodedPicture* out) {
  OLE_XSIZE_HIMETRIC extentX = 0;
  OLE_YSIZE_HIMETRIC extentY = 0;
  if (picture->get_Width(&extentX) != S_OK || picture->get_Height(&extentY) != S_OK) return false;
  int width = MulDiv(extentX, GetDeviceCaps(dc, LOGPIXELSX), 2540);
  int height = MulDiv(extentY, GetDeviceCaps(dc, LOGPIXELSY), 2540);
  if (width < 1 || height < 1 || width > maxSide || height > maxSide) return false;
  if (static_cast<uint64_t>(width) * height * 4 > static_cast<uint64_t>(maxBytes)) return false;
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  HGDIOBJ previous = SelectObject(dc, bitmap);
  bool ok = picture->Render(dc, 0, 0, width, height, 0, extentY, extentX, -extentY, nullptr) == S_OK;
  GdiFlush();
  LONG size = width * height * 4;
  uint8_t* pixels = ok ? static_cast<uint8_t*>(AllocateBlock(static_cast<size_t>(size))) : nullptr;
  ok = pixels && GetBitmapBits(bitmap, size, pixels) == size;
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  if (!ok) {
    FreeBlock(pixels);
    return false;
  }
  for (LONG i = 3; i < size; i += 4) pixels[i] = 255;
  out->Pixels = pixels;
  out->Width = width;
  out->Height = height;
  return true;
}

}  // namespace

bool DecodePicture(const uint8_t* bytes, uint32_t size, int32_t maxSide, int32_t maxBytes, DecodedPicture* out) {
  if (!bytes || size == 0 || !out) return false;
  IPicture* picture = LoadPicture(bytes, size);
  if (!picture) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  bool ok = dc && Render(picture, dc, maxSide, maxBytes, out);
  if (dc) DeleteDC(dc);
  picture->Release();
  return ok;
}

}  // namespace platform
}  // namespace vt
