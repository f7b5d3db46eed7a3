// OpenGL contexts on the platform's window system: pixel formats, the
// multisample probe, contexts, entry points, buffer swaps and bitmap fonts.
//
// A device context is the engine window's drawable: the HDC of GetDC on
// Windows, a pointer to the window's x11::X11Window record on Linux. On Linux
// setting the pixel format creates the GL child window (X11Window::glChild).
#ifndef VT_PLATFORM_GL_CONTEXT_H
#define VT_PLATFORM_GL_CONTEXT_H

#include <stdint.h>

namespace vt {
namespace platform {

typedef void* DeviceContext;
typedef void* GlContext;

// Double-buffered RGBA, drawn to a window.
struct PixelFormatRequest {
  uint8_t colorBits;
  uint8_t depthBits;
  uint8_t stencilBits;
};

// A format index for the request; 0 when there is none.
int32_t ChooseGlPixelFormat(DeviceContext dc, const PixelFormatRequest& request);
// Failures are not reported.
void SetGlPixelFormat(DeviceContext dc, int32_t format, const PixelFormatRequest& request);
GlContext CreateGlContext(DeviceContext dc);
// A null device context and context make no context current.
void MakeGlCurrent(DeviceContext dc, GlContext context);
GlContext CurrentGlContext();
void DeleteGlContext(GlContext context);
void SwapGlBuffers(DeviceContext dc);

// The multisample probe. Opening it takes whatever the window system needs
// to ask for multisampled formats (on Windows a throw-away window of the
// class "AA_MSMPL" with a context of the request's format, current while the
// probe is open); null when it cannot be asked, with nothing left behind.
struct MultisampleProbe;
MultisampleProbe* OpenMultisampleProbe(const PixelFormatRequest& request);
// The first double-buffered window format with that many samples; 0: none.
int32_t ProbeMultisampleFormat(MultisampleProbe* probe, int32_t samples);
// The chooser entry point the probe fetched (wglChoosePixelFormatARB; null on
// window systems without one).
void* ProbeChooserEntryPoint(MultisampleProbe* probe);
// Removes everything the probe made and leaves no context current.
void CloseMultisampleProbe(MultisampleProbe* probe);

// An OpenGL 1.1 or GLU function of the platform's libraries; null if absent.
void* GlLibraryProc(const char* name);
// An extension function with the current context. providers lists the
// extensions (blank-separated) that provide it; where the window system
// answers for any name, the function counts as found only when one of them
// is advertised.
void* GlExtensionProc(const char* name, const char* providers);

// Fills the 256 display lists from firstList with the glyphs of character
// codes 0-255 of a face name, width and height (a GDI font on Windows, an
// X core font on Linux). Failures are not detected.
void BuildGlBitmapFont(DeviceContext dc, const char* face, int32_t width, int32_t height, uint32_t firstList);

// Ends the process at once with the exit code.
void ExitProcessNow(int code);

// A window of its own for the GL code (tests and tools without an engine
// window): shown, client area width x height at the screen origin. Answers
// its device context, null on failure.
DeviceContext CreateGlSurfaceWindow(int32_t width, int32_t height);
void DestroyGlSurfaceWindow(DeviceContext dc);
// For checking the probe's clean-up.
bool WindowClassRegistered(const char* className);
bool WindowOfClassExists(const char* className);

}  // namespace platform
}  // namespace vt

#endif
