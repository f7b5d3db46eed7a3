/*
 * Implements the OpenGL device: it brings up a rendering context on the surface's DC and then
 * turns the interface's calls into fixed-function GL calls. Construction resets the shared GLCaps,
 * loads the GL table, checks the required functions, optionally probes for multisampling, sets the
 * pixel format, makes the context current and only then discovers extensions. Drawing calls go
 * through the global GL table and act on whichever context is current, so most state lives in GL,
 * not in the object. A frame typically picks a projection with one of the Begin2D or Begin3D
 * calls, draws, and ends in Flip, which swaps and counts it.
 */
#include "gl/sys_gl.h"

#include <string.h>

#include "core/engine_calls.h"
#include "core/guarded.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/gl_system.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"

namespace vt {

namespace {

// Font builders leave GL_OUT_OF_MEMORY pending on some drivers; it must not
// be blamed on whatever the host calls next.
void DrainErrors() {
  // The cap of 16 keeps the loop finite if an error is reported on every call. With three errors
  // pending, the body runs three times and the fourth call ends it.
  for (int i = 0; i < 16 && GL.glGetError() != GL_NO_ERROR; ++i) {
  }
}

// The unit constants are consecutive, so unit 2 gives GL_TEXTURE2_ARB.
GLenum TextureUnit(uint8_t texUnit) { return GL_TEXTURE0_ARB + texUnit; }

}  // namespace

// ---- Creation ---------------------------------------------------------------

TOpenGL::TOpenGL(const TSurface& surface) : DC(surface.DC), Mode(surface.Mode) {
  LogInit(TLogTag::OpenGL);
  // GLCaps is global, so it is reset to keep an earlier device's findings out of this one. The
  // table must be loaded before the required functions can be checked, and both come before any GL
  // call.
  GLCaps = TGLCaps();
  GLSystem.LoadTable();
  if (!HasRequiredFunctions()) return;
  SetUpContext();
}

TOpenGL::~TOpenGL() {
  LogFree(TLogTag::OpenGL);
  // Cleared only if it still points here, so destroying one device does not unregister another
  // that has taken its place.
  if (g.OpenGL == this) g.OpenGL = nullptr;
}

// Without one of them (no GLU on the system, an OpenGL older than 1.1) the
// device cannot work at all: the process ends as it does without a pixel
// format, naming what is missing, rather than at the first null call.
bool TOpenGL::HasRequiredFunctions() {
  const std::vector<const char*> missing = MissingRequiredFunctions();
  if (missing.empty()) return true;
  for (const char* name : missing) LogStatus(TLogTag::OpenGL, TText("Required function ") + name, "Failed");
  GLSystem.ExitProcess(0);
  // Reached when the ExitProcess entry in the table returns, as a replacement may; the constructor
  // then stops before touching the context.
  return false;
}

void TOpenGL::SetUpContext() {
  // The probe comes first because its format, if it finds one, replaces the ordinary choice below,
  // and on Windows a window's pixel format can be set only once.
  if (Mode->AntiAliasing) {
    ProbeMultisample();
    // Samples is read after the probe, which replaces an automatic -1 with the count it found.
    if (GLCaps.HasMultisample)
      LogStatus(TLogTag::OpenGL, TText("AntiAliasing ") + IntToText(Mode->Samples) + "x", "Ok");
    else
      LogStatus(TLogTag::OpenGL, "WGL_multisample", "Failed");
  }
  PixelFormat = {Mode->Bpp, 24, 0};
  int32_t format = GLSystem.ChoosePixelFormat(DC, PixelFormat);
  // The ordinary choice is made in either case and stays in force when the probe found nothing.
  if (Mode->AntiAliasing && GLCaps.HasMultisample) format = GLCaps.MultisampleFormat;
  if (format == 0) {
    LogStatus(TLogTag::OpenGL, "Pixel format", "Failed");
    GLSystem.ExitProcess(0);
    return;
  }
  GLSystem.SetPixelFormat(DC, format, PixelFormat);
  GLContext = GLSystem.CreateContext(DC);
  // The context must be current before the next three steps: discovery queries the driver, the
  // default state is stored in the context, and the font needs display lists.
  GLSystem.MakeCurrent(DC, GLContext);
  DiscoverCapabilities(Mode->Anisotropy != 0);
  SetDefaultState();
  DefaultFont = CreateBitmapFont("FixedSys", 16, 16);
}

void TOpenGL::ProbeMultisample() {
  GLCaps.HasMultisample = false;
  const platform::PixelFormatRequest request = {Mode->Bpp, 24, 8};
  platform::MultisampleProbe* probe = GLSystem.OpenMultisampleProbe(request);
  // Without a probe the flag stays false, and SetUpContext goes on with the ordinary format.
  if (!probe) return;
  GLCaps.wglChoosePixelFormatARB = GLSystem.ProbeChooserEntryPoint(probe);
  // Samples is passed by address so that an automatic request can be resolved. With -1, if 4
  // samples give format 0 and 2 give format 7, Samples becomes 2 and the format 7. If both fail,
  // Samples stays -1 and the format is 0, which leaves HasMultisample false.
  GLCaps.MultisampleFormat = ChooseMultisampleFormat(
      &Mode->Samples, [probe](int32_t samples) { return GLSystem.ProbeMultisampleFormat(probe, samples); });
  GLCaps.HasMultisample = GLCaps.MultisampleFormat != 0;
  // Closed last, because both the entry point and the format attempts above need the probe.
  GLSystem.CloseMultisampleProbe(probe);
}

void TOpenGL::SetDefaultState() {
  GL.glDepthFunc(GL_LESS);
  GL.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  GL.glClearColor(0, 0, 0, 0);
}

// ---- IOpenGL ------------------------------------------------------------------

void VT_CALL TOpenGL::Clear(TBool color, TBool depth) {
  // With both arguments false the mask stays 0, and glClear then clears nothing.
  GLbitfield mask = 0;
  if (color) mask |= GL_COLOR_BUFFER_BIT;
  if (depth) mask |= GL_DEPTH_BUFFER_BIT;
  GL.glClear(mask);
}

void VT_CALL TOpenGL::Flip() {
  GL.glFlush();
  // Waits until the GL has carried out all earlier commands, so the swap and the frame count
  // follow finished drawing.
  GL.glFinish();
  // Comes before the swap so that a changed VSync setting already applies to this frame.
  ApplySwapInterval();
  GLSystem.SwapBuffers(DC);
  ++FrameCount;
  // Publishes the frames counted since the last time, without scaling them to the time that really
  // passed. If NextFPSTime is 5000 and a flip happens at 5003, the count goes out, restarts at 0,
  // and the next one is due at about 6003.
  if (GetTimer() - NextFPSTime >= 0) {
    PublishFPS(FrameCount);
    NextFPSTime = GetTimer() + 1000;
    FrameCount = 0;
  }
}

void TOpenGL::ApplySwapInterval() {
  if (!GLCaps.HasSwapControl) return;
  int32_t wanted = Mode->VSync ? 1 : 0;
  // The group flag vouches only for the group's first function, so the getter is tested by itself.
  // Without it, -1 matches neither 0 nor 1, and the interval is set on every flip.
  int32_t current = GL.wglGetSwapIntervalEXT ? GL.wglGetSwapIntervalEXT() : -1;
  if (current != wanted) GL.wglSwapIntervalEXT(wanted);
}

// The viewport always covers the whole mode; width and height only scale the coordinates. With a
// 1280x960 mode and 640x480 passed, the point (320, 240) lands in the middle of the screen.
void TOpenGL::Projection2D(int32_t width, int32_t height) {
  GL.glViewport(0, 0, Mode->ResX, Mode->ResY);
  GL.glMatrixMode(GL_PROJECTION);
  GL.glLoadIdentity();
  // Bottom is height and top is 0, which puts the origin at the top left with y growing downwards.
  GL.gluOrtho2D(0, width, height, 0);
  // Model-view is left selected, so later Rotate, Translate and Scale calls act on it and not on
  // the projection.
  GL.glMatrixMode(GL_MODELVIEW);
  GL.glLoadIdentity();
  if (GL.glIsEnabled(GL_DEPTH_TEST)) GL.glDisable(GL_DEPTH_TEST);
}

void VT_CALL TOpenGL::Begin2D() { Projection2D(Mode->ResX, Mode->ResY); }

void VT_CALL TOpenGL::Begin2DEx(int32_t width, int32_t height) { Projection2D(width, height); }

// Resets viewport, projection and model-view, so a camera or model transform must be set after it.
// The arguments are reordered for gluPerspective, which takes the angle in degrees first and needs
// a positive zNear.
void VT_CALL TOpenGL::Begin3D(float zNear, float zFar, float fovY, float aspect) {
  GL.glViewport(0, 0, Mode->ResX, Mode->ResY);
  GL.glMatrixMode(GL_PROJECTION);
  GL.glLoadIdentity();
  GL.gluPerspective(fovY, aspect, zNear, zFar);
  GL.glMatrixMode(GL_MODELVIEW);
  GL.glLoadIdentity();
  if (!GL.glIsEnabled(GL_DEPTH_TEST)) GL.glEnable(GL_DEPTH_TEST);
}

// GL counts y from the bottom edge here, unlike the 2D projection. The setting lasts until the
// next Begin2D, Begin2DEx or Begin3D.
void VT_CALL TOpenGL::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  GL.glViewport(x, y, width, height);
}

