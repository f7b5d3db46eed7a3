// OpenGL without a display, over EGL: Mesa's surfaceless platform (software
// rendering by llvmpipe where there is no GPU), each window drawn into a
// pbuffer of its client size. A pixel format index is an EGL configuration
// id. libEGL is opened at run time, so that the library still loads (and
// runs on X) where it is not installed; headless start-up then fails as a
// missing pixel format does, with a line on standard error saying why.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace vt {
namespace platform {

namespace headless {

struct Surface {
  EGLConfig config;
  EGLSurface pbuffer;
};

namespace {

// The entry points of libEGL the backend uses.
struct EglApi {
  PFNEGLGETPROCADDRESSPROC GetProcAddress;
  PFNEGLQUERYSTRINGPROC QueryString;
  PFNEGLGETDISPLAYPROC GetDisplay;
  PFNEGLINITIALIZEPROC Initialize;
  PFNEGLBINDAPIPROC BindAPI;
  PFNEGLCHOOSECONFIGPROC ChooseConfig;
  PFNEGLGETCONFIGATTRIBPROC GetConfigAttrib;
  PFNEGLCREATEPBUFFERSURFACEPROC CreatePbufferSurface;
  PFNEGLDESTROYSURFACEPROC DestroySurface;
  PFNEGLCREATECONTEXTPROC CreateContext;
  PFNEGLDESTROYCONTEXTPROC DestroyContext;
  PFNEGLMAKECURRENTPROC MakeCurrent;
  PFNEGLGETCURRENTCONTEXTPROC GetCurrentContext;
  PFNEGLGETCURRENTSURFACEPROC GetCurrentSurface;
  EGLDisplay Display;
};

void Complain(const std::string& why) {
  fprintf(stderr, "Vortaine: VT_HEADLESS is set, but %s\n", why.c_str());
  fflush(stderr);
}

template <class F>
bool Bind(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

bool HasToken(const char* list, const char* token) {
  if (!list) return false;
  size_t n = strlen(token);
  for (const char* p = list; (p = strstr(p, token)) != nullptr; p += n) {
    bool startOk = p == list || p[-1] == ' ';
    if (startOk && (p[n] == ' ' || p[n] == 0)) return true;
  }
  return false;
}

// The surfaceless platform needs no display server of any kind; an EGL
// without it gets its default display (which may be none).
EGLDisplay OpenDisplay(const EglApi& egl) {
  const char* client = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasToken(client, "EGL_MESA_platform_surfaceless") && HasToken(client, "EGL_EXT_platform_base")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(egl.GetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (d != EGL_NO_DISPLAY) return d;
    }
  }
  return egl.GetDisplay(EGL_DEFAULT_DISPLAY);
}

const EglApi* g_loaded = nullptr;

// Null (after one line on standard error) when EGL cannot be had. Opened by
// the first call that needs a display: choosing a format or the probe.
const EglApi* Egl() {
  static const EglApi* api = []() -> const EglApi* {
    void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* error = dlerror();
      Complain(std::string("libEGL.so.1 cannot be loaded: ") + (error ? error : "not found"));
      return nullptr;
    }
    static EglApi egl = {};
    bool bound =
        Bind(library, "eglGetProcAddress", &egl.GetProcAddress) && Bind(library, "eglQueryString", &egl.QueryString) &&
        Bind(library, "eglGetDisplay", &egl.GetDisplay) && Bind(library, "eglInitialize", &egl.Initialize) &&
        Bind(library, "eglBindAPI", &egl.BindAPI) && Bind(library, "eglChooseConfig", &egl.ChooseConfig) &&
        Bind(library, "eglGetConfigAttrib", &egl.GetConfigAttrib) &&
        Bind(library, "eglCreatePbufferSurface", &egl.CreatePbufferSurface) &&
        Bind(library, "eglDestroySurface", &egl.DestroySurface) &&
        Bind(library, "eglCreateContext", &egl.CreateContext) &&
        Bind(library, "eglDestroyContext", &egl.DestroyContext) && Bind(library, "eglMakeCurrent", &egl.MakeCurrent) &&
        Bind(library, "eglGetCurrentContext", &egl.GetCurrentContext) &&
        Bind(library, "eglGetCurrentSurface", &egl.GetCurrentSurface);
    if (!bound) {
      Complain("libEGL.so.1 lacks an EGL 1.4 entry point");
      return nullptr;
    }
    egl.Display = OpenDisplay(egl);
    EGLint major = 0, minor = 0;
    if (egl.Display == EGL_NO_DISPLAY || !egl.Initialize(egl.Display, &major, &minor)) {
      Complain("EGL has no display to draw into (no surfaceless platform, no device)");
      return nullptr;
    }
    if (!egl.BindAPI(EGL_OPENGL_API)) {
      Complain("EGL offers no desktop OpenGL");
      return nullptr;
    }
    g_loaded = &egl;
    return &egl;
  }();
  return api;
}

// EGL as far as it is open already: before a format was chosen there is no
// context or surface to ask about (and asking must not open EGL, which
// allocates, for a question as light as glXGetCurrentContext).
const EglApi* Loaded() { return g_loaded; }

Window* AsWindow(DeviceContext dc) { return static_cast<Window*>(dc); }

// Every surface the windows hold, owned here.
std::vector<std::unique_ptr<Surface>>& Surfaces() {
  static std::vector<std::unique_ptr<Surface>> surfaces;
  return surfaces;
}

// What the multisample probe handle points to here.
struct Probe {
  PixelFormatRequest request;
};

EGLConfig ConfigById(const EglApi& egl, int32_t id) {
  if (id <= 0) return nullptr;
  const EGLint attributes[] = {EGL_CONFIG_ID, id, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!egl.ChooseConfig(egl.Display, attributes, &config, 1, &count) || count < 1) return nullptr;
  return config;
}

int32_t IdOf(const EglApi& egl, EGLConfig config) {
  EGLint id = 0;
  egl.GetConfigAttrib(egl.Display, config, EGL_CONFIG_ID, &id);
  return id;
}

std::vector<EGLConfig> Configs(const EglApi& egl, const EGLint* attributes) {
  EGLint count = 0;
  if (!egl.ChooseConfig(egl.Display, attributes, nullptr, 0, &count) || count <= 0) return {};
  std::vector<EGLConfig> configs(static_cast<size_t>(count));
  if (!egl.ChooseConfig(egl.Display, attributes, configs.data(), count, &count)) return {};
  configs.resize(static_cast<size_t>(std::max<EGLint>(count, 0)));
  return configs;
}

// EGL sorts deeper colour channels first (Mesa's 10-10-10-2 before 8-8-8-8);
// the engine's modes mean at most 8 bits a channel, as an X screen of depth
// 24 gives them, and a 2-bit alpha would not blend as that one does.
bool EightBitChannels(const EglApi& egl, EGLConfig config) {
  for (EGLint channel : {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE}) {
    EGLint bits = 0;
    egl.GetConfigAttrib(egl.Display, config, channel, &bits);
    if (bits > 8) return false;
  }
  return true;
}

int32_t FirstConfigId(const EglApi& egl, const EGLint* attributes) {
  std::vector<EGLConfig> configs = Configs(egl, attributes);
  for (EGLConfig config : configs)
    if (EightBitChannels(egl, config)) return IdOf(egl, config);
  return configs.empty() ? 0 : IdOf(egl, configs[0]);
}

// As on X: among the configurations that meet every other attribute, the one
// whose colour buffer size is nearest to the one asked for (the larger on a tie).
int32_t NearestColourConfigId(const EglApi& egl, const EGLint* attributes, int wanted) {
  std::vector<EGLint> any;
  for (const EGLint* a = attributes; *a != EGL_NONE; a += 2) {
    any.push_back(a[0]);
    any.push_back(a[0] == EGL_BUFFER_SIZE ? 0 : a[1]);
  }
  any.push_back(EGL_NONE);
  std::vector<EGLConfig> configs = Configs(egl, any.data());
  int best = 0, bestSize = -1;
  for (size_t i = 0; i < configs.size(); ++i) {
    if (!EightBitChannels(egl, configs[i])) continue;
    EGLint size = 0;
    egl.GetConfigAttrib(egl.Display, configs[i], EGL_BUFFER_SIZE, &size);
    bool nearer = bestSize < 0 || std::abs(size - wanted) < std::abs(bestSize - wanted) ||
                  (std::abs(size - wanted) == std::abs(bestSize - wanted) && size > bestSize);
    if (nearer) {
      best = IdOf(egl, configs[i]);
      bestSize = size;
    }
  }
  return best;
}

EGLSurface NewPbuffer(const EglApi& egl, EGLConfig config, int32_t width, int32_t height) {
  const EGLint attributes[] = {EGL_WIDTH, std::max(1, width), EGL_HEIGHT, std::max(1, height), EGL_NONE};
  return egl.CreatePbufferSurface(egl.Display, config, attributes);
}

// A pbuffer has no vertical retrace to wait for: the interval asked for is
// kept and reported, as Mesa's GLX does on X for its software drivers.
int32_t g_swapInterval = 0;
int32_t SwapInterval(int32_t interval) {
  g_swapInterval = interval;
  return 1;
}
int32_t GetSwapInterval() { return g_swapInterval; }

bool Advertised(const char* providers) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  std::string list = providers ? providers : "";
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    std::string token = list.substr(start, end - start);
    if (!token.empty() && HasToken(extensions, token.c_str())) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// ---- Pixel formats and contexts --------------------------------------------------

int32_t ChooseGlPixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
  const EglApi* egl = Egl();
  if (!egl || !dc) return 0;
  const EGLint attributes[] = {EGL_SURFACE_TYPE,  EGL_PBUFFER_BIT,       EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_BIT,    EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER,
                               EGL_BUFFER_SIZE,   request.colorBits,     EGL_DEPTH_SIZE,
                               request.depthBits, EGL_STENCIL_SIZE,      request.stencilBits,
                               EGL_NONE};
  int32_t id = FirstConfigId(*egl, attributes);
  if (id == 0) id = NearestColourConfigId(*egl, attributes, request.colorBits);
  return id;
}

void SetGlPixelFormat(DeviceContext dc, int32_t format) {
  const EglApi* egl = Loaded();
  Window* w = AsWindow(dc);
  if (!egl || !w || !w->live || w->surface) return;  // a window's format is set once
  EGLConfig config = ConfigById(*egl, format);
  if (!config) return;
  EGLSurface pbuffer = NewPbuffer(*egl, config, w->clientWidth, w->clientHeight);
  if (pbuffer == EGL_NO_SURFACE) return;
  Surfaces().emplace_back(new Surface{config, pbuffer});
  w->surface = Surfaces().back().get();
}

GlContext CreateGlContext(DeviceContext dc) {
  const EglApi* egl = Loaded();
  Window* w = AsWindow(dc);
  if (!egl || !w || !w->surface) return nullptr;
  EGLContext context = egl->CreateContext(egl->Display, w->surface->config, EGL_NO_CONTEXT, nullptr);
  return context == EGL_NO_CONTEXT ? nullptr : context;
}

void MakeGlCurrent(DeviceContext dc, GlContext context) {
  const EglApi* egl = Loaded();
  if (!egl) return;
  Window* w = AsWindow(dc);
  if (!w || !context || !w->surface) {
    egl->MakeCurrent(egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return;
  }
  egl->MakeCurrent(egl->Display, w->surface->pbuffer, w->surface->pbuffer, context);
}

GlContext CurrentGlContext() {
  const EglApi* egl = Loaded();
  if (!egl) return nullptr;
  EGLContext context = egl->GetCurrentContext();
  return context == EGL_NO_CONTEXT ? nullptr : context;
}

void DeleteGlContext(GlContext context) {
  const EglApi* egl = Loaded();
  if (!egl || !context) return;
  if (egl->GetCurrentContext() == context)
    egl->MakeCurrent(egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  egl->DestroyContext(egl->Display, context);
}

// A pbuffer has one colour buffer, drawn and read: the frame is finished
// (the engine's Flip has waited for it) and stays there to be read back.
void SwapGlBuffers(DeviceContext) {}

// ---- Multisample probe ---------------------------------------------------------------
// EGL answers for multisampled configurations without a surface or context.

MultisampleProbe* OpenMultisampleProbe(const PixelFormatRequest& request) {
  if (!Egl()) return nullptr;
  return reinterpret_cast<MultisampleProbe*>(new Probe{request});
}

int32_t ProbeMultisampleFormat(MultisampleProbe* probe, int32_t samples) {
  const EglApi* egl = Egl();
  if (!egl || !probe) return 0;
  const PixelFormatRequest& request = reinterpret_cast<Probe*>(probe)->request;
  const EGLint attributes[] = {EGL_SURFACE_TYPE,
                               EGL_PBUFFER_BIT,
                               EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_BIT,
                               EGL_COLOR_BUFFER_TYPE,
                               EGL_RGB_BUFFER,
                               EGL_SAMPLE_BUFFERS,
                               1,
                               EGL_SAMPLES,
                               samples,
                               EGL_DEPTH_SIZE,
                               request.depthBits,
                               EGL_NONE};
  return FirstConfigId(*egl, attributes);
}

void CloseMultisampleProbe(MultisampleProbe* probe) { delete reinterpret_cast<Probe*>(probe); }

// ---- Entry points -------------------------------------------------------------------
// eglGetProcAddress answers for any name (as glXGetProcAddress does): an
// extension function counts only when the driver advertises a provider.

void* GlExtensionProc(const char* name, const char* providers) {
  if (strncmp(name, "wgl", 3) == 0) {
    if (!HasToken(providers, "WGL_EXT_swap_control")) return nullptr;
    if (strcmp(name, "wglSwapIntervalEXT") == 0) return reinterpret_cast<void*>(&SwapInterval);
    if (strcmp(name, "wglGetSwapIntervalEXT") == 0) return reinterpret_cast<void*>(&GetSwapInterval);
    return nullptr;
  }
  const EglApi* egl = Loaded();
  if (!egl || egl->GetCurrentContext() == EGL_NO_CONTEXT || !Advertised(providers)) return nullptr;
  return reinterpret_cast<void*>(egl->GetProcAddress(name));
}

// ---- Bitmap fonts ----------------------------------------------------------------------
// The lists glXUseXFont would make from the X server's font of that height,
// with the pixel-store state it sets around them; a glyph without ink is the
// advance carried by one blank pixel, as the X11 backend rebuilds it.

void BuildGlBitmapFont(int32_t height, uint32_t firstList) {
  const FixedFont& font = NearestFixedFont(height);
  GLint swapBytes, lsbFirst, rowLength, skipRows, skipPixels, alignment;
  glGetIntegerv(GL_UNPACK_SWAP_BYTES, &swapBytes);
  glGetIntegerv(GL_UNPACK_LSB_FIRST, &lsbFirst);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
  glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  static const GLubyte kBlank[4] = {0, 0, 0, 0};
  for (unsigned c = 0; c < 256; ++c) {
    const FixedGlyph& g = font.glyphs[c];
    glNewList(firstList + c, GL_COMPILE);
    if (g.valid && g.width > 0 && g.height > 0)
      glBitmap(g.width, g.height, g.x0, g.y0, g.advance, 0, font.bits + g.offset);
    else if (g.valid && g.advance > 0)
      glBitmap(1, 1, 0, 0, g.advance, 0, kBlank);
    glEndList();
  }
  glPixelStorei(GL_UNPACK_SWAP_BYTES, swapBytes);
  glPixelStorei(GL_UNPACK_LSB_FIRST, lsbFirst);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

const FixedFont& NearestFixedFont(int32_t height) {
  const FixedFont* best = &kFixedFonts[0];
  for (int i = 1; i < kFixedFontCount; ++i) {
    int32_t d = std::abs(kFixedFonts[i].pixelHeight - height), bestD = std::abs(best->pixelHeight - height);
    if (d < bestD || (d == bestD && kFixedFonts[i].pixelHeight < best->pixelHeight)) best = &kFixedFonts[i];
  }
  return *best;
}

// ---- Between the window and the GL code ---------------------------------------------

void LargestSurface(int32_t* width, int32_t* height) {
  *width = *height = 16384;
  const EglApi* egl = Loaded();
  if (!egl) return;
  const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!egl->ChooseConfig(egl->Display, attributes, &config, 1, &count) || count < 1) return;
  EGLint w = 0, h = 0;
  if (egl->GetConfigAttrib(egl->Display, config, EGL_MAX_PBUFFER_WIDTH, &w) && w > 0) *width = w;
  if (egl->GetConfigAttrib(egl->Display, config, EGL_MAX_PBUFFER_HEIGHT, &h) && h > 0) *height = h;
}

void ResizeSurface(Window* window) {
  const EglApi* egl = Loaded();
  Surface* s = window->surface;
  if (!egl || !s) return;
  EGLSurface resized = NewPbuffer(*egl, s->config, window->clientWidth, window->clientHeight);
  if (resized == EGL_NO_SURFACE) return;
  EGLContext current = egl->GetCurrentContext();
  if (current != EGL_NO_CONTEXT && egl->GetCurrentSurface(EGL_DRAW) == s->pbuffer)
    egl->MakeCurrent(egl->Display, resized, resized, current);
  egl->DestroySurface(egl->Display, s->pbuffer);
  s->pbuffer = resized;
}

void ReleaseSurface(Window* window) {
  const EglApi* egl = Loaded();
  Surface* s = window->surface;
  if (!egl || !s) return;
  EGLContext current = egl->GetCurrentContext();
  if (current != EGL_NO_CONTEXT && egl->GetCurrentSurface(EGL_DRAW) == s->pbuffer) {
    // Without a surface where the driver allows it, else on a 1x1 buffer of
    // the same configuration.
    if (!egl->MakeCurrent(egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, current)) {
      EGLSurface small = NewPbuffer(*egl, s->config, 1, 1);
      if (small == EGL_NO_SURFACE || !egl->MakeCurrent(egl->Display, small, small, current))
        egl->MakeCurrent(egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
  }
  egl->DestroySurface(egl->Display, s->pbuffer);
  window->surface = nullptr;
  auto& all = Surfaces();
  all.erase(std::remove_if(all.begin(), all.end(), [s](const std::unique_ptr<Surface>& p) { return p.get() == s; }),
            all.end());
}

// ---- Surfaces of their own ---------------------------------------------------------------

DeviceContext CreateGlSurfaceWindow(int32_t width, int32_t height) {
  Window* w = new Window();
  w->shown = true;
  w->clientWidth = std::max<int32_t>(1, width);
  w->clientHeight = std::max<int32_t>(1, height);
  return w;
}

void DestroyGlSurfaceWindow(DeviceContext dc) {
  Window* w = AsWindow(dc);
  if (!w) return;
  ReleaseSurface(w);
  delete w;
}

}  // namespace headless
}  // namespace platform
}  // namespace vt
