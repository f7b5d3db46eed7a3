// Shader programs, frame buffers and occlusion queries on the real driver
// (Mesa under Xvfb, natively or under Wine), checked by pixels, textures and
// depth values read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geometry/gpu_test_support.h"
#include "gl/sys_gl.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "platform/gl_context.h"
#include "support/display_mode.h"
#include "support/packages.h"
#include "support/scratch_dir.h"

using namespace vt_test;
using std::string;
using std::vector;
using vt::GL;

namespace {

// Draws quads and boxes through the engine's managers in a real GL context and judges them by
// colours, texels and depths read back. The RealGpu fixture makes the managers, a window and a
// device, and frees the managers while the context still lives. A test sets the state with Flat or
// by hand, clears, draws, and compares what Pixel or Texel returns with the expected colour; the
// program tests also read the log lines of a load. Viewport, bindings and current colour are state
// of the one context, so a step that draws to another target sets them again.
const int32_t kSize = 64;     // the window
// Four times the window's side, so pixel 16 of the window and texel 64 of a target both lie in the
// middle of the left half.
const int32_t kTarget = 256;  // the frame buffers and their textures

// gl_Vertex goes straight to gl_Position without the matrices, so the corners are clip coordinates
// and -1 to 1 spans the viewport. The tests set brightness once per quad, which keeps shade
// constant across it.
const char kVertexShader[] =
    "attribute float brightness;\n"
    "varying float shade;\n"
    "void main() { shade = brightness; gl_Position = gl_Vertex; }\n";
const char kFragmentShader[] =
    "uniform vec4 tint;\n"
    "varying float shade;\n"
    "void main() { gl_FragColor = vec4(tint.rgb * shade, 1.0); }\n";

struct Rgb {
  int r, g, b;
};

// GoogleTest builds a new fixture for each test, so the managers' tables start empty and a test
// can expect index 0 for its first frame buffer.
class RealGpu : public ::testing::Test {
 protected:
  // The old mode is saved before the early return, so TearDown can restore it even when no window
  // could be made; device then stays null and ASSERT_DEVICE ends the test.
  void SetUp() override {
    managers.reset(new GpuManagers());
    savedMode = vt::DisplayMode;
    vt::DisplayMode.ResX = kSize;
    vt::DisplayMode.ResY = kSize;
    dc = vt::platform::CreateGlSurfaceWindow(kSize, kSize);
    if (!dc) return;
    device = new vt::TOpenGL({dc, &mode});
    device->AddRef();
    vt::g.OpenGL = device;
  }
  // Runs after a failed assertion too, and after a SetUp that found no window, hence the checks on
  // device and dc. The device goes before the window whose dc it was given.
  void TearDown() override {
    managers.reset();  // deletes the GL objects while the context lives
    vt::g.OpenGL = nullptr;
    if (device) device->Release();
    if (dc) vt::platform::DestroyGlSurfaceWindow(dc);
    vt::DisplayMode = savedMode;
  }

