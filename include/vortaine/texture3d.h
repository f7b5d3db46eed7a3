// ITexture3D: the 3D texture manager.
#ifndef VORTAINE_TEXTURE3D_H
#define VORTAINE_TEXTURE3D_H

#include "abi.h"

struct ITexture3D : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x33AEB29A, 0xE6E2, 0x43A8, {0x99, 0x5F, 0x8A, 0x42, 0x00, 0xA7, 0x3D, 0xC8}};
    return id;
  }
};

#endif
