// Particle systems on the real driver, through the engine: the GL state a
// draw changes is as it was afterwards, and the pixels of a drawn system,
// with a sprite texture bound, are lit where its particles are, as each
// blend mode mixes them into the frame, and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_utils.h"
#include "scene/sys_partsystem.h"
#include "support/display_mode.h"
#include "textures/sys_texture.h"
#include "vortaine/vortaine.h"

namespace {

// Signed, because pixel positions computed from them are compared with zero and may be negative
// before the check.
const int32_t kWidth = 320, kHeight = 240;
const TDisplayMode kWindowed = vt_test::WindowedMode(kWidth, kHeight);

// The clock the engine reads during these tests. It stands still after SetUp, so time spent
// opening the window or drawing frames does not age the particles.
int32_t g_now = 0;
int32_t FixedNow() { return g_now; }

// Starts the engine in a small window for each test and fetches the three interfaces the tests
// use. Tests assert Ready() first, since without a display these may be empty.
class ParticlesOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 1000;
    // Installed before the engine starts, so that it never sees the real clock first.
    vt::SetTimerSource(FixedNow);
    VortaineInit_mode(&kWindowed, engine.Out());
    engine->GetOpenGL(device.Out());
    engine->GetTexture(texture.Out());
    engine->GetParticleSystem(particles.Out());
    // A fixed seed gives the same particle positions on each run, and with them the same counts of
    // isolated particles and empty pixels.
    vt::SeedParticleRandom(42);
  }
  void TearDown() override { vt::SetTimerSource(nullptr); }
  bool Ready() const { return device && texture && particles; }

  // Passes the same colour for both colour arguments and zero for the two vectors after the
  // position, so that the expected pixels can be worked out from one known colour.
  uint32_t Create(TVector4 color, TVector3 at, float spread, uint8_t blend, int32_t count, float size) {
    return particles->CreateSystem(color, color, at, {0, 0, 0}, {0, 0, 0}, spread, 0, 0, 100000, 0, blend, count, size,
                                   {1, 0, 0}, 0, nullptr, 0);
  }
  // Reads the particles from the manager itself, since the tests need their exact positions. The
  // id must belong to an existing system, because the result of Find is used unchecked.
  const std::vector<vt::TParticle>& Pool(uint32_t id) { return vt::g.ParticleSystem->Find(id)->Particles; }

  // Members are destroyed in reverse order, so the engine reference goes last.
  Ref<IEngine> engine;
  Ref<IOpenGL> device;
  Ref<ITexture> texture;
  Ref<IParticleSystem> particles;
};

// ---- The state a draw leaves ------------------------------------------------------------

struct DrawState {
  // Switches are held as GLint like the other values, so that the integer queries can write
  // straight into them.
  GLint depthMask, blend, blendSrc, blendDst, pointSprite, coordReplace;
  GLfloat pointSize, attenuation[3];
  GLfloat colour[4];  // the current colour
};

// Asks the driver directly. The record starts zeroed, so the attenuation reads 0 0 0 where point
// parameters are not supported.
DrawState ReadState() {
  DrawState s = {};
  vt::GL.glGetIntegerv(vt::GL_DEPTH_WRITEMASK, &s.depthMask);
  s.blend = vt::GL.glIsEnabled(vt::GL_BLEND);
  vt::GL.glGetIntegerv(vt::GL_BLEND_SRC, &s.blendSrc);
  vt::GL.glGetIntegerv(vt::GL_BLEND_DST, &s.blendDst);
  s.pointSprite = vt::GL.glIsEnabled(vt::GL_POINT_SPRITE_ARB);
  vt::GL.glGetTexEnviv(vt::GL_POINT_SPRITE_ARB, vt::GL_COORD_REPLACE_ARB, &s.coordReplace);
  vt::GL.glGetFloatv(vt::GL_POINT_SIZE, &s.pointSize);
  if (vt::GLCaps.HasPointParameters) vt::GL.glGetFloatv(vt::GL_POINT_DISTANCE_ATTENUATION_ARB, s.attenuation);
  vt::GL.glGetFloatv(vt::GL_CURRENT_COLOR, s.colour);
  return s;
}

