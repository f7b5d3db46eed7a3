// Drives the engine window as a user would: through the X server's own input
// path (XTEST, client messages) on Linux, through the window's message queue
// on Windows. Then Pump() runs the engine's message pump until it is empty.
#ifndef VT_TESTS_SYNTHETIC_INPUT_H
#define VT_TESTS_SYNTHETIC_INPUT_H

#include <stdint.h>

namespace vt_test {

// Virtual-key codes the tests use.
const uint32_t kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkEscape = 0x1B, kVkSpace = 0x20,
               kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkF1 = 0x70, kVkF4 = 0x73, kVkF12 = 0x7B;

void KeyEvent(void* window, uint32_t virtualKey, bool down);
// The key pressed and released while Alt is held.
void AltChord(void* window, uint32_t virtualKey);
// The key let go while Alt is held (pressed before, released after).
void ReleaseWhileAltHeld(void* window, uint32_t virtualKey);
// The same key pressed twice without a release, as auto-repeat delivers it.
void KeyRepeat(void* window, uint32_t virtualKey);
// Client coordinates; the window sits at the screen origin.
void MouseMoveTo(void* window, int x, int y);
// 1 left, 2 middle, 3 right.
void MouseButton(void* window, int button, bool down);
// The window manager's close request (the close box).
void RequestClose(void* window);
// Another application takes the focus (Linux), or the system says so (Windows).
void FocusElsewhere(void* window);
// Minimised and restored by the system or a window manager.
void Minimise(void* window);
void Restore(void* window);

// The cursor in screen coordinates.
void CursorPosition(int* x, int* y);
// True for a borderless window, false for one with caption and frame.
bool IsBorderless(void* window);
// Mapped and viewable (Linux), visible (Windows).
bool IsShown(void* window);
// The current screen size.
void ScreenSize(int* width, int* height);

// Every pending message through the engine's window procedure.
void Pump();

}  // namespace vt_test

#endif
