// IParticleSystem: the particle system manager.
#ifndef VORTAINE_PARTICLES_H
#define VORTAINE_PARTICLES_H

#include "abi.h"

struct IParticleSystem : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xA7427CF0, 0xB08C, 0x4FF2, {0x91, 0xE1, 0x83, 0x3C, 0x62, 0xFB, 0x02, 0x88}};
    return id;
  }
};

#endif
