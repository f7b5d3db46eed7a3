// IOpenAL: the sound manager.
#ifndef VORTAINE_OPENAL_H
#define VORTAINE_OPENAL_H

#include "abi.h"

struct IOpenAL : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x0EE5AA96, 0x6FE3, 0x41DA, {0x90, 0xEF, 0x3B, 0x84, 0x6E, 0xDB, 0x76, 0xF7}};
    return id;
  }
};

#endif
