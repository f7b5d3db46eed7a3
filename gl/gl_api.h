// Every OpenGL, GLU and window-system GL function the engine calls, named once.
//
// The lists below generate the entry-point types, the table `GL` every manager
// calls through, its loader, the extension fetches and the recording stand-in
// of the tests. Every entry is X(result, name, parameters, arguments, group)
// and, for an extension function, the extensions that provide it. The group
// says where the function comes from: Core (OpenGL 1.1) and Glu are required,
// and the device is not created without them; every other group is an
// extension, fetched by discovery in list order and possibly null. The engine
// never includes the system's GL headers: the types and constants it needs
// are declared here with their OpenGL values.
#ifndef VT_GL_GL_API_H
#define VT_GL_GL_API_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

// OpenGL's calling convention: stdcall on Windows, the default elsewhere.
#if defined(_WIN32)
#define VT_GLAPI __stdcall
#else
#define VT_GLAPI
#endif

// Two things happen here: OpenGL's types and constants are declared by hand, and three lists of
// functions are expanded into pointer types and into the members of one table. A listed function
// `glX` becomes the type `PFN_glX` and the member `GL.glX`, so one list entry keeps both in step
// and a caller writes `GL.` before an ordinary GL call. At run time `LoadGLLibrary` comes first,
// then `MissingRequiredFunctions` tells whether the device can go on, and the extension pointers
// are filled after that. The table is global state shared by every caller, so a pointer that is
// still null must not be called.
typedef uint32_t GLenum;
// One byte wide, unlike GLenum and GLint, so the width matters for arguments and for pointers to
// it. Zero is false and GL takes any other value as true, so results of calls such as
// `glIsEnabled` are best tested against zero.
typedef uint8_t GLboolean;
// Holds flags joined with `|`, for `glClear` and `glPushAttrib`. Clearing colour and depth
// together passes 0x4000 | 0x0100 = 0x4100. It is the same C++ type as GLenum, so the compiler
// does not notice when one is passed for the other.
typedef uint32_t GLbitfield;
// Signed because some results use negative values: `glGetUniformLocationARB` and
// `glGetAttribLocationARB` return -1 for a name that is not active in the program. Keeping such a
// result in a GLuint would turn -1 into 4294967295 and defeat a test for a negative value.
typedef int32_t GLint;
// Counts and sizes are signed too, so a subtraction that goes below zero arrives as a negative
// number, which GL rejects with an error instead of reading it as a huge size.
typedef int32_t GLsizei;
// Names of textures, lists, buffers, queries and framebuffers. Zero is never a generated name:
// binding 0 selects the default texture, no buffer or the window's framebuffer, and `glGenLists`
// returns 0 when it fails.
typedef uint32_t GLuint;
// `glGetString` returns text as `const GLubyte*`, which needs a cast before C string functions
// accept it. As a colour component in `glColor4ub` the range 0 to 255 maps to 0.0 to 1.0, so 51
// means 0.2.
typedef uint8_t GLubyte;
typedef float GLfloat;
// The same type as GLfloat. The limit to 0..1 is applied by GL when the call is made, not by the
// type, so 1.5 given to `glClearColor` compiles and is used as 1.0.
typedef float GLclampf;
// The GLU camera functions and `glClipPlane` take doubles. An array of four floats cannot be
// passed as a plane equation, since the parameter is a pointer to double and pointers do not
// convert.
typedef double GLdouble;
// Used by `glClearDepth`, where GL clamps the value to 0..1 and 1.0 is the far end of the depth
// range.
typedef double GLclampd;
typedef void GLvoid;
// A byte offset into a buffer object. It is as wide as a pointer, so on a 64-bit build it takes 8
// bytes while GLint stays at 4. Narrowing it would change the argument layout the driver expects.
typedef intptr_t GLintptrARB;
// A byte count for a buffer object, with the same width rule as the offset type. It is signed, so
// a `size_t` result converts implicitly and must stay within the positive half of the range.
typedef intptr_t GLsizeiptrARB;
// One type serves both shader objects and program objects, so the compiler cannot tell a swapped
// pair of arguments to `glAttachObjectARB`. Passing 0 to `glUseProgramObjectARB` returns to the
// fixed-function pipeline.
typedef uint32_t GLhandleARB;
// Plain `char`, so string literals can be passed as names directly. `glShaderSourceARB` takes an
// array of such strings, and a null length array means that each string ends at its zero byte.
typedef char GLcharARB;

