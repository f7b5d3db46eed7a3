// OpenGL over WGL and GDI.
#include "platform/gl_context.h"

#include <windows.h>
// After windows.h, which gl.h needs.
#include <GL/gl.h>

#include <vector>

namespace vt {
namespace platform {

namespace {

HDC AsDC(DeviceContext dc) { return static_cast<HDC>(dc); }

// Choosing and setting a format both build their descriptor here, so the two calls describe the
// same request. Fields left at zero, such as alpha and accumulation bits, ask for nothing.
PIXELFORMATDESCRIPTOR Descriptor(const PixelFormatRequest& request) {
  PIXELFORMATDESCRIPTOR pfd;
  ZeroMemory(&pfd, sizeof pfd);
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = request.colorBits;
  pfd.cDepthBits = request.depthBits;
  pfd.cStencilBits = request.stencilBits;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the descriptor is 40 bytes");

// Some drivers answer small numbers instead of null.
void* EntryPoint(const char* name) {
  // wglGetProcAddress needs a current context, so this gives null until one has been made current
  // on the calling thread.
  void* p = reinterpret_cast<void*>(wglGetProcAddress(name));
  intptr_t v = reinterpret_cast<intptr_t>(p);
  return (v == 0 || v == 1 || v == 2 || v == 3 || v == -1) ? nullptr : p;
}

const char kProbeClass[] = "AA_MSMPL";
const char kSurfaceClass[] = "VT_GL_SURFACE";

// Attribute names of the WGL pixel format and multisample extensions, which windows.h does not
// declare.
const int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
const int WGL_SUPPORT_OPENGL_ARB = 0x2010;
const int WGL_DOUBLE_BUFFER_ARB = 0x2011;
const int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
const int WGL_SAMPLES_ARB = 0x2042;
typedef BOOL(WINAPI* ChoosePixelFormatARB)(HDC dc, const int* intAttributes, const FLOAT* floatAttributes,
                                           UINT maxFormats, int* formats, UINT* count);

// Keeps each window with its device context, because callers hold only the latter and
// DestroyGlSurfaceWindow has to find the window from it.
struct SurfaceWindow {
  HWND window;
  HDC dc;
};
std::vector<SurfaceWindow>& SurfaceWindows() {
  static std::vector<SurfaceWindow> windows;
  return windows;
}

}  // namespace

// ---- Pixel formats and contexts --------------------------------------------------

int32_t ChooseGlPixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
  PIXELFORMATDESCRIPTOR pfd = Descriptor(request);
  // Windows answers with the closest format it has, so the depth or stencil bits obtained can
  // differ from those requested.
  return ::ChoosePixelFormat(AsDC(dc), &pfd);
}

void SetGlPixelFormat(DeviceContext dc, int32_t format, const PixelFormatRequest& request) {
  PIXELFORMATDESCRIPTOR pfd = Descriptor(request);
  ::SetPixelFormat(AsDC(dc), format, &pfd);
}

// The pixel format must be set on the device context beforehand, or no context is created. The new
// context is not yet current.
GlContext CreateGlContext(DeviceContext dc) { return wglCreateContext(AsDC(dc)); }

void MakeGlCurrent(DeviceContext dc, GlContext context) { wglMakeCurrent(AsDC(dc), static_cast<HGLRC>(context)); }

GlContext CurrentGlContext() { return wglGetCurrentContext(); }

void DeleteGlContext(GlContext context) {
  if (!context) return;
  // Only the calling thread's current context is seen and detached here; one that is current on
  // another thread has to be released there first.
  if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(static_cast<HGLRC>(context));
}

void SwapGlBuffers(DeviceContext dc) { ::SwapBuffers(AsDC(dc)); }

// ---- Multisample probe ----------------------------------------------------------------
// wglChoosePixelFormatARB needs a current context, and a window's pixel format
// is set only once: the probe asks on a throw-away window.

struct MultisampleProbe {
  // A field stays null when its step was not reached, which lets CloseMultisampleProbe clean up a
  // partly opened probe.
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
  ChoosePixelFormatARB choose = nullptr;
};

// Each step runs only if the one before gave a result, and a null choose at the end stands for a
// failure at any of them. On success the probe's context replaces whatever context was current on
// this thread, so the caller must make its own current again after closing the probe.
MultisampleProbe* OpenMultisampleProbe(const PixelFormatRequest& request) {
  WNDCLASSEXA wc;
  ZeroMemory(&wc, sizeof wc);
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = kProbeClass;
  if (!RegisterClassExA(&wc)) return nullptr;
  MultisampleProbe* probe = new MultisampleProbe();
  // Without WS_VISIBLE the window is never shown; it exists only to carry a pixel format and a
  // context.
  probe->window = CreateWindowExA(0, kProbeClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (probe->window) probe->dc = GetDC(probe->window);
  if (probe->dc) {
    PIXELFORMATDESCRIPTOR pfd = Descriptor(request);
    ::SetPixelFormat(probe->dc, ::ChoosePixelFormat(probe->dc, &pfd), &pfd);
    probe->context = wglCreateContext(probe->dc);
    wglMakeCurrent(probe->dc, probe->context);
    probe->choose = reinterpret_cast<ChoosePixelFormatARB>(EntryPoint("wglChoosePixelFormatARB"));
  }
  // This also covers a driver that lacks the extension, although window and context were created.
  if (!probe->choose) {
    CloseMultisampleProbe(probe);
    return nullptr;
  }
  return probe;
}

int32_t ProbeMultisampleFormat(MultisampleProbe* probe, int32_t samples) {
  if (!probe || !probe->choose) return 0;
  // Names and values alternate, and a zero name ends the list. With samples at 4 it asks for a
  // window format with OpenGL support, a sample buffer, 4 samples and double buffering.
  const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB,
                            1,
                            WGL_SUPPORT_OPENGL_ARB,
                            1,
                            WGL_SAMPLE_BUFFERS_ARB,
                            1,
                            WGL_SAMPLES_ARB,
                            samples,
                            WGL_DOUBLE_BUFFER_ARB,
                            1,
                            0,
                            0};
  const FLOAT noFloats[] = {0, 0};
  int format = 0;
  UINT count = 0;
  // The call can succeed and still match nothing, so count is tested as well. The limit of 1 keeps
  // the driver from writing past the single format variable.
  if (!probe->choose(probe->dc, attributes, noFloats, 1, &format, &count) || count < 1) return 0;
  return format;
}

void* ProbeChooserEntryPoint(MultisampleProbe* probe) {
  return probe ? reinterpret_cast<void*>(probe->choose) : nullptr;
}

// The order matters: the context is detached before it is deleted, the device context is released
// while its window exists, and the window goes before its class, which Windows will not unregister
// while a window uses it.
void CloseMultisampleProbe(MultisampleProbe* probe) {
  if (!probe) return;
  wglMakeCurrent(nullptr, nullptr);
  if (probe->context) wglDeleteContext(probe->context);
  if (probe->dc) ReleaseDC(probe->window, probe->dc);
  if (probe->window) DestroyWindow(probe->window);
  UnregisterClassA(kProbeClass, GetModuleHandleA(nullptr));
  delete probe;
}

// ---- Entry points ---------------------------------------------------------------------

void* GlLibraryProc(const char* name) {
  // Both libraries are loaded on the first call and never freed, so the pointers handed out stay
  // valid. OpenGL is searched first, GLU only for names it lacks.
  static HMODULE gl = LoadLibraryA("opengl32.dll");
  static HMODULE glu = LoadLibraryA("glu32.dll");
  FARPROC p = gl ? GetProcAddress(gl, name) : nullptr;
  if (!p && glu) p = GetProcAddress(glu, name);
  return reinterpret_cast<void*>(p);
}

// wglGetProcAddress answers only for what the driver provides.
void* GlExtensionProc(const char* name, const char*) { return EntryPoint(name); }

// ---- Bitmap fonts --------------------------------------------------------------------

namespace {

// wglUseFontBitmaps makes the list of a character without ink (the space) a
// bitmap of no pixels that only moves the raster position, and Mesa (Wine,
// Proton) compiles such a bitmap into nothing, its move included, so words
// would run together. Those lists are rebuilt as the character's advance
// carried by one blank pixel, as the X11 font code does; drivers that keep
// empty bitmaps draw the same. A font without outlines (a raster font)
// answers GDI_ERROR and keeps its lists.
void AdvanceBlankGlyphs(HDC dc, uint32_t firstList) {
  static const GLubyte kBlank[4] = {0, 0, 0, 0};
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (UINT c = 0; c < 256; ++c) {
    GLYPHMETRICS metrics;
    if (GetGlyphOutlineA(dc, c, GGO_BITMAP, &metrics, 0, nullptr, &identity) != 0) continue;
    if (metrics.gmCellIncX == 0 && metrics.gmCellIncY == 0) continue;
    glNewList(firstList + c, GL_COMPILE);
    glBitmap(1, 1, 0, 0, static_cast<GLfloat>(metrics.gmCellIncX), static_cast<GLfloat>(metrics.gmCellIncY), kBlank);
    glEndList();
  }
}

}  // namespace

void BuildGlBitmapFont(DeviceContext dc, const char* face, int32_t width, int32_t height, uint32_t firstList) {
  HFONT font = CreateFontA(height, width, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, face);
  HGDIOBJ previous = SelectObject(AsDC(dc), font);
  if (wglUseFontBitmapsA(AsDC(dc), 0, 256, firstList)) AdvanceBlankGlyphs(AsDC(dc), firstList);
  // A font still selected into the device context cannot be deleted.
  SelectObject(AsDC(dc), previous);
  DeleteObject(font);
}

// Does not return, so destructors of objects on the stack do not run.
void ExitProcessNow(int code) { ::ExitProcess(static_cast<UINT>(code)); }

// ---- Surfaces of their own --------------------------------------------------------------

DeviceContext CreateGlSurfaceWindow(int32_t width, int32_t height) {
  WNDCLASSEXA wc;
  ZeroMemory(&wc, sizeof wc);
  wc.cbSize = sizeof wc;
  // A private device context stays the same for the window's whole life, so it can serve as the
  // key in SurfaceWindows and keeps its pixel format.
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kSurfaceClass;
  RegisterClassExA(&wc);  // fails harmlessly when already registered
  HWND window = CreateWindowExA(0, kSurfaceClass, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                wc.hInstance, nullptr);
  if (!window) return nullptr;
  HDC dc = GetDC(window);
  SurfaceWindows().push_back({window, dc});
  return dc;
}

// A device context that is not in the list is ignored.
void DestroyGlSurfaceWindow(DeviceContext dc) {
  std::vector<SurfaceWindow>& windows = SurfaceWindows();
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].dc != dc) continue;
    ReleaseDC(windows[i].window, windows[i].dc);
    DestroyWindow(windows[i].window);
    windows.erase(windows.begin() + static_cast<ptrdiff_t>(i));
    return;
  }
}

bool WindowClassRegistered(const char* className) {
  WNDCLASSEXA wc;
  ZeroMemory(&wc, sizeof wc);
  wc.cbSize = sizeof wc;
  return GetClassInfoExA(GetModuleHandleA(nullptr), className, &wc) != 0;
}

// Searches top-level windows of the whole desktop, so one belonging to another process counts too.
bool WindowOfClassExists(const char* className) { return FindWindowA(className, nullptr) != nullptr; }

}  // namespace platform
}  // namespace vt