// The counterpart of ReadState: it sets the same values through plain GL calls, past the engine's
// own device interface.
void SetState(const DrawState& s) {
  vt::GL.glDepthMask(static_cast<GLboolean>(s.depthMask));
  if (s.blend)
    vt::GL.glEnable(vt::GL_BLEND);
  else
    vt::GL.glDisable(vt::GL_BLEND);
  vt::GL.glBlendFunc(static_cast<GLenum>(s.blendSrc), static_cast<GLenum>(s.blendDst));
  if (s.pointSprite)
    vt::GL.glEnable(vt::GL_POINT_SPRITE_ARB);
  else
    vt::GL.glDisable(vt::GL_POINT_SPRITE_ARB);
  vt::GL.glTexEnvi(vt::GL_POINT_SPRITE_ARB, vt::GL_COORD_REPLACE_ARB, s.coordReplace);
  vt::GL.glPointSize(s.pointSize);
  if (vt::GLCaps.HasPointParameters) vt::GL.glPointParameterfvARB(vt::GL_POINT_DISTANCE_ATTENUATION_ARB, s.attenuation);
  vt::GL.glColor4fv(s.colour);
}

// States are compared as this text, which makes a failure readable and limits floats to the six
// significant digits of %g.
std::string Describe(const DrawState& s) {
  char b[260];
  snprintf(
      b, sizeof b,
      "depth mask %d, blend %d (0x%x, 0x%x), sprite %d, replace %d, size %g, attenuation %g %g %g, colour %g %g %g "
      "%g",
      s.depthMask, s.blend, s.blendSrc, s.blendDst, s.pointSprite, s.coordReplace, s.pointSize, s.attenuation[0],
      s.attenuation[1], s.attenuation[2], s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
  return b;
}

TEST_F(ParticlesOnDevice, DrawingLeavesDepthMaskBlendingPointSizeSpritesAndColourAsTheyWere) {
  ASSERT_TRUE(Ready()) << "no device: is there an X display?";
  // The first state is what GL starts with; the second differs from it in every field but the
  // coordinate replacement. A draw that merely reset GL to its defaults would pass the first and
  // fail the second. The fractions are exact in binary, so they read back unchanged.
  const DrawState before[] = {
      {1, 0, vt::GL_ONE, vt::GL_ZERO, 0, 0, 1, {1, 0, 0}, {1, 1, 1, 1}},
      {0, 1, vt::GL_ZERO, vt::GL_ONE_MINUS_SRC_ALPHA, 1, 0, 7.5f, {0.5f, 0.25f, 0.125f}, {0.25f, 0.5f, 0.75f, 0.5f}},
  };
  uint32_t id = particles->CreateSystem({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, -5}, {0, 0, 0}, {0, 0, 0}, 1, 0, 0, 1000, 0,
                                        PARTICLE_BLEND_ADD, 50, 3, {0, 0, 1}, 0, nullptr, 0);
  particles->UpdateSystem(id);
  // glGetError hands out one recorded error per call, so it is emptied here; otherwise an error
  // from the setup would be blamed on the draw.
  while (vt::GL.glGetError() != vt::GL_NO_ERROR) {
  }
  for (const DrawState& state : before) {
    SCOPED_TRACE(Describe(state));
    SetState(state);
    // Read back before drawing, so a value the driver did not take fails here and not as a fault
    // of RenderSystem.
    std::string set = Describe(ReadState());
    ASSERT_EQ(set, Describe(state));  // the driver holds what the test set
    particles->RenderSystem(id);
    EXPECT_EQ(Describe(ReadState()), set);
    EXPECT_EQ(vt::GL.glGetError(), vt::GL_NO_ERROR);
  }
}

// ---- Pixels ------------------------------------------------------------------------------

// Frames drawn inside the main loop: two to settle the window, then one per
// step, each read back before it is presented.
std::vector<std::function<void()>> g_steps;
int g_frames = 0;
// The render callback takes no arguments, so the steps, the frame count and the engine reach it
// through globals.
IEngine* g_engine = nullptr;

// With four steps, frames 0 and 1 only flip, frames 2 to 5 run steps 0 to 3, and the last of them
// quits. The sizes are cast to int because step starts at -2, which would turn into a huge number
// in an unsigned comparison.
void VT_CALL RenderSteps() {
  int step = g_frames++ - 2;
  if (step >= 0 && step < static_cast<int>(g_steps.size())) g_steps[static_cast<size_t>(step)]();
  vt::g.OpenGL->Flip();
  if (step + 1 >= static_cast<int>(g_steps.size())) g_engine->Quit();
}

// The steps may refer to the caller's local variables, so the callback is taken out again once the
// loop has ended.
void RunSteps(IEngine* engine, const std::vector<std::function<void()>>& steps) {
  g_steps = steps;
  g_frames = 0;
  g_engine = engine;
  engine->SetProc(PROC_RENDER, RenderSteps);
  engine->Run(60);
  engine->SetProc(PROC_RENDER, nullptr);
}

// One frame as glReadPixels returns it, with row 0 at the bottom. Pixel (160, 120) starts at byte
// (120 * 320 + 160) * 4 = 154240 of rgba.
struct Frame {
  std::vector<uint8_t> rgba;
  std::vector<float> depth;
  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>((y * kWidth + x) * 4)]; }
  float DepthAt(int x, int y) const { return depth[static_cast<size_t>(y * kWidth + x)]; }
};