// ---- OpenGL 1.1 (opengl32 / libGL) --------------------------------------
#define VT_GL_CORE_FUNCS(X)                                                                                           \
  X(void, glAlphaFunc, (GLenum func, GLclampf ref), (func, ref), Core)                                                \
  X(void, glBegin, (GLenum mode), (mode), Core)                                                                       \
  X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture), Core)                                    \
  X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor), Core)                                    \
  X(void, glCallList, (GLuint list), (list), Core)                                                                    \
  X(void, glCallLists, (GLsizei n, GLenum type, const GLvoid* lists), (n, type, lists), Core)                         \
  X(void, glClear, (GLbitfield mask), (mask), Core)                                                                   \
  X(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a), Core)                         \
  X(void, glClearDepth, (GLclampd depth), (depth), Core)                                                              \
  X(void, glClipPlane, (GLenum plane, const GLdouble* equation), (plane, equation), Core)                             \
  X(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b), Core)                                              \
  X(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a), Core)                                \
  X(void, glColor4fv, (const GLfloat* v), (v), Core)                                                                  \
  X(void, glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a), Core)                               \
  X(void, glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a), Core)                      \
  X(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* data), (size, type, stride, data),  \
    Core)                                                                                                             \
  X(void, glCopyTexImage2D,                                                                                           \
    (GLenum target, GLint level, GLenum format, GLint x, GLint y, GLsizei w, GLsizei h, GLint border),                \
    (target, level, format, x, y, w, h, border), Core)                                                                \
  X(void, glCopyTexSubImage2D,                                                                                        \
    (GLenum target, GLint level, GLint xoff, GLint yoff, GLint x, GLint y, GLsizei w, GLsizei h),                     \
    (target, level, xoff, yoff, x, y, w, h), Core)                                                                    \
  X(void, glCullFace, (GLenum mode), (mode), Core)                                                                    \
  X(void, glDeleteLists, (GLuint list, GLsizei range), (list, range), Core)                                           \
  X(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures), Core)                                 \
  X(void, glDepthFunc, (GLenum func), (func), Core)                                                                   \
  X(void, glDepthMask, (GLboolean flag), (flag), Core)                                                                \
  X(void, glDisable, (GLenum cap), (cap), Core)                                                                       \
  X(void, glDisableClientState, (GLenum array), (array), Core)                                                        \
  X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count), Core)                        \
  X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),                           \
    (mode, count, type, indices), Core)                                                                               \
  X(void, glEnable, (GLenum cap), (cap), Core)                                                                        \
  X(void, glEnableClientState, (GLenum array), (array), Core)                                                         \
  X(void, glEnd, (), (), Core)                                                                                        \
  X(void, glFinish, (), (), Core)                                                                                     \
  X(void, glFlush, (), (), Core)                                                                                      \
  X(void, glFogf, (GLenum pname, GLfloat param), (pname, param), Core)                                                \
  X(void, glFogfv, (GLenum pname, const GLfloat* params), (pname, params), Core)                                      \
  X(void, glFogi, (GLenum pname, GLint param), (pname, param), Core)                                                  \
  X(void, glFrontFace, (GLenum mode), (mode), Core)                                                                   \
  X(GLuint, glGenLists, (GLsizei range), (range), Core)                                                               \
  X(void, glGenTextures, (GLsizei n, GLuint * textures), (n, textures), Core)                                         \
  X(GLenum, glGetError, (), (), Core)                                                                                 \
  X(void, glGetFloatv, (GLenum pname, GLfloat * params), (pname, params), Core)                                       \
  X(void, glGetIntegerv, (GLenum pname, GLint * params), (pname, params), Core)                                       \
  X(const GLubyte*, glGetString, (GLenum name), (name), Core)                                                         \
  X(void, glGetTexEnviv, (GLenum target, GLenum pname, GLint * params), (target, pname, params), Core)                \
  X(void, glGetTexImage, (GLenum target, GLint level, GLenum format, GLenum type, GLvoid * pixels),                   \
    (target, level, format, type, pixels), Core)                                                                      \
  X(void, glGetTexLevelParameteriv, (GLenum target, GLint level, GLenum pname, GLint * params),                       \
    (target, level, pname, params), Core)                                                                             \
  X(void, glHint, (GLenum target, GLenum mode), (target, mode), Core)                                                 \
  X(GLboolean, glIsEnabled, (GLenum cap), (cap), Core)                                                                \
  X(GLboolean, glIsList, (GLuint list), (list), Core)                                                                 \
  X(GLboolean, glIsTexture, (GLuint texture), (texture), Core)                                                        \
  X(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params), Core)               \
  X(void, glLineWidth, (GLfloat width), (width), Core)                                                                \
  X(void, glListBase, (GLuint base), (base), Core)                                                                    \
  X(void, glLoadIdentity, (), (), Core)                                                                               \
  X(void, glLoadMatrixf, (const GLfloat* m), (m), Core)                                                               \
  X(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params), Core)              \
  X(void, glMatrixMode, (GLenum mode), (mode), Core)                                                                  \
  X(void, glMultMatrixf, (const GLfloat* m), (m), Core)                                                               \
  X(void, glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), Core)                                             \
  X(void, glNormalPointer, (GLenum type, GLsizei stride, const GLvoid* data), (type, stride, data), Core)             \
  X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param), Core)                                           \
  X(void, glPointSize, (GLfloat size), (size), Core)                                                                  \
  X(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode), Core)                                              \
  X(void, glPopAttrib, (), (), Core)                                                                                  \
  X(void, glPopMatrix, (), (), Core)                                                                                  \
  X(void, glPushAttrib, (GLbitfield mask), (mask), Core)                                                              \
  X(void, glPushMatrix, (), (), Core)                                                                                 \
  X(void, glRasterPos2f, (GLfloat x, GLfloat y), (x, y), Core)                                                        \
  X(void, glReadBuffer, (GLenum mode), (mode), Core)                                                                  \
  X(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid * pixels),        \
    (x, y, w, h, format, type, pixels), Core)                                                                         \
  X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z), Core)                        \
  X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), Core)                                               \
  X(void, glShadeModel, (GLenum mode), (mode), Core)                                                                  \
  X(void, glTexCoord1f, (GLfloat s), (s), Core)                                                                       \
  X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t), Core)                                                         \
  X(void, glTexCoord3f, (GLfloat s, GLfloat t, GLfloat r), (s, t, r), Core)                                           \
  X(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* data),                           \
    (size, type, stride, data), Core)                                                                                 \
  X(void, glTexEnvf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param), Core)                      \
  X(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param), Core)                        \
  X(void, glTexGeni, (GLenum coord, GLenum pname, GLint param), (coord, pname, param), Core)                          \
  X(void, glTexImage1D,                                                                                               \
    (GLenum target, GLint level, GLint internal, GLsizei w, GLint border, GLenum format, GLenum type,                 \
     const GLvoid* pixels),                                                                                           \
    (target, level, internal, w, border, format, type, pixels), Core)                                                 \
  X(void, glTexImage2D,                                                                                               \
    (GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type,      \
     const GLvoid* pixels),                                                                                           \
    (target, level, internal, w, h, border, format, type, pixels), Core)                                              \
  X(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param), Core)                \
  X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param), Core)                  \
  X(void, glTexSubImage2D,                                                                                            \
    (GLenum target, GLint level, GLint xoff, GLint yoff, GLsizei w, GLsizei h, GLenum format, GLenum type,            \
     const GLvoid* pixels),                                                                                           \
    (target, level, xoff, yoff, w, h, format, type, pixels), Core)                                                    \
  X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), Core)                                           \
  X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y), Core)                                                           \
  X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), Core)                                             \
  X(void, glVertex3fv, (const GLfloat* v), (v), Core)                                                                 \
  X(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* data), (size, type, stride, data), \
    Core)                                                                                                             \
  X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h), Core)

// ---- GLU (glu32 / libGLU) -------------------------------------------------
#define VT_GLU_FUNCS(X)                                                                                                \
  X(void, gluOrtho2D, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top), (left, right, bottom, top), Glu) \
  X(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),                             \
    (fovy, aspect, zNear, zFar), Glu)                                                                                  \
  X(void, gluLookAt,                                                                                                   \
    (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX,  \
     GLdouble upY, GLdouble upZ),                                                                                      \
    (eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ), Glu)                                                 \
  X(GLint, gluBuild1DMipmaps,                                                                                          \
    (GLenum target, GLint internal, GLsizei w, GLenum format, GLenum type, const void* data),                          \
    (target, internal, w, format, type, data), Glu)                                                                    \
  X(GLint, gluBuild2DMipmaps,                                                                                          \
    (GLenum target, GLint internal, GLsizei w, GLsizei h, GLenum format, GLenum type, const void* data),               \
    (target, internal, w, h, format, type, data), Glu)

