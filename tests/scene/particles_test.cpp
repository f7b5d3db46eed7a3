// The particle systems on an injected clock and a seeded generator: their
// identifiers, emission, motion, colours and lifetimes, looping and reset,
// groups, every parameter kind and the inputs that must not break a system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/sys_utils.h"
#include "math_fixture.h"
#include "scene/sys_partsystem.h"
#include "support/log_lines.h"
#include "support/slots.h"

using vt::TParticle;
using vt::TSystem;
using vt_test::CallSlot;
using vt_test::FloatsOf;
using vt_test::Near;

namespace {

// The clock in milliseconds, read through Now. A test moves time by adding to it; nothing here
// advances by itself, so ages and lifetimes can be checked to the exact millisecond.
int32_t g_now = 0;
int32_t Now() { return g_now; }

// Fed in as spreads and centres to show that values that are not finite end up as 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// What CreateSystem takes, with plain defaults each test overrides.
struct SystemParams {
  // Start and end are equal, so the colour step of a default system is 0 in every channel and a
  // test sees a colour change only if it asks for one.
  TVector4 start = {1, 1, 1, 1}, end = {1, 1, 1, 1};
  TVector3 position = {0, 0, 0}, velocity = {0, 0, 0}, acceleration = {0, 0, 0};
  float positionSpread = 0, velocitySpread = 0, accelerationSpread = 0;
  // Both in milliseconds, the unit of the injected clock. With a spread of 0 the lifetimes are
  // exact.
  int32_t life = 1000, lifeSpread = 0;
  uint8_t blend = PARTICLE_BLEND_ALPHA;
  int32_t count = 16;
  float pointSize = 4;
  TVector3 attenuation = {1, 0, 0};
  TBool loop = 0;
  std::string name;
  int32_t group = 0;
};

// The squares are summed in double, but the differences and the result are rounded to float. That
// is why the limits compared with it allow a small relative slack.
float Distance(TVector3 a, TVector3 b) {
  double x = a.X - b.X, y = a.Y - b.Y, z = a.Z - b.Z;
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

// Walks the whole pool, because a dead particle keeps its place with Alive at 0; the size of the
// pool says nothing about how many are flying.
int AliveCount(const TSystem& s) {
  int n = 0;
  for (const TParticle& p : s.Particles) n += p.Alive ? 1 : 0;
  return n;
}

// Gives each test a new particle system object on the injected clock. Tests act through the
// interface pointer and inspect the results through the concrete object, which offers Find and
// Table.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start well away from 0 makes a LastTime that was really written differ from a zeroed one.
    g_now = 100000;
    vt::SetTimerSource(Now);
    object = new vt::TParticleSystem();
    // A new object starts with no references: after this call the count is 1, which the AddRef and
    // Release checks of the slot test build on.
    object->AddRef();
    ps = object;
    // A fixed seed repeats the same scatter in each run, so the bounds on counts and distances
    // below cannot pass one time and fail the next.
    vt::SeedParticleRandom(20261224);
  }
  void TearDown() override {
    // Gives back the fixture's one reference while the test clock is still installed; the clock is
    // taken away afterwards.
    object->Release();
    vt::SetTimerSource(nullptr);
  }

  uint32_t Create(const SystemParams& s) {
    // The handle belongs to this local, which therefore has to outlive the call that receives it.
    TText name(s.name);
    return ps->CreateSystem(s.start, s.end, s.position, s.velocity, s.acceleration, s.positionSpread, s.velocitySpread,
                            s.accelerationSpread, s.life, s.lifeSpread, s.blend, s.count, s.pointSize, s.attenuation,
                            s.loop, name.Handle(), s.group);
  }
  // The reference points at the system inside the object's table. Deleting moves the last system
  // into the freed place, so fetch it again after a delete rather than keeping it.
  const TSystem& Sys(uint32_t id) {
    const TSystem* s = object->Find(id);
    EXPECT_NE(s, nullptr) << "no system " << id;
    // An empty system stands in for a missing one: the failure is recorded above and the test goes
    // on without dereferencing null.
    static const TSystem none = {};
    return s ? *s : none;
  }
  // The clock moves on by ms, then the system is updated.
  void UpdateAfter(uint32_t id, int32_t ms) {
    g_now += ms;
    ps->UpdateSystem(id);
  }
  // Lists the identifiers in table order, not sorted, so tests can also see which system was moved
  // by a delete.
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const TSystem& s : object->Table()) ids.push_back(s.ID);
    return ids;
  }

  vt_test::TestLog log;
  vt::TParticleSystem* object = nullptr;
  IParticleSystem* ps = nullptr;  // every call goes through the interface
};

// ---- Identifiers, names, log --------------------------------------------------------