// A font that cannot be built (not found, or out of memory on the way)
// leaves its lists empty.
uint32_t VT_CALL TOpenGL::CreateBitmapFont(const char* name, int32_t width, int32_t height) {
  // One display list for each byte value, which lets PrintText use the characters directly as list
  // offsets.
  GLuint first = GL.glGenLists(256);
  Guarded([&] { GLSystem.BuildBitmapFont(DC, name ? name : "", width, height, first); });
  DrainErrors();
  return first;
}

void VT_CALL TOpenGL::PrintText(PText text, uint32_t font, float x, float y) {
  // Zero or a freed font is not a list, so the default font steps in. Only the first list of the
  // font is tested.
  if (!GL.glIsList(font)) font = DefaultFont;
  GL.glRasterPos2f(x, y);
  // The base is added to each byte: with font 1000, the letter A (65) calls list 1065. A null text
  // gives a count of 0 and draws nothing.
  GL.glListBase(font);
  GL.glCallLists(text ? text->Length : 0, GL_UNSIGNED_BYTE, text ? text->Chars : "");
}

// The 256 must match the number of lists CreateBitmapFont reserves.
void VT_CALL TOpenGL::FreeBitmapFont(uint32_t font) { GL.glDeleteLists(font, 256); }

void VT_CALL TOpenGL::Color3(float r, float g, float b) { GL.glColor3f(r, g, b); }
void VT_CALL TOpenGL::Color4(float r, float g, float b, float a) { GL.glColor4f(r, g, b, a); }
void VT_CALL TOpenGL::Vertex2(float x, float y) { GL.glVertex2f(x, y); }
void VT_CALL TOpenGL::Vertex3(float x, float y, float z) { GL.glVertex3f(x, y, z); }
void VT_CALL TOpenGL::TexCoord2(float s, float t) { GL.glTexCoord2f(s, t); }

