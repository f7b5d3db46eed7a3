#include "scene/sys_partsystem.h"

#include <string.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/guarded.h"
#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"

namespace vt {

namespace {

// Blending, enables, depth mask, point state and the current colour (each
// particle sets its own): everything a draw changes.
const GLbitfield kDrawnState =
    GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POINT_BIT;
const float kFadeThreshold = 20.0f;

uint64_t g_random = 1;

template <class T>
T Read(const void* value) {
  T v;
  memcpy(&v, value, sizeof v);
  return v;
}

// A radius that is not finite counts as 0: the ball's rejection loop would
// end at once (its comparison is false), but with offsets that are infinite
// or not numbers, and so would be every particle. A negative radius is taken
// by its size.
float Spread(float r) { return std::isfinite(r) ? std::fabs(r) : 0.0f; }

// A centre component that is not finite counts as 0 for the same effect:
// positions, velocities or accelerations that are infinite or not numbers
// (an infinite velocity over an update of 0 ms moves a particle by inf · 0),
// which no later update brings back.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
TVector3 Centre(TVector3 c) { return TVector3{Finite(c.X), Finite(c.Y), Finite(c.Z)}; }

int32_t LifeSpreadOf(int32_t spread) { return spread == INT32_MIN ? INT32_MAX : spread < 0 ? -spread : spread; }

// A life below 1 ms would divide by zero and give colours that are not numbers.
TVector4 ColorStepOf(TVector4 start, TVector4 end, int32_t life) {
  float l = static_cast<float>(life < 1 ? 1 : life);
  return TVector4{(end.X - start.X) / l, (end.Y - start.Y) / l, (end.Z - start.Z) / l, (end.W - start.W) / l};
}

// A point of the ball of radius r around c: three draws in the enclosing
// cube, repeated while they fall outside the ball.
TVector3 RandomInBall(TVector3 c, float r) {
  if (r == 0) return c;
  const double rr = static_cast<double>(r) * r;
  double d[3];
  do {
    for (double& v : d) v = r * (2.0 * ParticleRandom() - 1.0);
  } while (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] > rr);
  return TVector3{static_cast<float>(c.X + d[0]), static_cast<float>(c.Y + d[1]), static_cast<float>(c.Z + d[2])};
}

// The mean life moved by up to the spread either way, rounded half to even.
int32_t RandomLifeTime(int32_t life, int32_t spread) {
  if (spread == 0) return life;
  double offset = std::nearbyint((2.0 * ParticleRandom() - 1.0) * spread);
  int64_t t = static_cast<int64_t>(life) + static_cast<int64_t>(offset);
  if (t > INT32_MAX) return INT32_MAX;
  if (t < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(t);
}

void Emit(const TSystem& s, TParticle& p) {
  p.Position = RandomInBall(s.Position, s.PositionSpread);
  p.Color = s.StartColor;
  p.Velocity = RandomInBall(s.Velocity, s.VelocitySpread);
  p.Acceleration = RandomInBall(s.Acceleration, s.AccelerationSpread);
  p.Age = 0;
  p.Alive = 1;
  p.LifeTime = RandomLifeTime(s.Life, s.LifeSpread);
}

// A new pool of dead particles. A count below 0 is 0; one the process
// cannot hold leaves the system without particles rather than ending it.
void AllocatePool(TSystem& s, int32_t count) {
  std::vector<TParticle> pool;
  // resize changes nothing when it fails
  if (count > 0 && count <= kMaxParticles) Guarded([&] { pool.resize(static_cast<size_t>(count)); });
  s.Particles.swap(pool);
  s.Count = static_cast<int32_t>(s.Particles.size());
}

// "System: " and the name, or "System: ID #" and the number for a system
// without one.
void LogSystem(const TSystem& s, const char* status) {
  Guarded([&] {
    TText label = s.Name.Empty() ? TText("System: ID #" + std::to_string(s.ID)) : TText("System: ") + s.Name;
    LogStatus(TLogTag::ParticleSystem, label, status);
  });
}

}  // namespace

void SeedParticleRandom(uint32_t seed) { g_random = seed; }

// A 64-bit linear congruential generator; its top 24 bits make a float
// that never rounds up to 1.
float ParticleRandom() {
  g_random = g_random * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<float>(g_random >> 40) * (1.0f / 16777216.0f);
}

// ---- Life ------------------------------------------------------------------------

TParticleSystem::TParticleSystem() {
  SeedParticleRandom(static_cast<uint32_t>(GetTimer()));
  LogInit(TLogTag::ParticleSystem);
}

TParticleSystem::~TParticleSystem() {
  Systems.clear();
  if (g.ParticleSystem == this) g.ParticleSystem = nullptr;
  LogFree(TLogTag::ParticleSystem);
}

TSystem* TParticleSystem::Find(uint32_t id) { return FirstWithID(Systems, id); }

uint32_t TParticleSystem::NextID() const {
  uint32_t largest = 0;
  for (const TSystem& s : Systems)
    if (s.ID > largest) largest = s.ID;
  return largest + 1;
}

// ---- Slots -----------------------------------------------------------------------

uint32_t VT_CALL TParticleSystem::CreateSystem(TVector4 startColor, TVector4 endColor, TVector3 position,
                                               TVector3 velocity, TVector3 acceleration, float positionSpread,
                                               float velocitySpread, float accelerationSpread, int32_t life,
                                               int32_t lifeSpread, uint8_t blendMode, int32_t count, float pointSize,
                                               TVector3 attenuation, TBool loop, PText name, int32_t group) {
  TSystem s = {};
  s.ID = NextID();
  s.Name = TText::Share(name);
  // The pool may come out empty; the system is made all the same. Only a
  // table that cannot grow fails the creation.
  return Guarded(
      PARTICLES_NOT_FOUND,
      [&] {
        s.ColorStep = ColorStepOf(startColor, endColor, life);
        s.StartColor = startColor;
        s.Position = Centre(position);
        s.PositionSpread = Spread(positionSpread);
        s.Velocity = Centre(velocity);
        s.VelocitySpread = Spread(velocitySpread);
        s.Acceleration = Centre(acceleration);
        s.AccelerationSpread = Spread(accelerationSpread);
        s.Life = life;
        s.LifeSpread = LifeSpreadOf(lifeSpread);
        s.BlendMode = blendMode;
        s.PointSize = pointSize;
        s.Attenuation = attenuation;
        s.Loop = loop;
        s.Group = group;
        s.Restart = 1;
        AllocatePool(s, count);
        Systems.push_back(std::move(s));
        LogSystem(Systems.back(), "Compiled");
        return Systems.back().ID;
      },
      [&] { LogSystem(s, "Failed"); });
}

uint32_t VT_CALL TParticleSystem::FindSystem(PText name) {
  return IDNamed(Systems, TText::Share(name), uint32_t{PARTICLES_NOT_FOUND});
}

void VT_CALL TParticleSystem::DeleteSystem(uint32_t id) { RemoveFirstWithID(Systems, id); }

void VT_CALL TParticleSystem::DeleteGroup(int32_t group) { RemoveGroup(Systems, group); }

void VT_CALL TParticleSystem::RenderSystem(uint32_t id) {
  if (const TSystem* s = Find(id)) RenderParticles(*s);
}

void VT_CALL TParticleSystem::UpdateSystem(uint32_t id) {
  if (TSystem* s = Find(id)) UpdateParticles(*s, GetTimer());
}

void VT_CALL TParticleSystem::ResetSystem(uint32_t id) {
  if (TSystem* s = Find(id)) ResetParticles(*s);
}

void VT_CALL TParticleSystem::RenderAll() {
  for (const TSystem& s : Systems) RenderParticles(s);
}

void VT_CALL TParticleSystem::UpdateAll() {
  for (TSystem& s : Systems) UpdateParticles(s, GetTimer());
}

void VT_CALL TParticleSystem::ResetAll() {
  for (TSystem& s : Systems) ResetParticles(s);
}

void VT_CALL TParticleSystem::SetParameter(uint32_t id, uint8_t kind, const void* value) {
  TSystem* s = Find(id);
  if (!s || !value) return;
  switch (kind) {
    case PARTICLE_START_COLOR:
      s->StartColor = Read<TVector4>(value);
      break;
    case PARTICLE_END_COLOR:
      s->ColorStep = ColorStepOf(s->StartColor, Read<TVector4>(value), s->Life);
      break;
    case PARTICLE_POSITION:
      s->Position = Centre(Read<TVector3>(value));
      break;
    case PARTICLE_POSITION_SPREAD:
      s->PositionSpread = Spread(Read<float>(value));
      break;
    case PARTICLE_VELOCITY:
      s->Velocity = Centre(Read<TVector3>(value));
      break;
    case PARTICLE_VELOCITY_SPREAD:
      s->VelocitySpread = Spread(Read<float>(value));
      break;
    case PARTICLE_ACCELERATION:
      s->Acceleration = Centre(Read<TVector3>(value));
      break;
    case PARTICLE_ACCELERATION_SPREAD:
      s->AccelerationSpread = Spread(Read<float>(value));
      break;
    case PARTICLE_LIFE:
      s->Life = Read<int32_t>(value);
      break;
    case PARTICLE_LIFE_SPREAD:
      s->LifeSpread = LifeSpreadOf(Read<int32_t>(value));
      break;
    case PARTICLE_BLEND_MODE:
      s->BlendMode = Read<uint8_t>(value);
      break;
    case PARTICLE_COUNT:
      AllocatePool(*s, Read<int32_t>(value));
      ResetParticles(*s);
      break;
    case PARTICLE_POINT_SIZE:
      s->PointSize = Read<float>(value);
      break;
    case PARTICLE_ATTENUATION:
      s->Attenuation = Read<TVector3>(value);
      break;
    case PARTICLE_LOOP:
      s->Loop = Read<TBool>(value);
      ResetParticles(*s);
      break;
    default:
      break;
  }
}

// ---- One system ------------------------------------------------------------------

// No sub-steps: a long pause moves the particles in one step and may kill
// them. A particle that dies here is emitted again (looping) in the next
// update; one emitted here does not move until then.
void UpdateParticles(TSystem& s, int32_t now) {
  const int32_t dt = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(s.LastTime));
  const float step = static_cast<float>(dt * 0.001);
  const TVector4 colorStep = s.ColorStep, start = s.StartColor;
  const bool emit = s.Loop || s.Restart;
  for (TParticle& p : s.Particles) {
    if (p.Alive) {
      int64_t age = static_cast<int64_t>(p.Age) + dt;
      if (age > p.LifeTime) {
        p.Alive = 0;
        continue;
      }
      p.Age = static_cast<int32_t>(age);
      p.Position.X += p.Velocity.X * step;
      p.Position.Y += p.Velocity.Y * step;
      p.Position.Z += p.Velocity.Z * step;
      p.Velocity.X += p.Acceleration.X * step;
      p.Velocity.Y += p.Acceleration.Y * step;
      p.Velocity.Z += p.Acceleration.Z * step;
      const float a = static_cast<float>(p.Age);
      p.Color = TVector4{a * colorStep.X + start.X, a * colorStep.Y + start.Y, a * colorStep.Z + start.Z,
                         a * colorStep.W + start.W};
    } else if (emit) {
      Emit(s, p);
    }
  }
  s.LastTime = now;
  s.Restart = 0;
}

