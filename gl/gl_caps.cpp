// Extension discovery: the driver's identification, then the extensions in
// a fixed order, each with its entry points, flag, limit and log line.
#include "gl/gl_caps.h"

#include <string.h>

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_system.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"

namespace vt {

namespace {

// Some Windows drivers answer small numbers instead of null.
bool IsEntryPoint(void* p) {
  // The signed type lets an all-ones pointer compare equal to -1. The values 0 to 3 and -1 are
  // refused, while an address such as 0x1000 passes.
  intptr_t v = reinterpret_cast<intptr_t>(p);
  return !(v == 0 || v == 1 || v == 2 || v == 3 || v == -1);
}

// One extension function of the list: its group, name, providers and the
// table slot it is stored in.
struct TExtensionEntry {
  TGLGroup Group;
  const char* Name;
  const char* Providers;
  void (*Store)(void* entryPoint);
};

// Turns each row of the function list into one entry: the name as a string for the lookup, and a
// lambda that casts the address to that function's own pointer type. The lambda must capture
// nothing, since only then does it convert to the plain function pointer in Store.
#define VT_GL_EXTENSION_ENTRY(ret, name, params, args, group, providers) \
  {TGLGroup::group, #name, providers, [](void* p) { GL.name = reinterpret_cast<PFN_##name>(p); }},
// Row order matters: within a group, the first row decides whether the group counts as found.
const TExtensionEntry kExtensionEntries[] = {VT_GL_EXT_FUNCS(VT_GL_EXTENSION_ENTRY)};
#undef VT_GL_EXTENSION_ENTRY

// Stores on failure too, so a refused address reaches the table as null and callers can test the
// slot itself.
bool Fetch(const TExtensionEntry& e) {
  void* p = GLSystem.ExtensionProc(e.Name, e.Providers);
  if (!IsEntryPoint(p)) p = nullptr;
  e.Store(p);
  return p != nullptr;
}

// The group's first function, the one that decides; whether it was found.
bool FetchFirst(TGLGroup group) {
  // Stops at the first row of the group even when its fetch fails; a group without rows answers
  // false.
  for (const TExtensionEntry& e : kExtensionEntries)
    if (e.Group == group) return Fetch(e);
  return false;
}

// The rest of the group, in list order.
void FetchRest(TGLGroup group) {
  // Passes over the deciding row, which FetchFirst has already stored. The results are dropped, so
  // a group can be flagged as found while one of its later slots is null.
  bool first = true;
  for (const TExtensionEntry& e : kExtensionEntries) {
    if (e.Group != group) continue;
    if (!first) Fetch(e);
    first = false;
  }
}

// The usual rule: the rest only when the first was found.
bool FetchGroup(TGLGroup group) {
  bool found = FetchFirst(group);
  if (found) FetchRest(group);
  return found;
}

void Status(const char* name, bool ok) { LogStatus(TLogTag::OpenGL, name, ok ? "Ok" : "Failed"); }

void Value(const TText& text) { LogText(TLogTag::OpenGL, text); }

TText GLText(GLenum name) {
  // glGetString answers null on an error; the empty text used instead makes the later name
  // searches find nothing.
  const GLubyte* s = GL.glGetString(name);
  return TText(s ? reinterpret_cast<const char*>(s) : "");
}

void DiscoverSwapControl() {
  GLCaps.HasSwapControl = FetchGroup(TGLGroup::SwapControl);
  Status("WGL_EXT_swap_control", GLCaps.HasSwapControl);
}

void DiscoverMultitexture() {
  GLCaps.HasMultitexture = FetchGroup(TGLGroup::Multitexture);
  Status("GL_ARB_multitexture", GLCaps.HasMultitexture);
  if (!GLCaps.HasMultitexture) return;
  // Starts at zero because glGetIntegerv leaves the variable untouched when the query raises an
  // error.
  GLint units = 0;
  GL.glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
  GLCaps.MaxTextureUnits = units;
  Value(TText("GL_MAX_TEXTURE_UNITS_ARB:            ") + IntToText(units));
}

void DiscoverAnisotropy(const std::string& ext, bool anisotropySetting) {
  // The extension string alone decides here, as no entry point is fetched for this extension.
  GLCaps.HasAnisotropy = ExtensionInString(ext, "GL_EXT_texture_filter_anisotropic");
  Status("GL_EXT_texture_filter_anisotropic", GLCaps.HasAnisotropy);
  if (!GLCaps.HasAnisotropy) return;
  GLint maximum = 0;
  GL.glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
  // A limit of 1 means no anisotropic filtering. With the setting off, a driver maximum of 16 is
  // stored and logged as 1, while HasAnisotropy stays true.
  GLCaps.MaxAnisotropy = anisotropySetting ? maximum : 1;
  Value(TText("GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:   ") + IntToText(GLCaps.MaxAnisotropy));
}

void DiscoverBuffers() {
  GLCaps.HasVBO = FetchGroup(TGLGroup::VBO);
  Status("GL_ARB_vertex_buffer_object", GLCaps.HasVBO);
}

void DiscoverFramebuffers() {
  GLCaps.HasFBO = FetchGroup(TGLGroup::FBO);
  Status("GL_EXT_framebuffer_object", GLCaps.HasFBO);
}

// The two combine lines are written only after the mipmap line when neither
// extension is there.
void DiscoverCombineAndMipmaps(const std::string& ext) {
  // The ARB name is tried first and the EXT name only in its absence, so at most one success line
  // is written. Neither branch writes false: the flag relies on GLCaps having been reset before
  // discovery.
  if (ExtensionInString(ext, "GL_ARB_texture_env_combine")) {
    GLCaps.HasTexEnvCombine = true;
    Status("GL_ARB_texture_env_combine", true);
  } else if (ExtensionInString(ext, "GL_EXT_texture_env_combine")) {
    GLCaps.HasTexEnvCombine = true;
    Status("GL_EXT_texture_env_combine", true);
  }
  GLCaps.HasGenerateMipmap = ExtensionInString(ext, "GL_SGIS_generate_mipmap");
  Status("GL_SGIS_generate_mipmap", GLCaps.HasGenerateMipmap);
  if (!GLCaps.HasTexEnvCombine) {
    Status("GL_ARB_texture_env_combine", false);
    Status("GL_EXT_texture_env_combine", false);
  }
}

void DiscoverCompression(const std::string& ext) {
  bool found = FetchFirst(TGLGroup::Compression);  // kept whatever follows
  // The first function was fetched before these tests, so its slot may be filled while the flag is
  // false. Code that wants S3TC must therefore go by the flag, not by the pointer.
  GLCaps.HasTextureCompression = ExtensionInString(ext, "GL_EXT_texture_compression_s3tc") && found &&
                                 ExtensionInString(ext, "GL_ARB_texture_compression");
  if (GLCaps.HasTextureCompression) FetchRest(TGLGroup::Compression);
  Status("GL_EXT_texture_compression_s3tc", GLCaps.HasTextureCompression);
}

void DiscoverPointParameters() {
  GLCaps.HasPointParameters = FetchGroup(TGLGroup::PointParameters);
  Status("GL_ARB_point_parameters", GLCaps.HasPointParameters);
}

void DiscoverOcclusionQueries() {
  GLCaps.HasOcclusionQuery = FetchGroup(TGLGroup::OcclusionQuery);
  Status("GL_ARB_occlusion_query", GLCaps.HasOcclusionQuery);
}

void DiscoverShaders() {
  // One function decides for all four extension names below; the extension string is not
  // consulted. That is why the four lines always share one result.
  GLCaps.HasGLSL = FetchFirst(TGLGroup::GLSL);
  if (!GLCaps.HasGLSL) {
    const char* order[] = {"GL_ARB_shading_language_100", "GL_ARB_shader_objects", "GL_ARB_vertex_shader",
                           "GL_ARB_fragment_shader"};
    for (const char* name : order) Status(name, false);
    return;
  }
  FetchRest(TGLGroup::GLSL);
  // The success lines follow a different order from the failure lines above, so the two arrays
  // cannot be merged without changing the log.
  const char* order[] = {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
                         "GL_ARB_shading_language_100"};
  for (const char* name : order) Status(name, true);
  // The query has to come before the error check, which decides whether its text is used; on an
  // error the line carries the fixed 1.051.
  TText version = GLText(GL_SHADING_LANGUAGE_VERSION_ARB);
  if (GL.glGetError() != GL_NO_ERROR)
    Value(TText("GL_SHADING_LANGUAGE_VERSION:          1.051"));
  else
    Value(TText("GL_SHADING_LANGUAGE_VERSION:         ") + version);
}

}  // namespace

bool ExtensionInString(const std::string& extensions, const char* name) {
  // Matches inside longer names too: GL_EXT_texture is found in a string that holds only
  // GL_EXT_texture3D.
  return extensions.find(name) != std::string::npos;
}

void DiscoverCapabilities(bool anisotropySetting) {
  Value(TText("Vendor   : ") + GLText(GL_VENDOR));
  Value(TText("Version  : ") + GLText(GL_VERSION));
  Value(TText("Renderer : ") + GLText(GL_RENDERER));
  // Read once and handed to each string-based test below; the other tests go by entry points.
  const std::string ext = GLText(GL_EXTENSIONS).Str();

  DiscoverSwapControl();
  DiscoverMultitexture();
  DiscoverAnisotropy(ext, anisotropySetting);
  GLCaps.HasBGRA = ExtensionInString(ext, "GL_EXT_bgra");
  Status("GL_EXT_bgra", GLCaps.HasBGRA);
  DiscoverBuffers();
  DiscoverFramebuffers();
  DiscoverCombineAndMipmaps(ext);
  GLCaps.HasCubeMap = ExtensionInString(ext, "GL_ARB_texture_cube_map");
  Status("GL_ARB_texture_cube_map", GLCaps.HasCubeMap);
  // Decided by its first entry point rather than by the string, unlike the cube map flag just
  // above.
  GLCaps.HasTexture3D = FetchGroup(TGLGroup::Texture3D);
  Status("GL_EXT_texture3D", GLCaps.HasTexture3D);
  DiscoverCompression(ext);
  DiscoverPointParameters();
  DiscoverOcclusionQueries();
  DiscoverShaders();
}

}  // namespace vt