TEST_F(Particles, IdentifiersGrowFromOneAndTheLargestIsReusedOnlyWhenFreed) {
  EXPECT_EQ(ps->FindSystem(TText("anything").Handle()), PARTICLES_NOT_FOUND);  // empty table
  EXPECT_EQ(Create(SystemParams()), 1u);
  // The next identifier is the largest in the table plus one. With 2 deleted the largest is 1, so
  // 2 is handed out again, then 3.
  EXPECT_EQ(Create(SystemParams()), 2u);
  ps->DeleteSystem(2);
  EXPECT_EQ(Create(SystemParams()), 2u);
  EXPECT_EQ(Create(SystemParams()), 3u);
  ps->DeleteSystem(1);  // not the largest: 4 comes next, and 1 stays free
  EXPECT_EQ(Create(SystemParams()), 4u);
  // Deleting 1 from {1, 2, 3} puts 3 in the first place, giving {3, 2}; the new system 4 is
  // appended.
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{3, 2, 4}));  // the last system moved into the freed place
}

// The third system repeats the first one's name, so the search has two matches for "Smoke" and
// must return the earlier. "Smok" rules out matching by prefix, "SMOKE" matching without regard to
// case.
TEST_F(Particles, FindSystemComparesNamesExactlyAndTakesTheFirst) {
  SystemParams s;
  s.name = "Smoke";
  uint32_t smoke = Create(s);
  s.name = "smoke";
  uint32_t lower = Create(s);
  s.name = "Smoke";
  Create(s);
  EXPECT_EQ(ps->FindSystem(TText("Smoke").Handle()), smoke);
  EXPECT_EQ(ps->FindSystem(TText("smoke").Handle()), lower);
  EXPECT_EQ(ps->FindSystem(TText("Smok").Handle()), PARTICLES_NOT_FOUND);
  EXPECT_EQ(ps->FindSystem(TText("SMOKE").Handle()), PARTICLES_NOT_FOUND);
}

TEST_F(Particles, CreationIsLoggedByNameOrByIdentifier) {
  SystemParams s;
  s.name = "Sparks";
  Create(s);
  s.name.clear();
  Create(s);
  // The log is a member of the fixture and exists before SetUp creates the object, so the line
  // from initialising is caught ahead of the two creations.
  std::vector<std::string> lines = vt_test::TaggedLines("PTS");
  EXPECT_EQ(lines, (std::vector<std::string>{"--==INIT==--", "System: Sparks: Compiled", "System: ID #2: Compiled"}));
}

// ---- Emission, motion, colour ------------------------------------------------------------

TEST_F(Particles, NothingFliesBeforeTheFirstUpdateWhichEmitsTheWholePool) {
  SystemParams s;
  s.count = 300;
  s.start = {0.25f, 0.5f, 0.75f, 1};
  s.end = {0, 0, 0, 0};
  s.position = {10, -5, 2};
  s.positionSpread = 3;
  s.velocity = {0, 4, 0};
  s.velocitySpread = 1;
  s.acceleration = {0, -9.8f, 0};
  s.accelerationSpread = 0.5f;
  uint32_t id = Create(s);
  EXPECT_EQ(Sys(id).Count, 300);
  // The pool has its full size from creation on; its particles are just not alive yet.
  ASSERT_EQ(Sys(id).Particles.size(), 300u);
  EXPECT_EQ(AliveCount(Sys(id)), 0);

  // No time passes, yet the pool is emitted: emission depends on the pending restart, not on
  // elapsed milliseconds.
  UpdateAfter(id, 0);
  const TSystem& sys = Sys(id);
  EXPECT_EQ(AliveCount(sys), 300);
  float farthest = 0;
  for (const TParticle& p : sys.Particles) {
    EXPECT_EQ(p.Age, 0);
    // Tolerance 0: at age 0 the colour is the start colour itself, with no step added.
    EXPECT_TRUE(Near(FloatsOf(p.Color), FloatsOf(s.start), 0));
    EXPECT_LE(Distance(p.Position, s.position), 3.0f * (1 + 1e-6f));
    EXPECT_LE(Distance(p.Velocity, s.velocity), 1.0f * (1 + 1e-6f));
    // The slack is wider here because the centre is large beside the spread. Near 9.8 neighbouring
    // floats are about 9.5e-7 apart, more than the 5e-7 that a factor of 1e-6 on a radius of 0.5
    // would allow.
    EXPECT_LE(Distance(p.Acceleration, s.acceleration), 0.5f * (1 + 1e-5f));
    farthest = std::max(farthest, Distance(p.Position, s.position));
  }
  EXPECT_GT(farthest, 2.0f);  // the ball is filled, not only its centre
  EXPECT_EQ(sys.LastTime, g_now);
  // The emitting update clears the restart, so the updates that follow age these particles instead
  // of emitting them again.
  EXPECT_EQ(sys.Restart, 0);
}