// Without GL_ARB_multitexture the multitexture calls are skipped.
void VT_CALL TOpenGL::MultiTexCoord2(uint8_t texUnit, float s, float t) {
  if (GL.glMultiTexCoord2fARB) GL.glMultiTexCoord2fARB(TextureUnit(texUnit), s, t);
}

void VT_CALL TOpenGL::TexCoord1(float s) { GL.glTexCoord1f(s); }

void VT_CALL TOpenGL::MultiTexCoord1(uint8_t texUnit, float s) {
  // Tests its own pointer rather than HasMultitexture, since that flag does not prove every
  // function of the group was found.
  if (GL.glMultiTexCoord1fARB) GL.glMultiTexCoord1fARB(TextureUnit(texUnit), s);
}

void VT_CALL TOpenGL::TexCoord3(float s, float t, float r) { GL.glTexCoord3f(s, t, r); }

void VT_CALL TOpenGL::MultiTexCoord3(uint8_t texUnit, float s, float t, float r) {
  if (GL.glMultiTexCoord3fARB) GL.glMultiTexCoord3fARB(TextureUnit(texUnit), s, t, r);
}

void VT_CALL TOpenGL::Normal3(float x, float y, float z) { GL.glNormal3f(x, y, z); }
// The mode is passed on as a GL primitive constant. Until EndPrimitive, GL accepts only per-vertex
// calls such as colour, normal, texture coordinate and vertex.
void VT_CALL TOpenGL::BeginPrimitive(uint16_t mode) { GL.glBegin(mode); }
void VT_CALL TOpenGL::EndPrimitive() { GL.glEnd(); }