// ---- Extension functions, fetched by name at device creation ---------------
// The group's first function decides whether the rest of the group is
// fetched (gl_caps.cpp). The last column names the extensions that provide
// the function; where the driver answers for any name (GLX), a function
// counts as found only when one of them is advertised.
#define VT_GL_EXT_FUNCS(X)                                                                                             \
  X(int32_t, wglSwapIntervalEXT, (int32_t interval), (interval), SwapControl, "WGL_EXT_swap_control")                  \
  X(int32_t, wglGetSwapIntervalEXT, (), (), SwapControl, "WGL_EXT_swap_control")                                       \
  X(void, glActiveTextureARB, (GLenum unit), (unit), Multitexture, "GL_ARB_multitexture")                              \
  X(void, glClientActiveTextureARB, (GLenum unit), (unit), Multitexture, "GL_ARB_multitexture")                        \
  X(void, glMultiTexCoord1fARB, (GLenum unit, GLfloat s), (unit, s), Multitexture, "GL_ARB_multitexture")              \
  X(void, glMultiTexCoord1fvARB, (GLenum unit, const GLfloat* v), (unit, v), Multitexture, "GL_ARB_multitexture")      \
  X(void, glMultiTexCoord2fARB, (GLenum unit, GLfloat s, GLfloat t), (unit, s, t), Multitexture,                       \
    "GL_ARB_multitexture")                                                                                             \
  X(void, glMultiTexCoord2fvARB, (GLenum unit, const GLfloat* v), (unit, v), Multitexture, "GL_ARB_multitexture")      \
  X(void, glMultiTexCoord3fARB, (GLenum unit, GLfloat s, GLfloat t, GLfloat r), (unit, s, t, r), Multitexture,         \
    "GL_ARB_multitexture")                                                                                             \
  X(void, glMultiTexCoord3fvARB, (GLenum unit, const GLfloat* v), (unit, v), Multitexture, "GL_ARB_multitexture")      \
  X(void, glMultiTexCoord4fARB, (GLenum unit, GLfloat s, GLfloat t, GLfloat r, GLfloat q), (unit, s, t, r, q),         \
    Multitexture, "GL_ARB_multitexture")                                                                               \
  X(void, glMultiTexCoord4fvARB, (GLenum unit, const GLfloat* v), (unit, v), Multitexture, "GL_ARB_multitexture")      \
  X(void, glBindBufferARB, (GLenum target, GLuint buffer), (target, buffer), VBO, "GL_ARB_vertex_buffer_object")       \
  X(void, glDeleteBuffersARB, (GLsizei n, const GLuint* buffers), (n, buffers), VBO, "GL_ARB_vertex_buffer_object")    \
  X(void, glGenBuffersARB, (GLsizei n, GLuint * buffers), (n, buffers), VBO, "GL_ARB_vertex_buffer_object")            \
  X(void, glBufferDataARB, (GLenum target, GLsizeiptrARB size, const GLvoid* data, GLenum usage),                      \
    (target, size, data, usage), VBO, "GL_ARB_vertex_buffer_object")                                                   \
  X(void, glBufferSubDataARB, (GLenum target, GLintptrARB offset, GLsizeiptrARB size, const GLvoid* data),             \
    (target, offset, size, data), VBO, "GL_ARB_vertex_buffer_object")                                                  \
  X(GLboolean, glIsBufferARB, (GLuint buffer), (buffer), VBO, "GL_ARB_vertex_buffer_object")                           \
  X(void, glGetBufferSubDataARB, (GLenum target, GLintptrARB offset, GLsizeiptrARB size, GLvoid * data),               \
    (target, offset, size, data), VBO, "GL_ARB_vertex_buffer_object")                                                  \
  X(GLvoid*, glMapBufferARB, (GLenum target, GLenum access), (target, access), VBO, "GL_ARB_vertex_buffer_object")     \
  X(GLboolean, glUnmapBufferARB, (GLenum target), (target), VBO, "GL_ARB_vertex_buffer_object")                        \
  X(void, glGetBufferParameterivARB, (GLenum target, GLenum pname, GLint * params), (target, pname, params), VBO,      \
    "GL_ARB_vertex_buffer_object")                                                                                     \
  X(void, glGetBufferPointervARB, (GLenum target, GLenum pname, GLvoid * *params), (target, pname, params), VBO,       \
    "GL_ARB_vertex_buffer_object")                                                                                     \
  X(GLboolean, glIsRenderbufferEXT, (GLuint rb), (rb), FBO, "GL_EXT_framebuffer_object")                               \
  X(void, glBindRenderbufferEXT, (GLenum target, GLuint rb), (target, rb), FBO, "GL_EXT_framebuffer_object")           \
  X(void, glDeleteRenderbuffersEXT, (GLsizei n, const GLuint* rbs), (n, rbs), FBO, "GL_EXT_framebuffer_object")        \
  X(void, glGenRenderbuffersEXT, (GLsizei n, GLuint * rbs), (n, rbs), FBO, "GL_EXT_framebuffer_object")                \
  X(void, glRenderbufferStorageEXT, (GLenum target, GLenum format, GLsizei w, GLsizei h), (target, format, w, h), FBO, \
    "GL_EXT_framebuffer_object")                                                                                       \
  X(void, glGetRenderbufferParameterivEXT, (GLenum target, GLenum pname, GLint * params), (target, pname, params),     \
    FBO, "GL_EXT_framebuffer_object")                                                                                  \
  X(GLboolean, glIsFramebufferEXT, (GLuint fb), (fb), FBO, "GL_EXT_framebuffer_object")                                \
  X(void, glBindFramebufferEXT, (GLenum target, GLuint fb), (target, fb), FBO, "GL_EXT_framebuffer_object")            \
  X(void, glDeleteFramebuffersEXT, (GLsizei n, const GLuint* fbs), (n, fbs), FBO, "GL_EXT_framebuffer_object")         \
  X(void, glGenFramebuffersEXT, (GLsizei n, GLuint * fbs), (n, fbs), FBO, "GL_EXT_framebuffer_object")                 \
  X(GLenum, glCheckFramebufferStatusEXT, (GLenum target), (target), FBO, "GL_EXT_framebuffer_object")                  \
  X(void, glFramebufferTexture1DEXT, (GLenum target, GLenum att, GLenum textarget, GLuint tex, GLint level),           \
    (target, att, textarget, tex, level), FBO, "GL_EXT_framebuffer_object")                                            \
  X(void, glFramebufferTexture2DEXT, (GLenum target, GLenum att, GLenum textarget, GLuint tex, GLint level),           \
    (target, att, textarget, tex, level), FBO, "GL_EXT_framebuffer_object")                                            \
  X(void, glFramebufferTexture3DEXT,                                                                                   \
    (GLenum target, GLenum att, GLenum textarget, GLuint tex, GLint level, GLint zoffset),                             \
    (target, att, textarget, tex, level, zoffset), FBO, "GL_EXT_framebuffer_object")                                   \
  X(void, glFramebufferRenderbufferEXT, (GLenum target, GLenum att, GLenum rbtarget, GLuint rb),                       \
    (target, att, rbtarget, rb), FBO, "GL_EXT_framebuffer_object")                                                     \
  X(void, glGetFramebufferAttachmentParameterivEXT, (GLenum target, GLenum att, GLenum pname, GLint * params),         \
    (target, att, pname, params), FBO, "GL_EXT_framebuffer_object")                                                    \
  X(void, glGenerateMipmapEXT, (GLenum target), (target), FBO, "GL_EXT_framebuffer_object")                            \
  X(void, glTexImage3DEXT,                                                                                             \
    (GLenum target, GLint level, GLenum internal, GLsizei w, GLsizei h, GLsizei d, GLint border, GLenum format,        \
     GLenum type, const GLvoid* pixels),                                                                               \
    (target, level, internal, w, h, d, border, format, type, pixels), Texture3D, "GL_EXT_texture3D")                   \
  X(void, glCompressedTexImage1DARB,                                                                                   \
    (GLenum target, GLint level, GLenum internal, GLsizei w, GLint border, GLsizei size, const GLvoid* data),          \
    (target, level, internal, w, border, size, data), Compression, "GL_ARB_texture_compression")                       \
  X(void, glCompressedTexImage2DARB,                                                                                   \
    (GLenum target, GLint level, GLenum internal, GLsizei w, GLsizei h, GLint border, GLsizei size,                    \
     const GLvoid* data),                                                                                              \
    (target, level, internal, w, h, border, size, data), Compression, "GL_ARB_texture_compression")                    \
  X(void, glCompressedTexImage3DARB,                                                                                   \
    (GLenum target, GLint level, GLenum internal, GLsizei w, GLsizei h, GLsizei d, GLint border, GLsizei size,         \
     const GLvoid* data),                                                                                              \
    (target, level, internal, w, h, d, border, size, data), Compression, "GL_ARB_texture_compression")                 \
  X(void, glPointParameterfARB, (GLenum pname, GLfloat param), (pname, param), PointParameters,                        \
    "GL_ARB_point_parameters")                                                                                         \
  X(void, glPointParameterfvARB, (GLenum pname, const GLfloat* params), (pname, params), PointParameters,              \
    "GL_ARB_point_parameters")                                                                                         \
  X(void, glGenQueriesARB, (GLsizei n, GLuint * ids), (n, ids), OcclusionQuery, "GL_ARB_occlusion_query")              \
  X(void, glDeleteQueriesARB, (GLsizei n, const GLuint* ids), (n, ids), OcclusionQuery, "GL_ARB_occlusion_query")      \
  X(GLboolean, glIsQueryARB, (GLuint id), (id), OcclusionQuery, "GL_ARB_occlusion_query")                              \
  X(void, glBeginQueryARB, (GLenum target, GLuint id), (target, id), OcclusionQuery, "GL_ARB_occlusion_query")         \
  X(void, glEndQueryARB, (GLenum target), (target), OcclusionQuery, "GL_ARB_occlusion_query")                          \
  X(void, glGetQueryivARB, (GLenum target, GLenum pname, GLint * params), (target, pname, params), OcclusionQuery,     \
    "GL_ARB_occlusion_query")                                                                                          \
  X(void, glGetQueryObjectivARB, (GLuint id, GLenum pname, GLint * params), (id, pname, params), OcclusionQuery,       \
    "GL_ARB_occlusion_query")                                                                                          \
  X(void, glGetQueryObjectuivARB, (GLuint id, GLenum pname, GLuint * params), (id, pname, params), OcclusionQuery,     \
    "GL_ARB_occlusion_query")                                                                                          \
  X(void, glDeleteObjectARB, (GLhandleARB obj), (obj), GLSL, "GL_ARB_shader_objects")                                  \
  X(GLhandleARB, glCreateProgramObjectARB, (), (), GLSL, "GL_ARB_shader_objects")                                      \
  X(GLhandleARB, glCreateShaderObjectARB, (GLenum type), (type), GLSL, "GL_ARB_shader_objects")                        \
  X(void, glShaderSourceARB, (GLhandleARB shader, GLsizei count, const GLcharARB** text, const GLint* length),         \
    (shader, count, text, length), GLSL, "GL_ARB_shader_objects")                                                      \
  X(void, glAttachObjectARB, (GLhandleARB program, GLhandleARB shader), (program, shader), GLSL,                       \
    "GL_ARB_shader_objects")                                                                                           \
  X(void, glLinkProgramARB, (GLhandleARB program), (program), GLSL, "GL_ARB_shader_objects")                           \
  X(void, glUseProgramObjectARB, (GLhandleARB program), (program), GLSL, "GL_ARB_shader_objects")                      \
  X(void, glCompileShaderARB, (GLhandleARB shader), (shader), GLSL, "GL_ARB_shader_objects")                           \
  X(void, glGetObjectParameterivARB, (GLhandleARB obj, GLenum pname, GLint * params), (obj, pname, params), GLSL,      \
    "GL_ARB_shader_objects")                                                                                           \
  X(GLint, glGetAttribLocationARB, (GLhandleARB program, const GLcharARB* name), (program, name), GLSL,                \
    "GL_ARB_vertex_shader")                                                                                            \
  X(GLint, glGetUniformLocationARB, (GLhandleARB program, const GLcharARB* name), (program, name), GLSL,               \
    "GL_ARB_shader_objects")                                                                                           \
  X(void, glVertexAttrib1fARB, (GLuint index, GLfloat x), (index, x), GLSL,                                            \
    "GL_ARB_vertex_program GL_ARB_vertex_shader")                                                                      \
  X(void, glVertexAttrib2fARB, (GLuint index, GLfloat x, GLfloat y), (index, x, y), GLSL,                              \
    "GL_ARB_vertex_program GL_ARB_vertex_shader")                                                                      \
  X(void, glVertexAttrib3fARB, (GLuint index, GLfloat x, GLfloat y, GLfloat z), (index, x, y, z), GLSL,                \
    "GL_ARB_vertex_program GL_ARB_vertex_shader")                                                                      \
  X(void, glUniform1fARB, (GLint location, GLfloat v0), (location, v0), GLSL, "GL_ARB_shader_objects")                 \
  X(void, glUniform2fARB, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1), GLSL, "GL_ARB_shader_objects") \
  X(void, glUniform3fARB, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2), GLSL,          \
    "GL_ARB_shader_objects")                                                                                           \
  X(void, glUniform4fARB, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),                            \
    (location, v0, v1, v2, v3), GLSL, "GL_ARB_shader_objects")                                                         \
  X(void, glUniform1iARB, (GLint location, GLint v0), (location, v0), GLSL, "GL_ARB_shader_objects")

