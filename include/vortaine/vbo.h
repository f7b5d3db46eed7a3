// IVertexBufferObject: the vertex buffer manager.
#ifndef VORTAINE_VBO_H
#define VORTAINE_VBO_H

#include "abi.h"

struct IVertexBufferObject : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x47E97486, 0x3D1B, 0x46C8, {0x8D, 0x12, 0xA9, 0x82, 0x3E, 0xFE, 0xE1, 0x1F}};
    return id;
  }
};

#endif
