// ITexture1D: the 1D texture manager.
#ifndef VORTAINE_TEXTURE1D_H
#define VORTAINE_TEXTURE1D_H

#include "abi.h"

struct ITexture1D : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x9076868D, 0xA0E2, 0x4127, {0x9F, 0xEE, 0x2A, 0x83, 0x5C, 0xB4, 0xB0, 0xD1}};
    return id;
  }
};

#endif
