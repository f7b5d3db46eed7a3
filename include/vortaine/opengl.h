// IOpenGL: the rendering device, a thin layer over OpenGL 1.x and GLU.
#ifndef VORTAINE_OPENGL_H
#define VORTAINE_OPENGL_H

#include "abi.h"
#include "text.h"

// The shared math records (16 and 4 floats, OpenGL element order); the
// device only passes them through, so their declaration is enough here.
struct TVector4;
// Both records appear below only by reference, which is why an incomplete type will do. A host
// that creates a matrix or plane of its own needs the full definition as well.
struct TMatrix4;

// Every operation acts on the current GL state of the engine's one context,
// and nothing reports an error. Mode numbers have names in constants.h:
// SetBlending VT_BLEND_*, SetCulling VT_CULL_*, SetPolygonMode VT_POLYGON_*,
// FogOn VT_FOG_*; a number outside those changes nothing beyond what its slot
// says. Begin2D and Begin3D set the viewport to the whole window; Begin2D
// puts (0, 0) at the top-left corner with y growing downwards and switches
// depth testing off, Begin3D (and so ICamera.Apply) switches it on. Angles
// of Rotate are degrees, as OpenGL's.
// A bitmap font is the first of its 256 display lists; character c draws
// list first + c.
struct IOpenGL : IInterface {
  typedef IInterface Base;
  // A function-local static gives the id one address without a separate definition in a source
  // file, so any number of sources may include this header.
  static const TGuid& IID() {
    static const TGuid id = {0x632397D7, 0x3703, 0x4BF3, {0xA5, 0xDE, 0x1F, 0xC3, 0x1A, 0xB1, 0xD7, 0x9A}};
    return id;
  }
  // The trailing numbers are slots in the virtual table, counted from 0, with the first three
  // taken by the base. Callers reach an operation by its slot, so inserting, removing or
  // reordering a line shifts all later ones and breaks hosts that are already built.
  virtual void VT_CALL Clear(TBool color, TBool depth) = 0;                                        // 3
  virtual void VT_CALL Flip() = 0;                                                                 // 4
  virtual void VT_CALL Begin2D() = 0;                                                              // 5
  virtual void VT_CALL Begin2DEx(int32_t width, int32_t height) = 0;                               // 6
  // The planes come before the angle, unlike in gluPerspective, and four floats in the wrong order
  // still compile. A perspective zNear must be above 0, and a large zFar / zNear ratio costs depth
  // precision: 1 to 1000 loses about ten bits.
  virtual void VT_CALL Begin3D(float zNear, float zFar, float fovY, float aspect) = 0;             // 7
  virtual void VT_CALL SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;       // 8
  virtual uint32_t VT_CALL CreateBitmapFont(const char* name, int32_t width, int32_t height) = 0;  // 9
  // A string literal needs an explicit TText("...") here, since the compiler won't chain two user
  // conversions. The temporary keeps its reference until the call returns.
  virtual void VT_CALL PrintText(PText text, uint32_t font, float x, float y) = 0;                 // 10
  virtual void VT_CALL FreeBitmapFont(uint32_t font) = 0;                                          // 11
  virtual uint32_t VT_CALL GetDefaultFont() = 0;                                                   // 12
  // Names differ by component count instead of being overloaded: some compilers, MSVC among them,
  // group overloads in the table, and the slots would no longer follow the declarations.
  virtual void VT_CALL Color3(float r, float g, float b) = 0;                                      // 13
  virtual void VT_CALL Color4(float r, float g, float b, float a) = 0;                             // 14
  // A vertex takes the colour, texture coordinates and normal current at this moment, so set those
  // first; a later change reaches only the vertices after it.
  virtual void VT_CALL Vertex2(float x, float y) = 0;                                              // 15
  virtual void VT_CALL Vertex3(float x, float y, float z) = 0;                                     // 16
  virtual void VT_CALL TexCoord2(float s, float t) = 0;                                            // 17
  // The unit is an index from 0. GL_TEXTURE0 itself (0x84C0) does not fit in eight bits and would
  // be cut to 192.
  virtual void VT_CALL MultiTexCoord2(uint8_t texUnit, float s, float t) = 0;                      // 18
  virtual void VT_CALL TexCoord1(float s) = 0;                                                     // 19
  virtual void VT_CALL MultiTexCoord1(uint8_t texUnit, float s) = 0;                               // 20
  virtual void VT_CALL TexCoord3(float s, float t, float r) = 0;                                   // 21
  virtual void VT_CALL MultiTexCoord3(uint8_t texUnit, float s, float t, float r) = 0;             // 22
  virtual void VT_CALL Normal3(float x, float y, float z) = 0;                                     // 23
  // Until EndPrimitive, OpenGL accepts only per-vertex calls; state and matrix changes in between
  // are errors that go unreported.
  virtual void VT_CALL BeginPrimitive(uint16_t mode) = 0;                                          // 24
  virtual void VT_CALL EndPrimitive() = 0;                                                         // 25
  // OpenGL keeps a client array's pointer and reads it when drawing, so the data must stay alive
  // and in place until DrawArrays returns.
  virtual void VT_CALL VertexArray(int32_t size, const void* data) = 0;                            // 26
  virtual void VT_CALL ColorArray(int32_t size, const void* data) = 0;                             // 27
  virtual void VT_CALL TexCoordArray(int32_t size, const void* data, uint8_t texUnit) = 0;         // 28
  virtual void VT_CALL NormalArray(const void* data) = 0;                                          // 29
  // The count is in vertices, not primitives: two separate triangles take 6.
  virtual void VT_CALL DrawArrays(uint16_t mode, int32_t count) = 0;                               // 30
  // An array left enabled is still read by the next draw, even if its memory is gone or holds
  // fewer vertices.
  virtual void VT_CALL DisableArrays() = 0;                                                        // 31
  virtual void VT_CALL Enable(uint32_t cap) = 0;                                                   // 32
  virtual void VT_CALL Disable(uint32_t cap) = 0;                                                  // 33
  virtual void VT_CALL SetMultisample(TBool enabled) = 0;                                          // 34
  virtual void VT_CALL SetBlending(uint8_t mode) = 0;                                              // 35
  // Transforms multiply the current matrix, so the last one called reaches the vertex first.
  // Translate(10, 0, 0) then Rotate(90, 0, 0, 1) takes (1, 0, 0) to (10, 1, 0); the opposite order
  // gives (0, 11, 0).
  virtual void VT_CALL Rotate(float angle, float x, float y, float z) = 0;                         // 36
  virtual void VT_CALL Translate(float x, float y, float z) = 0;                                   // 37
  virtual void VT_CALL Scale(float x, float y, float z) = 0;                                       // 38
  // The centre is a point, not a direction: from eye (0, 0, 5), looking down negative z can use
  // (0, 0, 4). An up vector parallel to the view line leaves the rotation undefined.
  virtual void VT_CALL LookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ,
                              float upX, float upY, float upZ) = 0;            // 39
  virtual void VT_CALL GetModelViewMatrix(TMatrix4& m) = 0;                    // 40
  virtual void VT_CALL GetProjectionMatrix(TMatrix4& m) = 0;                   // 41
  virtual void VT_CALL GetTextureMatrix(TMatrix4& m) = 0;                      // 42
  // This replaces the matrix where Rotate multiplies it. The interface has no push or pop, so a
  // caller restores a matrix by reading it first and setting it back.
  virtual void VT_CALL SetModelViewMatrix(const TMatrix4& m) = 0;              // 43
  virtual void VT_CALL SetProjectionMatrix(const TMatrix4& m) = 0;             // 44
  virtual void VT_CALL SetTextureMatrix(const TMatrix4& m) = 0;                // 45
  virtual void VT_CALL SetClearColor(float r, float g, float b, float a) = 0;  // 46
  // In OpenGL, density matters only to the exponential modes, start and end only to the linear
  // one. With start 10 and end 50, a fragment at distance 30 is half fogged.
  virtual void VT_CALL FogOn(uint8_t mode, float r, float g, float b, float a, float density, float start,
                             float end) = 0;                                       // 47
  virtual void VT_CALL FogOff() = 0;                                               // 48
  virtual void VT_CALL SetCulling(uint8_t mode) = 0;                               // 49
  virtual void VT_CALL SetPolygonMode(uint8_t mode) = 0;                           // 50
  // OpenGL transforms the plane by the modelview matrix current at this call, so set the camera
  // first. Points with ax + by + cz + d >= 0 stay: (0, 1, 0, -2) keeps y >= 2.
  virtual void VT_CALL EnableClipPlane(uint8_t index, const TVector4& plane) = 0;  // 51
  virtual void VT_CALL DisableClipPlane(uint8_t index) = 0;                        // 52
  virtual void VT_CALL LightingOn() = 0;                                           // 53
  virtual void VT_CALL LightingOff() = 0;                                          // 54
  virtual TBool VT_CALL HasBGRA() = 0;                                             // 55
  virtual TBool VT_CALL HasMultisample() = 0;                                      // 56
  virtual TBool VT_CALL HasMultitexture() = 0;                                     // 57
  virtual TBool VT_CALL HasAnisotropy() = 0;                                       // 58
  virtual TBool VT_CALL HasVBO() = 0;                                              // 59
  virtual TBool VT_CALL HasGLSL() = 0;                                             // 60
  virtual TBool VT_CALL HasSwapControl() = 0;                                      // 61
  virtual TBool VT_CALL HasOcclusionQuery() = 0;                                   // 62
  virtual TBool VT_CALL HasTexEnvCombine() = 0;                                    // 63
  virtual TBool VT_CALL HasTexture3D() = 0;                                        // 64
  virtual TBool VT_CALL HasTextureCompression() = 0;                               // 65
  virtual TBool VT_CALL HasCubeMap() = 0;                                          // 66
  virtual TBool VT_CALL HasFBO() = 0;                                              // 67
  virtual TBool VT_CALL HasPointParameters() = 0;                                  // 68
};

#endif