  // Identity matrices, the given viewport, nothing but depth testing as asked.
  void Flat(int32_t size, bool depthTest) {
    // The viewport has to match the target: kSize for the window, kTarget for a frame buffer. With
    // both matrices at identity, x and y from -1 to 1 then cover it exactly.
    GL.glViewport(0, 0, size, size);
    GL.glMatrixMode(vt::GL_PROJECTION);
    GL.glLoadIdentity();
    GL.glMatrixMode(vt::GL_MODELVIEW);
    GL.glLoadIdentity();
    GL.glDisable(vt::GL_LIGHTING);
    GL.glDisable(vt::GL_CULL_FACE);
    if (depthTest)
      GL.glEnable(vt::GL_DEPTH_TEST);
    else
      GL.glDisable(vt::GL_DEPTH_TEST);
  }
  void Clear(float r, float g, float b) {
    GL.glClearColor(r, g, b, 1);
    GL.glClearDepth(1);
    GL.glClear(vt::GL_COLOR_BUFFER_BIT | vt::GL_DEPTH_BUFFER_BIT);
  }
  // The texture's (0, 0) falls on (x1, y1) and its (1, 1) on (x2, y2). The colour is whatever is
  // current. Under Flat a z of -0.5 becomes window depth (-0.5 + 1) / 2 = 0.25.
  static void Quad(float x1, float y1, float x2, float y2, float z) {
    GL.glBegin(vt::GL_QUADS);
    GL.glTexCoord2f(0, 0);
    GL.glVertex3f(x1, y1, z);
    GL.glTexCoord2f(1, 0);
    GL.glVertex3f(x2, y1, z);
    GL.glTexCoord2f(1, 1);
    GL.glVertex3f(x2, y2, z);
    GL.glTexCoord2f(0, 1);
    GL.glVertex3f(x1, y2, z);
    GL.glEnd();
  }
  // Counts x and y from the lower left corner, as GL does. It reads from the frame buffer that is
  // bound, so the callers unbind theirs first to see the window.
  static Rgb Pixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    GL.glPixelStorei(vt::GL_PACK_ALIGNMENT, 1);
    GL.glReadPixels(x, y, 1, 1, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
  }
  // A blank 256 x 256 texture of the 2D manager.
  uint32_t Target(const char* name) {
    vector<uint8_t> zeros(static_cast<size_t>(kTarget) * kTarget * 3, 0);
    return managers->texture->LoadFromMemory(zeros.data(), kTarget, kTarget, vt::kFormatRGB, 0, 1, TText(name), 0);
  }
  // Fetches the whole of level 0 and picks one texel from it: (64, 128) starts at byte (128 * 256
  // + 64) * 4 = 131328. The texture must be kTarget on both sides, as a larger image would not fit
  // the vector. Leaves no 2D texture bound.
  static Rgb Texel(uint32_t texture, int x, int y) {
    vector<uint8_t> rgba(static_cast<size_t>(kTarget) * kTarget * 4);
    GL.glBindTexture(vt::GL_TEXTURE_2D, texture);
    GL.glPixelStorei(vt::GL_PACK_ALIGNMENT, 1);
    GL.glGetTexImage(vt::GL_TEXTURE_2D, 0, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, rgba.data());
    GL.glBindTexture(vt::GL_TEXTURE_2D, 0);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * kTarget + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  static GLint BoundFrameBuffer() {
    GLint bound = -1;
    GL.glGetIntegerv(vt::GL_FRAMEBUFFER_BINDING_EXT, &bound);
    return bound;
  }
  // Near red on the left half, then far green over everything.
  void DepthScene() {
    // The red quad lands at window depth 0.25 and the green one at 0.75. With a depth buffer the
    // left half stays red; without one the later green covers it, so the texel at (64, 128) tells
    // the two cases apart.
    Flat(kTarget, true);
    Clear(0, 0, 1);
    GL.glColor4f(1, 0, 0, 1);
    Quad(-1, -1, 0, 1, -0.5f);
    GL.glColor4f(0, 1, 0, 1);
    Quad(-1, -1, 1, 1, 0.5f);
  }

  std::unique_ptr<GpuManagers> managers;
  TDisplayMode savedMode;
  vt::TOpenGL* device = nullptr;
  vt::platform::DeviceContext dc = nullptr;
  TDisplayMode mode = vt_test::WindowedMode(kSize, kSize);
};

// A macro, because ASSERT_NE returns from the function it stands in and so has to expand in the
// test body itself.
#define ASSERT_DEVICE() ASSERT_NE(device, nullptr) << "no window: is there an X display?"

// The tolerance of 3 leaves room for rounding: a tint of 0.6 at half brightness is 76.5 as a byte,
// which may come back as 76 or 77.
void ExpectColour(const Rgb& got, const Rgb& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 3) << what;
  EXPECT_NEAR(got.g, want.g, 3) << what;
  EXPECT_NEAR(got.b, want.b, 3) << what;
}

// The four lines of a load, in order: creation, fragment shader, vertex
// shader, link.
void ExpectLoadLines(const vector<string>& lines, uint32_t id, const string& file, const char* shaderStatus,
                     const char* linkStatus) {
  ASSERT_GE(lines.size(), 4u);
  vector<string> last(lines.end() - 4, lines.end());
  string program = "Program ID: " + std::to_string(id);
  EXPECT_EQ(last[0], program + ": Done");
  const string fragment = "Fragment shader: \"" + file + ".fsh\"", vertex = "Vertex shader: \"" + file + ".vsh\"";
  EXPECT_EQ(last[1].substr(0, fragment.size()), fragment);
  EXPECT_NE(last[1].find(shaderStatus), string::npos) << last[1];
  EXPECT_EQ(last[2].substr(0, vertex.size()), vertex);
  EXPECT_NE(last[2].find(shaderStatus), string::npos) << last[2];
  EXPECT_EQ(last[3], program + " link: " + linkStatus);
}

TEST_F(RealGpu, ProgramsFromFilesAndFromAPackageColourAQuad) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasGLSL);
  FreshDirectory("Shaders");
  WriteFileBytes("Shaders\\tint.vsh", kVertexShader);
  WriteFileBytes("Shaders\\tint.fsh", kFragmentShader);
  FreshDirectory("Packed");
  Pack("Packed\\shaders.pkz", {{"glow.vsh", kVertexShader}, {"glow.fsh", kFragmentShader}});
  managers->files->AddPackages(TText("Packed"));
  vt::TVertexFragmentProgram* vfp = managers->vfp;
  // The first pair lies loose in a directory and the second exists only inside the package, so the
  // same checks cover both sources.
  for (const char* base : {"Shaders\\tint", "Packed\\glow"}) {
    SCOPED_TRACE(base);
    uint32_t program = vfp->LoadProgram(TText(base), TText(""));
    string file = vt::ExtractName(TText(base)).Str();
    ExpectLoadLines(TaggedLines("VFP"), program, file, "Done", "Done");
    EXPECT_EQ(vfp->FindProgram(TText(file.c_str())), static_cast<int32_t>(program));
    Flat(kSize, false);
    Clear(0, 0, 0);
    // A uniform is set on the program in use, so UseProgram has to come before the setters.
    vfp->UseProgram(program);
    vfp->SetUniform4f(program, "tint", 0.2f, 0.6f, 1.0f, 1.0f);
    vfp->SetAttrib1f(program, "brightness", 1.0f);
    Quad(-1, -1, 0, 1, 0);
    vfp->SetAttrib1f(program, "brightness", 0.5f);  // the attribute set by name changes the colour
    Quad(0, -1, 1, 1, 0);
    vfp->UnuseProgram();
    ExpectColour(Pixel(16, 32), {51, 153, 255}, "full brightness");
    ExpectColour(Pixel(48, 32), {25, 76, 127}, "half brightness");
    GL.glColor4f(1, 1, 0, 1);
    Quad(-1, -1, 1, 1, 0);  // fixed function again
    ExpectColour(Pixel(32, 32), {255, 255, 0}, "after UnuseProgram");
  }
}

