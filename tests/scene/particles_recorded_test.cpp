// The exact GL calls of drawing particle systems, on the recording stand-in,
// for drivers with and without GL_ARB_point_parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.h"
#include "gl/sys_gl.h"
#include "host/sys_utils.h"
#include "math_fixture.h"
#include "scene/sys_partsystem.h"
#include "support/gl_recorder.h"
#include "support/log_lines.h"

using Calls = std::vector<std::string>;
using vt_test::Floats;

namespace {

int32_t g_now = 0;
int32_t Now() { return g_now; }

// What the pointer arguments pointed at, call by call.
std::vector<Floats> g_colors, g_vertices, g_attenuations;
void VT_GLAPI KeepColor(const GLfloat* v) { g_colors.push_back(Floats(v, v + 4)); }
void VT_GLAPI KeepVertex(const GLfloat* v) { g_vertices.push_back(Floats(v, v + 3)); }
void VT_GLAPI KeepAttenuation(GLenum, const GLfloat* v) { g_attenuations.push_back(Floats(v, v + 3)); }

// A device on the stand-in, with or without the point-parameter functions,
// and a particle manager drawing through it.
class RecordedParticles {
 public:
  explicit RecordedParticles(bool pointParameters) {
    if (pointParameters) {
      gl.Extensions = "GL_ARB_point_parameters";
      gl.EntryPoints = {"glPointParameterfARB", "glPointParameterfvARB"};
    }
    device = new vt::TOpenGL({&dc, &mode});
    device->AddRef();
    vt::g.OpenGL = device;
    ps = new vt::TParticleSystem();
    ps->AddRef();
    gl.Behave.glColor4fv = KeepColor;
    gl.Behave.glVertex3fv = KeepVertex;
    gl.Behave.glPointParameterfvARB = KeepAttenuation;
    g_colors.clear(), g_vertices.clear(), g_attenuations.clear();
    vt::SetTimerSource(Now);
  }
  ~RecordedParticles() {
    vt::SetTimerSource(nullptr);
    ps->Release();
    vt::g.OpenGL = nullptr;
    device->Release();
  }
  RecordedParticles(const RecordedParticles&) = delete;
  RecordedParticles& operator=(const RecordedParticles&) = delete;

  // Four particles, blended by alpha, of size 4; emitted by one update.
  uint32_t EmittedSystem(uint8_t blend = PARTICLE_BLEND_ALPHA, float size = 4) {
    uint32_t id = ps->CreateSystem({1, 0, 0, 1}, {0, 0, 1, 1}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 0.5f, 0, 0, 1000, 0,
                                   blend, 4, size, {1, 0.5f, 0.25f}, 0, nullptr, 0);
    ps->UpdateSystem(id);
    return id;
  }

