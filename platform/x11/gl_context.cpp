// OpenGL over GLX. A pixel format index is a GLX frame-buffer configuration
// id; setting it on the engine window creates the GL child window with that
// configuration's visual.
#include "platform/gl_context.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <GL/glxext.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/x11/x11_gl.h"
#include "platform/x11/x11_window.h"

namespace vt {
namespace platform {

namespace {

x11::X11Window* AsWindow(DeviceContext dc) { return static_cast<x11::X11Window*>(dc); }

// What the GL code made for one engine window.
struct GlSurface {
  x11::X11Window* window;
  GLXFBConfig config;
  Colormap colormap;
};
std::vector<GlSurface>& Surfaces() {
  static std::vector<GlSurface> surfaces;
  return surfaces;
}
GlSurface* SurfaceOf(x11::X11Window* w) {
  for (GlSurface& s : Surfaces())
    if (s.window == w) return &s;
  return nullptr;
}

bool HasToken(const char* list, const std::string& token) {
  if (!list || token.empty()) return false;
  const char* p = list;
  while ((p = strstr(p, token.c_str())) != nullptr) {
    bool startOk = p == list || *(p - 1) == ' ';
    char end = p[token.size()];
    if (startOk && (end == ' ' || end == 0)) return true;
    p += token.size();
  }
  return false;
}

std::vector<std::string> Tokens(const char* blankSeparated) {
  std::vector<std::string> out;
  std::string current;
  for (const char* p = blankSeparated; p && *p; ++p) {
    if (*p == ' ') {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

const char* GlxExtensions(Display* d) { return d ? glXQueryExtensionsString(d, DefaultScreen(d)) : nullptr; }

// Client-side extensions such as GLX_MESA_swap_control are listed here only.
const char* GlxClientExtensions() {
  Display* d = x11::SharedDisplay();
  return d ? glXGetClientString(d, GLX_EXTENSIONS) : nullptr;
}

GLXFBConfig ConfigById(Display* d, int32_t id) {
  if (!d || id <= 0) return nullptr;
  const int attributes[] = {GLX_FBCONFIG_ID, id, None};
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(d, DefaultScreen(d), attributes, &count);
  GLXFBConfig found = count > 0 ? configs[0] : nullptr;
  if (configs) XFree(configs);
  return found;
}

int32_t FirstConfigId(Display* d, const int* attributes) {
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(d, DefaultScreen(d), attributes, &count);
  int id = 0;
  if (count > 0) glXGetFBConfigAttrib(d, configs[0], GLX_FBCONFIG_ID, &id);
  if (configs) XFree(configs);
  return id;
}

// Among the configurations that meet every other attribute, the one whose
// colour buffer size is nearest to the one asked for (the larger on a tie).
int32_t NearestColourConfigId(Display* d, const int* attributes, int wanted) {
  std::vector<int> any;
  for (const int* a = attributes; *a != None; a += 2) {
    any.push_back(a[0]);
    any.push_back(a[0] == GLX_BUFFER_SIZE ? 0 : a[1]);
  }
  any.push_back(None);
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(d, DefaultScreen(d), any.data(), &count);
  int best = 0, bestSize = -1;
  for (int i = 0; i < count; ++i) {
    int size = 0, id = 0;
    glXGetFBConfigAttrib(d, configs[i], GLX_BUFFER_SIZE, &size);
    glXGetFBConfigAttrib(d, configs[i], GLX_FBCONFIG_ID, &id);
    bool nearer = bestSize < 0 || std::abs(size - wanted) < std::abs(bestSize - wanted) ||
                  (std::abs(size - wanted) == std::abs(bestSize - wanted) && size > bestSize);
    if (nearer) {
      best = id;
      bestSize = size;
    }
  }
  if (configs) XFree(configs);
  return best;
}

// The swap-interval entry points under their WGL names. GLX_EXT_swap_control
// names the drawable, WGL means the current one, as GLX_MESA_swap_control
// does. Mesa under Xvfb offers only the latter, as a client extension (and
// querying the EXT interval of a drawable there crashes), so the EXT pair is
// used only when the server and client advertise it.
template <class F>
F GlxProc(const char* name) {
  return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

int32_t SwapIntervalExt(int32_t interval) {
  typedef void (*SwapInterval)(Display*, GLXDrawable, int);
  static SwapInterval set = GlxProc<SwapInterval>("glXSwapIntervalEXT");
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (!set || !drawable) return 0;
  set(glXGetCurrentDisplay(), drawable, interval);
  return 1;
}

int32_t GetSwapIntervalExt() {
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (!drawable) return 0;
  unsigned int interval = 0;
  glXQueryDrawable(glXGetCurrentDisplay(), drawable, GLX_SWAP_INTERVAL_EXT, &interval);
  return static_cast<int32_t>(interval);
}

// Mesa's software drivers list the MESA pair but refuse the interval (they
// have no vertical retrace to wait for); the interval asked for is then what
// the query reports, as Wine's WGL does on the same driver.
int32_t g_refusedInterval = -1;

int32_t SwapIntervalMesa(int32_t interval) {
  typedef int (*SwapInterval)(unsigned int);
  static SwapInterval set = GlxProc<SwapInterval>("glXSwapIntervalMESA");
  if (!set || !glXGetCurrentDrawable()) return 0;
  bool accepted = set(static_cast<unsigned int>(interval)) == 0;
  g_refusedInterval = accepted ? -1 : interval;
  return 1;
}

int32_t GetSwapIntervalMesa() {
  typedef int (*GetSwapInterval)();
  static GetSwapInterval get = GlxProc<GetSwapInterval>("glXGetSwapIntervalMESA");
  if (g_refusedInterval >= 0) return g_refusedInterval;
  return get && glXGetCurrentDrawable() ? get() : 0;
}

void* WindowSystemProc(const char* name, const char* providers) {
  if (!HasToken(providers, "WGL_EXT_swap_control")) return nullptr;
  const char* glx = GlxExtensions(x11::SharedDisplay());
  bool set = strcmp(name, "wglSwapIntervalEXT") == 0;
  bool get = strcmp(name, "wglGetSwapIntervalEXT") == 0;
  if (HasToken(glx, "GLX_EXT_swap_control")) {
    if (set) return reinterpret_cast<void*>(&SwapIntervalExt);
    if (get) return reinterpret_cast<void*>(&GetSwapIntervalExt);
  } else if (HasToken(glx, "GLX_MESA_swap_control") || HasToken(GlxClientExtensions(), "GLX_MESA_swap_control")) {
    if (set) return reinterpret_cast<void*>(&SwapIntervalMesa);
    if (get) return reinterpret_cast<void*>(&GetSwapIntervalMesa);
  }
  return nullptr;
}

bool Advertised(const char* providers) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  for (const std::string& p : Tokens(providers))
    if (HasToken(extensions, p)) return true;
  return false;
}

XFontStruct* LoadFont(Display* d, const char* face, int32_t height) {
  char pattern[512];
  snprintf(pattern, sizeof pattern, "-*-%s-*-*-*-*-%d-*-*-*-*-*-*-*", face, static_cast<int>(height));
  if (XFontStruct* f = XLoadQueryFont(d, pattern)) return f;
  snprintf(pattern, sizeof pattern, "-*-fixed-medium-r-normal--%d-*-*-*-*-*-iso8859-1", static_cast<int>(height));
  if (XFontStruct* f = XLoadQueryFont(d, pattern)) return f;
  return XLoadQueryFont(d, "fixed");
}

}  // namespace

// ---- Pixel formats and contexts --------------------------------------------------

int32_t ChooseGlPixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
  if (headless::Active()) return headless::ChooseGlPixelFormat(dc, request);
  x11::X11Window* w = AsWindow(dc);
  if (!w || !w->display) return 0;
  const int attributes[] = {GLX_X_RENDERABLE,
                            True,
                            GLX_DRAWABLE_TYPE,
                            GLX_WINDOW_BIT,
                            GLX_RENDER_TYPE,
                            GLX_RGBA_BIT,
                            GLX_DOUBLEBUFFER,
                            True,
                            GLX_BUFFER_SIZE,
                            request.colorBits,
                            GLX_DEPTH_SIZE,
                            request.depthBits,
                            GLX_STENCIL_SIZE,
                            request.stencilBits,
                            None};
  int32_t id = FirstConfigId(w->display, attributes);
  // No configuration has that many colour bits (48, or the low byte of a
  // wrong setting): take the nearest one, as ChoosePixelFormat does.
  if (id == 0) id = NearestColourConfigId(w->display, attributes, request.colorBits);
  return id;
}

void SetGlPixelFormat(DeviceContext dc, int32_t format, const PixelFormatRequest&) {
  if (headless::Active()) return headless::SetGlPixelFormat(dc, format);
  x11::X11Window* w = AsWindow(dc);
  if (!w || !w->display || w->glChild || SurfaceOf(w)) return;  // a window's format is set once
  GLXFBConfig config = ConfigById(w->display, format);
  if (!config) return;
  XVisualInfo* visual = glXGetVisualFromFBConfig(w->display, config);
  if (!visual) return;
  XSetWindowAttributes attributes = {};
  attributes.colormap = XCreateColormap(w->display, w->window, visual->visual, AllocNone);
  attributes.border_pixel = 0;
  attributes.event_mask = 0;
  w->glChild = XCreateWindow(w->display, w->window, 0, 0, static_cast<unsigned>(std::max(1, w->clientWidth)),
                             static_cast<unsigned>(std::max(1, w->clientHeight)), 0, visual->depth, InputOutput,
                             visual->visual, CWColormap | CWBorderPixel | CWEventMask, &attributes);
  XMapWindow(w->display, w->glChild);
  XSync(w->display, False);
  Surfaces().push_back({w, config, attributes.colormap});
  XFree(visual);
}

GlContext CreateGlContext(DeviceContext dc) {
  if (headless::Active()) return headless::CreateGlContext(dc);
  x11::X11Window* w = AsWindow(dc);
  GlSurface* s = w ? SurfaceOf(w) : nullptr;
  if (!s) return nullptr;
  return glXCreateNewContext(w->display, s->config, GLX_RGBA_TYPE, nullptr, True);
}

void MakeGlCurrent(DeviceContext dc, GlContext context) {
  if (headless::Active()) return headless::MakeGlCurrent(dc, context);
  x11::X11Window* w = AsWindow(dc);
  Display* d = w ? w->display : x11::SharedDisplay();
  if (!d) return;
  if (!w || !context || !w->glChild) {
    glXMakeCurrent(d, None, nullptr);
    return;
  }
  glXMakeCurrent(d, w->glChild, static_cast<GLXContext>(context));
}

GlContext CurrentGlContext() { return headless::Active() ? headless::CurrentGlContext() : glXGetCurrentContext(); }

void DeleteGlContext(GlContext context) {
  if (headless::Active()) return headless::DeleteGlContext(context);
  Display* d = x11::SharedDisplay();
  if (!d || !context) return;
  if (glXGetCurrentContext() == context) glXMakeCurrent(d, None, nullptr);
  glXDestroyContext(d, static_cast<GLXContext>(context));
}

void SwapGlBuffers(DeviceContext dc) {
  if (headless::Active()) return headless::SwapGlBuffers(dc);
  x11::X11Window* w = AsWindow(dc);
  if (w && w->display && w->glChild) glXSwapBuffers(w->display, w->glChild);
}

// ---- Multisample probe ------------------------------------------------------------
// GLX answers for multisampled configurations without a window or context;
// GLX_ARB_multisample plays the part of the WGL chooser entry point.

struct MultisampleProbe {
  Display* display;
  PixelFormatRequest request;
};

MultisampleProbe* OpenMultisampleProbe(const PixelFormatRequest& request) {
  if (headless::Active()) return headless::OpenMultisampleProbe(request);
  Display* d = x11::SharedDisplay();
  if (!HasToken(GlxExtensions(d), "GLX_ARB_multisample")) return nullptr;
  return new MultisampleProbe{d, request};
}

// GLX sorts configurations with smaller depth buffers first, so the window's
// depth is part of the request here, where a WGL driver's first multisampled
// format carries one anyway.
int32_t ProbeMultisampleFormat(MultisampleProbe* probe, int32_t samples) {
  if (headless::Active()) return headless::ProbeMultisampleFormat(probe, samples);
  if (!probe) return 0;
  const int attributes[] = {GLX_X_RENDERABLE,
                            True,
                            GLX_DRAWABLE_TYPE,
                            GLX_WINDOW_BIT,
                            GLX_RENDER_TYPE,
                            GLX_RGBA_BIT,
                            GLX_DOUBLEBUFFER,
                            True,
                            GLX_SAMPLE_BUFFERS,
                            1,
                            GLX_SAMPLES,
                            samples,
                            GLX_DEPTH_SIZE,
                            probe->request.depthBits,
                            None};
  return FirstConfigId(probe->display, attributes);
}

void* ProbeChooserEntryPoint(MultisampleProbe*) { return nullptr; }

void CloseMultisampleProbe(MultisampleProbe* probe) {
  if (headless::Active()) return headless::CloseMultisampleProbe(probe);
  delete probe;
}

// ---- Entry points ---------------------------------------------------------------------

void* GlLibraryProc(const char* name) {
  static void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
  static void* glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_GLOBAL);
  void* p = gl ? dlsym(gl, name) : nullptr;
  if (!p && glu) p = dlsym(glu, name);
  return p;
}

void* GlExtensionProc(const char* name, const char* providers) {
  if (headless::Active()) return headless::GlExtensionProc(name, providers);
  if (strncmp(name, "wgl", 3) == 0) return WindowSystemProc(name, providers);
  if (!glXGetCurrentContext() || !Advertised(providers)) return nullptr;
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// ---- Bitmap fonts --------------------------------------------------------------------
// The face name picks an X core font family at the requested pixel height;
// without one, the "fixed" family at that height, then the font "fixed".

// The metrics of a character of a one-byte font, or null when it has none.
const XCharStruct* Glyph(const XFontStruct* font, unsigned c) {
  if (font->min_byte1 != 0 || c < font->min_char_or_byte2 || c > font->max_char_or_byte2) return nullptr;
  return font->per_char ? &font->per_char[c - font->min_char_or_byte2] : &font->min_bounds;
}

// glXUseXFont leaves a character without ink (the space) as a list that
// does not move the raster position, so words would run together; Windows'
// font bitmaps advance by the character's width. Those lists are rebuilt as
// the advance alone, carried by one blank pixel: Mesa compiles a bitmap of
// no pixels into nothing, its move included.
void AdvanceBlankGlyphs(const XFontStruct* font, uint32_t firstList) {
  static const GLubyte kBlank[4] = {0, 0, 0, 0};
  for (unsigned c = 0; c < 256; ++c) {
    const XCharStruct* ch = Glyph(font, c);
    if (!ch || ch->width <= 0) continue;
    if (ch->rbearing - ch->lbearing > 0 && ch->ascent + ch->descent > 0) continue;
    glNewList(firstList + c, GL_COMPILE);
    glBitmap(1, 1, 0, 0, static_cast<GLfloat>(ch->width), 0, kBlank);
    glEndList();
  }
}

void BuildGlBitmapFont(DeviceContext dc, const char* face, int32_t width, int32_t height, uint32_t firstList) {
  if (headless::Active()) return headless::BuildGlBitmapFont(height, firstList);
  (void)width;
  x11::X11Window* w = AsWindow(dc);
  Display* d = w && w->display ? w->display : x11::SharedDisplay();
  if (!d) return;
  XFontStruct* font = LoadFont(d, face, height);
  if (!font) return;
  glXUseXFont(font->fid, 0, 256, static_cast<int>(firstList));
  AdvanceBlankGlyphs(font, firstList);
  XFreeFont(d, font);
}

void ExitProcessNow(int code) { exit(code); }

// ---- Surfaces of their own --------------------------------------------------------------

DeviceContext CreateGlSurfaceWindow(int32_t width, int32_t height) {
  if (headless::Active()) return headless::CreateGlSurfaceWindow(width, height);
  Display* d = x11::SharedDisplay();
  if (!d) return nullptr;
  x11::X11Window* w = new x11::X11Window();
  w->display = d;
  w->screen = DefaultScreen(d);
  w->window = XCreateSimpleWindow(d, RootWindow(d, w->screen), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, 0);
  w->clientWidth = width;
  w->clientHeight = height;
  XMapWindow(d, w->window);
  XSync(d, False);
  return w;
}

void DestroyGlSurfaceWindow(DeviceContext dc) {
  if (headless::Active()) return headless::DestroyGlSurfaceWindow(dc);
  x11::X11Window* w = AsWindow(dc);
  if (!w) return;
  x11::ReleaseGlChild(w);
  XDestroyWindow(w->display, w->window);
  XSync(w->display, False);
  delete w;
}

bool WindowClassRegistered(const char*) { return false; }
bool WindowOfClassExists(const char*) { return false; }

namespace x11 {

void ReleaseGlChild(X11Window* window) {
  GlSurface* s = SurfaceOf(window);
  if (!s) return;
  Display* d = window->display;
  GLXContext current = glXGetCurrentContext();
  if (current && glXGetCurrentDrawable() == window->glChild) {
    // A 1x1 buffer of the same configuration keeps the context usable.
    int drawables = 0;
    glXGetFBConfigAttrib(d, s->config, GLX_DRAWABLE_TYPE, &drawables);
    const int attributes[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
    GLXPbuffer pbuffer = (drawables & GLX_PBUFFER_BIT) ? glXCreatePbuffer(d, s->config, attributes) : 0;
    if (!pbuffer || !glXMakeContextCurrent(d, pbuffer, pbuffer, current)) glXMakeCurrent(d, None, nullptr);
  }
  if (window->glChild) XDestroyWindow(d, window->glChild);
  XFreeColormap(d, s->colormap);
  XSync(d, False);
  window->glChild = 0;
  Surfaces().erase(Surfaces().begin() + (s - Surfaces().data()));
}

}  // namespace x11

}  // namespace platform
}  // namespace vt
