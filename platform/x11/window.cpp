// Linux backend: the engine window over Xlib. X events become the Windows
// messages the engine's window procedure expects, with Windows numbering and
// virtual-key codes, so the host's message hook sees the same on both systems.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/x11/keys.h"
#include "platform/x11/x11_gl.h"
#include "platform/x11/x11_music.h"
#include "platform/x11/x11_window.h"

namespace vt {
namespace platform {

namespace {

using x11::X11Window;

// How far past the screen a window may reach.
const int kLargestFrame = 32;

// The backend's own state beside the record shared with the GL code.
struct EngineWindow : X11Window {
  WindowProcedure procedure = nullptr;
  bool shownByEngine = false;  // an unmap we did not ask for is a minimise
  bool mapped = false;
  bool minimised = false;
  bool active = false;
  bool wantFocus = false;
  bool keyDown[256] = {};
};

struct ClassEntry {
  ModuleHandle instance;
  WindowProcedure procedure;
};

struct QueuedMessage {
  EngineWindow* window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

std::map<std::string, ClassEntry> g_classes;
// Records live as long as the process: the window object and the GL code
// keep the handle after the X window is gone.
std::vector<std::unique_ptr<EngineWindow>> g_windows;
std::deque<QueuedMessage> g_queue;
int g_cursorCount = 0;
Cursor g_invisibleCursor = 0;

EngineWindow* AsRecord(WindowHandle handle) { return static_cast<EngineWindow*>(static_cast<X11Window*>(handle)); }

bool IsLive(EngineWindow* w) { return w && w->display && w->window; }

EngineWindow* FindRecord(::Window xid) {
  for (auto& w : g_windows)
    if (w->window == xid && xid) return w.get();
  return nullptr;
}

intptr_t Deliver(EngineWindow* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!IsLive(w) || !w->procedure) return 0;
  return w->procedure(w, message, wParam, lParam);
}

void Queue(EngineWindow* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  g_queue.push_back(QueuedMessage{w, message, wParam, lParam});
}

intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFF) | ((static_cast<uint32_t>(y) & 0xFFFF) << 16));
}

Atom AtomOf(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Some requests fail when the server's view changed underneath (focusing a
// window that a window manager has not made viewable yet); such an error must
// not end the process through Xlib's default handler.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

template <class F>
void WithErrorsIgnored(Display* d, F request) {
  XSync(d, False);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
  request();
  XSync(d, False);
  XSetErrorHandler(previous);
}

void SleepOneMillisecond() {
  timespec t = {0, 1000000};
  nanosleep(&t, nullptr);
}

// ---- The cursor each window shows: none while hidden ---------------------

Cursor InvisibleCursor(Display* d, ::Window w) {
  if (g_invisibleCursor) return g_invisibleCursor;
  static const char empty[1] = {0};
  Pixmap p = XCreateBitmapFromData(d, w, empty, 1, 1);
  XColor black = {};
  g_invisibleCursor = XCreatePixmapCursor(d, p, p, &black, &black, 0, 0);
  XFreePixmap(d, p);
  return g_invisibleCursor;
}

void ApplyCursor(EngineWindow* w) {
  if (!IsLive(w)) return;
  if (g_cursorCount < 0)
    XDefineCursor(w->display, w->window, InvisibleCursor(w->display, w->window));
  else
    XUndefineCursor(w->display, w->window);
}

// ---- Window-manager hints --------------------------------------------------

// Decorations through the Motif hints most window managers honour; a
// full-screen window is a borderless one at the origin, as on Windows.
void SetDecorations(EngineWindow* w, bool decorated) {
  struct {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
  } hints = {2 /* decorations field valid */, 0, decorated ? 1ul : 0ul, 0, 0};
  Atom motif = AtomOf(w->display, "_MOTIF_WM_HINTS");
  XChangeProperty(w->display, w->window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
                  5);
}

void SetPlacement(EngineWindow* w, int width, int height) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = USPosition | PPosition | USSize | PSize;
  hints->x = 0;
  hints->y = 0;
  hints->width = width;
  hints->height = height;
  XSetWMNormalHints(w->display, w->window, hints);
  XFree(hints);
}

// ---- Event translation -----------------------------------------------------

// Keeps the record and the GL child in step with the client area; true when
// the size changed.
bool UpdateClientSize(EngineWindow* w, int width, int height) {
  if (width == w->clientWidth && height == w->clientHeight) return false;
  w->clientWidth = width;
  w->clientHeight = height;
  if (w->glChild) XResizeWindow(w->display, w->glChild, static_cast<unsigned>(width), static_cast<unsigned>(height));
  return true;
}

