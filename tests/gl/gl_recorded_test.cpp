// The OpenGL device on the recording stand-in: driver profiles Mesa cannot
// show, and the exact GL call sequences of the rendering interface.
#include <gtest/gtest.h>

#include "core/registry.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "support/display_mode.h"
#include "support/gl_recorder.h"
#include "support/log_lines.h"
#include "support/release_managers.h"
#include "support/slots.h"
#include "vortaine/vortaine.h"

using vt_test::Contains;
using vt_test::GLRecorder;
using vt_test::IndexOf;
using vt_test::TaggedLines;
using Calls = std::vector<std::string>;

namespace {

// Adjacent literals join into one string, so each inner line ends with a space inside the quotes;
// without it two names would fuse into one. The list holds no vertex, fragment or shading-language
// name, yet the full-driver log reports those three as Ok, so that outcome does not depend on
// their own names being listed here.
const char kAllExtensions[] =
    "GL_ARB_multitexture GL_EXT_texture_filter_anisotropic GL_EXT_bgra GL_ARB_vertex_buffer_object "
    "GL_EXT_framebuffer_object GL_ARB_texture_env_combine GL_EXT_texture_env_combine GL_SGIS_generate_mipmap "
    "GL_ARB_texture_cube_map GL_EXT_texture3D GL_EXT_texture_compression_s3tc GL_ARB_texture_compression "
    "GL_ARB_point_parameters GL_ARB_occlusion_query GL_ARB_shader_objects";

// The fixture pairs a fake GL driver with one device. A test sets up the driver's fields, creates
// the device, then compares the text in gl.Calls or the tagged log lines with what it expects.
// Driver settings and mode flags that creation reads must be in place before Create() or
// CreateFull(), because the constructor does the lookups, the capability queries and the logging.
class Recorded : public ::testing::Test {
 protected:
  // This also runs after a failed ASSERT, so the device is released even when a test stops half
  // way. A test that releases the device itself must set the pointer to null, or the reference
  // would be dropped twice here. Resetting the timer source takes away the test clock that the
  // frame-rate test installs.
  void TearDown() override {
    if (device) device->Release();
    vt::SetTimerSource(nullptr);
  }
  // The member is overwritten without releasing what it held, so a loop has to release and null
  // the old device first. If the constructor throws, the assignment does not happen: the pointer
  // stays null and TearDown has nothing to release. The device gets the address of mode, so the
  // probe can write Samples back, and a later change to VSync reaches Flip.
  vt::TOpenGL* Create() {
    device = new vt::TOpenGL({&dc, &mode});
    device->AddRef();
    return device;
  }
  // A device made on a driver with every function and extension, its
  // creation calls forgotten.
  vt::TOpenGL* CreateFull() {
    // Both settings come before Create() because the constructor reads them. This replaces
    // whatever a test had put in gl.Extensions, so a test that needs its own list calls Create()
    // instead. Only Calls is emptied afterwards; Lookups keeps its entries.
    gl.OfferAllExtensionFunctions();
    gl.Extensions = kAllExtensions;
    Create();
    gl.Calls.clear();
    return device;
  }

  // Members are destroyed in reverse order, so the recorder, declared first, outlives the log and
  // the other members. The device is gone by then, released in TearDown.
  GLRecorder gl;
  vt_test::TestLog log;
  vt::TOpenGL* device = nullptr;
  int dc = 0;
  // The size reappears in the expected strings, as in glViewport(0, 0, 800, 600) and gluOrtho2D(0,
  // 800, 600, 0), so changing it here means changing those as well.
  TDisplayMode mode = vt_test::WindowedMode(800, 600);
};

// ---- Creation -------------------------------------------------------------------

TEST_F(Recorded, CreationWithoutAntiAliasingSetsFormatContextStateAndFont) {
  Create();
  const Calls& c = gl.Calls;
  EXPECT_TRUE(gl.Matching("OpenMultisampleProbe").empty());
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(c[0], "ChoosePixelFormat(32, 24, 0)");
  EXPECT_EQ(c[1], "SetPixelFormat(7, 32, 24, 0)");
  EXPECT_EQ(c[2], "CreateContext()");
  EXPECT_EQ(c[3], "MakeCurrent(1)");
  // The calls between MakeCurrent and this one are left unchecked. From here on the tail must
  // match to its very end, so any extra call at the end of creation fails the test.
  int depth = IndexOf(c, "glDepthFunc(0x201)");
  ASSERT_GE(depth, 0);
  Calls tail(c.begin() + depth, c.end());
  // The font reserves 256 display lists, and the first block starts at 1, which becomes the
  // default font's handle. The two glGetError calls are the drain: the first takes the error left
  // by building the font, the second finds none and ends the loop.
  EXPECT_EQ(tail, (Calls{"glDepthFunc(0x201)", "glHint(0xc50, 0x1102)", "glClearColor(0, 0, 0, 0)", "glGenLists(256)",
                         "BuildBitmapFont(\"FixedSys\", 16, 16, 0x1)", "glGetError()", "glGetError()"}));
  EXPECT_EQ(device->GetDefaultFont(), 0x1u);
  EXPECT_EQ(gl.PendingError, vt::GL_NO_ERROR);  // the font builder's error was drained
  std::vector<std::string> lines = TaggedLines("OGL");
  EXPECT_EQ(lines.front(), "--==INIT==--");
  EXPECT_FALSE(device->HasMultisample());
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("AntiAliasing"), std::string::npos);
    EXPECT_EQ(l.find("WGL_multisample"), std::string::npos);
  }
  // The device is released by hand because the closing log line is written on release and has to
  // be read while the test still runs.
  device->Release();
  device = nullptr;
  EXPECT_EQ(TaggedLines("OGL").back(), "--==FREE==--");
}

