// IOcclusion: the occlusion query manager.
#ifndef VORTAINE_OCCLUSION_H
#define VORTAINE_OCCLUSION_H

#include "abi.h"

struct IOcclusion : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xC9269547, 0x3940, 0x4A69, {0xB3, 0x5F, 0xD9, 0xE9, 0x9A, 0x53, 0x0E, 0xAC}};
    return id;
  }
};

#endif