void OnConfigure(EngineWindow* w, const XConfigureEvent& e) {
  if (UpdateClientSize(w, e.width, e.height)) Queue(w, kWmSize, 0 /* SIZE_RESTORED */, PackPoint(e.width, e.height));
}

void FocusWindow(EngineWindow* w) {
  w->wantFocus = false;
  WithErrorsIgnored(w->display, [&] { XSetInputFocus(w->display, w->window, RevertToParent, CurrentTime); });
}

void OnMapped(EngineWindow* w) {
  w->mapped = true;
  if (w->minimised) {
    w->minimised = false;
    Queue(w, kWmSize, 0, PackPoint(w->clientWidth, w->clientHeight));
  }
  if (w->wantFocus) FocusWindow(w);
}

void OnUnmapped(EngineWindow* w) {
  w->mapped = false;
  if (!w->shownByEngine || w->minimised) return;
  // Unmapped by someone else (a window manager iconifying it): Windows
  // reports a minimised window as 0 x 0.
  w->minimised = true;
  Queue(w, kWmSize, 1 /* SIZE_MINIMIZED */, 0);
}

// Focus that moves between our window and its children, or that only follows
// the pointer, is no change of the active application.
bool IsRealFocusChange(const XFocusChangeEvent& e) {
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return false;
  return e.detail != NotifyInferior && e.detail != NotifyPointer && e.detail != NotifyPointerRoot &&
         e.detail != NotifyDetailNone;
}

void OnFocus(EngineWindow* w, const XFocusChangeEvent& e, bool in) {
  if (!IsRealFocusChange(e) || w->active == in) return;
  w->active = in;
  Queue(w, kWmActivateApp, in ? 1 : 0, 0);
}

// Without detectable auto-repeat the server sends a release and a press with
// the same time for every repeat: the release is dropped then.
bool IsAutoRepeatRelease(Display* d, const XKeyEvent& release) {
  if (XEventsQueued(d, QueuedAfterReading) == 0) return false;
  XEvent next;
  XPeekEvent(d, &next);
  return next.type == KeyPress && next.xkey.keycode == release.keycode && next.xkey.time == release.time &&
         next.xkey.window == release.window;
}

// The key as the active layout group has it, NumLock honoured.
uint32_t VirtualKeyOfEvent(Display* d, const XKeyEvent& e) {
  int group = static_cast<int>((e.state >> 13) & 3);
  KeyCode code = static_cast<KeyCode>(e.keycode);
  KeySym unshifted = XkbKeycodeToKeysym(d, code, group, 0);
  KeySym shifted = XkbKeycodeToKeysym(d, code, group, 1);
  if (unshifted == NoSymbol && group != 0) {
    unshifted = XkbKeycodeToKeysym(d, code, 0, 0);
    shifted = XkbKeycodeToKeysym(d, code, 0, 1);
  }
  unsigned numLockMask = XkbKeysymToModifiers(d, XK_Num_Lock);
  return x11::VirtualKeyOfKey(e.keycode, unshifted, shifted, numLockMask && (e.state & numLockMask) == numLockMask);
}

void OnKey(EngineWindow* w, XKeyEvent& e, bool down) {
  if (!down && IsAutoRepeatRelease(w->display, e)) return;
  uint32_t vk = VirtualKeyOfEvent(w->display, e);
  unsigned code = e.keycode & 0xFF;
  bool wasDown = w->keyDown[code];
  w->keyDown[code] = down;
  if (!vk) return;
  bool alt = (e.state & Mod1Mask) != 0 || vk == x11::kVkMenu;
  bool control = (e.state & ControlMask) != 0;
  // Keys pressed with Alt (without Control) and F10 are system keys on Windows.
  bool system = (alt && !control) || vk == x11::kVkF10;
  uint32_t lParam = 1 | (((e.keycode - 8) & 0xFF) << 16);
  if (alt) lParam |= 1u << 29;
  if (!down || wasDown) lParam |= 1u << 30;
  if (!down) lParam |= 1u << 31;
  uint32_t message = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
  Queue(w, message, vk, static_cast<intptr_t>(static_cast<int32_t>(lParam)));
}

uintptr_t MouseKeyFlags(unsigned state) {
  uintptr_t flags = 0;
  if (state & Button1Mask) flags |= 0x0001;
  if (state & Button3Mask) flags |= 0x0002;
  if (state & ShiftMask) flags |= 0x0004;
  if (state & ControlMask) flags |= 0x0008;
  if (state & Button2Mask) flags |= 0x0010;
  return flags;
}

