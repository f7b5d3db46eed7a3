// The engine window without a display. Nothing outside the process sends it
// events: it hears only what the engine itself posts and sends, its own
// WM_CREATE, WM_SIZE, WM_ACTIVATEAPP and WM_DESTROY, and the music player's
// notifications. No key is ever pressed and the pointer never moves.
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/x11/x11_music.h"

namespace vt {
namespace platform {
namespace headless {

namespace {

struct ClassEntry {
  ModuleHandle instance;
  WindowProcedure procedure;
};

struct QueuedMessage {
  Window* window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

std::map<std::string, ClassEntry> g_classes;
// Records live as long as the process, as the X11 backend's do: the window
// object and the GL code keep the handle after the window is gone.
std::vector<std::unique_ptr<Window>> g_windows;
std::deque<QueuedMessage> g_queue;
int32_t g_cursorCount = 0;

Window* AsRecord(WindowHandle handle) { return static_cast<Window*>(handle); }

bool IsLive(Window* w) { return w && w->live; }

intptr_t Deliver(Window* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!IsLive(w) || !w->procedure) return 0;
  return w->procedure(w, message, wParam, lParam);
}

intptr_t PackPoint(int32_t x, int32_t y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFF) | ((static_cast<uint32_t>(y) & 0xFFFF) << 16));
}

void Deactivate(Window* w) {
  if (!w->active) return;
  w->active = false;
  Deliver(w, kWmActivateApp, 0, 0);
}

}  // namespace

bool Active() {
  static const bool active = [] {
    const char* v = getenv("VT_HEADLESS");
    return v && *v && strcmp(v, "0") != 0;
  }();
  return active;
}

bool RegisterWindowClass(const char* className, ModuleHandle instance, WindowProcedure procedure) {
  if (g_classes.count(className)) return false;
  g_classes[className] = ClassEntry{instance, procedure};
  return true;
}

void UnregisterWindowClass(const char* className, ModuleHandle instance) {
  auto it = g_classes.find(className);
  if (it != g_classes.end() && it->second.instance == instance) g_classes.erase(it);
}

WindowHandle CreateEngineWindow(const char* className) {
  auto cls = g_classes.find(className);
  if (cls == g_classes.end()) return nullptr;
  std::unique_ptr<Window> w(new Window());
  w->procedure = cls->second.procedure;
  Window* record = w.get();
  g_windows.push_back(std::move(w));
  Deliver(record, kWmCreate, 0, 0);
  return record;
}

void DestroyEngineWindow(WindowHandle window) {
  Window* w = AsRecord(window);
  if (!IsLive(w)) return;
  Deactivate(w);
  Deliver(w, kWmDestroy, 0, 0);
  if (!IsLive(w)) return;  // destroyed again from inside the hook
  ReleaseSurface(w);
  w->live = false;
  w->shown = false;
}

// The client area is the display mode's size, full-screen or not, up to the
// largest surface the driver makes; WM_SIZE tells the engine what it got.
void SetWindowFrame(WindowHandle window, int32_t width, int32_t height) {
  Window* w = AsRecord(window);
  if (!IsLive(w)) return;
  int32_t largestWidth = 0, largestHeight = 0;
  LargestSurface(&largestWidth, &largestHeight);
  int32_t cw = std::max<int32_t>(1, std::min(width, largestWidth));
  int32_t ch = std::max<int32_t>(1, std::min(height, largestHeight));
  bool changed = cw != w->clientWidth || ch != w->clientHeight;
  w->clientWidth = cw;
  w->clientHeight = ch;
  if (changed) ResizeSurface(w);
  if (changed || cw != width || ch != height) Deliver(w, kWmSize, 0, PackPoint(cw, ch));
}

void ShowEngineWindow(WindowHandle window, bool show) {
  Window* w = AsRecord(window);
  if (!IsLive(w)) return;
  w->shown = show;
  if (!show) Deactivate(w);
}

// With no other application to take it, a shown window that asks for the
// focus has it, and the application becomes active as the message arrives.
void UpdateAndFocusWindow(WindowHandle window) {
  Window* w = AsRecord(window);
  if (!IsLive(w) || !w->shown || w->active) return;
  w->active = true;
  g_queue.push_back(QueuedMessage{w, kWmActivateApp, 1, 0});
}

bool GetClientSize(WindowHandle window, int32_t* width, int32_t* height) {
  Window* w = AsRecord(window);
  if (!IsLive(w)) return false;
  *width = w->clientWidth;
  *height = w->clientHeight;
  return true;
}

bool PumpOneMessage() {
  x11::PostMusicNotifications();
  while (!g_queue.empty()) {
    QueuedMessage m = g_queue.front();
    g_queue.pop_front();
    if (!IsLive(m.window)) continue;  // dropped with its window
    Deliver(m.window, m.message, m.wParam, m.lParam);
    return true;
  }
  return false;
}

// Nothing arrives from outside but the music player's end of play, which the
// next pump picks up: the wait is bounded, as on X.
void WaitForMessage() {
  if (!g_queue.empty()) return;
  timespec t = {0, 10000000};
  nanosleep(&t, nullptr);
}

intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Window* w = AsRecord(window);
  switch (message) {
    case kWmClose:
      DestroyEngineWindow(window);
      return 0;
    case kWmSysCommand:
      if ((wParam & 0xFFF0) == kScClose) Deliver(w, kWmClose, 0, 0);
      return 0;
    default:
      (void)lParam;
      return 0;
  }
}

bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Window* w = AsRecord(window);
  if (!IsLive(w)) return false;
  g_queue.push_back(QueuedMessage{w, message, wParam, lParam});
  return true;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return Deliver(AsRecord(window), message, wParam, lParam);
}

int TakeQueuedMusicNotifications(WindowHandle window, uint16_t device, uint32_t* codes, int max) {
  Window* w = AsRecord(window);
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

int32_t ShowCursorCount(bool show) {
  g_cursorCount += show ? 1 : -1;
  return g_cursorCount;
}

}  // namespace headless
}  // namespace platform
}  // namespace vt