// Depth-tested points that leave the depth buffer alone, covered by the
// host's bound texture; the pushed attributes restore everything changed.
void RenderParticles(const TSystem& s) {
  if (!g.OpenGL) return;
  GL.glPushAttrib(kDrawnState);
  GL.glDepthMask(0);
  g.OpenGL->SetBlending(s.BlendMode);
  GL.glEnable(GL_POINT_SPRITE_ARB);
  if (GLCaps.HasPointParameters && GL.glPointParameterfvARB && GL.glPointParameterfARB) {
    GL.glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, &s.Attenuation.X);
    GL.glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, kFadeThreshold);
  }
  GL.glTexEnvi(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1);
  GL.glPointSize(s.PointSize);
  GL.glBegin(GL_POINTS);
  const PFN_glColor4fv color = GL.glColor4fv;
  const PFN_glVertex3fv vertex = GL.glVertex3fv;
  for (const TParticle& p : s.Particles)
    if (p.Alive) {
      color(&p.Color.X);
      vertex(&p.Position.X);
    }
  GL.glEnd();
  GL.glPopAttrib();
}

void ResetParticles(TSystem& s) {
  if (!s.Particles.empty()) memset(static_cast<void*>(s.Particles.data()), 0, s.Particles.size() * sizeof(TParticle));
  s.Restart = 1;
}

}  // namespace vt
