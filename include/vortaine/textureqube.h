// ITextureQube: the cube texture manager.
#ifndef VORTAINE_TEXTUREQUBE_H
#define VORTAINE_TEXTUREQUBE_H

#include "abi.h"

struct ITextureQube : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xF6E618CD, 0xA2B0, 0x468C, {0x93, 0x4F, 0x7F, 0xA4, 0xE0, 0x0E, 0xAC, 0xAC}};
    return id;
  }
};

#endif
