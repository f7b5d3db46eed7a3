// The capability table: what the driver offers, found once when the device is
// created and read-only afterwards. Its entry points are the extension half
// of the GL table (gl_api.h); every one of them may be null.
#ifndef VT_GL_GL_CAPS_H
#define VT_GL_GL_CAPS_H

#include <stdint.h>

#include <string>

namespace vt {

struct TGLCaps {
  bool HasSwapControl = false;         // WGL_EXT_swap_control
  bool HasMultitexture = false;        // GL_ARB_multitexture
  bool HasAnisotropy = false;          // GL_EXT_texture_filter_anisotropic
  bool HasBGRA = false;                // GL_EXT_bgra
  bool HasVBO = false;                 // GL_ARB_vertex_buffer_object
  bool HasFBO = false;                 // GL_EXT_framebuffer_object
  bool HasTexEnvCombine = false;       // GL_ARB_texture_env_combine or GL_EXT_texture_env_combine
  bool HasGenerateMipmap = false;      // GL_SGIS_generate_mipmap
  bool HasCubeMap = false;             // GL_ARB_texture_cube_map
  bool HasTexture3D = false;           // GL_EXT_texture3D
  bool HasTextureCompression = false;  // GL_EXT_texture_compression_s3tc with GL_ARB_texture_compression
  bool HasPointParameters = false;     // GL_ARB_point_parameters
  bool HasOcclusionQuery = false;      // GL_ARB_occlusion_query
  bool HasGLSL = false;                // the shader-object group
  bool HasMultisample = false;         // the multisample probe found a format

  int32_t MaxTextureUnits = 0;
  int32_t MaxAnisotropy = 1;  // 1 also when the Anisotropy setting is off

  int32_t MultisampleFormat = 0;            // the probe's pixel format
  void* wglChoosePixelFormatARB = nullptr;  // Windows only, as the probe fetched it
};

extern TGLCaps GLCaps;

// The substring rule of the extension tests: the name anywhere in the
// extension string, case-sensitive, with no check of the separating blanks.
bool ExtensionInString(const std::string& extensions, const char* name);

// Runs with the device's context current: logs the driver and every
// extension line, fetches the extension entry points into GL and writes
// GLCaps (the multisample fields excepted, which the probe sets).
void DiscoverCapabilities(bool anisotropySetting);

// The sample-count rule of the multisample probe. samples -1 asks for 4,
// then 2, and writes the count found back; any other count is tried once.
// attempt(n) answers a pixel format index, 0 for none. Answers the format.
template <class Attempt>
int32_t ChooseMultisampleFormat(int32_t* samples, Attempt attempt) {
  if (*samples != -1) return attempt(*samples);
  const int32_t automatic[] = {4, 2};
  for (int32_t n : automatic) {
    int32_t format = attempt(n);
    if (format != 0) {
      *samples = n;
      return format;
    }
  }
  return 0;
}

}  // namespace vt

#endif
