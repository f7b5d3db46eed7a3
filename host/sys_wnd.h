// TWindow: the engine window, its class and device context, the current
// display mode and the window procedure. TInput: keyboard and mouse state as
// the window procedure reports it.
#ifndef VT_HOST_SYS_WND_H
#define VT_HOST_SYS_WND_H

#include "core/interfaced.h"
#include "platform/window.h"
#include "vortaine/input.h"
#include "vortaine/text.h"
#include "vortaine/window.h"

namespace vt {

// The one current display-settings record: the window procedure writes its
// size, input, the OpenGL device and the texture code read it.
extern TDisplayMode DisplayMode;
extern const TDisplayMode DefaultDisplayMode;

// The client area's size as the window procedure last reported it: what a
// frame, and a screenshot of it, covers.
TPoint ClientSize();

// What the OpenGL device draws on: the window's device context and the
// current display settings, which the device keeps reading (and into which
// it writes the sample count an automatic multisample choice found).
struct TSurface {
  platform::DeviceContext DC;
  TDisplayMode* Mode;
};

// "640x480x16xAUTO_DETECTx0" and the like, for log lines.
TText DisplayModeText(const TDisplayMode& mode);

// Every message of the engine window passes here, the host's hook first.
intptr_t VT_CALL WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

class TWindow final : public TInterfacedObject<IWindow> {
 public:
  // Without a mode the settings come from "Params.ini" next to the host
  // executable, which is written with the defaults when it is missing.
  explicit TWindow(const TDisplayMode* mode);
  ~TWindow() override;

  void VT_CALL ApplyDisplayMode() override;
  void VT_CALL RestoreDefaultMode() override;
  void VT_CALL GetDisplayMode(TDisplayMode& mode) override;
  void VT_CALL SetDisplayMode(const TDisplayMode& mode) override;

  // The main loop's end steps: hide, then (after the finish callback) give
  // back the device context, destroy the window and unregister the class.
  void Hide();
  void DestroyWindowAndClass();

  // The device context with the current display settings, for the device.
  TSurface Surface();

  platform::WindowHandle Handle = nullptr;
  platform::ModuleHandle Instance = nullptr;
  platform::WindowClassRec WindowClass = {};
  platform::DeviceContext DC = nullptr;

 private:
  void CreateClassAndWindow();
  void LoadSettings();
  void ShowInMode();
};

class TInput final : public TInterfacedObject<IInput> {
 public:
  TInput();
  ~TInput() override;

  void VT_CALL Reset() override;
  void VT_CALL LockMouse() override { MouseLock = 1; }
  void VT_CALL UnlockMouse() override { MouseLock = 0; }
  void VT_CALL CursorOn() override;
  void VT_CALL CursorOff() override;
  TBool VT_CALL IsKeyDown(uint8_t key) override { return Keys[key]; }
  void VT_CALL GetMousePos(TPoint& pos) override;
  void VT_CALL GetMouseDelta(TPoint& d) override;
  TBool VT_CALL IsLeftButton() override { return LeftButton; }
  TBool VT_CALL IsRightButton() override { return RightButton; }
  TBool VT_CALL IsMiddleButton() override { return MiddleButton; }
  TBool VT_CALL IsMouseLocked() override { return MouseLock; }

  // Called by the window procedure with the client position of every mouse move.
  void MouseMove(int32_t x, int32_t y);
  // The main loop forgets the movement after every update.
  void ClearMouseDelta();

  // Written directly by the window procedure.
  uint8_t Keys[256];
  int32_t MouseX = 0, MouseY = 0;
  int32_t MouseDX = 0, MouseDY = 0;
  TBool LeftButton = 0, RightButton = 0, MiddleButton = 0;
  TBool MouseLock = 0;
};

}  // namespace vt

#endif