void OnButton(EngineWindow* w, const XButtonEvent& e, bool down) {
  intptr_t at = PackPoint(e.x, e.y);
  uintptr_t flags = MouseKeyFlags(e.state);
  switch (e.button) {
    case Button1:
      Queue(w, down ? kWmLButtonDown : kWmLButtonUp, flags, at);
      break;
    case Button2:
      Queue(w, down ? kWmMButtonDown : kWmMButtonUp, flags, at);
      break;
    case Button3:
      Queue(w, down ? kWmRButtonDown : kWmRButtonUp, flags, at);
      break;
    case Button4:
    case Button5:
      // The wheel reports a turn in screen coordinates, 120 per notch.
      if (down) {
        uint32_t delta = static_cast<uint16_t>(e.button == Button4 ? 120 : -120);
        Queue(w, kWmMouseWheel, (delta << 16) | flags, PackPoint(e.x_root, e.y_root));
      }
      break;
    default:
      break;
  }
}

void OnClientMessage(EngineWindow* w, const XClientMessageEvent& e) {
  if (e.message_type != AtomOf(w->display, "WM_PROTOCOLS")) return;
  if (static_cast<Atom>(e.data.l[0]) != AtomOf(w->display, "WM_DELETE_WINDOW")) return;
  // The close box: the system command that the default handling turns into WM_CLOSE.
  Queue(w, kWmSysCommand, kScClose, 0);
}

void Translate(XEvent& e) {
  EngineWindow* w = FindRecord(e.xany.window);
  if (!w) return;
  switch (e.type) {
    case ConfigureNotify:
      OnConfigure(w, e.xconfigure);
      break;
    case MapNotify:
      OnMapped(w);
      break;
    case UnmapNotify:
      OnUnmapped(w);
      break;
    case FocusIn:
      OnFocus(w, e.xfocus, true);
      break;
    case FocusOut:
      OnFocus(w, e.xfocus, false);
      break;
    case KeyPress:
      OnKey(w, e.xkey, true);
      break;
    case KeyRelease:
      OnKey(w, e.xkey, false);
      break;
    case MotionNotify:
      Queue(w, kWmMouseMove, MouseKeyFlags(e.xmotion.state), PackPoint(e.xmotion.x, e.xmotion.y));
      break;
    case ButtonPress:
      OnButton(w, e.xbutton, true);
      break;
    case ButtonRelease:
      OnButton(w, e.xbutton, false);
      break;
    case Expose:
      if (e.xexpose.count == 0) Queue(w, kWmPaint, 0, 0);
      break;
    case ClientMessage:
      OnClientMessage(w, e.xclient);
      break;
    case DestroyNotify:
      // Destroyed by another client: the engine still hears of it.
      if (e.xdestroywindow.window == w->window) {
        Deliver(w, kWmDestroy, 0, 0);
        w->window = 0;
        w->glChild = 0;
      }
      break;
    default:
      break;
  }
}

const long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                        FocusChangeMask | StructureNotifyMask | ExposureMask;

unsigned long GreyPixel(Display* d, int screen) {
  Visual* v = DefaultVisual(d, screen);
  if (v->c_class == TrueColor && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF)
    return 0x808080;
  return BlackPixel(d, screen);
}

// The engine cannot start without a window: the process ends a moment later
// (the GL device finds no pixel format), and the host's user should learn
// why from more than the log file.
void ReportNoDisplay() {
  const char* name = getenv("DISPLAY");
  if (name && *name)
    fprintf(stderr, "Vortaine: cannot open the X display \"%s\"; VT_HEADLESS=1 draws without one\n", name);
  else
    fprintf(stderr, "Vortaine: no X display (DISPLAY is not set); VT_HEADLESS=1 draws without one\n");
  fflush(stderr);
}

}  // namespace

// ---- Classes and windows ---------------------------------------------------

ModuleHandle CurrentModule() {
  static int module;
  return &module;
}

bool RegisterWindowClass(WindowClassRec& windowClass, const char* className, ModuleHandle instance,
                         WindowProcedure procedure) {
  if (headless::Active()) {
    windowClass = WindowClassRec();
    return headless::RegisterWindowClass(className, instance, procedure);
  }
  windowClass = WindowClassRec();
  if (g_classes.count(className)) return false;  // as on Windows: the name is taken
  g_classes[className] = ClassEntry{instance, procedure};
  return true;
}

void UnregisterWindowClass(const char* className, ModuleHandle instance) {
  if (headless::Active()) return headless::UnregisterWindowClass(className, instance);
  auto it = g_classes.find(className);
  if (it != g_classes.end() && it->second.instance == instance) g_classes.erase(it);
}

