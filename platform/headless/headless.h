// The Linux backend without a display: the engine window is a record of its
// own, drawn into an off-screen EGL surface (Mesa's surfaceless platform, a
// pbuffer of the window's client size), with no keyboard, pointer or screen.
// The X11 backend's window and GL functions hand over to these when the
// process was started with VT_HEADLESS set; without it nothing here runs.
// Private to platform/.
#ifndef VT_PLATFORM_HEADLESS_HEADLESS_H
#define VT_PLATFORM_HEADLESS_HEADLESS_H

#include <stdint.h>

#include "platform/gl_context.h"
#include "platform/window.h"

namespace vt {
namespace platform {
namespace headless {

// VT_HEADLESS set to anything but "" or "0", read once, at the first call.
bool Active();

// The window functions of platform/window.h, without a display.
bool RegisterWindowClass(const char* className, ModuleHandle instance, WindowProcedure procedure);
void UnregisterWindowClass(const char* className, ModuleHandle instance);
WindowHandle CreateEngineWindow(const char* className);
void DestroyEngineWindow(WindowHandle window);
void SetWindowFrame(WindowHandle window, int32_t width, int32_t height);
void ShowEngineWindow(WindowHandle window, bool show);
void UpdateAndFocusWindow(WindowHandle window);
bool GetClientSize(WindowHandle window, int32_t* width, int32_t* height);
bool PumpOneMessage();
void WaitForMessage();
intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int TakeQueuedMusicNotifications(WindowHandle window, uint16_t device, uint32_t* codes, int max);
int32_t ShowCursorCount(bool show);

// The GL functions of platform/gl_context.h over EGL.
int32_t ChooseGlPixelFormat(DeviceContext dc, const PixelFormatRequest& request);
void SetGlPixelFormat(DeviceContext dc, int32_t format);
GlContext CreateGlContext(DeviceContext dc);
void MakeGlCurrent(DeviceContext dc, GlContext context);
GlContext CurrentGlContext();
void DeleteGlContext(GlContext context);
void SwapGlBuffers(DeviceContext dc);
MultisampleProbe* OpenMultisampleProbe(const PixelFormatRequest& request);
int32_t ProbeMultisampleFormat(MultisampleProbe* probe, int32_t samples);
void CloseMultisampleProbe(MultisampleProbe* probe);
void* GlExtensionProc(const char* name, const char* providers);
void BuildGlBitmapFont(int32_t height, uint32_t firstList);
DeviceContext CreateGlSurfaceWindow(int32_t width, int32_t height);
void DestroyGlSurfaceWindow(DeviceContext dc);

// ---- Between the window and the GL code -----------------------------------

struct Surface;  // the GL code's part of a window

// The window record; its device context is the same pointer.
struct Window {
  WindowProcedure procedure = nullptr;
  bool live = true;
  bool shown = false;
  bool active = false;
  int32_t clientWidth = 1;
  int32_t clientHeight = 1;
  Surface* surface = nullptr;
};

// The largest client area the surface can take (the driver's largest pbuffer).
void LargestSurface(int32_t* width, int32_t* height);
// The client area changed: the surface follows it, the context current on it
// stays current.
void ResizeSurface(Window* window);
// The window goes away: a context current on its surface stays usable (with
// no surface), and the surface is freed.
void ReleaseSurface(Window* window);

// ---- The bitmap font ----------------------------------------------------------
// Without an X server there are no core fonts: the backend carries the glyphs
// of the "fixed" family at a few heights, as glXUseXFont builds them from
// the X server's fonts (so that text drawn headless matches text drawn on
// an X display, pixel for pixel).

struct FixedGlyph {
  uint8_t valid;    // the font has the character
  uint8_t width;    // bitmap size, 0 for a glyph without ink
  uint8_t height;   //
  int8_t x0;        // glBitmap's origin: -lbearing, descent
  int8_t y0;        //
  int8_t advance;   // the character's width
  uint16_t offset;  // of its rows in the font's bits, bottom row first, (width + 7) / 8 bytes each
};

struct FixedFont {
  int32_t pixelHeight;
  const FixedGlyph* glyphs;  // 256
  const uint8_t* bits;
};

extern const FixedFont kFixedFonts[];
extern const int kFixedFontCount;
// The font whose height is nearest (the smaller on a tie).
const FixedFont& NearestFixedFont(int32_t height);

}  // namespace headless
}  // namespace platform
}  // namespace vt

#endif
