// IModel: the model manager.
#ifndef VORTAINE_MODEL_H
#define VORTAINE_MODEL_H

#include "abi.h"

struct IModel : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x0985B5CB, 0xF4C5, 0x43A6, {0x83, 0x0A, 0x4D, 0xED, 0xBF, 0xDF, 0x73, 0xFF}};
    return id;
  }
};

#endif