TEST_F(Particles, ColourFollowsTheAgeFromStartToEnd) {
  SystemParams s;
  s.start = {1, 0, 0, 1};
  s.end = {0, 0, 1, 0};
  s.life = 1000;
  uint32_t id = Create(s);
  UpdateAfter(id, 0);
  UpdateAfter(id, 500);
  for (const TParticle& p : Sys(id).Particles) {
    EXPECT_EQ(p.Age, 500);
    // The step per millisecond is (end - start) / life, here {-0.001, 0, 0.001, -0.001}. At age
    // 500 that adds {-0.5, 0, 0.5, -0.5} to the start colour.
    EXPECT_TRUE(Near(FloatsOf(p.Color), {0.5f, 0, 0.5f, 0.5f}, 1e-6f));
  }
  UpdateAfter(id, 500);  // age 1000: the end colour
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Particles[0].Color), FloatsOf(s.end), 1e-6f));

  // The start colour acts on flying particles at once; an end colour equal
  // to the start colour makes the colour constant.
  const TVector4 green = {0, 1, 0, 1};
  // The particles have reached their full age of 1000; a reset and an update without elapsed time
  // bring them back to age 0.
  ps->ResetSystem(id);
  UpdateAfter(id, 0);
  ps->SetParameter(id, PARTICLE_START_COLOR, &green);
  UpdateAfter(id, 100);
  // The step still comes from the old colours: green plus 100 times {-0.001, 0, 0.001, -0.001}.
  // The red of -0.1 shows that the result is not clamped to 0.
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Particles[3].Color), {-0.1f, 1, 0.1f, 0.9f}, 1e-6f));
  ps->SetParameter(id, PARTICLE_END_COLOR, &green);
  // Setting the end colour recomputes the step from the current start colour: (green - green) /
  // 1000 is 0.
  EXPECT_TRUE(Near(FloatsOf(Sys(id).ColorStep), {0, 0, 0, 0}, 0));
  UpdateAfter(id, 300);
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Particles[3].Color), FloatsOf(green), 0));
}

TEST_F(Particles, PositionMovesByTheVelocityFromBeforeEachUpdate) {
  SystemParams s;
  s.velocity = {1, 0, 0};
  s.acceleration = {0, -2, 0};
  s.position = {3, 4, 5};
  uint32_t id = Create(s);
  UpdateAfter(id, 0);  // emission: nothing moves yet
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Particles[0].Position), {3, 4, 5}, 0));
  UpdateAfter(id, 500);
  for (const TParticle& p : Sys(id).Particles) {
    // Half a second at the old velocity {1, 0, 0} moves x from 3 to 3.5 and leaves y at 4. Had the
    // acceleration been applied first, y would already be 3.5.
    EXPECT_TRUE(Near(FloatsOf(p.Position), {3.5f, 4, 5}, 1e-6f));
    EXPECT_TRUE(Near(FloatsOf(p.Velocity), {1, -1, 0}, 1e-6f));
  }
  UpdateAfter(id, 250);
  // Now the velocity of -1 from the previous update counts: 4 - 1 * 0.25 = 3.75. After that the
  // velocity falls by 2 * 0.25 to -1.5.
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Particles[0].Position), {3.75f, 3.75f, 5}, 1e-6f));
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Particles[0].Velocity), {1, -1.5f, 0}, 1e-6f));
}

// ---- Lifetimes, looping, reset ------------------------------------------------------------

TEST_F(Particles, WithoutSpreadEveryParticleLivesExactlyItsLife) {
  SystemParams s;
  s.life = 400;
  uint32_t id = Create(s);
  UpdateAfter(id, 0);
  for (const TParticle& p : Sys(id).Particles) EXPECT_EQ(p.LifeTime, 400);
  UpdateAfter(id, 400);  // age equal to the lifetime: still alive
  EXPECT_EQ(AliveCount(Sys(id)), s.count);
  // Age 401 exceeds the lifetime of 400. The comparison is strict, so a particle dies in the first
  // update that takes it past its lifetime.
  UpdateAfter(id, 1);
  EXPECT_EQ(AliveCount(Sys(id)), 0);
}

