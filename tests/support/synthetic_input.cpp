/*
 * Produces the key, mouse, focus and window events a user would cause, with one half for Windows
 * and one for X11 behind the same functions. The window pointer is an HWND on Windows and an
 * X11Window record on X11. There XTEST input ignores it and goes wherever the server's focus and
 * pointer are. Input events wait in a queue, so a test calls Pump() before it looks at their
 * effect. Keys are Windows virtual-key codes on both sides; SymbolOf translates them for X11.
 */
#include "support/synthetic_input.h"

#include "platform/platform.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/x11/x11_window.h"
#endif

namespace vt_test {

void Pump() {
#if !defined(_WIN32)
  // Waits until the server has handled the faked input and its events have come back; otherwise
  // the loop below could find the queue empty too early. False keeps the events already queued.
  XSync(vt::platform::x11::SharedDisplay(), False);
#endif
  vt::platform::MessageRec message;
  while (vt::platform::PumpOneMessage(message)) {
  }
}

#if defined(_WIN32)

static HWND Hwnd(void* window) { return static_cast<HWND>(window); }

// Packs a key message's LPARAM: repeat count 1 in the low word, the scan code from bit 16, Alt
// held in bit 29, key was down before in bit 30, release in bit 31. With scan code 0x1C a first
// press is 0x001C0001 and a release 0xC01C0001.
static LPARAM KeyLParam(uint32_t vk, bool down, bool repeat, bool alt) {
  UINT scan = MapVirtualKeyA(vk, 0);
  uint32_t l = 1 | (scan << 16);
  if (alt) l |= 1u << 29;
  if (!down || repeat) l |= 1u << 30;
  if (!down) l |= 1u << 31;
  return static_cast<LPARAM>(l);
}

void KeyEvent(void* window, uint32_t vk, bool down) {
  PostMessageA(Hwnd(window), down ? WM_KEYDOWN : WM_KEYUP, vk, KeyLParam(vk, down, false, false));
}

void AltChord(void* window, uint32_t vk) {
  PostMessageA(Hwnd(window), WM_SYSKEYDOWN, VK_MENU, KeyLParam(VK_MENU, true, false, true));
  PostMessageA(Hwnd(window), WM_SYSKEYDOWN, vk, KeyLParam(vk, true, false, true));
  PostMessageA(Hwnd(window), WM_SYSKEYUP, vk, KeyLParam(vk, false, false, true));
  // Alt's own release goes out as a plain WM_KEYUP with the Alt bit clear, unlike the three
  // messages before it.
  PostMessageA(Hwnd(window), WM_KEYUP, VK_MENU, KeyLParam(VK_MENU, false, false, false));
}

void ReleaseWhileAltHeld(void* window, uint32_t vk) {
  PostMessageA(Hwnd(window), WM_SYSKEYDOWN, VK_MENU, KeyLParam(VK_MENU, true, false, true));
  PostMessageA(Hwnd(window), WM_SYSKEYUP, vk, KeyLParam(vk, false, false, true));
  PostMessageA(Hwnd(window), WM_KEYUP, VK_MENU, KeyLParam(VK_MENU, false, false, false));
}

void KeyRepeat(void* window, uint32_t vk) {
  PostMessageA(Hwnd(window), WM_KEYDOWN, vk, KeyLParam(vk, true, false, false));
  PostMessageA(Hwnd(window), WM_KEYDOWN, vk, KeyLParam(vk, true, true, false));
}

void MouseMoveTo(void* window, int x, int y) { PostMessageA(Hwnd(window), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

// The zero LPARAM puts the click at client position (0, 0), whatever MouseMoveTo sent before.
void MouseButton(void* window, int button, bool down) {
  UINT message = button == 1   ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                 : button == 2 ? (down ? WM_MBUTTONDOWN : WM_MBUTTONUP)
                               : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  PostMessageA(Hwnd(window), message, 0, 0);
}

// SC_CLOSE turns into WM_CLOSE only when the window procedure passes it on to the default one.
void RequestClose(void* window) { PostMessageA(Hwnd(window), WM_SYSCOMMAND, SC_CLOSE, 0); }

// WPARAM 0 means the application is being deactivated; the real focus stays where it is.
void FocusElsewhere(void* window) { PostMessageA(Hwnd(window), WM_ACTIVATEAPP, 0, 0); }

// ShowWindow acts on the window directly, not through a posted message.
void Minimise(void* window) { ShowWindow(Hwnd(window), SW_MINIMIZE); }
void Restore(void* window) { ShowWindow(Hwnd(window), SW_RESTORE); }

// Reads the real cursor, which the message posted by MouseMoveTo does not itself move.
void CursorPosition(int* x, int* y) {
  POINT p;
  GetCursorPos(&p);
  *x = p.x;
  *y = p.y;
}

bool IsShown(void* window) { return IsWindowVisible(Hwnd(window)) != 0; }

// WS_CAPTION is two style bits, and both must be clear: a window with just a thin border is not
// borderless.
bool IsBorderless(void* window) { return (GetWindowLongA(Hwnd(window), GWL_STYLE) & WS_CAPTION) == 0; }

void ScreenSize(int* width, int* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
}

#else

static Display* Dpy() { return vt::platform::x11::SharedDisplay(); }
static vt::platform::x11::X11Window* Record(void* window) { return static_cast<vt::platform::x11::X11Window*>(window); }

static KeySym SymbolOf(uint32_t vk) {
  // Lower-case symbols name the same keys as the capitals: 'C' gives XK_a + 2, XK_c.
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= kVkF1 && vk <= kVkF12) return XK_F1 + (vk - kVkF1);
  switch (vk) {
    case kVkReturn:
      return XK_Return;
    case kVkShift:
      return XK_Shift_L;
    case kVkControl:
      return XK_Control_L;
    case kVkMenu:
      return XK_Alt_L;
    case kVkEscape:
      return XK_Escape;
    case kVkSpace:
      return XK_space;
    case kVkLeft:
      return XK_Left;
    case kVkUp:
      return XK_Up;
    case kVkRight:
      return XK_Right;
    case kVkDown:
      return XK_Down;
    default:
      // A test that uses another key needs a case for it above.
      return NoSymbol;
  }
}

static void FakeKey(uint32_t vk, bool down) {
  XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), SymbolOf(vk)), down ? True : False, CurrentTime);
}

