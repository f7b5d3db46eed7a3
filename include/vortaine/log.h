// ILog: the engine's plain-text log "SysLog.log".
#ifndef VORTAINE_LOG_H
#define VORTAINE_LOG_H

#include "abi.h"
#include "text.h"

// Gives hosts the log's calls in a fixed binary order. IInterface fills slots 0 to 2, so the
// methods here start at 3; inserting or reordering one would make an already built host call the
// wrong slot.
struct ILog : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xFCD3069F, 0x8EE8, 0x497C, {0x87, 0xB7, 0x7F, 0xCD, 0xCF, 0xF9, 0xB4, 0x8F}};
    return id;
  }
  virtual void VT_CALL Print(PText text) = 0;                                 // 3
  virtual void VT_CALL PrintTag(PText tag, PText text) = 0;                   // 4
  virtual void VT_CALL PrintStatus(PText tag, PText text, PText status) = 0;  // 5
  virtual void VT_CALL ShowMessage(PText text) = 0;                           // 6
  virtual void VT_CALL TimerOn() = 0;                                         // 7
  virtual void VT_CALL TimerOff() = 0;                                        // 8
};

#endif
