// The math library and the camera as the engine creates and hands them out.
#include <gtest/gtest.h>

#include <string>

#include "core/registry.h"
#include "host/sys_log.h"
#include "support/display_mode.h"
#include "support/scratch_dir.h"
#include "vortaine/vortaine.h"

namespace {

const TDisplayMode kWindowed = vt_test::WindowedMode(320, 240);

size_t LineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(EngineScene, MathThenCameraAreCreatedAndHandedOut) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  size_t math = LineWith(lines, "[MATH]\t--==INIT==--"), camera = LineWith(lines, "[-CAM]\t--==INIT==--");
  ASSERT_LT(math, lines.size());
  ASSERT_LT(camera, lines.size());
  EXPECT_EQ(camera, math + 1);

  Ref<IMath> m;
  engine->GetMath(m.Out());
  ASSERT_TRUE(m);
  EXPECT_EQ(static_cast<void*>(m.Get()), static_cast<void*>(vt::g.Math));
  Ref<ICamera> c;
  engine->GetCamera(c.Out());
  ASSERT_TRUE(c);
  EXPECT_EQ(static_cast<void*>(c.Get()), static_cast<void*>(vt::g.Camera));
  EXPECT_TRUE(m->BoxInFrustum(m->BoxFromCoords(-1, -1, -1, 1, 1, 1)) == 0);  // no frustum yet
  TVector3 p = c->GetPosition(), a = c->GetAngles();
  EXPECT_TRUE(p.X == 0 && p.Y == 0 && p.Z == 0);
  EXPECT_TRUE(a.X == 0 && a.Y == 0 && a.Z == 0);

  // A second getter call on the same variable keeps one reference.
  engine->GetMath(m.Out());
  EXPECT_EQ(m->AddRef(), 3u);  // the engine's own, the variable's and this one
  m->Release();
}

// Releasing the math library first leaves a working camera: the camera does
// not reach the math object.
TEST(EngineScene, TheLastReleaseLogsFreeAndTheCameraOutlivesTheMath) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  Ref<IMath> m;
  engine->GetMath(m.Out());
  Ref<ICamera> c;
  engine->GetCamera(c.Out());
  engine.Reset();  // the engine's end leaves both to the host
  m.Reset();
  EXPECT_EQ(vt::g.Math, nullptr);
  c->Move(TVector3{1, 2, 3});
  c->Rotate(TVector3{0, 90, 0});
  c->MoveForward(1);
  TVector3 p = c->GetPosition();
  EXPECT_NEAR(p.X, 2.0f, 1e-6f);
  EXPECT_EQ(p.Y, 2.0f);
  EXPECT_NEAR(p.Z, 3.0f, 1e-6f);
  c.Reset();
  EXPECT_EQ(vt::g.Camera, nullptr);
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  size_t mathFree = LineWith(lines, "[MATH]\t--==FREE==--"), cameraFree = LineWith(lines, "[-CAM]\t--==FREE==--");
  ASSERT_LT(mathFree, lines.size());
  ASSERT_LT(cameraFree, lines.size());
  EXPECT_LT(mathFree, cameraFree);
}

// The particle systems come after the texture managers and before the math
// library; the getter hands out the one manager the engine made.
TEST(EngineScene, TheParticleSystemsComeBeforeTheMathAndAreHandedOut) {
  Ref<IEngine> engine;
  VortaineInit_mode(&kWindowed, engine.Out());
  std::string bytes;
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  std::vector<std::string> lines = vt_test::CrLfLines(bytes);
  size_t textures = LineWith(lines, "[-TXC]\t--==INIT==--"), particles = LineWith(lines, "[-PTS]\t--==INIT==--"),
         math = LineWith(lines, "[MATH]\t--==INIT==--");
  ASSERT_LT(particles, lines.size());
  EXPECT_LT(textures, particles);
  EXPECT_LT(particles, math);

  Ref<IParticleSystem> ps;
  engine->GetParticleSystem(ps.Out());
  ASSERT_TRUE(ps);
  EXPECT_EQ(static_cast<void*>(ps.Get()), static_cast<void*>(vt::g.ParticleSystem));
  EXPECT_EQ(ps->CreateSystem({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 100, 0, 1, 4, 2,
                             {1, 0, 0}, 0, TText("Fog").Handle(), 0),
            1u);
  // The engine keeps its own reference: the systems outlive the host's.
  ps.Reset();
  engine->GetParticleSystem(ps.Out());
  EXPECT_EQ(ps->FindSystem(TText("Fog").Handle()), 1u);
  ps.Reset();
  engine.Reset();  // the engine's end lets it go
  EXPECT_EQ(vt::g.ParticleSystem, nullptr);
  ASSERT_TRUE(vt_test::ReadFileBytes(vt::kLogFileName, &bytes));
  lines = vt_test::CrLfLines(bytes);
  EXPECT_LT(LineWith(lines, "[-PTS]\t--==FREE==--"), lines.size());
}

}  // namespace