// Must run before Flip, since the back buffer's contents are not defined after a swap. An
// alignment of 1 makes the rows follow each other without padding, as the indexing in Frame
// expects.
Frame ReadFrame() {
  Frame f;
  f.rgba.resize(static_cast<size_t>(kWidth * kHeight * 4));
  f.depth.resize(static_cast<size_t>(kWidth * kHeight));
  vt::GL.glPixelStorei(vt::GL_PACK_ALIGNMENT, 1);
  vt::GL.glReadPixels(0, 0, kWidth, kHeight, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, f.rgba.data());
  vt::GL.glReadPixels(0, 0, kWidth, kHeight, vt::GL_DEPTH_COMPONENT, vt::GL_FLOAT, f.depth.data());
  return f;
}

// No red or green, so either one in a pixel comes from a particle; the half blue and half alpha
// make the destination factors of the blend modes visible.
const float kClear[4] = {0, 0, 0.5f, 0.5f};

// Window coordinates are world coordinates: x and y in pixels from the
// lower left corner, z from -1000 to 1000.
void BeginFrame(uint32_t sprite) {
  IOpenGL* gl = vt::g.OpenGL;
  gl->SetViewport(0, 0, kWidth, kHeight);
  TMatrix4 ortho = {}, identity = {};
  // Column-major, with the translation in elements 12 and 13: x = 160 becomes 160 * 2 / 320 - 1 =
  // 0, the middle of the window.
  ortho[0] = 2.0f / kWidth, ortho[5] = 2.0f / kHeight, ortho[10] = -0.001f;
  ortho[12] = -1, ortho[13] = -1, ortho[15] = 1;
  identity[0] = identity[5] = identity[10] = identity[15] = 1;
  gl->SetProjectionMatrix(ortho);
  gl->SetModelViewMatrix(identity);
  gl->SetClearColor(kClear[0], kClear[1], kClear[2], kClear[3]);
  gl->Enable(vt::GL_DEPTH_TEST);
  gl->Clear(1, 1);
  vt::g.Texture->Bind(sprite);
  vt::g.Texture->Enable();
}

// The value a colour component has in an 8-bit buffer: 0.5 gives 128, and anything above 1 gives
// 255.
float Byte(float v) { return std::round(std::min(1.0f, std::max(0.0f, v)) * 255); }

