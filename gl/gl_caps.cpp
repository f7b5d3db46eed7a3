// Extension discovery: the driver's identification, then the extensions in
// a fixed order, each with its entry points, flag, limit and log line.
#include "gl/gl_caps.h"

#include <string.h>

#include "engine/managers.h"
#include "gl/gl_api.h"
#include "gl/gl_system.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"

namespace vt {

namespace {

// The extensions that provide each entry point, from the one list.
#define VT_GL_PROVIDERS(ret, name, params, args, providers) const char* const kProviders_##name = providers;
VT_GL_EXT_FUNCS(VT_GL_PROVIDERS)
#undef VT_GL_PROVIDERS

// Some Windows drivers answer small numbers instead of null.
bool IsEntryPoint(void* p) {
  intptr_t v = reinterpret_cast<intptr_t>(p);
  return !(v == 0 || v == 1 || v == 2 || v == 3 || v == -1);
}

template <class F>
bool FetchInto(F& slot, const char* name, const char* providers) {
  void* p = GLSystem.ExtensionProc(name, providers);
  slot = IsEntryPoint(p) ? reinterpret_cast<F>(p) : nullptr;
  return slot != nullptr;
}
#define VT_FETCH(name) FetchInto(GL.name, #name, kProviders_##name)

void Status(const char* name, bool ok) {
  if (g.Log) g.Log->PrintStatus("OGL", name, ok ? "Ok" : "Failed");
}

void Value(const TText& text) {
  if (g.Log) g.Log->PrintTag("OGL", text);
}

TText GLText(GLenum name) {
  const GLubyte* s = GL.glGetString(name);
  return TText(s ? reinterpret_cast<const char*>(s) : "");
}

void DiscoverSwapControl() {
  GLCaps.HasSwapControl = VT_FETCH(wglSwapIntervalEXT);
  if (GLCaps.HasSwapControl) VT_FETCH(wglGetSwapIntervalEXT);
  Status("WGL_EXT_swap_control", GLCaps.HasSwapControl);
}

void DiscoverMultitexture() {
  GLCaps.HasMultitexture = VT_FETCH(glActiveTextureARB);
  if (GLCaps.HasMultitexture) {
    VT_FETCH(glClientActiveTextureARB);
    VT_FETCH(glMultiTexCoord1fARB);
    VT_FETCH(glMultiTexCoord1fvARB);
    VT_FETCH(glMultiTexCoord2fARB);
    VT_FETCH(glMultiTexCoord2fvARB);
    VT_FETCH(glMultiTexCoord3fARB);
    VT_FETCH(glMultiTexCoord3fvARB);
    VT_FETCH(glMultiTexCoord4fARB);
    VT_FETCH(glMultiTexCoord4fvARB);
  }
  Status("GL_ARB_multitexture", GLCaps.HasMultitexture);
  if (!GLCaps.HasMultitexture) return;
  GLint units = 0;
  GL.glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
  GLCaps.MaxTextureUnits = units;
  Value(TText("GL_MAX_TEXTURE_UNITS_ARB:            ") + IntToText(units));
}

void DiscoverAnisotropy(const std::string& ext, bool anisotropySetting) {
  GLCaps.HasAnisotropy = ExtensionInString(ext, "GL_EXT_texture_filter_anisotropic");
  Status("GL_EXT_texture_filter_anisotropic", GLCaps.HasAnisotropy);
  if (!GLCaps.HasAnisotropy) return;
  GLint maximum = 0;
  GL.glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
  GLCaps.MaxAnisotropy = anisotropySetting ? maximum : 1;
  Value(TText("GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:   ") + IntToText(GLCaps.MaxAnisotropy));
}

void DiscoverBuffers() {
  GLCaps.HasVBO = VT_FETCH(glBindBufferARB);
  if (GLCaps.HasVBO) {
    VT_FETCH(glDeleteBuffersARB);
    VT_FETCH(glGenBuffersARB);
    VT_FETCH(glBufferDataARB);
    VT_FETCH(glBufferSubDataARB);
    VT_FETCH(glIsBufferARB);
    VT_FETCH(glGetBufferSubDataARB);
    VT_FETCH(glMapBufferARB);
    VT_FETCH(glUnmapBufferARB);
    VT_FETCH(glGetBufferParameterivARB);
    VT_FETCH(glGetBufferPointervARB);
  }
  Status("GL_ARB_vertex_buffer_object", GLCaps.HasVBO);
}

void DiscoverFramebuffers() {
  GLCaps.HasFBO = VT_FETCH(glIsRenderbufferEXT);
  if (GLCaps.HasFBO) {
    VT_FETCH(glBindRenderbufferEXT);
    VT_FETCH(glDeleteRenderbuffersEXT);
    VT_FETCH(glGenRenderbuffersEXT);
    VT_FETCH(glRenderbufferStorageEXT);
    VT_FETCH(glGetRenderbufferParameterivEXT);
    VT_FETCH(glIsFramebufferEXT);
    VT_FETCH(glBindFramebufferEXT);
    VT_FETCH(glDeleteFramebuffersEXT);
    VT_FETCH(glGenFramebuffersEXT);
    VT_FETCH(glCheckFramebufferStatusEXT);
    VT_FETCH(glFramebufferTexture1DEXT);
    VT_FETCH(glFramebufferTexture2DEXT);
    VT_FETCH(glFramebufferTexture3DEXT);
    VT_FETCH(glFramebufferRenderbufferEXT);
    VT_FETCH(glGetFramebufferAttachmentParameterivEXT);
    VT_FETCH(glGenerateMipmapEXT);
  }
  Status("GL_EXT_framebuffer_object", GLCaps.HasFBO);
}

// The two combine lines are written only after the mipmap line when neither
// extension is there.
void DiscoverCombineAndMipmaps(const std::string& ext) {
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
  bool found = VT_FETCH(glCompressedTexImage1DARB);  // kept whatever follows
  GLCaps.HasTextureCompression = ExtensionInString(ext, "GL_EXT_texture_compression_s3tc") && found &&
                                 ExtensionInString(ext, "GL_ARB_texture_compression");
  if (GLCaps.HasTextureCompression) {
    VT_FETCH(glCompressedTexImage2DARB);
    VT_FETCH(glCompressedTexImage3DARB);
  }
  Status("GL_EXT_texture_compression_s3tc", GLCaps.HasTextureCompression);
}

void DiscoverPointParameters() {
  GLCaps.HasPointParameters = VT_FETCH(glPointParameterfARB);
  if (GLCaps.HasPointParameters) VT_FETCH(glPointParameterfvARB);
  Status("GL_ARB_point_parameters", GLCaps.HasPointParameters);
}

void DiscoverOcclusionQueries() {
  GLCaps.HasOcclusionQuery = VT_FETCH(glGenQueriesARB);
  if (GLCaps.HasOcclusionQuery) {
    VT_FETCH(glDeleteQueriesARB);
    VT_FETCH(glIsQueryARB);
    VT_FETCH(glBeginQueryARB);
    VT_FETCH(glEndQueryARB);
    VT_FETCH(glGetQueryivARB);
    VT_FETCH(glGetQueryObjectivARB);
    VT_FETCH(glGetQueryObjectuivARB);
  }
  Status("GL_ARB_occlusion_query", GLCaps.HasOcclusionQuery);
}

void FetchShaderGroup() {
  VT_FETCH(glCreateProgramObjectARB);
  VT_FETCH(glCreateShaderObjectARB);
  VT_FETCH(glShaderSourceARB);
  VT_FETCH(glAttachObjectARB);
  VT_FETCH(glLinkProgramARB);
  VT_FETCH(glUseProgramObjectARB);
  VT_FETCH(glCompileShaderARB);
  VT_FETCH(glGetObjectParameterivARB);
  VT_FETCH(glGetAttribLocationARB);
  VT_FETCH(glGetUniformLocationARB);
  VT_FETCH(glVertexAttrib1fARB);
  VT_FETCH(glVertexAttrib2fARB);
  VT_FETCH(glVertexAttrib3fARB);
  VT_FETCH(glUniform1fARB);
  VT_FETCH(glUniform2fARB);
  VT_FETCH(glUniform3fARB);
  VT_FETCH(glUniform4fARB);
  VT_FETCH(glUniform1iARB);
}

void DiscoverShaders() {
  GLCaps.HasGLSL = VT_FETCH(glDeleteObjectARB);
  if (!GLCaps.HasGLSL) {
    const char* order[] = {"GL_ARB_shading_language_100", "GL_ARB_shader_objects", "GL_ARB_vertex_shader",
                           "GL_ARB_fragment_shader"};
    for (const char* name : order) Status(name, false);
    return;
  }
  FetchShaderGroup();
  const char* order[] = {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
                         "GL_ARB_shading_language_100"};
  for (const char* name : order) Status(name, true);
  TText version = GLText(GL_SHADING_LANGUAGE_VERSION_ARB);
  if (GL.glGetError() != GL_NO_ERROR)
    Value(TText("GL_SHADING_LANGUAGE_VERSION:          1.051"));
  else
    Value(TText("GL_SHADING_LANGUAGE_VERSION:         ") + version);
}

}  // namespace

bool ExtensionInString(const std::string& extensions, const char* name) {
  return extensions.find(name) != std::string::npos;
}

void DiscoverCapabilities(bool anisotropySetting) {
  Value(TText("Vendor   : ") + GLText(GL_VENDOR));
  Value(TText("Version  : ") + GLText(GL_VERSION));
  Value(TText("Renderer : ") + GLText(GL_RENDERER));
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
  GLCaps.HasTexture3D = VT_FETCH(glTexImage3DEXT);
  Status("GL_EXT_texture3D", GLCaps.HasTexture3D);
  DiscoverCompression(ext);
  DiscoverPointParameters();
  DiscoverOcclusionQueries();
  DiscoverShaders();
}

}  // namespace vt