// Stride 0 means tightly packed floats. GL keeps the pointer and reads client memory only when
// drawing, so the data must stay valid until DrawArrays has run. The flag tells DisableArrays what
// to switch off.
void VT_CALL TOpenGL::VertexArray(int32_t size, const void* data) {
  GL.glVertexPointer(size, GL_FLOAT, 0, data);
  GL.glEnableClientState(GL_VERTEX_ARRAY);
  VertexArrayOn = true;
}

void VT_CALL TOpenGL::ColorArray(int32_t size, const void* data) {
  GL.glColorPointer(size, GL_FLOAT, 0, data);
  GL.glEnableClientState(GL_COLOR_ARRAY);
  ColorArrayOn = true;
}

void VT_CALL TOpenGL::TexCoordArray(int32_t size, const void* data, uint8_t texUnit) {
  // Chosen first because the pointer and the enable below both apply to the active client texture
  // unit.
  if (GL.glClientActiveTextureARB) GL.glClientActiveTextureARB(TextureUnit(texUnit));
  GL.glTexCoordPointer(size, GL_FLOAT, 0, data);
  GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  TexCoordArrayOn = true;
}

void VT_CALL TOpenGL::NormalArray(const void* data) {
  GL.glNormalPointer(GL_FLOAT, 0, data);
  GL.glEnableClientState(GL_NORMAL_ARRAY);
  NormalArrayOn = true;
}

// Starts at element 0 of the enabled arrays; count is in vertices, not primitives.
void VT_CALL TOpenGL::DrawArrays(uint16_t mode, int32_t count) { GL.glDrawArrays(mode, 0, count); }

// Switches off only what the array methods above flagged, then clears the flags, so a second call
// does nothing.
void VT_CALL TOpenGL::DisableArrays() {
  if (VertexArrayOn) GL.glDisableClientState(GL_VERTEX_ARRAY);
  if (NormalArrayOn) GL.glDisableClientState(GL_NORMAL_ARRAY);
  if (ColorArrayOn) GL.glDisableClientState(GL_COLOR_ARRAY);
  if (TexCoordArrayOn) GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  VertexArrayOn = NormalArrayOn = ColorArrayOn = TexCoordArrayOn = false;
}

void VT_CALL TOpenGL::Enable(uint32_t cap) { GL.glEnable(cap); }
void VT_CALL TOpenGL::Disable(uint32_t cap) { GL.glDisable(cap); }

void VT_CALL TOpenGL::SetMultisample(TBool enabled) {
  if (enabled)
    GL.glEnable(GL_MULTISAMPLE_ARB);
  else
    GL.glDisable(GL_MULTISAMPLE_ARB);
}