TEST_F(Particles, ASpreadScattersLifetimesAroundTheLifeBothWays) {
  struct Case {
    int32_t spread;
  } cases[] = {{100}, {-100}};  // a negative spread counts as its size
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spread);
    SystemParams s;
    s.count = 500;
    s.life = 1000;
    s.lifeSpread = c.spread;
    uint32_t id = Create(s);
    UpdateAfter(id, 0);
    // An even scatter over 900 to 1100 would put about a quarter of the 500, some 125, in each
    // outer band. Asking for more than 50 shows that lifetimes spread to both sides without
    // depending on exact numbers.
    int shorter = 0, longer = 0;
    for (const TParticle& p : Sys(id).Particles) {
      EXPECT_GE(p.LifeTime, 900);
      EXPECT_LE(p.LifeTime, 1100);
      shorter += p.LifeTime < 950;
      longer += p.LifeTime > 1050;
    }
    EXPECT_GT(shorter, 50);
    EXPECT_GT(longer, 50);
    // They die one by one as their own lifetimes pass.
    UpdateAfter(id, 1000);
    // About half of the lifetimes should lie at or above 1000, so near 250 are expected; the
    // bounds leave ample room around that.
    int alive = AliveCount(Sys(id));
    EXPECT_GT(alive, 150);
    EXPECT_LT(alive, 350);
    // With an age of exactly 1000, a particle is alive if and only if its own lifetime is at least
    // 1000.
    for (const TParticle& p : Sys(id).Particles) EXPECT_EQ(p.Alive != 0, p.LifeTime >= 1000);
  }
}

TEST_F(Particles, AOneShotSystemStaysEmptyOnceItsParticlesDiedUntilReset) {
  SystemParams s;
  s.life = 100;
  uint32_t id = Create(s);
  UpdateAfter(id, 0);
  UpdateAfter(id, 101);
  EXPECT_EQ(AliveCount(Sys(id)), 0);
  // Repeated updates with time passing must not refill the pool: without looping, a dead
  // particle's place stays empty.
  for (int i = 0; i < 3; ++i) UpdateAfter(id, 50);
  EXPECT_EQ(AliveCount(Sys(id)), 0);

  // A reset kills everything and keeps the time; the next update emits anew.
  UpdateAfter(id, 0);
  ps->ResetSystem(id);
  EXPECT_EQ(Sys(id).Restart, 1);
  // The last update ran at this very time, so the value shows that the reset left LastTime alone
  // rather than clearing it.
  EXPECT_EQ(Sys(id).LastTime, g_now);
  UpdateAfter(id, 30);
  // The 30 ms since the reset do not hold back emission; the pending restart fills the pool in
  // this update.
  EXPECT_EQ(AliveCount(Sys(id)), s.count);
  ps->ResetSystem(id);
  const TSystem& reset = Sys(id);
  // Compared as raw bytes, so each field, and any padding between fields, has to be cleared, not
  // just the Alive flag.
  std::vector<unsigned char> zero(sizeof(TParticle) * reset.Particles.size(), 0);
  EXPECT_EQ(std::memcmp(reset.Particles.data(), zero.data(), zero.size()), 0);  // all zero bytes
}

TEST_F(Particles, ALoopingSystemReEmitsAParticleInTheUpdateAfterItDied) {
  SystemParams s;
  s.life = 100;
  s.loop = 1;
  uint32_t id = Create(s);
  UpdateAfter(id, 0);
  UpdateAfter(id, 101);
  EXPECT_EQ(AliveCount(Sys(id)), 0);  // died in this update, not emitted in it
  // The places found dead at the start of this update are filled again, so a looping system whose
  // particles share one lifetime is empty for one update.
  UpdateAfter(id, 10);
  EXPECT_EQ(AliveCount(Sys(id)), s.count);
  // New particles start at age 0 and are not charged with the 10 ms that passed in the update that
  // emitted them.
  for (const TParticle& p : Sys(id).Particles) EXPECT_EQ(p.Age, 0);
}

TEST_F(Particles, EverySystemOperationRunsInTableOrder) {
  SystemParams s;
  s.life = 50;
  uint32_t a = Create(s), b = Create(s);
  // UpdateAll takes no time argument, so the clock is moved by hand; both systems must then record
  // the same new time.
  g_now += 7;
  ps->UpdateAll();
  EXPECT_EQ(AliveCount(Sys(a)), s.count);
  EXPECT_EQ(AliveCount(Sys(b)), s.count);
  EXPECT_EQ(Sys(b).LastTime, g_now);
  ps->ResetAll();
  EXPECT_EQ(AliveCount(Sys(a)) + AliveCount(Sys(b)), 0);
  EXPECT_TRUE(Sys(a).Restart && Sys(b).Restart);
  ps->RenderAll();  // no device: draws nothing, changes nothing
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{a, b}));
}

// ---- Deleting -----------------------------------------------------------------------------

TEST_F(Particles, DeleteGroupRemovesExactlyItsSystemsAndMinusOneRemovesAll) {
  const int32_t groups[] = {7, 1, 7, 7, 2, 7};
  for (int32_t g : groups) {
    SystemParams s;
    s.group = g;
    Create(s);
  }
  ps->DeleteGroup(7);
  // Group 7 holds 1, 3, 4 and 6. Worked from the front: 6 takes the place of 1, 5 that of 6, 4
  // that of 3, and 4 goes last, leaving {5, 2}. A system moved into a freed place has to be tested
  // there too, or 6 would survive.
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{5, 2}));  // each freed place taken by the last system
  ps->DeleteGroup(3);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{5, 2}));
  ps->DeleteGroup(-1);
  EXPECT_TRUE(Ids().empty());
  // With the table empty, numbering begins at 1 again.
  EXPECT_EQ(Create(SystemParams()), 1u);
}

