#include <cstdio>

#include "platform/x11/x11_window.h"

namespace vt {
namespace platform {
namespace x11 {

namespace {
// Xlib's default handler ends the process on any protocol error (a request
// the server refuses, a window gone meanwhile): the engine reports it and
// goes on, as a Windows call that fails returns an error.
int ReportError(Display* d, XErrorEvent* e) {
  char text[256] = {};
  XGetErrorText(d, e->error_code, text, sizeof text - 1);
  std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, e->request_code, e->minor_code);
  return 0;
}

Display* OpenSharedDisplay() {
  Display* d = XOpenDisplay(nullptr);
  if (d) XSetErrorHandler(ReportError);
  return d;
}
}  // namespace

Display* SharedDisplay() {
  static Display* display = OpenSharedDisplay();
  return display;
}

}  // namespace x11
}  // namespace platform
}  // namespace vt
