// IInput: keyboard and mouse state as the engine window last saw it.
#ifndef VORTAINE_INPUT_H
#define VORTAINE_INPUT_H

#include "abi.h"

// A cursor position or movement in client pixels.
struct TPoint {
  int32_t X;
  int32_t Y;
};
static_assert(sizeof(TPoint) == 8, "TPoint is two 32-bit integers");

// Keys are Windows virtual-key codes on every platform. The movement is that
// of the last mouse message; the main loop clears it after every update.
struct IInput : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xC0879604, 0xFD97, 0x400B, {0x89, 0x31, 0xAF, 0xFB, 0x2E, 0xD7, 0x9F, 0x4E}};
    return id;
  }
  virtual void VT_CALL Reset() = 0;                   // 3
  virtual void VT_CALL LockMouse() = 0;               // 4
  virtual void VT_CALL UnlockMouse() = 0;             // 5
  virtual void VT_CALL CursorOn() = 0;                // 6: nests like ShowCursor
  virtual void VT_CALL CursorOff() = 0;               // 7
  virtual TBool VT_CALL IsKeyDown(uint8_t key) = 0;   // 8
  virtual void VT_CALL GetMousePos(TPoint& pos) = 0;  // 9
  virtual void VT_CALL GetMouseDelta(TPoint& d) = 0;  // 10
  virtual TBool VT_CALL IsLeftButton() = 0;           // 11
  virtual TBool VT_CALL IsRightButton() = 0;          // 12
  virtual TBool VT_CALL IsMiddleButton() = 0;         // 13
  virtual TBool VT_CALL IsMouseLocked() = 0;          // 14
};

#endif
