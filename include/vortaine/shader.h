// IVertexFragmentProgram: the shader program manager.
#ifndef VORTAINE_SHADER_H
#define VORTAINE_SHADER_H

#include "abi.h"

struct IVertexFragmentProgram : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x0812E8A8, 0x2827, 0x4526, {0xAA, 0xFB, 0xCA, 0x47, 0xEA, 0x5A, 0xCE, 0x69}};
    return id;
  }
};

#endif