// Shaders that do not compile, files that are not there and empty files:
// "Failed" lines, a program that does not link, and nothing crashes, also
// when the broken program is used.
TEST_F(RealGpu, BrokenShadersGiveFailedLinesAndAProgramThatDoesNotLink) {
  ASSERT_DEVICE();
  WriteFileBytes("broken.vsh", "void main() { gl_Position = gl_Vertex }\n");  // no semicolon
  WriteFileBytes("broken.fsh", "void main( { gl_FragColor = vec4(1.0); }\n");
  WriteFileBytes("empty.vsh", "");
  WriteFileBytes("empty.fsh", "");
  vt::TVertexFragmentProgram* vfp = managers->vfp;
  uint32_t broken = vfp->LoadProgram(TText("broken"), TText(""));
  ExpectLoadLines(TaggedLines("VFP"), broken, "broken", "Failed", "Failed");
  uint32_t missing = vfp->LoadProgram(TText("Nowhere\\missing"), TText(""));
  ExpectLoadLines(TaggedLines("VFP"), missing, "missing", "Failed", "Failed");
  uint32_t empty = vfp->LoadProgram(TText("empty"), TText(""));
  // The last 12 characters are exactly "link: Failed". How the empty shaders compile is left open
  // here; only the failed link is required.
  EXPECT_EQ(TaggedLines("VFP").back().substr(TaggedLines("VFP").back().size() - 12), "link: Failed");
  EXPECT_EQ(vfp->Table().size(), 3u);  // recorded all the same
  for (uint32_t p : {broken, missing, empty}) {
    EXPECT_NE(p, 0u);
    Flat(kSize, false);
    vfp->UseProgram(p);
    vfp->SetUniform4f(p, "tint", 1, 1, 1, 1);
    Quad(-1, -1, 1, 1, 0);
    vfp->UnuseProgram();
  }
  // Using programs that did not link leaves GL errors behind. glGetError hands back one recorded
  // error per call, so it is repeated until none is pending.
  while (GL.glGetError() != vt::GL_NO_ERROR) {
  }
  vfp->FreeProgram(broken);
  EXPECT_EQ(vfp->Table().size(), 2u);
}

