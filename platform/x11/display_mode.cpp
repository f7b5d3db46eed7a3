// Linux backend: full-screen display modes through XRandR. The X screen's
// depth cannot change while it runs, so the colour depth of a mode is not
// part of the test; size and (when given) refresh rate are.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>
#include <stdlib.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/x11/x11_window.h"

namespace vt {
namespace platform {

namespace {

// The desktop's configuration, taken before the first switch.
struct SavedConfiguration {
  bool Saved = false;
  SizeID Size = 0;
  Rotation Rotate = RR_Rotate_0;
  short Rate = 0;
};
SavedConfiguration g_desktop;

bool HasRandr(Display* d) {
  int eventBase, errorBase;
  return d && XRRQueryExtension(d, &eventBase, &errorBase);
}

int FindSize(XRRScreenConfiguration* conf, int width, int height) {
  int count = 0;
  XRRScreenSize* sizes = XRRConfigSizes(conf, &count);
  for (int i = 0; i < count; ++i)
    if (sizes[i].width == width && sizes[i].height == height) return i;
  return -1;
}

bool OffersRate(XRRScreenConfiguration* conf, int size, int frequency) {
  int count = 0;
  short* rates = XRRConfigRates(conf, size, &count);
  for (int i = 0; i < count; ++i)
    if (rates[i] == frequency) return true;
  return false;
}

// A host that exits, or a process ended by a fatal signal, must not leave
// the X session in the engine's mode. SIGKILL cannot be caught.
void RestoreAndResignal(int signal) {
  RestoreDisplayMode();
  raise(signal);  // the handler was reset on entry: the default action follows
}

void RestoreAtExit() { RestoreDisplayMode(); }

void InstallRestoreHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  atexit(RestoreAtExit);
  const int fatal[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGTERM};
  for (int signal : fatal) {
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler != SIG_DFL) continue;  // the host's (or a tool's) own handler stays
    struct sigaction restore = {};
    restore.sa_handler = RestoreAndResignal;
    restore.sa_flags = SA_RESETHAND;
    sigemptyset(&restore.sa_mask);
    sigaction(signal, &restore, nullptr);
  }
}

}  // namespace

bool SwitchDisplayMode(int32_t width, int32_t height, uint8_t bitsPerPixel, int32_t frequency) {
  (void)bitsPerPixel;
  // Without a screen every mode is the surface's size.
  if (headless::Active()) return true;
  Display* d = x11::SharedDisplay();
  if (!HasRandr(d)) return false;
  ::Window root = DefaultRootWindow(d);
  XRRScreenConfiguration* conf = XRRGetScreenInfo(d, root);
  if (!conf) return false;
  int size = FindSize(conf, width, height);
  bool supported = size >= 0 && (frequency == -1 || OffersRate(conf, size, frequency));
  if (supported) {
    Rotation rotation;
    SizeID current = XRRConfigCurrentConfiguration(conf, &rotation);
    short rate = XRRConfigCurrentRate(conf);
    if (!g_desktop.Saved) g_desktop = SavedConfiguration{true, current, rotation, rate};
    InstallRestoreHandlers();
    if (size != current || (frequency != -1 && frequency != rate)) {
      if (frequency == -1)
        XRRSetScreenConfig(d, conf, root, size, rotation, CurrentTime);
      else
        XRRSetScreenConfigAndRate(d, conf, root, size, rotation, static_cast<short>(frequency), CurrentTime);
    }
  }
  XRRFreeScreenConfigInfo(conf);
  XFlush(d);
  return supported;
}

void RestoreDisplayMode() {
  if (headless::Active()) return;
  Display* d = x11::SharedDisplay();
  if (!g_desktop.Saved || !HasRandr(d)) return;
  ::Window root = DefaultRootWindow(d);
  XRRScreenConfiguration* conf = XRRGetScreenInfo(d, root);
  if (!conf) return;
  Rotation rotation;
  SizeID current = XRRConfigCurrentConfiguration(conf, &rotation);
  if (current != g_desktop.Size || XRRConfigCurrentRate(conf) != g_desktop.Rate || rotation != g_desktop.Rotate)
    XRRSetScreenConfigAndRate(d, conf, root, g_desktop.Size, g_desktop.Rotate, g_desktop.Rate, CurrentTime);
  XRRFreeScreenConfigInfo(conf);
  XFlush(d);
  g_desktop.Saved = false;
}

}  // namespace platform
}  // namespace vt