WindowHandle CreateEngineWindow(const char* className, const char* caption, ModuleHandle instance) {
  if (headless::Active()) return headless::CreateEngineWindow(className);
  (void)instance;
  auto cls = g_classes.find(className);
  Display* d = x11::SharedDisplay();
  if (!d) ReportNoDisplay();
  if (cls == g_classes.end() || !d) return nullptr;
  static bool repeatSet = (XkbSetDetectableAutoRepeat(d, True, nullptr), true);
  (void)repeatSet;

  std::unique_ptr<EngineWindow> w(new EngineWindow());
  w->display = d;
  w->screen = DefaultScreen(d);
  w->clientWidth = 1;
  w->clientHeight = 1;
  w->procedure = cls->second.procedure;
  XSetWindowAttributes a = {};
  a.event_mask = kEventMask;
  a.background_pixel = GreyPixel(d, w->screen);
  // X has no empty windows: where Windows makes a 0 x 0 window this one is
  // 1 x 1, and the record says so (a GL child of that size can be made).
  w->window = XCreateWindow(d, RootWindow(d, w->screen), 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWEventMask | CWBackPixel, &a);
  if (!w->window) return nullptr;
  XStoreName(d, w->window, caption);
  XClassHint classHint = {const_cast<char*>(className), const_cast<char*>(className)};
  XSetClassHint(d, w->window, &classHint);
  Atom deleteWindow = AtomOf(d, "WM_DELETE_WINDOW");
  XSetWMProtocols(d, w->window, &deleteWindow, 1);
  SetDecorations(w.get(), false);
  EngineWindow* record = w.get();
  g_windows.push_back(std::move(w));
  ApplyCursor(record);
  XFlush(d);
  Deliver(record, kWmCreate, 0, 0);
  return static_cast<X11Window*>(record);
}

DeviceContext GetWindowDC(WindowHandle window) { return window; }

// A focused window that is hidden or destroyed takes the application's
// activation with it, at once, as on Windows.
static void Deactivate(EngineWindow* w) {
  if (!w->active) return;
  w->active = false;
  Deliver(w, kWmActivateApp, 0, 0);
}

void DestroyEngineWindow(WindowHandle window, DeviceContext dc) {
  if (headless::Active()) return headless::DestroyEngineWindow(window);
  (void)dc;
  EngineWindow* w = AsRecord(window);
  if (!IsLive(w)) return;
  Deactivate(w);
  Deliver(w, kWmDestroy, 0, 0);
  if (!IsLive(w)) return;  // destroyed again from inside the hook
  ::Window xid = w->window;
  // A context current on the GL child moves off it first, so that managers
  // released after the main loop can still make GL calls.
  x11::ReleaseGlChild(w);
  w->window = 0;
  w->glChild = 0;
  w->mapped = false;
  XDestroyWindow(w->display, xid);
  XFlush(w->display);
}

void SetWindowFrame(WindowHandle window, bool fullscreen, int32_t width, int32_t height) {
  if (headless::Active()) return headless::SetWindowFrame(window, width, height);
  EngineWindow* w = AsRecord(window);
  if (!IsLive(w)) return;
  // As on Windows, no window grows much past the screen (its largest
  // tracking size: the screen and a frame's width around it); the WM_SIZE
  // that follows tells the engine the size it really got.
  int cw = std::max(1, std::min<int32_t>(width, DisplayWidth(w->display, w->screen) + kLargestFrame));
  int ch = std::max(1, std::min<int32_t>(height, DisplayHeight(w->display, w->screen) + kLargestFrame));
  SetDecorations(w, !fullscreen);
  SetPlacement(w, cw, ch);
  XMoveResizeWindow(w->display, w->window, 0, 0, static_cast<unsigned>(cw), static_cast<unsigned>(ch));
  XFlush(w->display);
  // The size is known at once, as Windows reports it during MoveWindow; the
  // window manager's own answer follows as ConfigureNotify.
  bool bounded = cw != width || ch != height;
  if (UpdateClientSize(w, cw, ch) || bounded) Deliver(w, kWmSize, 0, PackPoint(cw, ch));
}