  vt_test::GLRecorder gl;
  vt_test::TestLog log;
  int dc = 0;
  TDisplayMode mode = vt_test::WindowedMode(640, 480);
  vt::TOpenGL* device = nullptr;
  vt::TParticleSystem* ps = nullptr;
};

// Attributes pushed, depth writes off, the blend mode, point sprites with
// the attenuation (where the driver has it), the texture stretched over
// each point, the size, one colour and one vertex per live particle in pool
// order, attributes popped.
TEST(ParticlesRecorded, RenderSystemCallsWithAndWithoutPointParameters) {
  for (bool pointParameters : {true, false}) {
    SCOPED_TRACE(pointParameters ? "with point parameters" : "without");
    RecordedParticles r(pointParameters);
    uint32_t id = r.EmittedSystem();
    r.ps->Find(id)->Particles[1].Alive = 0;  // the second particle has died
    r.gl.Calls.clear();
    static_cast<IParticleSystem*>(r.ps)->RenderSystem(id);

    Calls expected = {"glPushAttrib(0x6103)", "glDepthMask(0)", "glEnable(0xbe2)", "glBlendFunc(0x302, 0x303)",
                      "glEnable(0x8861)"};
    if (pointParameters) {
      expected.push_back("glPointParameterfvARB(0x8129, p)");
      expected.push_back("glPointParameterfARB(0x8128, 20)");
    }
    Calls tail = {"glTexEnvi(0x8861, 0x8862, 1)",
                  "glPointSize(4)",
                  "glBegin(0x0)",
                  "glColor4fv(p)",
                  "glVertex3fv(p)",
                  "glColor4fv(p)",
                  "glVertex3fv(p)",
                  "glColor4fv(p)",
                  "glVertex3fv(p)",
                  "glEnd()",
                  "glPopAttrib()"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(r.gl.Calls, expected);

    const std::vector<vt::TParticle>& pool = r.ps->Find(id)->Particles;
    std::vector<Floats> colors, vertices;
    for (int i : {0, 2, 3}) {
      colors.push_back(vt_test::FloatsOf(pool[i].Color));
      vertices.push_back(vt_test::FloatsOf(pool[i].Position));
    }
    EXPECT_EQ(g_colors, colors);
    EXPECT_EQ(g_vertices, vertices);
    const std::vector<Floats> attenuation = {{1, 0.5f, 0.25f}};
    EXPECT_EQ(g_attenuations, pointParameters ? attenuation : std::vector<Floats>());
  }
}

TEST(ParticlesRecorded, EachBlendModeGoesThroughTheDevicesBlending) {
  struct Case {
    uint8_t mode;
    Calls blending;
  } cases[] = {
      {0, {"glDisable(0xbe2)"}},
      {1, {"glEnable(0xbe2)", "glBlendFunc(0x302, 0x303)"}},
      {2, {"glEnable(0xbe2)", "glBlendFunc(0x302, 0x1)"}},
      {3, {"glEnable(0xbe2)", "glBlendFunc(0x302, 0x304)"}},
      {7, {"glEnable(0xbe2)"}},  // the function stays as it was
  };
  RecordedParticles r(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    uint32_t id = r.EmittedSystem(c.mode);
    r.gl.Calls.clear();
    r.ps->RenderSystem(id);
    ASSERT_GE(r.gl.Calls.size(), 3 + c.blending.size());
    EXPECT_EQ(Calls(r.gl.Calls.begin() + 2, r.gl.Calls.begin() + 2 + static_cast<long>(c.blending.size())), c.blending);
    EXPECT_EQ(r.gl.Calls[2 + c.blending.size()], "glEnable(0x8861)");
    r.ps->DeleteSystem(id);
  }
}

// Before its first update a system draws an empty batch; RenderAll draws
// every system in table order; without a device nothing is called.
TEST(ParticlesRecorded, EmptySystemsAndEverySystemAndNoDevice) {
  RecordedParticles r(false);
  uint32_t fresh = r.ps->CreateSystem({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 100, 0, 1,
                                      8, 2, {1, 0, 0}, 1, nullptr, 0);
  r.gl.Calls.clear();
  r.ps->RenderSystem(fresh);
  EXPECT_EQ(r.gl.Matching("glBegin").size(), 1u);
  EXPECT_TRUE(r.gl.Matching("glVertex").empty());
  EXPECT_EQ(r.gl.Calls[r.gl.Calls.size() - 3], "glBegin(0x0)");
  EXPECT_EQ(r.gl.Calls[r.gl.Calls.size() - 2], "glEnd()");

  r.EmittedSystem(PARTICLE_BLEND_ADD, 6);
  r.gl.Calls.clear();
  r.ps->RenderAll();
  EXPECT_EQ(r.gl.Matching("glPointSize"), (Calls{"glPointSize(2)", "glPointSize(6)"}));
  EXPECT_EQ(r.gl.Matching("glVertex3fv").size(), 4u);
  EXPECT_EQ(r.gl.Matching("glPushAttrib").size(), 2u);
  EXPECT_EQ(r.gl.Matching("glPopAttrib").size(), 2u);

  vt::g.OpenGL = nullptr;
  r.gl.Calls.clear();
  r.ps->RenderAll();
  r.ps->RenderSystem(fresh);
  EXPECT_TRUE(r.gl.Calls.empty());
  vt::g.OpenGL = r.device;
}

}  // namespace