TEST_F(RealGpu, AScenePassedThroughATextureShowsOnScreenWithDepthTesting) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasFBO);
  vt::TFrameBufferObject* fbo = managers->fbo;
  uint32_t colour = Target("scene");
  uint32_t withDepth = fbo->CreateFBO(kTarget, kTarget, TText("scene"), 0, 1);
  ASSERT_NE(withDepth, 0u);
  EXPECT_EQ(fbo->FindFBO(TText("scene")), withDepth);
  EXPECT_EQ(TaggedLines("FBO").back(), "FrameBuffer: scene: Compiled");
  EXPECT_EQ(BoundFrameBuffer(), 0);
  fbo->BindFBO(withDepth, colour, 0);
  ASSERT_EQ(fbo->CurrentIndex(), 0) << "the driver found the frame buffer incomplete";
  EXPECT_EQ(BoundFrameBuffer(), static_cast<GLint>(withDepth));
  DepthScene();
  fbo->UnbindFBO();
  EXPECT_EQ(BoundFrameBuffer(), 0);
  ExpectColour(Texel(colour, 64, 128), {255, 0, 0}, "the near quad wins on the left");
  ExpectColour(Texel(colour, 192, 128), {0, 255, 0}, "the far quad on the right");
  // On screen from the texture.
  Flat(kSize, false);
  Clear(0, 0, 0);
  // DepthScene left green as the current colour. Multiplied with the texture it would turn the red
  // half black, while white leaves the texels as they are.
  GL.glColor4f(1, 1, 1, 1);
  managers->texture->Enable();
  managers->texture->Bind(colour);
  Quad(-1, -1, 1, 1, 0);
  managers->texture->Unbind();
  managers->texture->Disable();
  ExpectColour(Pixel(16, 32), {255, 0, 0}, "on screen, left");
  ExpectColour(Pixel(48, 32), {0, 255, 0}, "on screen, right");
  // Without a depth buffer of its own the later quad covers everything.
  uint32_t flat = fbo->CreateFBO(kTarget, kTarget, TText("flat"), 0, 0);
  fbo->BindFBO(flat, colour, 0);
  ASSERT_EQ(fbo->CurrentIndex(), 1);
  DepthScene();
  fbo->UnbindFBO();
  ExpectColour(Texel(colour, 64, 128), {0, 255, 0}, "no depth buffer");
  // Deleting the bound one sends rendering back to the window first.
  fbo->BindFBO(withDepth, colour, 0);
  fbo->DeleteFBO(withDepth);
  EXPECT_EQ(BoundFrameBuffer(), 0);
  EXPECT_EQ(fbo->CurrentIndex(), -1);
  EXPECT_FALSE(GL.glIsFramebufferEXT(withDepth));
  // The buffer "flat" was made in group 0, and -1 removes it all the same.
  fbo->DeleteFBOGroup(-1);
  EXPECT_FALSE(GL.glIsFramebufferEXT(flat));
}

