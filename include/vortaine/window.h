// IWindow: the engine window and its display mode.
#ifndef VORTAINE_WINDOW_H
#define VORTAINE_WINDOW_H

#include "abi.h"
#include "engine.h"

// Setting a mode copies all 28 bytes and applies the size, depth, full-screen
// flag and refresh rate at once; the settings file is never written.
struct IWindow : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xB2083E13, 0x36AC, 0x4BA8, {0x9C, 0x40, 0x86, 0xE7, 0x6F, 0xD7, 0x8C, 0xB8}};
    return id;
  }
  virtual void VT_CALL ApplyDisplayMode() = 0;                        // 3
  virtual void VT_CALL RestoreDefaultMode() = 0;                      // 4
  virtual void VT_CALL GetDisplayMode(TDisplayMode& mode) = 0;        // 5
  virtual void VT_CALL SetDisplayMode(const TDisplayMode& mode) = 0;  // 6
};

#endif