TEST_F(Recorded, FullDriverLogsEveryLineInOrder) {
  // The recorder answers integer queries from this map, so the 8 and the 16 travel through the
  // device into both the log lines and GLCaps.
  gl.Integers[vt::GL_MAX_TEXTURE_UNITS_ARB] = 8;
  gl.Integers[vt::GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT] = 16;
  mode.Anisotropy = 1;
  CreateFull();
  // The whole log is compared, so an added, lost or moved line fails. GL_EXT_texture_env_combine
  // is offered but has no line, because the ARB name is found first and ends that search.
  EXPECT_EQ(TaggedLines("OGL"), (std::vector<std::string>{
                                    "--==INIT==--",
                                    "Vendor   : Stand-in Vendor",
                                    "Version  : 1.5 Stand-in",
                                    "Renderer : Stand-in Renderer",
                                    "WGL_EXT_swap_control: Ok",
                                    "GL_ARB_multitexture: Ok",
                                    "GL_MAX_TEXTURE_UNITS_ARB:            8",
                                    "GL_EXT_texture_filter_anisotropic: Ok",
                                    "GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:   16",
                                    "GL_EXT_bgra: Ok",
                                    "GL_ARB_vertex_buffer_object: Ok",
                                    "GL_EXT_framebuffer_object: Ok",
                                    "GL_ARB_texture_env_combine: Ok",
                                    "GL_SGIS_generate_mipmap: Ok",
                                    "GL_ARB_texture_cube_map: Ok",
                                    "GL_EXT_texture3D: Ok",
                                    "GL_EXT_texture_compression_s3tc: Ok",
                                    "GL_ARB_point_parameters: Ok",
                                    "GL_ARB_occlusion_query: Ok",
                                    "GL_ARB_shader_objects: Ok",
                                    "GL_ARB_vertex_shader: Ok",
                                    "GL_ARB_fragment_shader: Ok",
                                    "GL_ARB_shading_language_100: Ok",
                                    "GL_SHADING_LANGUAGE_VERSION:         1.10",
                                }));
  const vt::TGLCaps& caps = vt::GLCaps;
  // HasMultisample is not part of this check or of the vtable check below: it comes from the
  // antialiasing probe, which this mode does not ask for.
  EXPECT_TRUE(caps.HasSwapControl && caps.HasMultitexture && caps.HasAnisotropy && caps.HasBGRA && caps.HasVBO &&
              caps.HasFBO && caps.HasTexEnvCombine && caps.HasGenerateMipmap && caps.HasCubeMap && caps.HasTexture3D &&
              caps.HasTextureCompression && caps.HasPointParameters && caps.HasOcclusionQuery && caps.HasGLSL);
  EXPECT_EQ(caps.MaxTextureUnits, 8);
  EXPECT_EQ(caps.MaxAnisotropy, 16);
  // Every entry point of every group was fetched.
#define VT_EXPECT_FETCHED(ret, name, params, args, ...) EXPECT_NE(vt::GL.name, nullptr) << #name;
  // The list macro applies the given macro to each entry point, so a function added to the list is
  // checked here with no change to the test. The trailing "..." in the helper swallows the columns
  // it does not use.
  VT_GL_EXT_FUNCS(VT_EXPECT_FETCHED)
#undef VT_EXPECT_FETCHED
  // The queries answer the same flags through the vtable.
  EXPECT_TRUE(device->HasBGRA() && device->HasMultitexture() && device->HasAnisotropy() && device->HasVBO() &&
              device->HasGLSL() && device->HasSwapControl() && device->HasOcclusionQuery() &&
              device->HasTexEnvCombine() && device->HasTexture3D() && device->HasTextureCompression() &&
              device->HasCubeMap() && device->HasFBO() && device->HasPointParameters());
}

// The recorder starts out offering no extension names and no extension functions, so a plain
// Create() shows the all-failed log.
TEST_F(Recorded, EmptyDriverFailsEveryExtensionWithNullEntryPoints) {
  Create();
  std::vector<std::string> lines = TaggedLines("OGL");
  // The order differs from the full driver's: the combine lines come after the mipmap line here,
  // and both the ARB and the EXT name are reported because neither was found.
  std::vector<std::string> expected = {"WGL_EXT_swap_control: Failed",
                                       "GL_ARB_multitexture: Failed",
                                       "GL_EXT_texture_filter_anisotropic: Failed",
                                       "GL_EXT_bgra: Failed",
                                       "GL_ARB_vertex_buffer_object: Failed",
                                       "GL_EXT_framebuffer_object: Failed",
                                       "GL_SGIS_generate_mipmap: Failed",
                                       "GL_ARB_texture_env_combine: Failed",
                                       "GL_EXT_texture_env_combine: Failed",
                                       "GL_ARB_texture_cube_map: Failed",
                                       "GL_EXT_texture3D: Failed",
                                       "GL_EXT_texture_compression_s3tc: Failed",
                                       "GL_ARB_point_parameters: Failed",
                                       "GL_ARB_occlusion_query: Failed",
                                       "GL_ARB_shading_language_100: Failed",
                                       "GL_ARB_shader_objects: Failed",
                                       "GL_ARB_vertex_shader: Failed",
                                       "GL_ARB_fragment_shader: Failed"};
  // The first four lines are INIT, vendor, version and renderer. With the 18 failures the log must
  // hold exactly 22 lines, and the size is asserted first so that stepping four lines into the
  // vector stays in range.
  ASSERT_EQ(lines.size(), 4 + expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()), expected);
  EXPECT_EQ(vt::GLCaps.MaxTextureUnits, 0);
  // Without the extension the anisotropy limit is 1, not 0, since 1 is the value that means no
  // anisotropic filtering. The texture unit count, by contrast, stays at 0.
  EXPECT_EQ(vt::GLCaps.MaxAnisotropy, 1);
// vt::GL is a global table shared by all tests in the program, so the null check also shows that
// no pointer from an earlier device survives creation on a poorer driver.
#define VT_EXPECT_NULL(ret, name, params, args, ...) EXPECT_EQ(vt::GL.name, nullptr) << #name;
  VT_GL_EXT_FUNCS(VT_EXPECT_NULL)
#undef VT_EXPECT_NULL
}

TEST_F(Recorded, ExtensionLookupsFollowTheListAndStopAtAGroupsMissingFirstFunction) {
  Create();
  // One name per function group: when the first function comes back null, the rest of the group is
  // not asked for. For example, glActiveTextureARB is looked up and fails, so
  // glClientActiveTextureARB does not appear. Extensions without functions, such as GL_EXT_bgra,
  // add no entry.
  const Calls firsts = {"wglSwapIntervalEXT",   "glActiveTextureARB", "glBindBufferARB",
                        "glIsRenderbufferEXT",  "glTexImage3DEXT",    "glCompressedTexImage1DARB",
                        "glPointParameterfARB", "glGenQueriesARB",    "glDeleteObjectARB"};
  EXPECT_EQ(gl.Lookups, firsts);

  device->Release();
  device = nullptr;
  // CreateFull() clears only the calls, so the nine names from the first device would otherwise
  // stand in front of the second device's lookups.
  gl.Lookups.clear();
  CreateFull();
  Calls everyFunction;
// The macro turns each function name into a string, which makes the order of the list itself the
// expected lookup order. Reordering the list therefore changes the order in which the driver is
// asked.
#define VT_LIST_NAME(ret, name, ...) everyFunction.push_back(#name);
  VT_GL_EXT_FUNCS(VT_LIST_NAME)
#undef VT_LIST_NAME
  EXPECT_EQ(gl.Lookups, everyFunction);
}