TEST_F(RealGpu, ADepthTextureAttachedAtBindTimeReceivesDepth) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasFBO);
  vt::TFrameBufferObject* fbo = managers->fbo;
  uint32_t colour = Target("colour");
  GLuint depth = 0;
  GL.glGenTextures(1, &depth);
  GL.glBindTexture(vt::GL_TEXTURE_2D, depth);
  // GL's default minifying filter expects mipmaps, and this texture has level 0 alone, so it needs
  // a filter that does without them.
  GL.glTexParameteri(vt::GL_TEXTURE_2D, vt::GL_TEXTURE_MIN_FILTER, vt::GL_NEAREST);
  GL.glTexParameteri(vt::GL_TEXTURE_2D, vt::GL_TEXTURE_MAG_FILTER, vt::GL_NEAREST);
  GL.glTexImage2D(vt::GL_TEXTURE_2D, 0, vt::GL_DEPTH_COMPONENT, kTarget, kTarget, 0, vt::GL_DEPTH_COMPONENT,
                  vt::GL_FLOAT, nullptr);
  GL.glBindTexture(vt::GL_TEXTURE_2D, 0);
  uint32_t id = fbo->CreateFBO(kTarget, kTarget, TText("shadow"), 0, 1);
  fbo->BindFBO(id, colour, depth);
  ASSERT_EQ(fbo->CurrentIndex(), 0) << "the driver found the frame buffer incomplete";
  Flat(kTarget, true);
  Clear(0, 0, 0);
  GL.glColor4f(1, 1, 1, 1);
  Quad(-1, -1, 0, 1, 0);  // window depth 0.5 on the left half
  fbo->UnbindFBO();
  // -1 lies outside the depth range of 0 to 1, so an entry that the read-back missed would fail
  // the checks.
  vector<float> values(static_cast<size_t>(kTarget) * kTarget, -1.0f);
  GL.glBindTexture(vt::GL_TEXTURE_2D, depth);
  GL.glGetTexImage(vt::GL_TEXTURE_2D, 0, vt::GL_DEPTH_COMPONENT, vt::GL_FLOAT, values.data());
  GL.glBindTexture(vt::GL_TEXTURE_2D, 0);
  EXPECT_NEAR(values[128 * kTarget + 64], 0.5f, 0.01f);
  EXPECT_NEAR(values[128 * kTarget + 192], 1.0f, 0.001f);
  // Unbinding took the depth texture off and did not put the own depth
  // buffer back: depth testing has nothing to test against now.
  fbo->BindFBO(id, colour, 0);
  ASSERT_EQ(fbo->CurrentIndex(), 0);
  DepthScene();
  fbo->UnbindFBO();
  ExpectColour(Texel(colour, 64, 128), {0, 255, 0}, "after a depth texture");
  GL.glDeleteTextures(1, &depth);
}

// Whether a frame buffer without a colour texture is complete is the
// driver's to say; the engine binds it exactly when the driver says so.
TEST_F(RealGpu, BindingFollowsTheDriversCompletenessAnswer) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasFBO);
  vt::TFrameBufferObject* fbo = managers->fbo;
  uint32_t colour = Target("colour");
  GLuint imageless = 0;  // a texture object without any image
  GL.glGenTextures(1, &imageless);
  // glGenTextures only reserves a name; the first bind turns it into a texture object, still
  // without an image.
  GL.glBindTexture(vt::GL_TEXTURE_2D, imageless);
  GL.glBindTexture(vt::GL_TEXTURE_2D, 0);
  struct Case {
    const char* what;
    int32_t size;
    uint32_t colour;
  } cases[] = {
      {"no colour texture", kTarget, 0},
      {"a colour texture", kTarget, colour},
      {"a colour texture larger than the depth buffer", 64, colour},
      {"a colour texture without an image", kTarget, imageless},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Size 64 gives a depth buffer smaller than the 256 texture. The EXT_framebuffer_object rules
    // ask for equal sizes and later ones do not, so drivers may answer differently.
    uint32_t id = fbo->CreateFBO(c.size, c.size, TText("c"), 0, 1);
    // Makes the colour attachment by hand to get the driver's own answer, then takes it off and
    // goes back to the window, so that BindFBO has to do the whole job itself.
    GL.glBindFramebufferEXT(vt::GL_FRAMEBUFFER_EXT, id);
    GL.glFramebufferTexture2DEXT(vt::GL_FRAMEBUFFER_EXT, vt::GL_COLOR_ATTACHMENT0_EXT, vt::GL_TEXTURE_2D, c.colour, 0);
    GLenum status = GL.glCheckFramebufferStatusEXT(vt::GL_FRAMEBUFFER_EXT);
    GL.glFramebufferTexture2DEXT(vt::GL_FRAMEBUFFER_EXT, vt::GL_COLOR_ATTACHMENT0_EXT, vt::GL_TEXTURE_2D, 0, 0);
    GL.glBindFramebufferEXT(vt::GL_FRAMEBUFFER_EXT, 0);
    bool complete = status == vt::GL_FRAMEBUFFER_COMPLETE_EXT;
    std::printf("[ driver   ] %s: status 0x%x\n", c.what, status);
    fbo->BindFBO(id, c.colour, 0);
    EXPECT_EQ(fbo->CurrentIndex() != -1, complete);
    EXPECT_EQ(BoundFrameBuffer(), complete ? static_cast<GLint>(id) : 0);
    const vt::TFBORec& rec = fbo->Table()[fbo->Table().size() - 1];
    EXPECT_EQ(rec.ColorTexture, complete ? c.colour : 0u);
    fbo->UnbindFBO();
    EXPECT_EQ(BoundFrameBuffer(), 0);
    fbo->DeleteFBO(id);
  }
  GL.glDeleteTextures(1, &imageless);
}

