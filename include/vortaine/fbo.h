// IFrameBufferObject: the frame buffer manager.
#ifndef VORTAINE_FBO_H
#define VORTAINE_FBO_H

#include "abi.h"

struct IFrameBufferObject : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x14F035A9, 0x699D, 0x44E8, {0xB6, 0xB9, 0x52, 0x3F, 0x92, 0x77, 0x4B, 0xA8}};
    return id;
  }
};

#endif