TEST_F(ParticlesOnDevice, ATexturedSystemLightsItsPixelsInEachBlendMode) {
  ASSERT_TRUE(Ready()) << "no device: is there an X display?";
  // A sprite of one texel colour, so that what it contributes is known.
  const uint8_t texel[4] = {255, 128, 255, 255};
  std::vector<uint8_t> spritePixels;
  for (int i = 0; i < 16; ++i) spritePixels.insert(spritePixels.end(), texel, texel + 4);
  uint32_t sprite = texture->LoadFromMemory(spritePixels.data(), 4, 4, static_cast<uint16_t>(vt::GL_RGBA), 0, 1,
                                            TText("sprite").Handle(), 0);
  ASSERT_NE(sprite, TEXTURE_FAILED);

  const TVector4 color = {1, 0.6f, 0.2f, 0.6f};
  const uint8_t modes[] = {PARTICLE_BLEND_NONE, PARTICLE_BLEND_ALPHA, PARTICLE_BLEND_ADD, PARTICLE_BLEND_DST_ALPHA};
  std::vector<uint32_t> ids;
  for (uint8_t mode : modes) {
    ids.push_back(Create(color, {160, 120, 0}, 100, mode, 1000, 3));
    particles->UpdateSystem(ids.back());
  }
  // Filled in by the steps and read after the run, when the expected colours are computed.
  GLint alphaBits = 0;
  std::vector<Frame> frames(ids.size());
  std::vector<std::function<void()>> steps;
  // Each step copies its index but refers to the other variables; frames already has its full
  // size, so the element it writes to stays in place.
  for (size_t i = 0; i < ids.size(); ++i)
    steps.push_back([&, i] {
      vt::GL.glGetIntegerv(vt::GL_ALPHA_BITS, &alphaBits);
      BeginFrame(sprite);
      particles->RenderSystem(ids[i]);
      frames[i] = ReadFrame();
    });
  RunSteps(engine.Get(), steps);
  ASSERT_EQ(frames.back().rgba.size(), static_cast<size_t>(kWidth * kHeight * 4)) << "the loop drew no frame";

  // The pixel holding each particle; those no other particle comes near show
  // exactly one particle blended into the clear colour.
  const std::vector<vt::TParticle>& pool = Pool(ids[0]);
  ASSERT_EQ(pool.size(), 1000u);
  // The clear colour as the buffer stores it: 0.5 becomes 128 / 255, about 0.502.
  const float clear[4] = {Byte(kClear[0]) / 255, Byte(kClear[1]) / 255, Byte(kClear[2]) / 255, Byte(kClear[3]) / 255};
  const float fragment[4] = {color.X * texel[0] / 255, color.Y * texel[1] / 255, color.Z * texel[2] / 255,
                             color.W * texel[3] / 255};
  // A frame buffer without alpha bits makes GL use 1 as the destination alpha.
  const float a = fragment[3], dstAlpha = alphaBits > 0 ? clear[3] : 1.0f;
  for (size_t m = 0; m < ids.size(); ++m) {
    SCOPED_TRACE("blend mode " + std::to_string(modes[m]));
    const std::vector<vt::TParticle>& p = Pool(ids[m]);
    const Frame& f = frames[m];
    float expected[3];
    for (int k = 0; k < 3; ++k) {
      // Indexed by the blend mode's number, so the order must follow the modes' values. For blue,
      // with fragment 0.2, alpha 0.6 and clear 0.502, the modes give bytes 51, 82, 159 and 95.
      const float dstFactor[] = {0, 1 - a, 1, dstAlpha};
      expected[k] = modes[m] == 0 ? fragment[k] : fragment[k] * a + clear[k] * dstFactor[modes[m]];
    }
    int alone = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      float x = p[i].Position.X, y = p[i].Position.Y;
      int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
      ASSERT_TRUE(px >= 0 && px < kWidth && py >= 0 && py < kHeight);
      // One particle alone gives red 255 unblended or 0.6 * 255 = 153 blended over a clear red of
      // 0, and overlapping ones only add to it, so 100 leaves a margin.
      EXPECT_GE(f.At(px, py)[0], 100) << "particle " << i << " at " << x << ", " << y;  // lit
      EXPECT_EQ(f.DepthAt(px, py), 1.0f) << "particle " << i;                           // no depth written
      bool nearOther = false;
      // Points are 3 pixels wide and reach 1.5 from their centre, so another particle 3 or more
      // away on either axis cannot touch this pixel.
      for (size_t j = 0; j < p.size() && !nearOther; ++j)
        nearOther =
            j != i && std::fabs(p[j].Position.X - (px + 0.5f)) < 3 && std::fabs(p[j].Position.Y - (py + 0.5f)) < 3;
      // So close to a pixel's border, rounding may decide which pixels the point covers, so such
      // particles are left out of the colour check.
      bool nearEdge = x - px < 0.01f || x - px > 0.99f || y - py < 0.01f || y - py > 0.99f;
      if (nearOther || nearEdge) continue;
      ++alone;
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(f.At(px, py)[k], Byte(expected[k]), 3) << "particle " << i << ", channel " << k;
    }
    // Guards against a pass in which nearly every particle was skipped.
    EXPECT_GT(alone, 100);

    // Away from every particle, the clear colour.
    int dark = 0;
    // Every third pixel both ways gives 107 * 80 = 8560 samples, of which more than 3000 must lie
    // clear of the particles.
    for (int y = 0; y < kHeight; y += 3)
      for (int x = 0; x < kWidth; x += 3) {
        bool near = std::any_of(p.begin(), p.end(), [&](const vt::TParticle& q) {
          return std::fabs(q.Position.X - (x + 0.5f)) < 4 && std::fabs(q.Position.Y - (y + 0.5f)) < 4;
        });
        if (near) continue;
        ++dark;
        const uint8_t* c = f.At(x, y);
        ASSERT_TRUE(c[0] == 0 && c[1] == 0 && c[2] == Byte(kClear[2])) << "at " << x << ", " << y;
      }
    EXPECT_GT(dark, 3000);
  }
}

