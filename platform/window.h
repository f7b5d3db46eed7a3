// The engine window, its message queue, display modes, the cursor and the
// scheduling priorities. Messages carry Windows numbers and virtual-key codes
// on every platform: the Linux backend translates X events into them.
#ifndef VT_PLATFORM_WINDOW_H
#define VT_PLATFORM_WINDOW_H

#include <stdint.h>

#include "vortaine/abi.h"

namespace vt {
namespace platform {

// On Windows the HWND, the HDC of GetDC and the HINSTANCE. On Linux the window
// and its device context are both a pointer to the backend's x11::X11Window.
typedef void* WindowHandle;
typedef void* DeviceContext;
typedef void* ModuleHandle;

// Binary-compatible with a Windows WNDPROC on 32-bit Windows.
typedef intptr_t(VT_CALL* WindowProcedure)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Window messages and values the engine handles, with their Windows numbers.
const uint32_t kWmCreate = 0x0001;
const uint32_t kWmDestroy = 0x0002;
const uint32_t kWmSize = 0x0005;
const uint32_t kWmPaint = 0x000F;
const uint32_t kWmClose = 0x0010;
const uint32_t kWmActivateApp = 0x001C;
const uint32_t kWmKeyDown = 0x0100;
const uint32_t kWmKeyUp = 0x0101;
const uint32_t kWmSysKeyDown = 0x0104;
const uint32_t kWmSysKeyUp = 0x0105;
const uint32_t kWmSysCommand = 0x0112;
const uint32_t kWmMouseMove = 0x0200;
const uint32_t kWmLButtonDown = 0x0201;
const uint32_t kWmLButtonUp = 0x0202;
const uint32_t kWmRButtonDown = 0x0204;
const uint32_t kWmRButtonUp = 0x0205;
const uint32_t kWmMButtonDown = 0x0207;
const uint32_t kWmMButtonUp = 0x0208;
const uint32_t kWmMouseWheel = 0x020A;
const uint32_t kWmUser = 0x0400;
const uint32_t kMmMciNotify = 0x03B9;
const uint32_t kMciNotifySuccessful = 1;
const uintptr_t kScClose = 0xF060;

// Storage for the registered class record (WNDCLASSEXA on Windows) and for
// the message record of the pump (MSG on Windows).
struct WindowClassRec {
  alignas(8) unsigned char Bytes[80];
};
struct MessageRec {
  alignas(8) unsigned char Bytes[48];
};

ModuleHandle CurrentModule();  // GetModuleHandleA(null)

// Registers the engine's class: CS_VREDRAW | CS_HREDRAW | CS_OWNDC, the
// application icon, the arrow cursor, a grey background. False on failure.
bool RegisterWindowClass(WindowClassRec& windowClass, const char* className, ModuleHandle instance,
                         WindowProcedure procedure);
void UnregisterWindowClass(const char* className, ModuleHandle instance);

// A hidden popup window of size 0 x 0 at the origin. The procedure receives
// WM_CREATE before this returns. Null on failure.
WindowHandle CreateEngineWindow(const char* className, const char* caption, ModuleHandle instance);
DeviceContext GetWindowDC(WindowHandle window);
// ReleaseDC and DestroyWindow; WM_DESTROY reaches the procedure before this returns.
void DestroyEngineWindow(WindowHandle window, DeviceContext dc);

// Gives the window a borderless (full-screen) or decorated style, makes it
// visible, and places it at the screen origin with a client area of
// width x height.
void SetWindowFrame(WindowHandle window, bool fullscreen, int32_t width, int32_t height);
void ShowEngineWindow(WindowHandle window, bool show);
void UpdateAndFocusWindow(WindowHandle window);
// The client size as the system reports it.
bool GetClientSize(WindowHandle window, int32_t* width, int32_t* height);

// Full-screen display modes: false when the display refuses the mode (nothing
// is changed then). A frequency of -1 leaves the refresh rate to the system.
bool SwitchDisplayMode(int32_t width, int32_t height, uint8_t bitsPerPixel, int32_t frequency);
// Returns the display to its registered (desktop) mode.
void RestoreDisplayMode();

// Removes one message of the thread, if any, translates and dispatches it.
bool PumpOneMessage(MessageRec& message);
// Blocks until the thread has a message again (WaitMessage); Linux wakes
// at least every 100 ms.
void WaitForMessage();
intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Queues a message for the window (PostMessageA), or calls its procedure at once (SendMessageA).
bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Takes the window's queued MM_MCINOTIFY messages of one music device (their
// lParam) off the queue without dispatching them, and gives their codes
// (wParam), oldest first, at most max of them. Other queued messages keep
// their order.
int TakeQueuedMusicNotifications(WindowHandle window, uint16_t device, uint32_t* codes, int max);

// Screen coordinates. ShowCursor's display counter nests; the new count is returned.
void SetCursorPosition(int32_t x, int32_t y);
int32_t ShowCursorCount(bool show);

// Scheduling priorities, in Windows values.
const int32_t kRealtimePriorityClass = 0x100;
const int32_t kTimeCriticalPriority = 15;
typedef void* ProcessHandle;
typedef void* ThreadHandle;
ProcessHandle CurrentProcess();
ThreadHandle CurrentThread();
int32_t GetProcessPriority(ProcessHandle process);
int32_t GetThreadPriorityOf(ThreadHandle thread);
// Both report whether the system accepted the change (false: refused, the
// priority is what it was).
bool SetProcessPriority(ProcessHandle process, int32_t priorityClass);
bool SetThreadPriorityOf(ThreadHandle thread, int32_t priority);

}  // namespace platform
}  // namespace vt

#endif