namespace vt {

// Where an entry point comes from: the groups of the lists above.
enum class TGLGroup {
  // Core and Glu are the two values `IsRequired` accepts. A new group added to this enum counts as
  // optional unless that test is extended. Entries of these two groups end at the group name, with
  // no column of extension names.
  Core,
  Glu,
  // The probe of this group is `wglSwapIntervalEXT`, as the first entry of the group in the list.
  // For this group and those below, moving another function to the front changes which one decides
  // the fate of the whole group.
  SwapControl,
  // Probed with `glActiveTextureARB`. Server state and client arrays have separate unit selectors:
  // `glActiveTextureARB` picks the unit for binds and environment settings, while
  // `glClientActiveTextureARB` picks the one `glTexCoordPointer` writes to. Setting one leaves the
  // other unchanged.
  Multitexture,
  // Probed with `glBindBufferARB`. A pointer from `glMapBufferARB` is valid until
  // `glUnmapBufferARB`, whose zero result means the contents were lost while mapped and must be
  // written again.
  VBO,
  // Probed with `glIsRenderbufferEXT`. `glGenerateMipmapEXT` belongs here because the framebuffer
  // extension introduced it, so building mipmaps through it depends on this group and not on a
  // texture group.
  FBO,
  // A group of one function, which is therefore its own probe. The list has no call for updating
  // part of a 3D texture, so changing one through this table means a full `glTexImage3DEXT`
  // upload.
  Texture3D,
  // Probed with the 1D function, even for a caller that uploads 2D images. Each of these calls
  // takes the size of the compressed data in bytes, which must match what the format and
  // dimensions imply or GL reports an error.
  Compression,
  // Probed with `glPointParameterfARB`. The scalar and the vector form are both needed: the fade
  // threshold is a single number, while distance attenuation takes three and goes through
  // `glPointParameterfvARB`.
  PointParameters,
  // Probed with `glGenQueriesARB`. A query is begun and ended around the draws it counts, and its
  // result is read by id after `glEndQueryARB`. Queries of the same target cannot be nested.
  OcclusionQuery,
  // Probed with `glDeleteObjectARB`. This group spans several extensions: the objects and uniforms
  // come from one, `glGetAttribLocationARB` from another, and the `glVertexAttrib` functions name
  // two possible providers separated by a space. A working probe therefore does not prove that
  // every member is present.
  GLSL,
};

// OpenGL 1.1 and GLU: the device ends its creation when one is missing.
inline bool IsRequired(TGLGroup group) { return group == TGLGroup::Core || group == TGLGroup::Glu; }

// One pointer type per entry point: PFN_glClear, PFN_glBindBufferARB, ...
#define VT_GL_TYPEDEF(ret, name, params, args, ...) typedef ret(VT_GLAPI* PFN_##name) params;
// For `glClear` this yields `typedef void(VT_GLAPI* PFN_glClear)(GLbitfield mask);`. The parameter
// list is parenthesised in the list entry, so its commas do not split the macro argument. The
// trailing `...` absorbs the group, and for extension entries the provider string as well, which
// lets one macro serve all three lists. The calling convention must stay in the type: on 32-bit
// Windows a mismatch would leave the stack pointer wrong after the call.
VT_GL_CORE_FUNCS(VT_GL_TYPEDEF)
VT_GLU_FUNCS(VT_GL_TYPEDEF)
VT_GL_EXT_FUNCS(VT_GL_TYPEDEF)
#undef VT_GL_TYPEDEF

// The table every GL call of the engine goes through. The OpenGL 1.1 and GLU
// half is loaded from the platform's libraries when the device is created;
// the extension half is the entry-point part of the capability table
// (GLCaps), written once by extension discovery and null where a function
// was not found: callers test the entry point or its flag first.
struct TGLTable {
// Pastes `PFN_` and the function name to find the type made above, then uses the bare name for the
// member. `glClear` becomes `PFN_glClear glClear;`, called as `GL.glClear(mask)`. A function
// listed twice would give two members of the same name and fail to compile.
#define VT_GL_MEMBER(ret, name, params, args, ...) PFN_##name name;
  // The expansions run in the same order as the lists, so the required pointers come first and the
  // extension pointers follow. The members have no initial values of their own. Adding, removing
  // or reordering a list entry changes the layout, so every source that includes this header must
  // be rebuilt together.
  VT_GL_CORE_FUNCS(VT_GL_MEMBER)
  VT_GLU_FUNCS(VT_GL_MEMBER)
  VT_GL_EXT_FUNCS(VT_GL_MEMBER)
#undef VT_GL_MEMBER
};

// The definition lives in a single source file; this line only declares it. It is not const, since
// the loader and discovery write to it and a test can put its own functions in. Because
// `LoadGLLibrary` clears the extension half, calling it again after discovery leaves the extension
// pointers null until discovery runs again.
extern TGLTable GL;

// Fills the OpenGL 1.1 and GLU half of GL from the platform's libraries and
// clears the extension half; the number of functions not found.
int LoadGLLibrary();

// The names of the required functions (Core and Glu) that GL lacks, in list order.
std::vector<const char*> MissingRequiredFunctions();

// ---- Constants, with their OpenGL values -------------------------------------
const GLenum GL_NO_ERROR = 0;
// Saves the current colour, normal and texture coordinates when given to `glPushAttrib`. Every
// push needs its `glPopAttrib`, since the attribute stack has a limited depth and a push beyond it
// fails with an error. These names are typed constants inside the namespace, not macros: a system
// GL header included earlier would define macros of the same names and break the declarations.
const GLbitfield GL_CURRENT_BIT = 0x0001;
const GLbitfield GL_POINT_BIT = 0x0002;
// Has two uses: `glClear` clears the depth buffer, and `glPushAttrib` saves the depth test state.
// Clearing obeys the depth mask, so after `glDepthMask(0)` the depth buffer keeps its old contents
// until writing is turned on again.
const GLbitfield GL_DEPTH_BUFFER_BIT = 0x0100;
// An attribute group for `glPushAttrib`, covering the enable flags. It is not a buffer, and
// `glClear` reports an error if this bit is in its mask.
const GLbitfield GL_ENABLE_BIT = 0x2000;
// For `glClear` it clears the colour buffer, subject to `glColorMask`: channels masked off keep
// their values. For `glPushAttrib` it saves blending, alpha test and colour mask state.
const GLbitfield GL_COLOR_BUFFER_BIT = 0x4000;
// The value is 0, the same as GL_NO_ERROR and GL_ZERO, just as GL_LINES equals GL_ONE. A constant
// has meaning only for the parameter it is passed to, and the compiler will not catch one used in
// the wrong place.
const GLenum GL_POINTS = 0x0000;
// Reading this with `glGetFloatv` writes four floats, so the destination needs room for all of
// them.
const GLenum GL_CURRENT_COLOR = 0x0B00;
// Each pair of vertices is a separate line. An odd vertex at the end is ignored, so 5 vertices
// draw 2 lines.
const GLenum GL_LINES = 0x0001;
// Every three vertices make a separate triangle, so 12 indices draw 4 triangles and a remainder of
// one or two is ignored.
const GLenum GL_TRIANGLES = 0x0004;
const GLenum GL_QUADS = 0x0007;
const GLenum GL_ZERO = 0;
const GLenum GL_ONE = 1;
// All triangles share the first vertex, so n vertices give n - 2 triangles: 6 vertices draw 4.
// Separate fans cannot be joined in one draw call without restarting from a new first vertex.
const GLenum GL_TRIANGLE_FAN = 0x0006;
const GLenum GL_SRC_ALPHA = 0x0302;
// The usual partner of GL_SRC_ALPHA. With a source alpha of 0.25 the result is 0.25 of the new
// colour plus 0.75 of the stored one, so the outcome depends on draw order and transparent
// surfaces are normally drawn from back to front.
const GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
// Reads the alpha stored in the framebuffer. Where the framebuffer has no alpha bits it counts as
// 1, so the factor then has the effect of GL_ONE. GL_ALPHA_BITS tells which case applies.
const GLenum GL_DST_ALPHA = 0x0304;
// GL's initial depth test. A fragment at exactly the stored depth fails, so drawing the same
// geometry a second time with this setting adds nothing.
const GLenum GL_LESS = 0x0201;
const GLenum GL_FRONT = 0x0404;
const GLenum GL_BACK = 0x0405;
// Applies a setting to both sides, as in `glPolygonMode`. Given to `glCullFace` it discards all
// polygons, though points and lines are still drawn.
const GLenum GL_FRONT_AND_BACK = 0x0408;
// One of the values `glGetError` returns. The faulty call is ignored, and the error flag stays set
// until it is read, so an error can surface far from its cause. Reading until GL_NO_ERROR comes
// back clears what earlier calls left behind.
const GLenum GL_INVALID_ENUM = 0x0500;
// Unlike most other errors, this one leaves the state of GL undefined, so results after it cannot
// be relied on.
const GLenum GL_OUT_OF_MEMORY = 0x0505;
// Fog where the share of the fragment's own colour is e^(-density * distance). With density 0.1 at
// distance 20 this is e^-2, about 0.14.
const GLenum GL_EXP = 0x0800;
// Squares the product before the exponent: density 0.1 at distance 20 gives e^-4, about 0.02. Near
// objects stay clearer than with GL_EXP, and the fog then closes in faster.
const GLenum GL_EXP2 = 0x0801;
const GLenum GL_POINT_SIZE = 0x0B11;
// Turns culling on or off through `glEnable` and `glDisable`. Which side is dropped is separate
// state set by `glCullFace`, and which winding counts as front is set by `glFrontFace`.
const GLenum GL_CULL_FACE = 0x0B44;
const GLenum GL_LIGHTING = 0x0B50;
const GLenum GL_FOG = 0x0B60;
// Used by GL_EXP and GL_EXP2 and ignored by linear fog. GL rejects a negative value.
const GLenum GL_FOG_DENSITY = 0x0B62;
const GLenum GL_FOG_START = 0x0B63;
// Works with GL_FOG_START in linear mode, where the share of the fragment's colour is (end -
// distance) / (end - start), clamped to 0..1. With start 10 and end 50, a distance of 20 gives 30
// / 40 = 0.75. Equal start and end values leave the result undefined.
const GLenum GL_FOG_END = 0x0B64;
// Takes GL_EXP, GL_EXP2 or GL_LINEAR. The last is shared with texture filtering, which is why no
// separate fog name for it appears here.
const GLenum GL_FOG_MODE = 0x0B65;
// Needs four floats, so it goes through `glFogfv`; the scalar fog calls do not accept it.
const GLenum GL_FOG_COLOR = 0x0B66;
// Switching this off also stops depth writes, whatever `glDepthMask` says. To write depth without
// testing, the test must stay on with a function that passes every fragment.
const GLenum GL_DEPTH_TEST = 0x0B71;
const GLenum GL_DEPTH_WRITEMASK = 0x0B72;
// Queried to save the current matrix stack before changing it. The answer is GL_MODELVIEW,
// GL_PROJECTION or GL_TEXTURE, which can be handed back to `glMatrixMode` afterwards.
const GLenum GL_MATRIX_MODE = 0x0BA0;
// The query writes four integers: x, y, width and height. They can be passed back to `glViewport`
// in the same order.
const GLenum GL_VIEWPORT = 0x0BA2;
// Queried with `glGetFloatv`, which writes 16 floats column by column, so the translation is at
// indices 12, 13 and 14. This is a query name and differs from GL_MODELVIEW, which selects the
// stack in `glMatrixMode`.
const GLenum GL_MODELVIEW_MATRIX = 0x0BA6;
const GLenum GL_PROJECTION_MATRIX = 0x0BA7;
// Each texture unit has its own texture matrix, so the answer belongs to the unit last chosen with
// `glActiveTextureARB`.
const GLenum GL_TEXTURE_MATRIX = 0x0BA8;
const GLenum GL_BLEND_DST = 0x0BE0;
const GLenum GL_BLEND_SRC = 0x0BE1;
const GLenum GL_BLEND = 0x0BE2;
const GLenum GL_PERSPECTIVE_CORRECTION_HINT = 0x0C50;
const GLenum GL_FOG_HINT = 0x0C54;
const GLenum GL_TEXTURE_GEN_S = 0x0C60;
const GLenum GL_TEXTURE_GEN_T = 0x0C61;
// Coordinate generation is enabled for each coordinate and each texture unit separately. Switching
// S, T and R on for one unit leaves the others alone, and the same unit must be active when they
// are switched off.
const GLenum GL_TEXTURE_GEN_R = 0x0C62;
// Row alignment of pixels read from memory on upload, initially 4. An RGB image 5 pixels wide has
// 15 bytes per row, but GL then steps 16, so tightly packed rows would come out skewed. Setting it
// to 1 matches packed data.
const GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
// The same rule for pixels GL writes, as in `glReadPixels` and `glGetTexImage`. At the initial
// value of 4, rows of 15 bytes start 16 bytes apart, and a buffer sized as width * height * 3 can
// be overrun.
const GLenum GL_PACK_ALIGNMENT = 0x0D05;
const GLenum GL_MAX_TEXTURE_SIZE = 0x0D33;
const GLenum GL_ALPHA_BITS = 0x0D55;
const GLenum GL_TEXTURE_1D = 0x0DE0;
// When several targets are enabled on one unit, cube map wins over 3D, 3D over 2D and 2D over 1D.
// A higher target left enabled therefore hides a 2D texture bound on the same unit.
const GLenum GL_TEXTURE_2D = 0x0DE1;
const GLenum GL_TEXTURE_WIDTH = 0x1000;
const GLenum GL_TEXTURE_HEIGHT = 0x1001;
// Asked through `glGetTexLevelParameteriv` for one mipmap level. The driver may have chosen a
// format other than the one requested, which matters most when a generic compressed format was
// asked for.
const GLenum GL_TEXTURE_INTERNAL_FORMAT = 0x1003;
const GLenum GL_DONT_CARE = 0x1100;
const GLenum GL_FASTEST = 0x1101;
const GLenum GL_NICEST = 0x1102;
const GLenum GL_UNSIGNED_BYTE = 0x1401;
// As an index type it reaches vertices 0 to 65535. Larger meshes must be split or use
// GL_UNSIGNED_INT, and the type given to `glDrawElements` must match the array's element size.
const GLenum GL_UNSIGNED_SHORT = 0x1403;
const GLenum GL_UNSIGNED_INT = 0x1405;
const GLenum GL_FLOAT = 0x1406;
const GLenum GL_MODELVIEW = 0x1700;
const GLenum GL_PROJECTION = 0x1701;
// Selects the texture matrix stack in `glMatrixMode`, for the active unit. It is not a texture
// target and cannot be passed to `glBindTexture` or `glEnable`.
const GLenum GL_TEXTURE = 0x1702;
const GLenum GL_DEPTH_COMPONENT = 0x1902;
const GLenum GL_RGB = 0x1907;
const GLenum GL_RGBA = 0x1908;
const GLenum GL_LINE = 0x1B01;
const GLenum GL_FILL = 0x1B02;
const GLenum GL_VENDOR = 0x1F00;
const GLenum GL_RENDERER = 0x1F01;
const GLenum GL_VERSION = 0x1F02;
// Names separated by spaces in one string. A plain substring search is not enough, because one
// name can begin another: `GL_EXT_texture` is found inside `GL_EXT_texture3D`. Like the other
// strings it needs a current context.
const GLenum GL_EXTENSIONS = 0x1F03;
const GLenum GL_S = 0x2000;
const GLenum GL_T = 0x2001;
const GLenum GL_R = 0x2002;
const GLenum GL_MODULATE = 0x2100;
const GLenum GL_TEXTURE_ENV_MODE = 0x2200;
const GLenum GL_TEXTURE_ENV = 0x2300;
// Generates S and T only. Asking for it on GL_R is an error; a mode that needs three coordinates
// is GL_REFLECTION_MAP_ARB or GL_NORMAL_MAP_ARB.
const GLenum GL_SPHERE_MAP = 0x2402;
const GLenum GL_TEXTURE_GEN_MODE = 0x2500;
const GLenum GL_NEAREST = 0x2600;
const GLenum GL_LINEAR = 0x2601;
const GLenum GL_NEAREST_MIPMAP_NEAREST = 0x2700;
const GLenum GL_LINEAR_MIPMAP_NEAREST = 0x2701;
// Blends between the two nearest mipmap levels. Like the other mipmap modes it is valid for
// GL_TEXTURE_MIN_FILTER, while the magnification filter accepts just GL_NEAREST and GL_LINEAR.
const GLenum GL_LINEAR_MIPMAP_LINEAR = 0x2703;
const GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
// GL starts with a mipmap mode here. A texture given level 0 alone is incomplete under that mode
// and is drawn as if texturing were off, so it needs either a full mipmap chain or a plain filter
// set.
const GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
const GLenum GL_TEXTURE_WRAP_S = 0x2802;
const GLenum GL_TEXTURE_WRAP_T = 0x2803;
// Drops the whole part of the coordinate, so 1.25 samples at 0.25. With linear filtering, texels
// at one edge blend with those at the opposite edge, which GL_CLAMP_TO_EDGE avoids.
const GLenum GL_REPEAT = 0x2901;
// Further planes follow by adding their index, so plane 2 is 0x3002. The equation is transformed
// by the modelview matrix in force at the `glClipPlane` call, so the matrix must be set before it.
const GLenum GL_CLIP_PLANE0 = 0x3000;
// Further lights follow by adding their index: light 3 is 0x4003. A light's position is
// transformed by the modelview matrix when `glLightfv` runs, so it must be set again after the
// camera moves.
const GLenum GL_LIGHT0 = 0x4000;
const GLenum GL_TEXTURE_3D = 0x806F;
const GLenum GL_TEXTURE_DEPTH = 0x8071;
const GLenum GL_TEXTURE_WRAP_R = 0x8072;
// A limit separate from GL_MAX_TEXTURE_SIZE and often lower, so a size valid in 2D may still be
// refused for a 3D texture.
const GLenum GL_MAX_3D_TEXTURE_SIZE = 0x8073;
const GLenum GL_VERTEX_ARRAY = 0x8074;
const GLenum GL_NORMAL_ARRAY = 0x8075;
const GLenum GL_COLOR_ARRAY = 0x8076;
// Switched with `glEnableClientState`, not `glEnable`. It affects the unit chosen by
// `glClientActiveTextureARB`, so each unit's array must be turned off with that unit selected.
const GLenum GL_TEXTURE_COORD_ARRAY = 0x8078;
const GLenum GL_MULTISAMPLE_ARB = 0x809D;
const GLenum GL_BGR_EXT = 0x80E0;
// Names the byte order of the caller's pixels and goes in the format argument. The internal format
// argument still uses GL_RGBA or another storage format.
const GLenum GL_BGRA_EXT = 0x80E1;
const GLenum GL_CLAMP_TO_EDGE = 0x812F;
const GLenum GL_TEXTURE_MAX_LEVEL = 0x813D;
// A texture parameter that makes GL rebuild the smaller levels when level 0 changes. It must be
// set before the upload, since setting it afterwards does not build levels for an image already
// there.
const GLenum GL_GENERATE_MIPMAP_SGIS = 0x8191;
const GLenum GL_DEPTH_COMPONENT24 = 0x81A6;
const GLenum GL_POINT_FADE_THRESHOLD_SIZE_ARB = 0x8128;
// Three factors a, b and c; the point size is multiplied by sqrt(1 / (a + b*d + c*d*d)) at
// distance d. With size 8 and factors 0, 0, 1, a point at distance 4 is drawn at 8 * 0.25 = 2.
const GLenum GL_POINT_DISTANCE_ATTENUATION_ARB = 0x8129;
// Unit i is this value plus i, so unit 3 is 0x84C3. `glActiveTextureARB` expects this sum and not
// the bare index; passing 3 is an error.
const GLenum GL_TEXTURE0_ARB = 0x84C0;
const GLenum GL_CLIENT_ACTIVE_TEXTURE_ARB = 0x84E1;
const GLenum GL_MAX_TEXTURE_UNITS_ARB = 0x84E2;
const GLenum GL_TEXTURE_COMPRESSION_HINT_ARB = 0x84EF;
// Set per texture, where 1.0 means ordinary filtering. The upper limit comes from the next
// constant, which is queried and not set.
const GLenum GL_TEXTURE_MAX_ANISOTROPY_EXT = 0x84FE;
const GLenum GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT = 0x84FF;
const GLenum GL_NORMAL_MAP_ARB = 0x8511;
const GLenum GL_REFLECTION_MAP_ARB = 0x8512;
// The target for binding, enabling and parameters. The six images are uploaded through the face
// targets below, and the texture is usable once all faces are present with equal sizes and
// formats.
const GLenum GL_TEXTURE_CUBE_MAP_ARB = 0x8513;
// The faces are consecutive in the order +X, -X, +Y, -Y, +Z, -Z, so a loop can add its index: face
// 3 is 0x8518, which is negative Y. Each image must be square.
const GLenum GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB = 0x8515;
const GLenum GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB = 0x8516;
const GLenum GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB = 0x8517;
const GLenum GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB = 0x8518;
const GLenum GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB = 0x8519;
const GLenum GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB = 0x851A;
const GLenum GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB = 0x851C;
// Reading this waits until the GPU has finished the query, which can stall the frame. Checking
// GL_QUERY_RESULT_AVAILABLE_ARB first and trying again later avoids the wait.
const GLenum GL_QUERY_RESULT_ARB = 0x8866;
const GLenum GL_QUERY_RESULT_AVAILABLE_ARB = 0x8867;
const GLenum GL_SAMPLES_PASSED_ARB = 0x8914;
const GLenum GL_FRAGMENT_SHADER_ARB = 0x8B30;
const GLenum GL_VERTEX_SHADER_ARB = 0x8B31;
const GLenum GL_OBJECT_COMPILE_STATUS_ARB = 0x8B81;
// Read with `glGetObjectParameterivARB` after linking; zero means failure. Shaders that each
// compile can still fail to link, for example when their varyings disagree, so this is checked as
// well as the compile status.
const GLenum GL_OBJECT_LINK_STATUS_ARB = 0x8B82;
const GLenum GL_POINT_SPRITE_ARB = 0x8861;
// Set with `glTexEnvi` using GL_POINT_SPRITE_ARB as the target, for each texture unit. Without it
// every pixel of a sprite gets the same texture coordinate, that of the point's vertex.
const GLenum GL_COORD_REPLACE_ARB = 0x8862;
const GLenum GL_BUFFER_SIZE_ARB = 0x8764;
// While a buffer is bound here, the data argument of `glVertexPointer` and its relatives is a byte
// offset into it, not an address. The binding is captured at that call, so binding another buffer
// later does not move arrays already set.
const GLenum GL_ARRAY_BUFFER_ARB = 0x8892;
// While a buffer is bound here, the indices argument of `glDrawElements` is a byte offset. Drawing
// from an ordinary array again requires binding 0 first, or its address would be taken as an
// offset.
const GLenum GL_ELEMENT_ARRAY_BUFFER_ARB = 0x8893;
const GLenum GL_ARRAY_BUFFER_BINDING_ARB = 0x8894;
const GLenum GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB = 0x8895;
const GLenum GL_STATIC_DRAW_ARB = 0x88E4;
// Passed to `glGetString`. It is known to drivers that support the shading language extension;
// elsewhere the call sets an error and returns null, so the result is tested before use.
const GLenum GL_SHADING_LANGUAGE_VERSION_ARB = 0x8B8C;
// Queried before rendering to a texture so that the earlier binding can be restored, which may be
// another framebuffer object and not just 0.
const GLenum GL_FRAMEBUFFER_BINDING_EXT = 0x8CA6;
// The one good answer of `glCheckFramebufferStatusEXT`. Other values name what is wrong with the
// attachments, and drawing to an incomplete framebuffer fails with an error.
const GLenum GL_FRAMEBUFFER_COMPLETE_EXT = 0x8CD5;
// Further colour attachments follow by adding their index. The texture attached here must not be
// sampled in the same pass, as reading and writing the same image gives undefined results.
const GLenum GL_COLOR_ATTACHMENT0_EXT = 0x8CE0;
const GLenum GL_DEPTH_ATTACHMENT_EXT = 0x8D00;
const GLenum GL_FRAMEBUFFER_EXT = 0x8D40;
const GLenum GL_RENDERBUFFER_EXT = 0x8D41;
// The limit for either side of a renderbuffer, separate from GL_MAX_TEXTURE_SIZE. A target pairing
// a colour texture with a depth renderbuffer has to respect both limits.
const GLenum GL_MAX_RENDERBUFFER_SIZE_EXT = 0x84E8;

}  // namespace vt

#endif