void ShowEngineWindow(WindowHandle window, bool show) {
  if (headless::Active()) return headless::ShowEngineWindow(window, show);
  EngineWindow* w = AsRecord(window);
  if (!IsLive(w)) return;
  w->shownByEngine = show;
  if (!show) {
    w->wantFocus = false;
    Deactivate(w);
    XWithdrawWindow(w->display, w->window, w->screen);
    XFlush(w->display);
    return;
  }
  if (w->mapped) return;
  XMapRaised(w->display, w->window);
  // Wait (briefly) until the window is viewable, so that focusing it works.
  for (int i = 0; i < 1000 && !w->mapped; ++i) {
    XSync(w->display, False);
    XEvent e;
    if (XCheckTypedWindowEvent(w->display, w->window, MapNotify, &e))
      Translate(e);
    else
      SleepOneMillisecond();
  }
}

void UpdateAndFocusWindow(WindowHandle window) {
  if (headless::Active()) return headless::UpdateAndFocusWindow(window);
  EngineWindow* w = AsRecord(window);
  if (!IsLive(w)) return;
  if (w->mapped)
    FocusWindow(w);
  else
    w->wantFocus = true;  // focused once it is mapped
}

bool GetClientSize(WindowHandle window, int32_t* width, int32_t* height) {
  if (headless::Active()) return headless::GetClientSize(window, width, height);
  EngineWindow* w = AsRecord(window);
  if (!IsLive(w)) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(w->display, w->window, &a)) return false;
  *width = a.width;
  *height = a.height;
  return true;
}

// ---- Messages --------------------------------------------------------------

bool PumpOneMessage(MessageRec& message) {
  if (headless::Active()) return headless::PumpOneMessage();
  (void)message;
  x11::PostMusicNotifications();
  Display* d = x11::SharedDisplay();
  while (d && g_queue.empty() && XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    Translate(e);
  }
  while (!g_queue.empty()) {
    QueuedMessage m = g_queue.front();
    g_queue.pop_front();
    // Messages for a window that is gone are dropped with it, as on Windows.
    if (!IsLive(m.window)) continue;
    Deliver(m.window, m.message, m.wParam, m.lParam);
    return true;
  }
  return false;
}

// The bound on the wait keeps anything that reaches the queue without an X
// event (a message posted by the engine's own code) from waiting for ever.
void WaitForMessage() {
  if (headless::Active()) return headless::WaitForMessage();
  Display* d = x11::SharedDisplay();
  if (!g_queue.empty() || (d && XPending(d))) return;
  if (!d) {
    timespec t = {0, 100000000};
    nanosleep(&t, nullptr);
    return;
  }
  pollfd p = {ConnectionNumber(d), POLLIN, 0};
  poll(&p, 1, 100);
}

intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (headless::Active()) return headless::DefaultWindowProcedure(window, message, wParam, lParam);
  EngineWindow* w = AsRecord(window);
  switch (message) {
    case kWmClose:
      DestroyEngineWindow(window, window);
      return 0;
    case kWmSysCommand:
      if ((wParam & 0xFFF0) == kScClose) Deliver(w, kWmClose, 0, 0);
      return 0;
    case kWmSysKeyDown:
      if (wParam == x11::kVkF4 && (lParam & (1 << 29))) Deliver(w, kWmSysCommand, kScClose, 0);
      return 0;
    default:
      return 0;
  }
}

bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (headless::Active()) return headless::PostWindowMessage(window, message, wParam, lParam);
  EngineWindow* w = AsRecord(window);
  if (!IsLive(w)) return false;
  Queue(w, message, wParam, lParam);
  return true;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (headless::Active()) return headless::SendWindowMessage(window, message, wParam, lParam);
  return Deliver(AsRecord(window), message, wParam, lParam);
}

int TakeQueuedMusicNotifications(WindowHandle window, uint16_t device, uint32_t* codes, int max) {
  if (headless::Active()) return headless::TakeQueuedMusicNotifications(window, device, codes, max);
  EngineWindow* w = AsRecord(window);
  int taken = 0;
  for (auto it = g_queue.begin(); it != g_queue.end() && taken < max;) {
    if (it->window == w && it->message == kMmMciNotify && static_cast<uint16_t>(it->lParam) == device) {
      codes[taken++] = static_cast<uint32_t>(it->wParam);
      it = g_queue.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

// ---- Cursor position and show count ---------------------------------------

void SetCursorPosition(int32_t x, int32_t y) {
  if (headless::Active()) return;  // no pointer
  Display* d = x11::SharedDisplay();
  if (!d) return;
  XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XFlush(d);
}

int32_t ShowCursorCount(bool show) {
  if (headless::Active()) return headless::ShowCursorCount(show);
  g_cursorCount += show ? 1 : -1;
  for (auto& w : g_windows) ApplyCursor(w.get());
  if (Display* d = x11::SharedDisplay()) XFlush(d);
  return g_cursorCount;
}

}  // namespace platform
}  // namespace vt