// The bound texture covers each point: a 2 x 2 sprite's four texels show in
// the four quarters of one large point, its first row on top.
TEST_F(ParticlesOnDevice, TheSpriteTextureCoversEachPoint) {
  ASSERT_TRUE(Ready()) << "no device: is there an X display?";
  const uint8_t quarters[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  uint32_t sprite =
      texture->LoadFromMemory(quarters, 2, 2, static_cast<uint16_t>(vt::GL_RGBA), 0, 1, TText("quarters").Handle(), 0);
  ASSERT_NE(sprite, TEXTURE_FAILED);
  texture->SetFilter(0, sprite);  // nearest texels
  // With no spread the one particle sits exactly at (160, 120) and covers 8 pixels to each side.
  // White without blending leaves the texel colours as they are.
  uint32_t id = Create({1, 1, 1, 1}, {160, 120, 0}, 0, PARTICLE_BLEND_NONE, 1, 16);
  particles->UpdateSystem(id);
  Frame frame;
  RunSteps(engine.Get(), {[&] {
             BeginFrame(sprite);
             particles->RenderSystem(id);
             frame = ReadFrame();
           }});
  ASSERT_FALSE(frame.rgba.empty()) << "the loop drew no frame";
  // The offsets of 4 fall in the middle of each 8-pixel quarter, away from the borders between
  // texels.
  struct Quarter {
    const char* name;
    int dx, dy;  // from the point's centre, y up
    uint8_t rgb[3];
  } expected[] = {
      {"upper left", -4, 4, {255, 0, 0}},
      {"upper right", 4, 4, {0, 255, 0}},
      {"lower left", -4, -4, {0, 0, 255}},
      {"lower right", 4, -4, {255, 255, 255}},
  };
  for (const Quarter& q : expected) {
    SCOPED_TRACE(q.name);
    const uint8_t* c = frame.At(160 + q.dx, 120 + q.dy);
    // Widened to int so that a failure prints numbers and not characters.
    EXPECT_EQ(std::vector<int>(c, c + 3), std::vector<int>(q.rgb, q.rgb + 3));
  }
  // 12 pixels from the centre is beyond the point's half width of 8, so the clear colour must
  // still be there.
  const uint8_t* outside = frame.At(160 + 12, 120);
  EXPECT_EQ(outside[2], Byte(kClear[2]));
}

}  // namespace
