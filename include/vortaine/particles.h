// IParticleSystem: pools of point particles emitted around a point, flying
// with a velocity and a constant acceleration, fading linearly from a start
// to an end colour, drawn as point sprites.
#ifndef VORTAINE_PARTICLES_H
#define VORTAINE_PARTICLES_H

#include "abi.h"
#include "mathlib.h"
#include "text.h"

// FindSystem's answer for a name that no system has.
const uint32_t PARTICLES_NOT_FOUND = 0xFFFFFFFFu;

// Blend modes of a system.
const uint8_t PARTICLE_BLEND_NONE = 0;
const uint8_t PARTICLE_BLEND_ALPHA = 1;      // source alpha, one minus source alpha
const uint8_t PARTICLE_BLEND_ADD = 2;        // source alpha, one
const uint8_t PARTICLE_BLEND_DST_ALPHA = 3;  // source alpha, destination alpha

// SetParameter kinds, with the value the pointer leads to.
const uint8_t PARTICLE_START_COLOR = 0;          // TVector4; flying particles take it at once
const uint8_t PARTICLE_END_COLOR = 1;            // TVector4; the colour step from the current start colour and life
const uint8_t PARTICLE_POSITION = 2;             // TVector3
const uint8_t PARTICLE_POSITION_SPREAD = 3;      // float
const uint8_t PARTICLE_VELOCITY = 4;             // TVector3
const uint8_t PARTICLE_VELOCITY_SPREAD = 5;      // float
const uint8_t PARTICLE_ACCELERATION = 6;         // TVector3
const uint8_t PARTICLE_ACCELERATION_SPREAD = 7;  // float
const uint8_t PARTICLE_LIFE = 8;                 // int32_t; the colour step stays
const uint8_t PARTICLE_LIFE_SPREAD = 9;          // int32_t
const uint8_t PARTICLE_BLEND_MODE = 10;          // uint8_t
const uint8_t PARTICLE_COUNT = 11;               // int32_t; a new pool, then a reset
const uint8_t PARTICLE_POINT_SIZE = 12;          // float
const uint8_t PARTICLE_ATTENUATION = 13;         // TVector3
const uint8_t PARTICLE_LOOP = 14;                // TBool; then a reset

// Systems are numbered from 1 in the order they are made; a new one gets one
// more than the largest number in use. Velocities are units per second,
// accelerations units per second squared, lives milliseconds; each spread is
// the radius of a ball around its centre, or the range either side of the
// mean life. Particles appear at the first UpdateSystem after CreateSystem
// (or a reset); a looping system re-emits each particle in the update after
// it died. Operations given a number no system has do nothing. The host binds
// the sprite texture and enables texturing before it draws.
struct IParticleSystem : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xA7427CF0, 0xB08C, 0x4FF2, {0x91, 0xE1, 0x83, 0x3C, 0x62, 0xFB, 0x02, 0x88}};
    return id;
  }
  virtual uint32_t VT_CALL CreateSystem(TVector4 StartColor, TVector4 EndColor, TVector3 Position, TVector3 Velocity,
                                        TVector3 Acceleration, float PositionSpread, float VelocitySpread,
                                        float AccelerationSpread, int32_t Life, int32_t LifeSpread, uint8_t BlendMode,
                                        int32_t Count, float PointSize, TVector3 Attenuation, TBool Loop, PText Name,
                                        int32_t Group) = 0;  // 3
  // The first system of exactly that name, or PARTICLES_NOT_FOUND.
  virtual uint32_t VT_CALL FindSystem(PText Name) = 0;  // 4
  virtual void VT_CALL DeleteSystem(uint32_t ID) = 0;   // 5
  // Every system of the group; group -1 means every system.
  virtual void VT_CALL DeleteGroup(int32_t Group) = 0;  // 6
  virtual void VT_CALL RenderSystem(uint32_t ID) = 0;   // 7
  // Advances the system by the milliseconds since its last update.
  virtual void VT_CALL UpdateSystem(uint32_t ID) = 0;  // 8
  // Kills every particle; the next update emits the whole pool.
  virtual void VT_CALL ResetSystem(uint32_t ID) = 0;  // 9
  virtual void VT_CALL RenderAll() = 0;               // 10
  virtual void VT_CALL UpdateAll() = 0;               // 11
  virtual void VT_CALL ResetAll() = 0;                // 12
  // Copies the value of the kind's type from Value; a null Value changes nothing.
  virtual void VT_CALL SetParameter(uint32_t ID, uint8_t Kind, const void* Value) = 0;  // 13
};

#endif
