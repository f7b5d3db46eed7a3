// Windows backend: the engine window, message pump, display modes, cursor
// and priorities, with the styles and values the engine has always used.
#include <string.h>
#include <windows.h>

#include "platform/platform.h"

namespace vt {
namespace platform {

// Puts the Win32 window, message, display and priority calls behind the platform's own handles and
// records, so callers need no Windows types. A window class is registered first, a window is
// created from it, and SetWindowFrame then gives it its style and size. Messages reach the
// registered procedure through PumpOneMessage. Nothing is remembered between calls: the handles
// and records stay with the caller. The records are raw bytes viewed as Windows structures, so the
// build stops here if one is too small.
static_assert(sizeof(WNDCLASSEXA) <= sizeof(WindowClassRec), "class record storage");
static_assert(sizeof(MSG) <= sizeof(MessageRec), "message record storage");

static HWND AsWindow(WindowHandle w) { return static_cast<HWND>(w); }

ModuleHandle CurrentModule() { return GetModuleHandleA(nullptr); }

bool RegisterWindowClass(WindowClassRec& windowClass, const char* className, ModuleHandle instance,
                         WindowProcedure procedure) {
  memset(&windowClass, 0, sizeof windowClass);
  WNDCLASSEXA* wc = reinterpret_cast<WNDCLASSEXA*>(windowClass.Bytes);
  wc->cbSize = sizeof(WNDCLASSEXA);
  // CS_OWNDC gives the window one device context for its whole life, so the pixel format and state
  // set on it persist.
  wc->style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  // The engine's procedure has WNDPROC's binary signature.
  wc->lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(procedure));
  wc->hInstance = static_cast<HINSTANCE>(instance);
  wc->hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc->hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  wc->hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc->hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc->lpszClassName = className;
  return RegisterClassExA(wc) != 0;
}

void UnregisterWindowClass(const char* className, ModuleHandle instance) {
  UnregisterClassA(className, static_cast<HINSTANCE>(instance));
}

// The window starts hidden and with no size; SetWindowFrame supplies both the size and WS_VISIBLE.
// Null on failure.
WindowHandle CreateEngineWindow(const char* className, const char* caption, ModuleHandle instance) {
  return CreateWindowExA(WS_EX_APPWINDOW, className, caption, WS_POPUP | WS_BORDER | WS_SYSMENU, 0, 0, 0, 0, nullptr,
                         nullptr, static_cast<HINSTANCE>(instance), nullptr);
}

// Takes the context of the client area only, despite the Win32 function of the same name, which
// covers the frame too.
DeviceContext GetWindowDC(WindowHandle window) { return GetDC(AsWindow(window)); }

// The context goes first, since releasing it needs a window that still exists.
void DestroyEngineWindow(WindowHandle window, DeviceContext dc) {
  ReleaseDC(AsWindow(window), static_cast<HDC>(dc));
  DestroyWindow(AsWindow(window));
}

void SetWindowFrame(WindowHandle window, bool fullscreen, int32_t width, int32_t height) {
  DWORD style = fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  SetWindowLongA(AsWindow(window), GWL_STYLE, static_cast<LONG>(style | WS_VISIBLE));
  RECT r = {0, 0, width, height};
  // Width and height mean the client area, so the frame is added around it. With 8 pixels at the
  // sides and bottom and 31 on top, 800 x 600 becomes (-8, -31, 808, 608), a window of 816 x 639.
  // A bare popup gains nothing.
  AdjustWindowRect(&r, style, FALSE);
  MoveWindow(AsWindow(window), 0, 0, r.right - r.left, r.bottom - r.top, FALSE);
}

void ShowEngineWindow(WindowHandle window, bool show) { ShowWindow(AsWindow(window), show ? SW_SHOW : SW_HIDE); }

void UpdateAndFocusWindow(WindowHandle window) {
  UpdateWindow(AsWindow(window));
  SetFocus(AsWindow(window));
}

bool GetClientSize(WindowHandle window, int32_t* width, int32_t* height) {
  RECT r;
  if (!GetClientRect(AsWindow(window), &r)) return false;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return true;
}

bool SwitchDisplayMode(int32_t width, int32_t height, uint8_t bitsPerPixel, int32_t frequency) {
  DEVMODEA mode;
  memset(&mode, 0, sizeof mode);
  mode.dmSize = 156;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmBitsPerPel = bitsPerPixel;
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  // With -1 the frequency stays out of dmFields, and the system picks the rate.
  if (frequency != -1) {
    mode.dmDisplayFrequency = static_cast<DWORD>(frequency);
    mode.dmFields |= DM_DISPLAYFREQUENCY;
  }
  // CDS_TEST only asks whether the mode would work, so a refused mode leaves the display
  // untouched.
  if (ChangeDisplaySettingsA(&mode, CDS_TEST | CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return false;
  ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
  return true;
}

void RestoreDisplayMode() { ChangeDisplaySettingsA(nullptr, CDS_FULLSCREEN); }

// False means the queue was empty. WM_QUIT also returns true, so the caller has to look for it in
// the record, which still holds the message after dispatch.
bool PumpOneMessage(MessageRec& message) {
  MSG* msg = reinterpret_cast<MSG*>(message.Bytes);
  if (!PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return true;
}

void WaitForMessage() { WaitMessage(); }

intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return DefWindowProcA(AsWindow(window), message, wParam, lParam);
}

bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return PostMessageA(AsWindow(window), message, wParam, lParam) != 0;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return SendMessageA(AsWindow(window), message, wParam, lParam);
}

// PeekMessage filters by message number only: the notifications of other
// devices are taken too and posted again, in their order.
int TakeQueuedMusicNotifications(WindowHandle window, uint16_t device, uint32_t* codes, int max) {
  const int kHeld = 32;
  MSG others[kHeld];
  int taken = 0, kept = 0;
  MSG msg;
  // Stops when the queue has no more notifications, codes is full or others is full, so neither
  // array can overflow.
  while (kept < kHeld && taken < max && PeekMessageA(&msg, AsWindow(window), MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
    if (static_cast<uint16_t>(msg.lParam) == device)
      codes[taken++] = static_cast<uint32_t>(msg.wParam);
    else
      others[kept++] = msg;
  }
  // Posted back only after the loop; inside it, the peek would find the same messages again.
  for (int i = 0; i < kept; ++i) PostMessageA(others[i].hwnd, others[i].message, others[i].wParam, others[i].lParam);
  return taken;
}

void SetCursorPosition(int32_t x, int32_t y) { SetCursorPos(x, y); }

// Windows keeps a counter and shows the cursor while it is 0 or more: hiding twice from 0 gives
// -2, and two shows are needed to bring it back.
int32_t ShowCursorCount(bool show) { return ShowCursor(show ? TRUE : FALSE); }

// These are pseudo handles: they need no closing and mean whichever process or thread uses them.
ProcessHandle CurrentProcess() { return GetCurrentProcess(); }
ThreadHandle CurrentThread() { return GetCurrentThread(); }
int32_t GetProcessPriority(ProcessHandle process) { return static_cast<int32_t>(GetPriorityClass(process)); }
int32_t GetThreadPriorityOf(ThreadHandle thread) { return GetThreadPriority(thread); }
bool SetProcessPriority(ProcessHandle process, int32_t priorityClass) {
  return SetPriorityClass(process, static_cast<DWORD>(priorityClass)) != 0;
}
bool SetThreadPriorityOf(ThreadHandle thread, int32_t priority) { return SetThreadPriority(thread, priority) != 0; }

}  // namespace platform
}  // namespace vt
