// TOpenGL: the one rendering context of the process and IOpenGL over it.
#ifndef VT_GL_SYS_GL_H
#define VT_GL_SYS_GL_H

#include "core/interfaced.h"
#include "host/sys_wnd.h"
#include "platform/gl_context.h"
#include "vortaine/engine.h"
#include "vortaine/opengl.h"

namespace vt {

// Implements IOpenGL by calling the global GL table, so the methods act on whichever context is
// current, not on one picked through GLContext. The object holds little state of its own, and it
// only borrows the device context and display settings it is given.
class TOpenGL final : public TInterfacedObject<IOpenGL> {
 public:
  // Sets up the context on the surface's device context with its display
  // settings, which it keeps reading (and, for an automatic sample count,
  // writes back): probe, pixel format, context made current, capability
  // discovery, default state and font. Without any pixel format, or without
  // an OpenGL 1.1 or GLU function of the GL list, the process ends.
  explicit TOpenGL(const TSurface& surface);
  // Logs the release and clears g.OpenGL if it points to this object.
  ~TOpenGL() override;

  void VT_CALL Clear(TBool color, TBool depth) override;
  // Call once per frame: besides swapping the buffers it advances the frame counter behind the
  // published FPS.
  void VT_CALL Flip() override;
  void VT_CALL Begin2D() override;
  void VT_CALL Begin2DEx(int32_t width, int32_t height) override;
  void VT_CALL Begin3D(float zNear, float zFar, float fovY, float aspect) override;
  void VT_CALL SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // Returns the first of 256 consecutive display lists. That number is the font's handle for
  // PrintText and FreeBitmapFont.
  uint32_t VT_CALL CreateBitmapFont(const char* name, int32_t width, int32_t height) override;
  // The position goes through the current matrices, so after Begin2D it is in pixels from the
  // upper left corner.
  void VT_CALL PrintText(PText text, uint32_t font, float x, float y) override;
  void VT_CALL FreeBitmapFont(uint32_t font) override;
  // The font made during setup; it stays 0 if setup ended early.
  uint32_t VT_CALL GetDefaultFont() override { return DefaultFont; }
  void VT_CALL Color3(float r, float g, float b) override;
  void VT_CALL Color4(float r, float g, float b, float a) override;
  void VT_CALL Vertex2(float x, float y) override;
  void VT_CALL Vertex3(float x, float y, float z) override;
  void VT_CALL TexCoord2(float s, float t) override;
  void VT_CALL MultiTexCoord2(uint8_t texUnit, float s, float t) override;
  void VT_CALL TexCoord1(float s) override;
  void VT_CALL MultiTexCoord1(uint8_t texUnit, float s) override;
  void VT_CALL TexCoord3(float s, float t, float r) override;
  void VT_CALL MultiTexCoord3(uint8_t texUnit, float s, float t, float r) override;
  void VT_CALL Normal3(float x, float y, float z) override;
  void VT_CALL BeginPrimitive(uint16_t mode) override;
  void VT_CALL EndPrimitive() override;
  // The array calls record pointers for DrawArrays and stay in force until DisableArrays.
  void VT_CALL VertexArray(int32_t size, const void* data) override;
  void VT_CALL ColorArray(int32_t size, const void* data) override;
  void VT_CALL TexCoordArray(int32_t size, const void* data, uint8_t texUnit) override;
  void VT_CALL NormalArray(const void* data) override;
  // Starts at element 0 of each enabled array, so those arrays need at least count elements.
  void VT_CALL DrawArrays(uint16_t mode, int32_t count) override;
  void VT_CALL DisableArrays() override;
  void VT_CALL Enable(uint32_t cap) override;
  void VT_CALL Disable(uint32_t cap) override;
  void VT_CALL SetMultisample(TBool enabled) override;
  void VT_CALL SetBlending(uint8_t mode) override;
  void VT_CALL Rotate(float angle, float x, float y, float z) override;
  void VT_CALL Translate(float x, float y, float z) override;
  void VT_CALL Scale(float x, float y, float z) override;
  void VT_CALL LookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
                      float upY, float upZ) override;
  void VT_CALL GetModelViewMatrix(TMatrix4& m) override;
  void VT_CALL GetProjectionMatrix(TMatrix4& m) override;
  void VT_CALL GetTextureMatrix(TMatrix4& m) override;
  void VT_CALL SetModelViewMatrix(const TMatrix4& m) override;
  void VT_CALL SetProjectionMatrix(const TMatrix4& m) override;
  void VT_CALL SetTextureMatrix(const TMatrix4& m) override;
  void VT_CALL SetClearColor(float r, float g, float b, float a) override;
  void VT_CALL FogOn(uint8_t mode, float r, float g, float b, float a, float density, float start, float end) override;
  void VT_CALL FogOff() override;
  void VT_CALL SetCulling(uint8_t mode) override;
  void VT_CALL SetPolygonMode(uint8_t mode) override;
  void VT_CALL EnableClipPlane(uint8_t index, const TVector4& plane) override;
  void VT_CALL DisableClipPlane(uint8_t index) override;
  void VT_CALL LightingOn() override;
  void VT_CALL LightingOff() override;
  TBool VT_CALL HasBGRA() override;
  TBool VT_CALL HasMultisample() override;
  TBool VT_CALL HasMultitexture() override;
  TBool VT_CALL HasAnisotropy() override;
  TBool VT_CALL HasVBO() override;
  TBool VT_CALL HasGLSL() override;
  TBool VT_CALL HasSwapControl() override;
  TBool VT_CALL HasOcclusionQuery() override;
  TBool VT_CALL HasTexEnvCombine() override;
  TBool VT_CALL HasTexture3D() override;
  TBool VT_CALL HasTextureCompression() override;
  TBool VT_CALL HasCubeMap() override;
  TBool VT_CALL HasFBO() override;
  TBool VT_CALL HasPointParameters() override;

  // Null until SetUpContext has created the context.
  platform::GlContext Context() const { return GLContext; }

 private:
  // Logs each missing function and ends the process. False matters only when the exit call
  // returns.
  bool HasRequiredFunctions();
  // Has to run before the surface's pixel format is set; writes the multisample fields of GLCaps
  // and possibly Mode->Samples.
  void ProbeMultisample();
  void SetUpContext();
  void SetDefaultState();
  void ApplySwapInterval();
  void Projection2D(int32_t width, int32_t height);
  // Takes the GL matrix mode to load into and restores the mode that was selected before.
  void LoadMatrix(uint32_t mode, const TMatrix4& m);

  platform::DeviceContext DC;
  // Not owned, and read during setup, in Flip and in the Begin calls, so it has to outlive this
  // object. Changes to ResX, ResY or VSync are picked up at the next use.
  TDisplayMode* Mode;
  platform::GlContext GLContext = nullptr;
  // The request handed to both the format choice and the format setting, so the two agree.
  platform::PixelFormatRequest PixelFormat = {0, 0, 0};
  // Timer value in milliseconds from which Flip publishes the next count.
  int32_t NextFPSTime = 0;
  // Frames since the last publication, not since the start.
  int32_t FrameCount = 0;
  // Also used by PrintText in place of a font that is not a display list.
  uint32_t DefaultFont = 0;
  // These four flags mirror the client states switched on by the array methods, and DisableArrays
  // clears them together. Client states changed by direct GL calls do not show here.
  bool VertexArrayOn = false;
  bool ColorArrayOn = false;
  bool TexCoordArrayOn = false;
  bool NormalArrayOn = false;
};

}  // namespace vt

#endif
