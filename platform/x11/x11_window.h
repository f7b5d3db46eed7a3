// What the Linux backend's window and GL context code share. Private to
// platform/x11/.
#ifndef VT_PLATFORM_X11_X11_WINDOW_H
#define VT_PLATFORM_X11_X11_WINDOW_H

#include <X11/Xlib.h>

namespace vt {
namespace platform {
namespace x11 {

// The process's one connection to the X server, opened on first use (null
// when there is no display).
Display* SharedDisplay();

// The engine window on X11. On Windows the window is an HWND and its device
// context an HDC; here both are a pointer to this record.
struct X11Window {
  Display* display = nullptr;
  int screen = 0;
  ::Window window = 0;  // the engine window, created hidden
  // A child window with the GL visual, made by the GL context code (the GL
  // visual is only known after the window exists). The window code keeps it
  // covering the client area; it selects no input, so events reach the parent.
  ::Window glChild = 0;
  int clientWidth = 0;
  int clientHeight = 0;
};

}  // namespace x11
}  // namespace platform
}  // namespace vt

#endif