// Mode 1 mixes by source alpha, mode 2 adds, and mode 3 weights the target by its own alpha. For a
// source of 0.8 with alpha 0.5 over 0.2, mode 1 gives 0.5 and mode 2 gives 0.6. An unknown mode
// still turns blending on.
void VT_CALL TOpenGL::SetBlending(uint8_t mode) {
  if (mode == 0) {
    GL.glDisable(GL_BLEND);
    return;
  }
  GL.glEnable(GL_BLEND);
  switch (mode) {
    case 1:
      GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case 2:
      GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case 3:
      GL.glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
      break;
    default:
      break;  // the function stays as it was
  }
}

// The angle is in degrees. These three multiply the current matrix, so the transform issued last
// is the first to act on a vertex.
void VT_CALL TOpenGL::Rotate(float angle, float x, float y, float z) { GL.glRotatef(angle, x, y, z); }
void VT_CALL TOpenGL::Translate(float x, float y, float z) { GL.glTranslatef(x, y, z); }
void VT_CALL TOpenGL::Scale(float x, float y, float z) { GL.glScalef(x, y, z); }

void VT_CALL TOpenGL::LookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
                             float upY, float upZ) {
  // Multiplies the current matrix instead of replacing it, so it normally comes right after
  // Begin3D, before any model transform.
  GL.gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

// TMatrix4 is filled as 16 consecutive floats in GL's column order; the matrix mode does not
// matter for reading.
void VT_CALL TOpenGL::GetModelViewMatrix(TMatrix4& m) {
  GL.glGetFloatv(GL_MODELVIEW_MATRIX, reinterpret_cast<GLfloat*>(&m));
}
void VT_CALL TOpenGL::GetProjectionMatrix(TMatrix4& m) {
  GL.glGetFloatv(GL_PROJECTION_MATRIX, reinterpret_cast<GLfloat*>(&m));
}
void VT_CALL TOpenGL::GetTextureMatrix(TMatrix4& m) {
  GL.glGetFloatv(GL_TEXTURE_MATRIX, reinterpret_cast<GLfloat*>(&m));
}

void TOpenGL::LoadMatrix(uint32_t mode, const TMatrix4& m) {
  GLfloat copy[16];
  memcpy(copy, &m, sizeof copy);
  // The caller's matrix mode is saved and put back, so setting a projection or texture matrix does
  // not redirect later Rotate or Translate calls.
  GLint saved = 0;
  GL.glGetIntegerv(GL_MATRIX_MODE, &saved);
  GL.glMatrixMode(mode);
  GL.glLoadMatrixf(copy);
  GL.glMatrixMode(static_cast<GLenum>(saved));
}

void VT_CALL TOpenGL::SetModelViewMatrix(const TMatrix4& m) { LoadMatrix(GL_MODELVIEW, m); }
void VT_CALL TOpenGL::SetProjectionMatrix(const TMatrix4& m) { LoadMatrix(GL_PROJECTION, m); }
void VT_CALL TOpenGL::SetTextureMatrix(const TMatrix4& m) { LoadMatrix(GL_TEXTURE, m); }

void VT_CALL TOpenGL::SetClearColor(float r, float g, float b, float a) { GL.glClearColor(r, g, b, a); }

// GL uses start and end only for linear fog and density only for the two exponential modes, yet
// all are set every time. Linear fog from 10 to 50 leaves half the object's colour at distance 30:
// (50 - 30) / (50 - 10) = 0.5. An unknown mode keeps the previous formula.
void VT_CALL TOpenGL::FogOn(uint8_t mode, float r, float g, float b, float a, float density, float start, float end) {
  const GLfloat color[4] = {r, g, b, a};
  GL.glEnable(GL_FOG);
  GL.glFogfv(GL_FOG_COLOR, color);
  GL.glFogf(GL_FOG_DENSITY, density);
  GL.glFogf(GL_FOG_START, start);
  GL.glFogf(GL_FOG_END, end);
  switch (mode) {
    case 0:
      GL.glFogi(GL_FOG_MODE, GL_LINEAR);
      break;
    case 1:
      GL.glFogi(GL_FOG_MODE, GL_EXP);
      break;
    case 2:
      GL.glFogi(GL_FOG_MODE, GL_EXP2);
      break;
    default:
      break;
  }
  GL.glHint(GL_FOG_HINT, GL_NICEST);
}

void VT_CALL TOpenGL::FogOff() { GL.glDisable(GL_FOG); }

// The mode names the side that is dropped: 0 the front faces, 1 the back faces, 2 none. Other
// values change nothing.
void VT_CALL TOpenGL::SetCulling(uint8_t mode) {
  switch (mode) {
    case 0:
      GL.glEnable(GL_CULL_FACE);
      GL.glCullFace(GL_FRONT);
      break;
    case 1:
      GL.glEnable(GL_CULL_FACE);
      GL.glCullFace(GL_BACK);
      break;
    case 2:
      GL.glDisable(GL_CULL_FACE);
      break;
    default:
      break;
  }
}

// 0 draws outlines and 1 filled polygons, on both sides; other values leave the mode alone.
void VT_CALL TOpenGL::SetPolygonMode(uint8_t mode) {
  if (mode == 0) GL.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  if (mode == 1) GL.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void VT_CALL TOpenGL::EnableClipPlane(uint8_t index, const TVector4& plane) {
  float p[4];
  memcpy(p, &plane, sizeof p);
  // glClipPlane takes doubles, so the four floats are widened. Points with ax + by + cz + d >= 0
  // are kept: (0, 1, 0, -2) keeps y from 2 upwards.
  const GLdouble equation[4] = {p[0], p[1], p[2], p[3]};
  GL.glEnable(GL_CLIP_PLANE0 + index);
  // GL transforms the plane by the model-view matrix in force at this call, so the matrix must be
  // set beforehand; later changes do not move the plane.
  GL.glClipPlane(GL_CLIP_PLANE0 + index, equation);
}

void VT_CALL TOpenGL::DisableClipPlane(uint8_t index) { GL.glDisable(GL_CLIP_PLANE0 + index); }

// Turns on light 0 along with lighting, as lighting alone would leave only ambient and emitted
// light.
void VT_CALL TOpenGL::LightingOn() {
  GL.glEnable(GL_LIGHTING);
  GL.glEnable(GL_LIGHT0);
}

void VT_CALL TOpenGL::LightingOff() {
  GL.glDisable(GL_LIGHT0);
  GL.glDisable(GL_LIGHTING);
}

// These queries read the global GLCaps filled during construction, so they cost no GL call and
// need no current context.
TBool VT_CALL TOpenGL::HasBGRA() { return GLCaps.HasBGRA; }
// Comes from the probe, not from extension discovery, so it is false whenever the device was
// created without AntiAliasing.
TBool VT_CALL TOpenGL::HasMultisample() { return GLCaps.HasMultisample; }
TBool VT_CALL TOpenGL::HasMultitexture() { return GLCaps.HasMultitexture; }
TBool VT_CALL TOpenGL::HasAnisotropy() { return GLCaps.HasAnisotropy; }
TBool VT_CALL TOpenGL::HasVBO() { return GLCaps.HasVBO; }
TBool VT_CALL TOpenGL::HasGLSL() { return GLCaps.HasGLSL; }
TBool VT_CALL TOpenGL::HasSwapControl() { return GLCaps.HasSwapControl; }
TBool VT_CALL TOpenGL::HasOcclusionQuery() { return GLCaps.HasOcclusionQuery; }
TBool VT_CALL TOpenGL::HasTexEnvCombine() { return GLCaps.HasTexEnvCombine; }
TBool VT_CALL TOpenGL::HasTexture3D() { return GLCaps.HasTexture3D; }
TBool VT_CALL TOpenGL::HasTextureCompression() { return GLCaps.HasTextureCompression; }
TBool VT_CALL TOpenGL::HasCubeMap() { return GLCaps.HasCubeMap; }
TBool VT_CALL TOpenGL::HasFBO() { return GLCaps.HasFBO; }
TBool VT_CALL TOpenGL::HasPointParameters() { return GLCaps.HasPointParameters; }

}  // namespace vt
