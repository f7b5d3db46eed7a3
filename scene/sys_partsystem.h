// TParticleSystem: the particle systems behind IParticleSystem, each a fixed
// pool of point particles advanced on the millisecond timer and drawn as
// point sprites in immediate mode.
#ifndef VT_SCENE_SYS_PARTSYSTEM_H
#define VT_SCENE_SYS_PARTSYSTEM_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "vortaine/particles.h"
#include "vortaine/text.h"

namespace vt {

struct TParticle {
  TVector3 Position;
  TVector4 Color;
  TVector3 Velocity;      // units per second
  TVector3 Acceleration;  // units per second squared
  TBool Alive;
  int32_t Age;       // milliseconds since emission
  int32_t LifeTime;  // the age past which the particle dies
};

struct TSystem {
  uint32_t ID;
  TVector4 ColorStep;  // colour change per millisecond of age
  TVector4 StartColor;
  TVector3 Position;
  float PositionSpread;
  TVector3 Velocity;
  float VelocitySpread;
  TVector3 Acceleration;
  float AccelerationSpread;
  int32_t Life;
  int32_t LifeSpread;
  uint8_t BlendMode;
  int32_t Count;                     // always the size of the pool
  std::vector<TParticle> Particles;  // all zero bytes when fresh or reset: every particle dead
  float PointSize;
  TVector3 Attenuation;  // constant, linear and quadratic distance terms
  int32_t LastTime;      // the timer at the last update
  TBool Loop;
  TBool Restart;  // emit every dead particle at the next update
  TText Name;
  int32_t Group;
};

// The largest pool: a Count above it is one that cannot be allocated (it is
// 1 GiB of particle records, half of a 32-bit process's address space).
const int32_t kMaxParticles = 1 << 24;

// The generator every emission draws from: uniform in [0, 1). The manager
// seeds it from the clock when it is created; tests seed it themselves.
void SeedParticleRandom(uint32_t seed);
float ParticleRandom();

class TParticleSystem final : public TInterfacedObject<IParticleSystem> {
 public:
  TParticleSystem();
  ~TParticleSystem() override;

  uint32_t VT_CALL CreateSystem(TVector4 startColor, TVector4 endColor, TVector3 position, TVector3 velocity,
                                TVector3 Acceleration, float PositionSpread, float VelocitySpread,
                                float AccelerationSpread, int32_t Life, int32_t LifeSpread, uint8_t BlendMode,
                                int32_t Count, float PointSize, TVector3 Attenuation, TBool Loop, PText Name,
                                int32_t Group) override;
  uint32_t VT_CALL FindSystem(PText name) override;
  void VT_CALL DeleteSystem(uint32_t id) override;
  void VT_CALL DeleteGroup(int32_t group) override;
  void VT_CALL RenderSystem(uint32_t id) override;
  void VT_CALL UpdateSystem(uint32_t id) override;
  void VT_CALL ResetSystem(uint32_t id) override;
  void VT_CALL RenderAll() override;
  void VT_CALL UpdateAll() override;
  void VT_CALL ResetAll() override;
  void VT_CALL SetParameter(uint32_t id, uint8_t kind, const void* value) override;

  const std::vector<TSystem>& Table() const { return Systems; }
  // The system with that identifier, or null.
  TSystem* Find(uint32_t id);

 private:
  uint32_t NextID() const;

  std::vector<TSystem> Systems;
};

// The work of the slots on one system, shared by the single and the
// every-system operations.
void UpdateParticles(TSystem& s, int32_t now);
void RenderParticles(const TSystem& s);
void ResetParticles(TSystem& s);

}  // namespace vt

#endif