TEST_F(Particles, AnIdentifierNoSystemHasChangesNothing) {
  SystemParams s;
  s.count = 3;
  uint32_t id = Create(s);
  UpdateAfter(id, 0);
  const int32_t big = 50;
  const uint32_t absent = 99;
  // The clock moves on so that an update reaching the wrong system would show in its LastTime.
  g_now += 10;
  ps->UpdateSystem(absent);
  ps->ResetSystem(absent);
  ps->RenderSystem(absent);
  ps->SetParameter(absent, PARTICLE_COUNT, &big);
  ps->DeleteSystem(absent);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{id}));
  // Three live particles rule out a stray reset, the unchanged count a stray SetParameter, and
  // LastTime, still 10 ms back, a stray update.
  EXPECT_EQ(AliveCount(Sys(id)), 3);
  EXPECT_EQ(Sys(id).Count, 3);
  EXPECT_EQ(Sys(id).LastTime, g_now - 10);
}

// ---- SetParameter -----------------------------------------------------------------------------

// Each kind reads exactly its width: the value sits at the very end of a
// heap block of that size, so a wider read is caught by the address checks.
TEST_F(Particles, SetParameterReadsEachKindAtItsWidth) {
  struct Case {
    uint8_t kind;
    std::vector<float> floats;  // the value as floats, or empty for the integer
    int32_t integer;
    size_t width;
    // Run on the system right after the value is set, and before another update could change it.
    std::function<void(const TSystem&)> check;
  };
  const std::vector<Case> cases = {
      {0,
       {0.1f, 0.2f, 0.3f, 0.4f},
       0,
       16,
       [](const TSystem& s) {
         EXPECT_TRUE(Near(FloatsOf(s.StartColor), {0.1f, 0.2f, 0.3f, 0.4f}, 0));
       }},
      {1,
       {1, 3, 5, 7},
       0,
       16,
       [](const TSystem& s) {
         // With a white start colour and a life of 1000, the end colour {1, 3, 5, 7} gives (1 - 1,
         // 3 - 1, 5 - 1, 7 - 1) / 1000.
         EXPECT_TRUE(Near(FloatsOf(s.ColorStep), {0, 0.002f, 0.004f, 0.006f}, 1e-9f));
       }},
      {2,
       {1, 2, 3},
       0,
       12,
       [](const TSystem& s) {
         EXPECT_TRUE(Near(FloatsOf(s.Position), {1, 2, 3}, 0));
       }},
      {3, {2.5f}, 0, 4, [](const TSystem& s) { EXPECT_EQ(s.PositionSpread, 2.5f); }},
      {4,
       {4, 5, 6},
       0,
       12,
       [](const TSystem& s) {
         EXPECT_TRUE(Near(FloatsOf(s.Velocity), {4, 5, 6}, 0));
       }},
      {5, {1.5f}, 0, 4, [](const TSystem& s) { EXPECT_EQ(s.VelocitySpread, 1.5f); }},
      {6,
       {7, 8, 9},
       0,
       12,
       [](const TSystem& s) {
         EXPECT_TRUE(Near(FloatsOf(s.Acceleration), {7, 8, 9}, 0));
       }},
      {7, {0.5f}, 0, 4, [](const TSystem& s) { EXPECT_EQ(s.AccelerationSpread, 0.5f); }},
      {8,
       {},
       250,
       4,
       [](const TSystem& s) {
         EXPECT_EQ(s.Life, 250);
         EXPECT_TRUE(Near(FloatsOf(s.ColorStep), {0, 0, 0, 0}, 0));  // not recomputed
       }},
      {9, {}, 60, 4, [](const TSystem& s) { EXPECT_EQ(s.LifeSpread, 60); }},
      {10, {}, 3, 1, [](const TSystem& s) { EXPECT_EQ(s.BlendMode, 3); }},
      {11,
       {},
       9,
       4,
       [](const TSystem& s) {
         EXPECT_EQ(s.Count, 9);
         EXPECT_EQ(s.Particles.size(), 9u);
         // A new count replaces the pool: the old particles are gone, and the next update emits
         // the new ones.
         EXPECT_EQ(AliveCount(s), 0);
         EXPECT_EQ(s.Restart, 1);
       }},
      {12, {6.5f}, 0, 4, [](const TSystem& s) { EXPECT_EQ(s.PointSize, 6.5f); }},
      {13,
       {0, 0.5f, 0.25f},
       0,
       12,
       [](const TSystem& s) {
         EXPECT_TRUE(Near(FloatsOf(s.Attenuation), {0, 0.5f, 0.25f}, 0));
       }},
      {14,
       {},
       1,
       1,
       [](const TSystem& s) {
         EXPECT_EQ(s.Loop, 1);
         // Setting the loop flag also resets the system, so the flying particles vanish and a
         // restart is pending.
         EXPECT_EQ(AliveCount(s), 0);
         EXPECT_EQ(s.Restart, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    SystemParams s;
    s.start = s.end = {1, 1, 1, 1};
    // A new system for each kind, so that one value cannot hide or cause the effect of another.
    uint32_t id = Create(s);
    // Particles must be flying first; otherwise the kinds that reset the system could not be told
    // from those that leave it alone.
    UpdateAfter(id, 0);
    std::vector<unsigned char> bytes(c.width);
    if (!c.floats.empty())
      std::memcpy(bytes.data(), c.floats.data(), c.width);
    else
      std::memcpy(bytes.data(), &c.integer, c.width);  // little-endian: the low bytes
    ps->SetParameter(id, c.kind, bytes.data());
    c.check(Sys(id));
    ps->DeleteSystem(id);
  }
}

TEST_F(Particles, SetParameterOfAnUnknownKindOrWithoutAValueChangesNothing) {
  SystemParams s;
  s.life = 300;
  uint32_t id = Create(s);
  UpdateAfter(id, 0);
  std::vector<unsigned char> before(sizeof(TSystem));
  // The bytes are copied just to be compared, not used as a system. They include the pool's own
  // bookkeeping, so a replaced pool shows too, but not the particles, which is why the live ones
  // are counted separately.
  std::memcpy(before.data(), static_cast<const void*>(&Sys(id)), sizeof(TSystem));
  // Four floats, as wide as the largest kind, so even a mistaken read of a colour would stay
  // inside the array.
  const float value[4] = {9, 9, 9, 9};
  ps->SetParameter(id, 15, value);
  ps->SetParameter(id, 255, value);
  for (uint8_t kind = 0; kind <= 14; ++kind) ps->SetParameter(id, kind, nullptr);
  EXPECT_EQ(std::memcmp(before.data(), static_cast<const void*>(&Sys(id)), sizeof(TSystem)), 0);
  EXPECT_EQ(AliveCount(Sys(id)), s.count);
}

// ---- Inputs that must not break a system ---------------------------------------------------

// A life of 0 divides the colour range by at least one millisecond.
TEST_F(Particles, AZeroLifeStillGivesColoursThatAreNumbers) {
  SystemParams s;
  s.start = {1, 0, 0, 1};
  s.end = {0, 1, 0, 0};
  s.life = 0;
  uint32_t id = Create(s);
  // The divisor is 1 instead of 0, so the step is simply end minus start: {0 - 1, 1 - 0, 0 - 0, 0
  // - 1}.
  EXPECT_TRUE(Near(FloatsOf(Sys(id).ColorStep), {-1, 1, 0, -1}, 0));
  s.life = 1000;
  uint32_t later = Create(s);
  const int32_t zero = 0;
  ps->SetParameter(later, PARTICLE_LIFE, &zero);
  // The end colour is set after the life, because setting it is what recomputes the step, now with
  // the life of 0.
  ps->SetParameter(later, PARTICLE_END_COLOR, &s.end);
  EXPECT_TRUE(Near(FloatsOf(Sys(later).ColorStep), {-1, 1, 0, -1}, 0));
  UpdateAfter(id, 0);
  ps->UpdateSystem(later);
  for (uint32_t sys : {id, later})
    for (const TParticle& p : Sys(sys).Particles)
      for (float f : FloatsOf(p.Color)) EXPECT_TRUE(std::isfinite(f));
  UpdateAfter(id, 1);  // age 1 is past a lifetime of 0
  EXPECT_EQ(AliveCount(Sys(id)), 0);
}

// Spreads are radii: a negative one is taken by its size; one that is not a
// finite number is 0, as is a centre component that is not.
TEST_F(Particles, SpreadsAndCentresThatAreNotFiniteCountAsZero) {
  struct Case {
    const char* name;
    float spread;
    TVector3 centre;
    float farthest;  // the largest distance from the sanitised centre allowed
    TVector3 expected;
  } cases[] = {
      {"negative", -2, {1, 1, 1}, 2, {1, 1, 1}},
      {"not a number", kNaN, {1, 1, 1}, 0, {1, 1, 1}},
      {"infinite", kInf, {1, 1, 1}, 0, {1, 1, 1}},
      {"minus infinite", -kInf, {1, 1, 1}, 0, {1, 1, 1}},
      {"centre not a number", 1, {kNaN, 2, kInf}, 1, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Position, velocity and acceleration take the same cases in turn; the two fields not under
    // test keep a centre and spread of 0.
    for (int field = 0; field < 3; ++field) {
      SystemParams s;
      s.count = 100;
      (field == 0 ? s.position : field == 1 ? s.velocity : s.acceleration) = c.centre;
      (field == 0 ? s.positionSpread : field == 1 ? s.velocitySpread : s.accelerationSpread) = c.spread;
      uint32_t id = Create(s);
      // Emission without elapsed time, so the vectors read below are the scattered ones, not yet
      // changed by motion.
      UpdateAfter(id, 0);
      float farthest = 0;
      for (const TParticle& p : Sys(id).Particles) {
        TVector3 v = field == 0 ? p.Position : field == 1 ? p.Velocity : p.Acceleration;
        farthest = std::max(farthest, Distance(v, c.expected));
      }
      // Where the allowed distance is 0 the limit is exactly 0, so each particle must sit
      // precisely on the sanitised centre.
      EXPECT_LE(farthest, c.farthest * (1 + 1e-6f)) << "field " << field;
      // The lower bound shows that the spread took effect: for -2 some particle must lie farther
      // than 1 from the centre, so the negative radius was not simply turned into 0.
      if (c.farthest > 0) {
        EXPECT_GT(farthest, c.farthest / 2) << "field " << field;
      }
      ps->DeleteSystem(id);
    }
  }
  // The same through SetParameter.
  uint32_t id = Create(SystemParams());
  const float spreads[] = {kNaN, -3};
  const float expected[] = {0, 3};
  for (int i = 0; i < 2; ++i)
    for (uint8_t kind : {PARTICLE_POSITION_SPREAD, PARTICLE_VELOCITY_SPREAD, PARTICLE_ACCELERATION_SPREAD}) {
      ps->SetParameter(id, kind, &spreads[i]);
      const TSystem& s = Sys(id);
      float got = kind == PARTICLE_POSITION_SPREAD   ? s.PositionSpread
                  : kind == PARTICLE_VELOCITY_SPREAD ? s.VelocitySpread
                                                     : s.AccelerationSpread;
      EXPECT_EQ(got, expected[i]);
    }
  // Components are judged one by one: the finite 1 is kept while its two neighbours become 0.
  const TVector3 centre = {kInf, 1, kNaN};
  ps->SetParameter(id, PARTICLE_POSITION, &centre);
  EXPECT_TRUE(Near(FloatsOf(Sys(id).Position), {0, 1, 0}, 0));
}

// A count below 0 is 0; one too large to allocate leaves an empty pool, and
// the system goes on working.
TEST_F(Particles, CountsBelowZeroOrTooLargeGiveAnEmptyPool) {
  // Two counts below zero and two above the limit, the last of them by just one.
  const int32_t counts[] = {-5, INT32_MIN, INT32_MAX, vt::kMaxParticles + 1};
  for (int32_t count : counts) {
    SCOPED_TRACE(count);
    SystemParams s;
    s.count = count;
    uint32_t id = Create(s);
    ASSERT_NE(id, PARTICLES_NOT_FOUND);
    EXPECT_EQ(Sys(id).Count, 0);
    EXPECT_TRUE(Sys(id).Particles.empty());
    // Updating and resetting must also work on a pool without particles.
    UpdateAfter(id, 0);
    ps->ResetSystem(id);

    const int32_t four = 4;
    // The system is still usable: a valid count gives it a pool of 4, which the next update emits.
    // Setting the bad count again then shows that SetParameter empties a pool in use.
    ps->SetParameter(id, PARTICLE_COUNT, &four);
    UpdateAfter(id, 0);
    EXPECT_EQ(AliveCount(Sys(id)), 4);
    ps->SetParameter(id, PARTICLE_COUNT, &count);
    EXPECT_EQ(Sys(id).Count, 0);
    EXPECT_TRUE(Sys(id).Particles.empty());
    UpdateAfter(id, 0);
    ps->DeleteSystem(id);
  }
}

// ---- The generator and the slots ------------------------------------------------------------

TEST(ParticleRandom, UniformInTheHalfOpenUnitIntervalAndRepeatableFromASeed) {
  vt::SeedParticleRandom(7);
  std::vector<float> first;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float u = vt::ParticleRandom();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    sum += u;
    if (i < 8) first.push_back(u);
  }
  // The mean of 10000 uniform draws has a standard deviation of about 0.29 / 100 = 0.003, so 0.02
  // is a wide margin.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  vt::SeedParticleRandom(7);
  // Compared exactly: the same seed has to give the same sequence, not just a similar one.
  for (float u : first) EXPECT_EQ(vt::ParticleRandom(), u);
}

// Every slot by its number, as a host that knows only the order calls it.
TEST_F(Particles, EverySlotInOrder) {
  void* o = ps;
  TText name("Fire");
  // The argument types are spelled out because a call by slot number has no declaration to convert
  // them; they must match the method's parameters in order and width. Slots 0 to 2 are
  // QueryInterface, AddRef and Release, so CreateSystem is 3.
  uint32_t id = CallSlot<uint32_t, TVector4, TVector4, TVector3, TVector3, TVector3, float, float, float, int32_t,
                         int32_t, uint8_t, int32_t, float, TVector3, TBool, PText, int32_t>(
      o, 3, TVector4{1, 0, 0, 1}, TVector4{0, 0, 1, 0}, TVector3{1, 2, 3}, TVector3{0, 1, 0}, TVector3{0, 0, -1}, 0.0f,
      0.0f, 0.0f, 1000, 0, uint8_t(2), 5, 8.0f, TVector3{1, 0.5f, 0.25f}, TBool(1), name.Handle(), 7);
  ASSERT_EQ(id, 1u);
  const TSystem& s = Sys(id);
  EXPECT_TRUE(Near(FloatsOf(s.StartColor), {1, 0, 0, 1}, 0));
  EXPECT_TRUE(Near(FloatsOf(s.ColorStep), {-0.001f, 0, 0.001f, -0.001f}, 0));
  EXPECT_TRUE(Near(FloatsOf(s.Position), {1, 2, 3}, 0));
  EXPECT_TRUE(Near(FloatsOf(s.Velocity), {0, 1, 0}, 0));
  EXPECT_TRUE(Near(FloatsOf(s.Acceleration), {0, 0, -1}, 0));
  EXPECT_TRUE(Near(FloatsOf(s.Attenuation), {1, 0.5f, 0.25f}, 0));
  EXPECT_EQ(s.Life, 1000);
  EXPECT_EQ(s.BlendMode, 2);
  EXPECT_EQ(s.Count, 5);
  EXPECT_EQ(s.PointSize, 8.0f);
  EXPECT_EQ(s.Loop, 1);
  EXPECT_EQ(s.Group, 7);
  EXPECT_EQ((CallSlot<uint32_t, PText>(o, 4, name.Handle())), id);  // FindSystem
  g_now += 1;
  CallSlot<void, uint32_t>(o, 8, id);  // UpdateSystem
  EXPECT_EQ(AliveCount(Sys(id)), 5);
  CallSlot<void, uint32_t>(o, 7, id);  // RenderSystem (no device)
  CallSlot<void, uint32_t>(o, 9, id);  // ResetSystem
  EXPECT_EQ(AliveCount(Sys(id)), 0);
  CallSlot<void>(o, 11);  // UpdateAll
  // The reset left a restart pending, so UpdateAll emits the five particles again without the
  // clock moving.
  EXPECT_EQ(AliveCount(Sys(id)), 5);
  CallSlot<void>(o, 12);  // ResetAll
  EXPECT_EQ(AliveCount(Sys(id)), 0);
  CallSlot<void>(o, 10);  // RenderAll
  const float size = 3;
  CallSlot<void, uint32_t, uint8_t, const void*>(o, 13, id, PARTICLE_POINT_SIZE, &size);  // SetParameter
  EXPECT_EQ(Sys(id).PointSize, 3.0f);
  CallSlot<void, uint32_t>(o, 5, id);  // DeleteSystem
  EXPECT_TRUE(Ids().empty());
  Create(SystemParams());
  CallSlot<void, int32_t>(o, 6, -1);  // DeleteGroup
  EXPECT_TRUE(Ids().empty());
  // Both calls return the new count: the fixture holds one reference, so it goes to 2 and back to
  // 1.
  EXPECT_EQ((CallSlot<uint32_t>(o, 1)), 2u);  // AddRef
  EXPECT_EQ((CallSlot<uint32_t>(o, 2)), 1u);  // Release

  void* out = nullptr;
  // A successful query hands out a reference of its own, which the Release two lines on gives
  // back; the fixture's reference must remain for TearDown.
  EXPECT_EQ((CallSlot<int32_t, const TGuid&, void**>(o, 0, IParticleSystem::IID(), &out)), VT_S_OK);
  EXPECT_EQ(out, o);
  static_cast<IParticleSystem*>(out)->Release();
  // Written out here rather than taken from the header, so a changed interface identifier makes
  // the test fail.
  const TGuid guid = {0xA7427CF0, 0xB08C, 0x4FF2, {0x91, 0xE1, 0x83, 0x3C, 0x62, 0xFB, 0x02, 0x88}};
  EXPECT_TRUE(IParticleSystem::IID() == guid);
  EXPECT_EQ(ps->QueryInterface(IMath::IID(), &out), VT_E_NOINTERFACE);
  // The pointer still held the object from the query above, so null here proves that the failed
  // query cleared it.
  EXPECT_EQ(out, nullptr);
}

}  // namespace