TEST_F(RealGpu, ABoxBehindAWallPassesNoSamplesAndTestsLeaveTheBuffersAlone) {
  ASSERT_DEVICE();
  ASSERT_TRUE(vt::GLCaps.HasOcclusionQuery);
  vt::TOcclusion* occ = managers->occlusion;
  GL.glViewport(0, 0, kSize, kSize);
  GL.glMatrixMode(vt::GL_PROJECTION);
  GL.glLoadIdentity();
  // At distance 5 a 60 degree view reaches 5 * tan(30) = 2.9 from its centre, well inside the
  // wall's 20. The hidden box lies at 10 to 12, behind the wall, the other at 2 to 3, before it.
  GL.gluPerspective(60, 1, 1, 100);
  GL.glMatrixMode(vt::GL_MODELVIEW);
  GL.glLoadIdentity();
  GL.glEnable(vt::GL_DEPTH_TEST);
  GL.glDisable(vt::GL_CULL_FACE);
  Clear(0, 0, 0);
  GL.glColor4f(0, 0, 1, 1);
  Quad(-20, -20, 20, 20, -5);  // the wall fills the view
  uint32_t hidden = occ->CreateQuery(TBox{{-1, -1, -12}, {1, 1, -10}}, 0);
  uint32_t inView = occ->CreateQuery(TBox{{-1, -1, -3}, {1, 1, -2}}, 0);
  vector<uint8_t> colourBefore(kSize * kSize * 4), colourAfter(colourBefore.size());
  vector<float> depthBefore(kSize * kSize), depthAfter(depthBefore.size());
  GL.glPixelStorei(vt::GL_PACK_ALIGNMENT, 1);
  GL.glReadPixels(0, 0, kSize, kSize, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, colourBefore.data());
  GL.glReadPixels(0, 0, kSize, kSize, vt::GL_DEPTH_COMPONENT, vt::GL_FLOAT, depthBefore.data());
  occ->DisableWrites();
  const uint32_t both[] = {hidden, inView};
  // The second argument is the last index, not the count, so 1 covers both queries.
  occ->TestQueries(both, 1);
  occ->EnableWrites();
  GL.glReadPixels(0, 0, kSize, kSize, vt::GL_RGBA, vt::GL_UNSIGNED_BYTE, colourAfter.data());
  GL.glReadPixels(0, 0, kSize, kSize, vt::GL_DEPTH_COMPONENT, vt::GL_FLOAT, depthAfter.data());
  EXPECT_EQ(occ->GetResult(hidden), 0u);
  EXPECT_GT(occ->GetResult(inView), 0u);
  // Asked after GetResult has fetched the count, so the answer does not depend on how fast the
  // driver is.
  EXPECT_NE(occ->IsResultReady(inView), 0);
  EXPECT_TRUE(colourAfter == colourBefore);
  EXPECT_TRUE(depthAfter == depthBefore);
  // Writing is back on: the box in view now shows.
  GL.glColor4f(1, 0, 0, 1);
  vt::DrawBox(TBox{{-1, -1, -3}, {1, 1, -2}});
  ExpectColour(Pixel(32, 32), {255, 0, 0}, "drawn after EnableWrites");
  // Tested again with writes on, the hidden box is still hidden.
  occ->TestQuery(hidden);
  EXPECT_EQ(occ->GetResult(hidden), 0u);
  occ->DeleteQueryGroup(-1);
  EXPECT_FALSE(GL.glIsQueryARB(hidden));
}

}  // namespace