void KeyEvent(void*, uint32_t vk, bool down) { FakeKey(vk, down); }

void AltChord(void*, uint32_t vk) {
  FakeKey(kVkMenu, true);
  FakeKey(vk, true);
  FakeKey(vk, false);
  FakeKey(kVkMenu, false);
}

void ReleaseWhileAltHeld(void*, uint32_t vk) {
  FakeKey(kVkMenu, true);
  FakeKey(vk, false);
  FakeKey(kVkMenu, false);
}

// The server's auto-repeat (detectable, as the engine asks for it) is a
// further press of the held key; a second XTEST press of a held key is
// dropped by the server, so the repeat is sent as the event it delivers.
void KeyRepeat(void* window, uint32_t vk) {
  // The server holds this key down until a release is faked, so the caller has to follow up with
  // KeyEvent and down false.
  FakeKey(vk, true);
  XEvent e = {};
  e.xkey.type = KeyPress;
  e.xkey.display = Dpy();
  e.xkey.window = Record(window)->window;
  e.xkey.root = DefaultRootWindow(Dpy());
  e.xkey.keycode = XKeysymToKeycode(Dpy(), SymbolOf(vk));
  e.xkey.same_screen = True;
  // Sent to the window itself and, with propagate False, not passed on to its parents if nobody
  // there selected key presses.
  XSendEvent(Dpy(), Record(window)->window, False, KeyPressMask, &e);
}

// XTEST takes screen coordinates, which equal client ones only while the client area starts at the
// screen origin; -1 means the screen the pointer is on.
void MouseMoveTo(void*, int x, int y) { XTestFakeMotionEvent(Dpy(), -1, x, y, CurrentTime); }

// The button numbers go through unchanged, as X counts left, middle and right as 1, 2 and 3 too.
void MouseButton(void*, int button, bool down) {
  XTestFakeButtonEvent(Dpy(), static_cast<unsigned>(button), down ? True : False, CurrentTime);
}

void RequestClose(void* window) {
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = Record(window)->window;
  e.xclient.message_type = XInternAtom(Dpy(), "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy(), "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With no event mask the server delivers the message to the client that created the window,
  // whatever events it selected.
  XSendEvent(Dpy(), Record(window)->window, False, NoEventMask, &e);
}

// PointerRoot takes the focus away from the engine's window without needing a second window to
// receive it.
void FocusElsewhere(void*) { XSetInputFocus(Dpy(), PointerRoot, RevertToPointerRoot, CurrentTime); }

// Without a window manager, iconifying is what one would do: unmap the window.
void Minimise(void* window) { XUnmapWindow(Dpy(), Record(window)->window); }
void Restore(void* window) { XMapWindow(Dpy(), Record(window)->window); }

void CursorPosition(int* x, int* y) {
  ::Window root, child;
  int wx, wy;
  unsigned mask;
  // The root-relative position goes to x and y; the other results are unused, but Xlib writes them
  // all the same.
  XQueryPointer(Dpy(), DefaultRootWindow(Dpy()), &root, &child, x, y, &wx, &wy, &mask);
}

bool IsShown(void* window) {
  XWindowAttributes a;
  // The check for a zero window id comes first, since asking the server about a bad id raises an X
  // error.
  return Record(window)->window && XGetWindowAttributes(Dpy(), Record(window)->window, &a) && a.map_state == IsViewable;
}

// Reads the Motif hints: bit 2 of the first item says that the third, the decorations, is set. So
// 2, 0, 0 is borderless and 2, 0, 1 is not; without the property the answer is false. Xlib hands
// back 32-bit items as longs, hence the cast.
bool IsBorderless(void* window) {
  Atom motif = XInternAtom(Dpy(), "_MOTIF_WM_HINTS", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(Dpy(), Record(window)->window, motif, 0, 5, False, motif, &type, &format, &count, &after, &data);
  bool borderless =
      data && count >= 3 && (reinterpret_cast<long*>(data)[0] & 2) && reinterpret_cast<long*>(data)[2] == 0;
  if (data) XFree(data);
  return borderless;
}

void ScreenSize(int* width, int* height) {
  *width = DisplayWidth(Dpy(), DefaultScreen(Dpy()));
  *height = DisplayHeight(Dpy(), DefaultScreen(Dpy()));
}

#endif

}  // namespace vt_test