TEST_F(Recorded, MissingRequiredFunctionsAreNamedAndEndTheProcess) {
  const struct {
    std::set<std::string> missing;
    // The second case lacks two functions and expects two lines: the device reports each missing
    // function before it ends the process, rather than stopping at the first.
    Calls lines;  // the device's last lines
  } cases[] = {
      {{"gluBuild2DMipmaps"}, {"--==INIT==--", "Required function gluBuild2DMipmaps: Failed"}},
      {{"gluPerspective", "glBegin"},
       {"--==INIT==--", "Required function glBegin: Failed", "Required function gluPerspective: Failed"}},
  };
  for (const auto& c : cases) {
    // TaggedLines reads the log from its beginning, so it is emptied for each case; otherwise the
    // lines of the case before would be compared too.
    vt::TruncateLogFile();
    gl.Unloadable = c.missing;
    gl.Calls.clear();
    // In the tests, ending the process arrives as a ProcessExit exception, which lets the loop go
    // on. ADD_FAILURE is used because FAIL would return from the test and skip the remaining case.
    // The constructor threw, so there is no device to release.
    try {
      Create();
      ADD_FAILURE() << "the device was created without " << *c.missing.begin();
    } catch (const vt_test::ProcessExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(TaggedLines("OGL"), c.lines);
    EXPECT_EQ(gl.Calls, Calls{"ExitProcess(0)"}) << "nothing is called before the process ends";
  }
}

// ---- Driver profiles ---------------------------------------------------------------

TEST_F(Recorded, TestedNamesFollowTheSubstringRule) {
  // A name counts as present when it merely occurs inside the extension string: GL_EXT_bgraX
  // contains GL_EXT_bgra, and GL_ARB_texture_cube_mapping contains GL_ARB_texture_cube_map.
  // Switching to whole-name matching would change which drivers are seen as capable.
  gl.Extensions = "GL_EXT_bgraX GL_ARB_texture_cube_mapping GL_SGIS_generate_mipmap_more";
  Create();
  EXPECT_TRUE(vt::GLCaps.HasBGRA);
  EXPECT_TRUE(vt::GLCaps.HasCubeMap);
  EXPECT_TRUE(vt::GLCaps.HasGenerateMipmap);
  EXPECT_TRUE(vt::ExtensionInString("GL_EXT_texture_env_combine3", "GL_EXT_texture_env_combine"));
  EXPECT_FALSE(vt::ExtensionInString("GL_ext_bgra", "GL_EXT_bgra"));  // case-sensitive
}

// One combination of driver and setting. A null valueLine means that the limit must not be logged
// at all; limit is the resulting GLCaps.MaxAnisotropy.
struct AnisotropyCase {
  const char* extensions;
  bool setting;
  const char* valueLine;  // null: none
  int32_t limit;
};

TEST_F(Recorded, AnisotropyLimitFollowsExtensionAndSetting) {
  // The setting affects only the limit, not the flag. With the extension present and the setting
  // off, the line still says Ok and HasAnisotropy() is true, but the limit is logged and stored as
  // 1 although the driver reports 16.
  const AnisotropyCase cases[] = {
      {"GL_EXT_texture_filter_anisotropic", true, "GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:   16", 16},
      {"GL_EXT_texture_filter_anisotropic", false, "GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:   1", 1},
      {"", true, nullptr, 1},
      {"", false, nullptr, 1},
  };
  for (const AnisotropyCase& c : cases) {
    SCOPED_TRACE(std::string(c.extensions) + (c.setting ? " on" : " off"));
    vt::TruncateLogFile();
    gl.Extensions = c.extensions;
    gl.Integers[vt::GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT] = 16;
    mode.Anisotropy = c.setting;
    vt::TOpenGL* d = Create();
    std::vector<std::string> lines = TaggedLines("OGL");
    bool present = *c.extensions != 0;
    EXPECT_TRUE(Contains(lines, std::string("GL_EXT_texture_filter_anisotropic: ") + (present ? "Ok" : "Failed")));
    int valueLines = 0;
    // Comparing find() with 0 accepts only lines that begin with the text. Adding the boolean
    // counts them, so a doubled line is caught as well as an absent one.
    for (const std::string& l : lines) valueLines += l.find("GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:") == 0;
    EXPECT_EQ(valueLines, c.valueLine ? 1 : 0);
    if (c.valueLine) {
      EXPECT_TRUE(Contains(lines, c.valueLine));
    }
    EXPECT_EQ(vt::GLCaps.MaxAnisotropy, c.limit);
    EXPECT_EQ(d->HasAnisotropy() != 0, present);
    // d and the member point to the same device, so the member is nulled after the release to keep
    // TearDown away from it.
    d->Release();
    device = nullptr;
  }
}

struct CombineCase {
  const char* extensions;
  std::vector<std::string> lines;  // the combine and mipmap lines, in order
};

TEST_F(Recorded, CombineLinesComeAroundTheMipmapLine) {
  // A combine extension that is found is logged before the mipmap line; failures are logged after
  // it. In the last row the EXT name is found, so its Ok line comes first and no Failed line for
  // the ARB name appears.
  const CombineCase cases[] = {
      {"",
       {"GL_SGIS_generate_mipmap: Failed", "GL_ARB_texture_env_combine: Failed", "GL_EXT_texture_env_combine: Failed"}},
      {"GL_ARB_texture_env_combine", {"GL_ARB_texture_env_combine: Ok", "GL_SGIS_generate_mipmap: Failed"}},
      {"GL_EXT_texture_env_combine GL_SGIS_generate_mipmap",
       {"GL_EXT_texture_env_combine: Ok", "GL_SGIS_generate_mipmap: Ok"}},
  };
  for (const CombineCase& c : cases) {
    SCOPED_TRACE(c.extensions);
    vt::TruncateLogFile();
    gl.Extensions = c.extensions;
    vt::TOpenGL* d = Create();
    std::vector<std::string> got;
    for (const std::string& l : TaggedLines("OGL"))
      if (l.find("_texture_env_combine") != std::string::npos || l.find("generate_mipmap") != std::string::npos)
        got.push_back(l);
    EXPECT_EQ(got, c.lines);
    // An empty string doubles as "no combine extension", which holds because both non-empty rows
    // name one. A row listing only the mipmap extension would need its own expected flag.
    EXPECT_EQ(d->HasTexEnvCombine() != 0, *c.extensions != 0);
    d->Release();
    device = nullptr;
  }
}

TEST_F(Recorded, S3tcWithoutArbCompressionFailsButKeepsTheOneDEntryPoint) {
  gl.Extensions = "GL_EXT_texture_compression_s3tc";
  // Every function is on offer, so the null 2D and 3D pointers below come from the absent
  // GL_ARB_texture_compression name, not from the driver. The 1D function is fetched before that
  // name is tested, which is why it is the only one set.
  gl.OfferAllExtensionFunctions();
  Create();
  EXPECT_TRUE(Contains(TaggedLines("OGL"), "GL_EXT_texture_compression_s3tc: Failed"));
  EXPECT_FALSE(device->HasTextureCompression());
  EXPECT_NE(vt::GL.glCompressedTexImage1DARB, nullptr);
  EXPECT_EQ(vt::GL.glCompressedTexImage2DARB, nullptr);
  EXPECT_EQ(vt::GL.glCompressedTexImage3DARB, nullptr);
}

TEST_F(Recorded, S3tcNeedsTheOneDEntryPointToo) {
  // This is the reverse situation: both names are listed but no function is offered. The names
  // alone are not enough, so the flag stays off.
  gl.Extensions = "GL_EXT_texture_compression_s3tc GL_ARB_texture_compression";
  Create();
  EXPECT_TRUE(Contains(TaggedLines("OGL"), "GL_EXT_texture_compression_s3tc: Failed"));
  EXPECT_FALSE(device->HasTextureCompression());
}

TEST_F(Recorded, GlslVersionQueryFailingGivesTheFixedLine) {
  // This is the first function of the shader group, so finding it is enough to turn GLSL on while
  // the other members of the group stay null.
  gl.EntryPoints = {"glDeleteObjectARB"};
  gl.GlslQueryFails = true;
  Create();
  std::vector<std::string> lines = TaggedLines("OGL");
  // The failed query gives a fixed text whose value sits one space further right than in the
  // queried line, so the spaces in this literal must be left as they are.
  EXPECT_TRUE(Contains(lines, "GL_SHADING_LANGUAGE_VERSION:          1.051"));
  EXPECT_EQ(IndexOf(lines, "GL_SHADING_LANGUAGE_VERSION:          1.051"),
            IndexOf(lines, "GL_ARB_shading_language_100: Ok") + 1);
  EXPECT_TRUE(device->HasGLSL());
  EXPECT_EQ(vt::GL.glCreateProgramObjectARB, nullptr);  // a group member the driver lacks stays null
}

TEST_F(Recorded, EntryPointsDecideWithoutTheExtensionString) {
  // The extension string is empty here. Finding a group's first function turns its flag on, even
  // when the second one, such as glClientActiveTextureARB, is null. Code that uses a later member
  // of a group cannot rely on the flag alone.
  gl.EntryPoints = {"glActiveTextureARB", "glBindBufferARB", "glTexImage3DEXT", "wglSwapIntervalEXT"};
  gl.Integers[vt::GL_MAX_TEXTURE_UNITS_ARB] = 2;
  Create();
  EXPECT_TRUE(device->HasMultitexture());
  EXPECT_TRUE(device->HasVBO());
  EXPECT_TRUE(device->HasTexture3D());
  EXPECT_TRUE(device->HasSwapControl());
  EXPECT_EQ(vt::GLCaps.MaxTextureUnits, 2);
  EXPECT_EQ(vt::GL.glClientActiveTextureARB, nullptr);
  EXPECT_EQ(vt::GL.wglGetSwapIntervalEXT, nullptr);
}

// ---- The multisample probe ---------------------------------------------------------

struct ProbeCase {
  int32_t samples;
  std::set<int32_t> offered;
  bool probeOpens;
  Calls attempts;
  const char* line;
  int32_t samplesAfter;
  const char* setFormat;
};

TEST_F(Recorded, MultisampleProbeTriesTheRuleAndWritesTheCountBack) {
  // A request of -1 tries 4, then 2, and stores the count that worked; if neither works it stays
  // -1. An explicit count is tried alone: 8 fails although 2 and 4 are offered, and stays 8. The
  // recorder numbers its multisample formats 100 plus the count, so 104 means 4 samples, while 7
  // is the ordinary format.
  const ProbeCase cases[] = {
      {-1, {4}, true, {"ProbeMultisampleFormat(4)"}, "AntiAliasing 4x: Ok", 4, "SetPixelFormat(104, 32, 24, 0)"},
      {-1,
       {2},
       true,
       {"ProbeMultisampleFormat(4)", "ProbeMultisampleFormat(2)"},
       "AntiAliasing 2x: Ok",
       2,
       "SetPixelFormat(102, 32, 24, 0)"},
      {-1,
       {},
       true,
       {"ProbeMultisampleFormat(4)", "ProbeMultisampleFormat(2)"},
       "WGL_multisample: Failed",
       -1,
       "SetPixelFormat(7, 32, 24, 0)"},
      {8, {2, 4}, true, {"ProbeMultisampleFormat(8)"}, "WGL_multisample: Failed", 8, "SetPixelFormat(7, 32, 24, 0)"},
      {2, {2, 4}, true, {"ProbeMultisampleFormat(2)"}, "AntiAliasing 2x: Ok", 2, "SetPixelFormat(102, 32, 24, 0)"},
      {-1, {4}, false, {}, "WGL_multisample: Failed", -1, "SetPixelFormat(7, 32, 24, 0)"},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " from " + std::to_string(c.samples));
    vt::TruncateLogFile();
    gl.Calls.clear();
    gl.SampleCounts = c.offered;
    gl.ProbeAvailable = c.probeOpens;
    // Both fields are set again for each case because creating the device writes the found count
    // into mode.Samples; the next case would otherwise start from that result.
    mode.AntiAliasing = 1;
    mode.Samples = c.samples;
    vt::TOpenGL* d = Create();
    Calls expected = {"OpenMultisampleProbe(32, 24, 8)"};
    expected.insert(expected.end(), c.attempts.begin(), c.attempts.end());
    // A probe that opened must be closed again before the ordinary format is chosen. One that
    // failed to open gets neither attempts nor a close.
    if (c.probeOpens) expected.push_back("CloseMultisampleProbe()");
    // The ordinary format is looked for even when the probe has already found one; the probe's
    // result then takes its place in SetPixelFormat.
    expected.push_back("ChoosePixelFormat(32, 24, 0)");
    expected.push_back(c.setFormat);
    // Only the start of the call list is compared. What follows the pixel format is the same
    // creation sequence that other tests cover.
    EXPECT_EQ(Calls(gl.Calls.begin(), gl.Calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    std::vector<std::string> lines = TaggedLines("OGL");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.line);  // right after the INIT line, before the driver lines
    EXPECT_EQ(mode.Samples, c.samplesAfter);
    EXPECT_EQ(d->HasMultisample() != 0, std::string(c.line).find("Ok") != std::string::npos);
    d->Release();
    device = nullptr;
  }
}

TEST_F(Recorded, NoPixelFormatLogsAndEndsTheProcess) {
  // Zero is how the recorder says that no pixel format fits. With no probe result to use instead,
  // the device logs the failure and ends the process before it sets a format or creates a context.
  gl.PixelFormat = 0;
  try {
    Create();
    FAIL() << "the device was created without a pixel format";
  } catch (const vt_test::ProcessExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(TaggedLines("OGL").back(), "Pixel format: Failed");
  EXPECT_TRUE(gl.Matching("SetPixelFormat").empty());
  EXPECT_TRUE(gl.Matching("CreateContext").empty());
}

TEST_F(Recorded, ProbeFormatStandsInForAMissingOrdinaryFormat) {
  gl.PixelFormat = 0;
  // The probe finds format 104 while the ordinary choice still returns 0. One usable format is
  // enough, so the process does not end here.
  gl.SampleCounts = {4};
  mode.AntiAliasing = 1;
  Create();
  EXPECT_EQ(gl.Matching("SetPixelFormat"), Calls{"SetPixelFormat(104, 32, 24, 0)"});
}

// ---- Call sequences of the rendering interface -----------------------------------

TEST_F(Recorded, ClearMasks) {
  CreateFull();
  device->Clear(0, 0);
  device->Clear(1, 0);
  device->Clear(0, 1);
  // The 2 shows that any non-zero value counts as true: the result is 0x4000 | 0x100 = 0x4100, the
  // same as for 1. The first argument selects the 0x4000 bit, the second the 0x100 bit.
  device->Clear(1, 2);
  EXPECT_EQ(gl.Calls, (Calls{"glClear(0x0)", "glClear(0x4000)", "glClear(0x100)", "glClear(0x4100)"}));
}

TEST_F(Recorded, DisableArraysUndoesExactlyWhatWasEnabled) {
  CreateFull();
  float data[8] = {};
  device->VertexArray(3, data);
  device->TexCoordArray(2, data, 1);
  // Pointers are recorded as a bare p, since their addresses change from run to run. Texture unit
  // 1 becomes 0x84c0 + 1 = 0x84c1 and has to be selected before the pointer is set, because the
  // pointer applies to the selected unit.
  EXPECT_EQ(gl.Calls, (Calls{"glVertexPointer(3, 0x1406, 0, p)", "glEnableClientState(0x8074)",
                             "glClientActiveTextureARB(0x84c1)", "glTexCoordPointer(2, 0x1406, 0, p)",
                             "glEnableClientState(0x8078)"}));
  // The mark remembers how many calls there were, and Since(mark) returns only the ones made after
  // it, so the earlier calls need not be cleared.
  size_t mark = gl.Calls.size();
  device->DisableArrays();
  EXPECT_EQ(gl.Since(mark), (Calls{"glDisableClientState(0x8074)", "glDisableClientState(0x8078)"}));
  mark = gl.Calls.size();
  // The device keeps its own note of the enabled arrays and forgets them once they are disabled,
  // so a second call sends nothing.
  device->DisableArrays();
  EXPECT_TRUE(gl.Since(mark).empty());
  // The arrays are enabled in the order colour, normal, vertex, but are switched off in a fixed
  // order: vertex, normal, colour. The texture array is absent because the first DisableArrays
  // already dealt with it.
  device->ColorArray(4, data);
  device->NormalArray(data);
  device->VertexArray(2, data);
  mark = gl.Calls.size();
  device->DisableArrays();
  EXPECT_EQ(gl.Since(mark),
            (Calls{"glDisableClientState(0x8074)", "glDisableClientState(0x8075)", "glDisableClientState(0x8076)"}));
}

TEST_F(Recorded, BlendingModes) {
  CreateFull();
  // VT_BLEND_KEEP turns blending on without touching the factors, so those set by the previous
  // mode stay in force. An unknown value such as 7 behaves the same way and is not rejected.
  const std::pair<uint8_t, Calls> cases[] = {
      {VT_BLEND_OFF, {"glDisable(0xbe2)"}},
      {VT_BLEND_ALPHA, {"glEnable(0xbe2)", "glBlendFunc(0x302, 0x303)"}},
      {VT_BLEND_ADD, {"glEnable(0xbe2)", "glBlendFunc(0x302, 0x1)"}},
      {VT_BLEND_DST_ALPHA, {"glEnable(0xbe2)", "glBlendFunc(0x302, 0x304)"}},
      {VT_BLEND_KEEP, {"glEnable(0xbe2)"}},
      {7, {"glEnable(0xbe2)"}},
  };
  for (const auto& c : cases) {
    size_t mark = gl.Calls.size();
    device->SetBlending(c.first);
    EXPECT_EQ(gl.Since(mark), c.second) << int(c.first);
  }
}

TEST_F(Recorded, MatrixLoadsRestoreTheMatrixMode) {
  CreateFull();
  float m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  const TMatrix4& matrix = *reinterpret_cast<const TMatrix4*>(m);
  // The recorder reports this value when asked for the matrix mode and updates it on glMatrixMode,
  // which is how the test can see the old mode being put back.
  gl.MatrixMode = vt::GL_MODELVIEW;
  device->SetProjectionMatrix(matrix);
  EXPECT_EQ(gl.Calls,
            (Calls{"glGetIntegerv(0xba0, p)", "glMatrixMode(0x1701)", "glLoadMatrixf(p)", "glMatrixMode(0x1700)"}));
  EXPECT_EQ(gl.MatrixMode, vt::GL_MODELVIEW);
  gl.Calls.clear();
  // Starting from projection mode proves that the setters restore the mode they found rather than
  // always going back to model-view: both the texture and the model-view load end with 0x1701.
  gl.MatrixMode = vt::GL_PROJECTION;
  device->SetTextureMatrix(matrix);
  device->SetModelViewMatrix(matrix);
  EXPECT_EQ(gl.Matching("glMatrixMode"),
            (Calls{"glMatrixMode(0x1702)", "glMatrixMode(0x1701)", "glMatrixMode(0x1700)", "glMatrixMode(0x1701)"}));
}

TEST_F(Recorded, PrintTextOfAnEmptyTextCallsNoList) {
  CreateFull();
  // A null text is accepted and counts as zero characters. The raster position and the list base
  // are still set, and glCallLists runs with a count of 0.
  device->PrintText(nullptr, device->GetDefaultFont(), 5, 7);
  EXPECT_EQ(gl.Calls, (Calls{"glIsList(0x1)", "glRasterPos2f(5, 7)", "glListBase(0x1)", "glCallLists(0, 0x1401, p)"}));
}

TEST_F(Recorded, PrintTextFallsBackToTheDefaultFont) {
  CreateFull();
  uint32_t font = device->CreateBitmapFont("Courier", 8, 12);
  // The default font holds lists 1 to 256, so the next block of 256 starts at 257, which is 0x101.
  EXPECT_EQ(font, 0x101u);
  ASSERT_GE(gl.Calls.size(), 2u);
  EXPECT_EQ(gl.Calls[0], "glGenLists(256)");
  EXPECT_EQ(gl.Calls[1], "BuildBitmapFont(\"Courier\", 8, 12, 0x101)");
  TText hello("Hi");
  // Neither 0 nor 0x9999 is an existing display list, so glIsList says no and the text is drawn
  // with the default font's base, 0x1.
  const uint32_t fonts[] = {0, 0x9999};
  for (uint32_t f : fonts) {
    size_t mark = gl.Calls.size();
    device->PrintText(hello, f, 1, 2);
    // to_string writes decimal digits, so the expected text is built from the number 9999 to look
    // like the hexadecimal 0x9999. It is not a conversion, and another handle would need its
    // digits spelled out in the same way.
    EXPECT_EQ(gl.Since(mark), (Calls{"glIsList(0x" + std::to_string(f == 0 ? 0 : 9999) + ")", "glRasterPos2f(1, 2)",
                                     "glListBase(0x1)", "glCallLists(2, 0x1401, p)"}));
  }
  device->FreeBitmapFont(font);
  size_t mark = gl.Calls.size();
  // A freed handle is caught by the same glIsList test as an unknown one, so a caller that still
  // holds it gets the default font.
  device->PrintText(hello, font, 1, 2);
  ASSERT_EQ(gl.Since(mark).size(), 4u);
  EXPECT_EQ(gl.Since(mark)[2], "glListBase(0x1)");
  device->PrintText(hello, device->GetDefaultFont(), 1, 2);
  EXPECT_EQ(gl.Calls.back(), "glCallLists(2, 0x1401, p)");
}

TEST_F(Recorded, ProjectionsCoverTheWindowAndSwitchDepthTesting) {
  CreateFull();
  // The viewport keeps the full window while the projection uses the logical size, so 320 by 240
  // units stretch over 800 by 600 pixels. Passing 240 as bottom and 0 as top makes y grow
  // downwards.
  device->Begin2DEx(320, 240);
  EXPECT_EQ(gl.Calls,
            (Calls{"glViewport(0, 0, 800, 600)", "glMatrixMode(0x1701)", "glLoadIdentity()",
                   "gluOrtho2D(0, 320, 240, 0)", "glMatrixMode(0x1700)", "glLoadIdentity()", "glIsEnabled(0xb71)"}));
  gl.Calls.clear();
  // The arguments arrive as near, far, angle, aspect and are reordered for gluPerspective: (0.5,
  // 100, 60, 1.5) becomes (60, 1.5, 0.5, 100).
  device->Begin3D(0.5f, 100, 60, 1.5f);
  EXPECT_EQ(gl.Calls, (Calls{"glViewport(0, 0, 800, 600)", "glMatrixMode(0x1701)", "glLoadIdentity()",
                             "gluPerspective(60, 1.5, 0.5, 100)", "glMatrixMode(0x1700)", "glLoadIdentity()",
                             "glIsEnabled(0xb71)", "glEnable(0xb71)"}));
  gl.Calls.clear();
  // The steps from here build on each other: depth testing is already on, so a second Begin3D does
  // not enable it again; the first Begin2D turns it off, and the next one finds it off and sends
  // nothing.
  device->Begin3D(1, 10, 45, 1);
  EXPECT_TRUE(gl.Matching("glEnable").empty());
  device->Begin2D();
  EXPECT_EQ(gl.Matching("gluOrtho2D"), Calls{"gluOrtho2D(0, 800, 600, 0)"});
  EXPECT_EQ(gl.Calls.back(), "glDisable(0xb71)");
  gl.Calls.clear();
  device->Begin2D();
  EXPECT_TRUE(gl.Matching("glDisable").empty());
}

TEST_F(Recorded, CullingPolygonAndFogModes) {
  CreateFull();
  // A value outside the known modes, here 3, sends no call and so leaves the culling state as it
  // was. The polygon mode treats its unknown value 2 the same way.
  const std::pair<uint8_t, Calls> culling[] = {
      {VT_CULL_FRONT, {"glEnable(0xb44)", "glCullFace(0x404)"}},
      {VT_CULL_BACK, {"glEnable(0xb44)", "glCullFace(0x405)"}},
      {VT_CULL_OFF, {"glDisable(0xb44)"}},
      {3, {}},
  };
  for (const auto& c : culling) {
    size_t mark = gl.Calls.size();
    device->SetCulling(c.first);
    EXPECT_EQ(gl.Since(mark), c.second) << "culling " << int(c.first);
  }
  const std::pair<uint8_t, Calls> polygon[] = {{VT_POLYGON_LINES, {"glPolygonMode(0x408, 0x1b01)"}},
                                               {VT_POLYGON_FILLED, {"glPolygonMode(0x408, 0x1b02)"}},
                                               {2, {}}};
  for (const auto& c : polygon) {
    size_t mark = gl.Calls.size();
    device->SetPolygonMode(c.first);
    EXPECT_EQ(gl.Since(mark), c.second) << "polygon " << int(c.first);
  }
  const std::pair<uint8_t, Calls> fog[] = {{VT_FOG_LINEAR, {"glFogi(0xb65, 9729)"}},
                                           {VT_FOG_EXP, {"glFogi(0xb65, 2048)"}},
                                           {VT_FOG_EXP2, {"glFogi(0xb65, 2049)"}},
                                           {3, {}}};
  for (const auto& c : fog) {
    size_t mark = gl.Calls.size();
    // The last three arguments become density 0.1, start 2 and end 30, whatever the mode. An
    // unknown mode still enables fog with these values and only skips the glFogi call. The colour
    // is passed by pointer, so its numbers are not checked here.
    device->FogOn(c.first, 0.5f, 0.25f, 1, 1, 0.1f, 2, 30);
    Calls expected = {"glEnable(0xb60)", "glFogfv(0xb66, p)", "glFogf(0xb62, 0.1)", "glFogf(0xb63, 2)",
                      "glFogf(0xb64, 30)"};
    expected.insert(expected.end(), c.second.begin(), c.second.end());
    expected.push_back("glHint(0xc54, 0x1102)");
    EXPECT_EQ(gl.Since(mark), expected) << "fog " << int(c.first);
  }
}

TEST_F(Recorded, ClipPlanesLightingAndSwitches) {
  CreateFull();
  float plane[4] = {0, 1, 0, -2};
  // The plane index is added to 0x3000, so 2 gives 0x3002.
  device->EnableClipPlane(2, *reinterpret_cast<const TVector4*>(plane));
  device->DisableClipPlane(2);
  device->LightingOn();
  device->LightingOff();
  // This device has no multisample format, yet both switches are still sent: SetMultisample does
  // not look at the capability flag.
  device->SetMultisample(1);
  device->SetMultisample(0);
  EXPECT_EQ(gl.Calls, (Calls{"glEnable(0x3002)", "glClipPlane(0x3002, p)", "glDisable(0x3002)", "glEnable(0xb50)",
                             "glEnable(0x4000)", "glDisable(0x4000)", "glDisable(0xb50)", "glEnable(0x809d)",
                             "glDisable(0x809d)"}));
}

TEST_F(Recorded, MultitextureCallsNeedTheExtension) {
  Create();  // no extension functions at all
  gl.Calls.clear();
  float data[4] = {};
  device->MultiTexCoord1(1, 0.5f);
  device->MultiTexCoord2(1, 0.5f, 0.25f);
  device->MultiTexCoord3(1, 0.5f, 0.25f, 1);
  // Without the extension the MultiTexCoord calls do nothing, since their entry points are null.
  // TexCoordArray only skips the unit selection and still sets the array, so the unit number 3 has
  // no effect.
  device->TexCoordArray(2, data, 3);
  EXPECT_EQ(gl.Calls, (Calls{"glTexCoordPointer(2, 0x1406, 0, p)", "glEnableClientState(0x8078)"}));
  device->Release();
  device = nullptr;
  CreateFull();
  device->MultiTexCoord1(1, 0.5f);
  device->MultiTexCoord2(2, 0.5f, 0.25f);
  device->MultiTexCoord3(3, 0.5f, 0.25f, 1);
  EXPECT_EQ(gl.Calls, (Calls{"glMultiTexCoord1fARB(0x84c1, 0.5)", "glMultiTexCoord2fARB(0x84c2, 0.5, 0.25)",
                             "glMultiTexCoord3fARB(0x84c3, 0.5, 0.25, 1)"}));
}

// ---- Flip -------------------------------------------------------------------------

int32_t g_now = 0;
// The timer source takes a plain function, so the time lives in a variable beside it and moves
// only when the test assigns it.
int32_t Now() { return g_now; }

// One presentation. reported is the swap interval the driver claims to have, and vsync is the one
// the mode asks for.
struct SwapCase {
  bool swapControl;
  int32_t reported;
  uint8_t vsync;
  Calls calls;
};

TEST_F(Recorded, FlipAppliesTheSwapIntervalBeforeEverySwap) {
  // The interval is read on each Flip but set only when it differs from the wanted one: reported 1
  // with vsync 1 sends no wglSwapIntervalEXT. Without swap control the frame is still flushed,
  // finished and swapped.
  const SwapCase cases[] = {
      {true, 0, 1, {"glFlush()", "glFinish()", "wglGetSwapIntervalEXT()", "wglSwapIntervalEXT(1)", "SwapBuffers()"}},
      {true, 1, 1, {"glFlush()", "glFinish()", "wglGetSwapIntervalEXT()", "SwapBuffers()"}},
      {true, 1, 0, {"glFlush()", "glFinish()", "wglGetSwapIntervalEXT()", "wglSwapIntervalEXT(0)", "SwapBuffers()"}},
      {false, 0, 1, {"glFlush()", "glFinish()", "SwapBuffers()"}},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.swapControl << c.reported << int(c.vsync));
    // The recorder lives through the whole loop, so the functions offered in an earlier case have
    // to be withdrawn first.
    gl.EntryPoints.clear();
    if (c.swapControl) gl.EntryPoints = {"wglSwapIntervalEXT", "wglGetSwapIntervalEXT"};
    vt::TOpenGL* d = Create();
    gl.Calls.clear();
    gl.SwapInterval = c.reported;
    // VSync changes after the device has been made and still takes effect, because Flip reads the
    // mode through its pointer each time.
    mode.VSync = c.vsync;
    d->Flip();
    EXPECT_EQ(gl.Calls, c.calls);
    d->Release();
    device = nullptr;
  }
}

TEST_F(Recorded, FlipPublishesTheFramesOfEachSecond) {
  // The engine is needed because Flip publishes the frame rate there, and GetFPS() is the only way
  // the test reads it.
  Ref<IEngine> engine;
  VortaineInit_mode(&mode, engine.Out());
  ASSERT_TRUE(engine);
  vt::SetTimerSource(Now);
  g_now = 5000;
  CreateFull();
  device->Flip();
  EXPECT_EQ(engine->GetFPS(), 1);  // the first Flip publishes one frame
  // These three frames fall less than 1000 ms after the publication at 5000, so they are only
  // counted. The frame at 6000 completes the second and publishes 3 + 1 = 4.
  const int32_t later[] = {5100, 5500, 5999};
  for (int32_t t : later) {
    g_now = t;
    device->Flip();
    EXPECT_EQ(engine->GetFPS(), 1);
  }
  g_now = 6000;
  device->Flip();
  EXPECT_EQ(engine->GetFPS(), 4);
  // Three seconds have passed but only one frame was drawn. The count is published as it is,
  // without dividing by the elapsed time, so the result is 1.
  g_now = 9000;
  device->Flip();
  EXPECT_EQ(engine->GetFPS(), 1);
  engine.Reset();
  vt_test::ReleaseUnheldManagers();  // the engine's own log and managers, before the fixture's log goes
}

// ---- Slot order ---------------------------------------------------------------------

TEST_F(Recorded, EverySlotThroughTheRawVtable) {
  CreateFull();
  using vt_test::CallSlot;
  // The slots belong to the IOpenGL interface, so the pointer is converted to it before it becomes
  // void*. Going straight from the class to void* could give another address if the interface is
  // not at its start.
  void* o = static_cast<IOpenGL*>(device);
  float m[16] = {};
  TText text("A");
  // The lambdas capture nothing, so they convert to plain function pointers; what they need comes
  // in as arguments. m serves as matrix, vertex data or plane, depending on the slot.
  struct Slot {
    int slot;
    void (*call)(void* o, float* m, PText t);
    const char* first;  // the first call it makes
  };
  // The slot numbers are the binary interface: inserting or moving a virtual method shifts them,
  // and a caller using the old numbers would reach the wrong method. Slot 12 and those from 55 on
  // only return values, and slots 0 to 2 handle references, so they are checked separately below.
  const Slot slots[] = {
      {3, [](void* o, float*, PText) { CallSlot<void, TBool, TBool>(o, 3, 1, 0); }, "glClear(0x4000)"},
      {4, [](void* o, float*, PText) { CallSlot<void>(o, 4); }, "glFlush()"},
      {5, [](void* o, float*, PText) { CallSlot<void>(o, 5); }, "glViewport(0, 0, 800, 600)"},
      {6, [](void* o, float*, PText) { CallSlot<void, int32_t, int32_t>(o, 6, 3, 4); }, "glViewport(0, 0, 800, 600)"},
      {7, [](void* o, float*, PText) { CallSlot<void, float, float, float, float>(o, 7, 1, 2, 3, 4); },
       "glViewport(0, 0, 800, 600)"},
      {8, [](void* o, float*, PText) { CallSlot<void, int32_t, int32_t, int32_t, int32_t>(o, 8, 1, 2, 3, 4); },
       "glViewport(1, 2, 3, 4)"},
      {9, [](void* o, float*, PText) { CallSlot<uint32_t, const char*, int32_t, int32_t>(o, 9, "X", 1, 2); },
       "glGenLists(256)"},
      {10, [](void* o, float*, PText t) { CallSlot<void, PText, uint32_t, float, float>(o, 10, t, 1u, 2, 3); },
       "glIsList(0x1)"},
      {11, [](void* o, float*, PText) { CallSlot<void, uint32_t>(o, 11, 5u); }, "glDeleteLists(0x5, 256)"},
      {13, [](void* o, float*, PText) { CallSlot<void, float, float, float>(o, 13, 1, 2, 3); }, "glColor3f(1, 2, 3)"},
      {14, [](void* o, float*, PText) { CallSlot<void, float, float, float, float>(o, 14, 1, 2, 3, 4); },
       "glColor4f(1, 2, 3, 4)"},
      {15, [](void* o, float*, PText) { CallSlot<void, float, float>(o, 15, 1, 2); }, "glVertex2f(1, 2)"},
      {16, [](void* o, float*, PText) { CallSlot<void, float, float, float>(o, 16, 1, 2, 3); }, "glVertex3f(1, 2, 3)"},
      {17, [](void* o, float*, PText) { CallSlot<void, float, float>(o, 17, 1, 2); }, "glTexCoord2f(1, 2)"},
      {18, [](void* o, float*, PText) { CallSlot<void, uint8_t, float, float>(o, 18, 1, 2, 3); },
       "glMultiTexCoord2fARB(0x84c1, 2, 3)"},
      {19, [](void* o, float*, PText) { CallSlot<void, float>(o, 19, 1); }, "glTexCoord1f(1)"},
      {20, [](void* o, float*, PText) { CallSlot<void, uint8_t, float>(o, 20, 1, 2); },
       "glMultiTexCoord1fARB(0x84c1, 2)"},
      {21, [](void* o, float*, PText) { CallSlot<void, float, float, float>(o, 21, 1, 2, 3); },
       "glTexCoord3f(1, 2, 3)"},
      {22, [](void* o, float*, PText) { CallSlot<void, uint8_t, float, float, float>(o, 22, 1, 2, 3, 4); },
       "glMultiTexCoord3fARB(0x84c1, 2, 3, 4)"},
      {23, [](void* o, float*, PText) { CallSlot<void, float, float, float>(o, 23, 1, 2, 3); }, "glNormal3f(1, 2, 3)"},
      {24, [](void* o, float*, PText) { CallSlot<void, uint16_t>(o, 24, 4); }, "glBegin(0x4)"},
      {25, [](void* o, float*, PText) { CallSlot<void>(o, 25); }, "glEnd()"},
      {26, [](void* o, float* m, PText) { CallSlot<void, int32_t, const void*>(o, 26, 3, m); },
       "glVertexPointer(3, 0x1406, 0, p)"},
      {27, [](void* o, float* m, PText) { CallSlot<void, int32_t, const void*>(o, 27, 4, m); },
       "glColorPointer(4, 0x1406, 0, p)"},
      {28, [](void* o, float* m, PText) { CallSlot<void, int32_t, const void*, uint8_t>(o, 28, 2, m, 0); },
       "glClientActiveTextureARB(0x84c0)"},
      {29, [](void* o, float* m, PText) { CallSlot<void, const void*>(o, 29, m); }, "glNormalPointer(0x1406, 0, p)"},
      {30, [](void* o, float*, PText) { CallSlot<void, uint16_t, int32_t>(o, 30, 4, 6); }, "glDrawArrays(0x4, 0, 6)"},
      {31, [](void* o, float*, PText) { CallSlot<void>(o, 31); }, "glDisableClientState(0x8074)"},
      {32, [](void* o, float*, PText) { CallSlot<void, uint32_t>(o, 32, 0xde1u); }, "glEnable(0xde1)"},
      {33, [](void* o, float*, PText) { CallSlot<void, uint32_t>(o, 33, 0xde1u); }, "glDisable(0xde1)"},
      {34, [](void* o, float*, PText) { CallSlot<void, TBool>(o, 34, 1); }, "glEnable(0x809d)"},
      {35, [](void* o, float*, PText) { CallSlot<void, uint8_t>(o, 35, 0); }, "glDisable(0xbe2)"},
      {36, [](void* o, float*, PText) { CallSlot<void, float, float, float, float>(o, 36, 90, 0, 0, 1); },
       "glRotatef(90, 0, 0, 1)"},
      {37, [](void* o, float*, PText) { CallSlot<void, float, float, float>(o, 37, 1, 2, 3); },
       "glTranslatef(1, 2, 3)"},
      {38, [](void* o, float*, PText) { CallSlot<void, float, float, float>(o, 38, 1, 2, 3); }, "glScalef(1, 2, 3)"},
      {39,
       [](void* o, float*, PText) {
         // Nine different numbers, so that two swapped arguments would show in the recorded text.
         CallSlot<void, float, float, float, float, float, float, float, float, float>(o, 39, 1, 2, 3, 4, 5, 6, 7, 8,
                                                                                       9);
       },
       "gluLookAt(1, 2, 3, 4, 5, 6, 7, 8, 9)"},
      {40, [](void* o, float* m, PText) { CallSlot<void, float*>(o, 40, m); }, "glGetFloatv(0xba6, p)"},
      {41, [](void* o, float* m, PText) { CallSlot<void, float*>(o, 41, m); }, "glGetFloatv(0xba7, p)"},
      {42, [](void* o, float* m, PText) { CallSlot<void, float*>(o, 42, m); }, "glGetFloatv(0xba8, p)"},
      {43, [](void* o, float* m, PText) { CallSlot<void, const float*>(o, 43, m); }, "glGetIntegerv(0xba0, p)"},
      {44, [](void* o, float* m, PText) { CallSlot<void, const float*>(o, 44, m); }, "glGetIntegerv(0xba0, p)"},
      {45, [](void* o, float* m, PText) { CallSlot<void, const float*>(o, 45, m); }, "glGetIntegerv(0xba0, p)"},
      {46, [](void* o, float*, PText) { CallSlot<void, float, float, float, float>(o, 46, 1, 2, 3, 4); },
       "glClearColor(1, 2, 3, 4)"},
      {47,
       [](void* o, float*, PText) {
         CallSlot<void, uint8_t, float, float, float, float, float, float, float>(o, 47, 0, 1, 1, 1, 1, 1, 1, 2);
       },
       "glEnable(0xb60)"},
      {48, [](void* o, float*, PText) { CallSlot<void>(o, 48); }, "glDisable(0xb60)"},
      {49, [](void* o, float*, PText) { CallSlot<void, uint8_t>(o, 49, 2); }, "glDisable(0xb44)"},
      {50, [](void* o, float*, PText) { CallSlot<void, uint8_t>(o, 50, 1); }, "glPolygonMode(0x408, 0x1b02)"},
      {51, [](void* o, float* m, PText) { CallSlot<void, uint8_t, const float*>(o, 51, 1, m); }, "glEnable(0x3001)"},
      {52, [](void* o, float*, PText) { CallSlot<void, uint8_t>(o, 52, 1); }, "glDisable(0x3001)"},
      {53, [](void* o, float*, PText) { CallSlot<void>(o, 53); }, "glEnable(0xb50)"},
      {54, [](void* o, float*, PText) { CallSlot<void>(o, 54); }, "glDisable(0x4000)"},
  };
  for (const Slot& s : slots) {
    gl.Calls.clear();
    // Slot 31 disables only the arrays that are enabled, so it would make no call on a device
    // without any. Enabling one first, and dropping those calls, frees this row from depending on
    // the rows before it.
    if (s.slot == 31) device->VertexArray(3, m), gl.Calls.clear();
    s.call(o, m, text);
    ASSERT_FALSE(gl.Calls.empty()) << "slot " << s.slot;
    EXPECT_EQ(gl.Calls.front(), s.first) << "slot " << s.slot;
  }
  EXPECT_EQ((CallSlot<uint32_t>(o, 12)), device->GetDefaultFont());
  // The capability queries, slots 55-68: each answers its own flag only.
  using vt::TGLCaps;
  // The order follows the slots: entry i belongs to slot 55 + i, so the last one,
  // HasPointParameters, is slot 68.
  bool TGLCaps::*const flags[] = {&TGLCaps::HasBGRA,
                                  &TGLCaps::HasMultisample,
                                  &TGLCaps::HasMultitexture,
                                  &TGLCaps::HasAnisotropy,
                                  &TGLCaps::HasVBO,
                                  &TGLCaps::HasGLSL,
                                  &TGLCaps::HasSwapControl,
                                  &TGLCaps::HasOcclusionQuery,
                                  &TGLCaps::HasTexEnvCombine,
                                  &TGLCaps::HasTexture3D,
                                  &TGLCaps::HasTextureCompression,
                                  &TGLCaps::HasCubeMap,
                                  &TGLCaps::HasFBO,
                                  &TGLCaps::HasPointParameters};
  for (int i = 0; i < 14; ++i) {
    // The flags are reset and one is set at a time, then all 14 queries are asked. With i = 0 only
    // HasBGRA is set, so slot 55 must answer yes and slots 56 to 68 no; two swapped methods would
    // fail for both of their flags.
    vt::GLCaps = TGLCaps();
    vt::GLCaps.*flags[i] = true;
    for (int j = 0; j < 14; ++j) EXPECT_EQ((CallSlot<TBool>(o, 55 + j)) != 0, i == j) << i << " " << 55 + j;
  }
  // Create() left one reference, so AddRef through slot 1 gives 2 and Release through slot 2
  // brings it back to 1.
  EXPECT_EQ((CallSlot<uint32_t>(o, 1)), 2u);
  EXPECT_EQ((CallSlot<uint32_t>(o, 2)), 1u);
  void* out = nullptr;
  EXPECT_EQ(device->QueryInterface(IOpenGL::IID(), &out), VT_S_OK);
  EXPECT_EQ(out, o);
  // QueryInterface added a reference for the pointer it handed out. It is given back here, and the
  // fixture's own remains for TearDown.
  device->Release();
}

}  // namespace
