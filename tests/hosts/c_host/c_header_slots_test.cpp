// The C header against the C++ headers: every slot of every interface has
// the same number in both, every interface the same identifier, every
// record the same size. The C header sits in a namespace of its own, after
// the C++ headers, so that the two sets of names stay apart.
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <string>
#include <type_traits>

#include "vortaine/vortaine.h"

#define VORTAINE_C_NO_EXPORTS
namespace c_api {
#include "vortaine/vortaine_c.h"
}

namespace {

// An Itanium C++ ABI pointer to a virtual member function holds one more
// than the function's byte offset in the virtual table.
template <class F>
size_t SlotOf(F f) {
  // The two words of such a pointer, in the ABI's order. For a virtual function the first is no
  // address: with 8-byte pointers SetDisplayMode, slot 6 of IWindow, lies 48 bytes into the table
  // and is stored as 49. A non-virtual member would have its code address there and give a
  // meaningless number, so SlotOf is only for virtual methods.
  struct {
    // The added one makes the value odd, which tells a virtual function from the even address of
    // an ordinary one, and keeps slot 0 apart from a null pointer.
    uintptr_t Ptr;
    // What a call would add to the object's address. It plays no part in the slot number but is
    // needed to give the struct the pointer's full size, 16 bytes on a 64-bit target.
    ptrdiff_t Adjust;
  } raw;
  // Stops the build where member function pointers have another size, such as a single word. The
  // copy below would then read past the end of f or miss part of it, and the numbers would mean
  // nothing.
  static_assert(sizeof f == sizeof raw, "a member function pointer of the Itanium ABI");
  // The language has no cast from a member function pointer to an integer or a struct, so its
  // bytes are copied. Reading f through a pointer to the struct would break the aliasing rules.
  memcpy(&raw, &f, sizeof raw);
  // Takes off the added one, then turns bytes into entries of one pointer each: (49 - 1) / 8 = 6.
  // The C side divides its offset by the same size, so the two results compare directly.
  return (raw.Ptr - 1) / sizeof(void*);
}

// The interfaces by name, for an IFACE macro that the user of the list defines just before and
// removes just after. Each name must exist as a C++ interface with an IID function and, behind the
// prefix IID_, as an identifier in the C header; otherwise the test does not compile. A new
// interface needs a line here, since the identifier test visits only what is listed. This list is
// apart from the slots because an identifier is compared once per interface, not once per method.
#define VT_C_INTERFACES         \
  IFACE(IEngine)                \
  IFACE(ILog)                   \
  IFACE(IWindow)                \
  IFACE(IInput)                 \
  IFACE(ICustomStream)          \
  IFACE(IFileStream)            \
  IFACE(IMemoryStream)          \
  IFACE(IFileSystem)            \
  IFACE(IOpenGL)                \
  IFACE(ITexture)               \
  IFACE(ITextureCompressed)     \
  IFACE(ITexture1D)             \
  IFACE(ITexture3D)             \
  IFACE(ITextureQube)           \
  IFACE(IModel)                 \
  IFACE(IVertexBufferObject)    \
  IFACE(IFrameBufferObject)     \
  IFACE(IVertexFragmentProgram) \
  IFACE(IParticleSystem)        \
  IFACE(IOcclusion)             \
  IFACE(IOpenAL)                \
  IFACE(ICamera)                \
  IFACE(IMath)

// The methods by interface and name, for a SLOT macro defined by the user of the list. The order
// of the lines has no effect: both headers are asked by name. A name must be spelled alike in
// both, and in the C++ interface it must belong to one function, because &::I::Name cannot choose
// between overloads. A new method needs a line here; without one, neither its slot nor its
// arguments are compared, and a wrong place would show only through the listed methods behind it.
#define VT_C_SLOTS                                 \
  SLOT(IEngine, SetProc)                           \
  SLOT(IEngine, GetLog)                            \
  SLOT(IEngine, GetWindow)                         \
  SLOT(IEngine, GetInput)                          \
  SLOT(IEngine, GetFileSystem)                     \
  SLOT(IEngine, GetOpenGL)                         \
  SLOT(IEngine, GetTexture)                        \
  SLOT(IEngine, GetTexture1D)                      \
  SLOT(IEngine, GetTexture3D)                      \
  SLOT(IEngine, GetTextureCompressed)              \
  SLOT(IEngine, GetTextureQube)                    \
  SLOT(IEngine, GetModel)                          \
  SLOT(IEngine, GetVertexBufferObject)             \
  SLOT(IEngine, GetFrameBufferObject)              \
  SLOT(IEngine, GetVertexFragmentProgram)          \
  SLOT(IEngine, GetParticleSystem)                 \
  SLOT(IEngine, GetOcclusion)                      \
  SLOT(IEngine, GetOpenAL)                         \
  SLOT(IEngine, GetCamera)                         \
  SLOT(IEngine, GetMath)                           \
  SLOT(IEngine, GetFPS)                            \
  SLOT(IEngine, Run)                               \
  SLOT(IEngine, Quit)                              \
  SLOT(IEngine, GetVersion)                        \
  SLOT(ILog, Print)                                \
  SLOT(ILog, PrintTag)                             \
  SLOT(ILog, PrintStatus)                          \
  SLOT(ILog, ShowMessage)                          \
  SLOT(ILog, TimerOn)                              \
  SLOT(ILog, TimerOff)                             \
  SLOT(IWindow, ApplyDisplayMode)                  \
  SLOT(IWindow, RestoreDefaultMode)                \
  SLOT(IWindow, GetDisplayMode)                    \
  SLOT(IWindow, SetDisplayMode)                    \
  SLOT(IInput, Reset)                              \
  SLOT(IInput, LockMouse)                          \
  SLOT(IInput, UnlockMouse)                        \
  SLOT(IInput, CursorOn)                           \
  SLOT(IInput, CursorOff)                          \
  SLOT(IInput, IsKeyDown)                          \
  SLOT(IInput, GetMousePos)                        \
  SLOT(IInput, GetMouseDelta)                      \
  SLOT(IInput, IsLeftButton)                       \
  SLOT(IInput, IsRightButton)                      \
  SLOT(IInput, IsMiddleButton)                     \
  SLOT(IInput, IsMouseLocked)                      \
  SLOT(ICustomStream, Read)                        \
  SLOT(ICustomStream, Write)                       \
  SLOT(ICustomStream, Seek)                        \
  SLOT(ICustomStream, GetSize)                     \
  SLOT(ICustomStream, GetPosition)                 \
  SLOT(ICustomStream, GetName)                     \
  SLOT(ICustomStream, SetName)                     \
  SLOT(ICustomStream, CopyFrom)                    \
  SLOT(ICustomStream, IsOpen)                      \
  SLOT(ICustomStream, SaveToFile)                  \
  SLOT(IFileStream, Read2)                         \
  SLOT(IFileStream, Write2)                        \
  SLOT(IFileStream, Seek2)                         \
  SLOT(IFileStream, GetSize2)                      \
  SLOT(IFileStream, GetPosition2)                  \
  SLOT(IFileStream, CopyFrom2)                     \
  SLOT(IFileStream, IsOpen2)                       \
  SLOT(IFileStream, GetName2)                      \
  SLOT(IFileStream, SetName2)                      \
  SLOT(IMemoryStream, Read2)                       \
  SLOT(IMemoryStream, Write2)                      \
  SLOT(IMemoryStream, Seek2)                       \
  SLOT(IMemoryStream, GetSize2)                    \
  SLOT(IMemoryStream, GetPosition2)                \
  SLOT(IMemoryStream, CopyFrom2)                   \
  SLOT(IMemoryStream, IsOpen2)                     \
  SLOT(IMemoryStream, GetName2)                    \
  SLOT(IMemoryStream, SetName2)                    \
  SLOT(IFileSystem, AddPackages)                   \
  SLOT(IFileSystem, ClearPackages)                 \
  SLOT(IFileSystem, OpenFile)                      \
  SLOT(IOpenGL, Clear)                             \
  SLOT(IOpenGL, Flip)                              \
  SLOT(IOpenGL, Begin2D)                           \
  SLOT(IOpenGL, Begin2DEx)                         \
  SLOT(IOpenGL, Begin3D)                           \
  SLOT(IOpenGL, SetViewport)                       \
  SLOT(IOpenGL, CreateBitmapFont)                  \
  SLOT(IOpenGL, PrintText)                         \
  SLOT(IOpenGL, FreeBitmapFont)                    \
  SLOT(IOpenGL, GetDefaultFont)                    \
  SLOT(IOpenGL, Color3)                            \
  SLOT(IOpenGL, Color4)                            \
  SLOT(IOpenGL, Vertex2)                           \
  SLOT(IOpenGL, Vertex3)                           \
  SLOT(IOpenGL, TexCoord2)                         \
  SLOT(IOpenGL, MultiTexCoord2)                    \
  SLOT(IOpenGL, TexCoord1)                         \
  SLOT(IOpenGL, MultiTexCoord1)                    \
  SLOT(IOpenGL, TexCoord3)                         \
  SLOT(IOpenGL, MultiTexCoord3)                    \
  SLOT(IOpenGL, Normal3)                           \
  SLOT(IOpenGL, BeginPrimitive)                    \
  SLOT(IOpenGL, EndPrimitive)                      \
  SLOT(IOpenGL, VertexArray)                       \
  SLOT(IOpenGL, ColorArray)                        \
  SLOT(IOpenGL, TexCoordArray)                     \
  SLOT(IOpenGL, NormalArray)                       \
  SLOT(IOpenGL, DrawArrays)                        \
  SLOT(IOpenGL, DisableArrays)                     \
  SLOT(IOpenGL, Enable)                            \
  SLOT(IOpenGL, Disable)                           \
  SLOT(IOpenGL, SetMultisample)                    \
  SLOT(IOpenGL, SetBlending)                       \
  SLOT(IOpenGL, Rotate)                            \
  SLOT(IOpenGL, Translate)                         \
  SLOT(IOpenGL, Scale)                             \
  SLOT(IOpenGL, LookAt)                            \
  SLOT(IOpenGL, GetModelViewMatrix)                \
  SLOT(IOpenGL, GetProjectionMatrix)               \
  SLOT(IOpenGL, GetTextureMatrix)                  \
  SLOT(IOpenGL, SetModelViewMatrix)                \
  SLOT(IOpenGL, SetProjectionMatrix)               \
  SLOT(IOpenGL, SetTextureMatrix)                  \
  SLOT(IOpenGL, SetClearColor)                     \
  SLOT(IOpenGL, FogOn)                             \
  SLOT(IOpenGL, FogOff)                            \
  SLOT(IOpenGL, SetCulling)                        \
  SLOT(IOpenGL, SetPolygonMode)                    \
  SLOT(IOpenGL, EnableClipPlane)                   \
  SLOT(IOpenGL, DisableClipPlane)                  \
  SLOT(IOpenGL, LightingOn)                        \
  SLOT(IOpenGL, LightingOff)                       \
  SLOT(IOpenGL, HasBGRA)                           \
  SLOT(IOpenGL, HasMultisample)                    \
  SLOT(IOpenGL, HasMultitexture)                   \
  SLOT(IOpenGL, HasAnisotropy)                     \
  SLOT(IOpenGL, HasVBO)                            \
  SLOT(IOpenGL, HasGLSL)                           \
  SLOT(IOpenGL, HasSwapControl)                    \
  SLOT(IOpenGL, HasOcclusionQuery)                 \
  SLOT(IOpenGL, HasTexEnvCombine)                  \
  SLOT(IOpenGL, HasTexture3D)                      \
  SLOT(IOpenGL, HasTextureCompression)             \
  SLOT(IOpenGL, HasCubeMap)                        \
  SLOT(IOpenGL, HasFBO)                            \
  SLOT(IOpenGL, HasPointParameters)                \
  SLOT(ITexture, LoadFromMemory)                   \
  SLOT(ITexture, FindByName)                       \
  SLOT(ITexture, ClearNameCache)                   \
  SLOT(ITexture, LoadFromFile)                     \
  SLOT(ITexture, Delete)                           \
  SLOT(ITexture, Bind)                             \
  SLOT(ITexture, BindUnitMode)                     \
  SLOT(ITexture, BindUnit)                         \
  SLOT(ITexture, Unbind)                           \
  SLOT(ITexture, UnbindUnit)                       \
  SLOT(ITexture, SetFilterGroup)                   \
  SLOT(ITexture, SetFilter)                        \
  SLOT(ITexture, FreeGroup)                        \
  SLOT(ITexture, SphereMapOn)                      \
  SLOT(ITexture, SphereMapOff)                     \
  SLOT(ITexture, Screenshot)                       \
  SLOT(ITexture, Enable)                           \
  SLOT(ITexture, Disable)                          \
  SLOT(ITexture, SetEnv)                           \
  SLOT(ITextureCompressed, LoadCompressed1D)       \
  SLOT(ITextureCompressed, LoadCompressed2D)       \
  SLOT(ITextureCompressed, LoadCompressed3D)       \
  SLOT(ITextureCompressed, SetCompressionHint)     \
  SLOT(ITexture1D, LoadFromMemory)                 \
  SLOT(ITexture1D, FindByName)                     \
  SLOT(ITexture1D, ClearNameCache)                 \
  SLOT(ITexture1D, LoadFromFile)                   \
  SLOT(ITexture1D, Delete)                         \
  SLOT(ITexture1D, Bind)                           \
  SLOT(ITexture1D, BindUnitMode)                   \
  SLOT(ITexture1D, BindUnit)                       \
  SLOT(ITexture1D, Unbind)                         \
  SLOT(ITexture1D, UnbindUnit)                     \
  SLOT(ITexture1D, SetFilterGroup)                 \
  SLOT(ITexture1D, SetFilter)                      \
  SLOT(ITexture1D, FreeGroup)                      \
  SLOT(ITexture1D, SphereMapOn)                    \
  SLOT(ITexture1D, SphereMapOff)                   \
  SLOT(ITexture1D, Enable)                         \
  SLOT(ITexture1D, Disable)                        \
  SLOT(ITexture1D, SetEnv)                         \
  SLOT(ITexture3D, LoadFromMemory)                 \
  SLOT(ITexture3D, FindByName)                     \
  SLOT(ITexture3D, ClearNameCache)                 \
  SLOT(ITexture3D, LoadFromFile)                   \
  SLOT(ITexture3D, Delete)                         \
  SLOT(ITexture3D, Bind)                           \
  SLOT(ITexture3D, BindUnitMode)                   \
  SLOT(ITexture3D, BindUnit)                       \
  SLOT(ITexture3D, Unbind)                         \
  SLOT(ITexture3D, UnbindUnit)                     \
  SLOT(ITexture3D, FreeGroup)                      \
  SLOT(ITexture3D, SphereMapOn)                    \
  SLOT(ITexture3D, SphereMapOff)                   \
  SLOT(ITexture3D, Enable)                         \
  SLOT(ITexture3D, Disable)                        \
  SLOT(ITexture3D, SetEnv)                         \
  SLOT(ITextureQube, LoadFromMemory)               \
  SLOT(ITextureQube, LoadFromFiles)                \
  SLOT(ITextureQube, FindByName)                   \
  SLOT(ITextureQube, FacePosXByName)               \
  SLOT(ITextureQube, FaceNegXByName)               \
  SLOT(ITextureQube, FacePosYByName)               \
  SLOT(ITextureQube, FaceNegYByName)               \
  SLOT(ITextureQube, FacePosZByName)               \
  SLOT(ITextureQube, FaceNegZByName)               \
  SLOT(ITextureQube, FacePosX)                     \
  SLOT(ITextureQube, FaceNegX)                     \
  SLOT(ITextureQube, FacePosY)                     \
  SLOT(ITextureQube, FaceNegY)                     \
  SLOT(ITextureQube, FacePosZ)                     \
  SLOT(ITextureQube, FaceNegZ)                     \
  SLOT(ITextureQube, Delete)                       \
  SLOT(ITextureQube, FreeGroup)                    \
  SLOT(ITextureQube, Enable)                       \
  SLOT(ITextureQube, Disable)                      \
  SLOT(ITextureQube, Bind)                         \
  SLOT(ITextureQube, BindUnit)                     \
  SLOT(ITextureQube, BindUnitMode)                 \
  SLOT(ITextureQube, Unbind)                       \
  SLOT(ITextureQube, UnbindUnit)                   \
  SLOT(ITextureQube, TexGenOn)                     \
  SLOT(ITextureQube, TexGenOff)                    \
  SLOT(ITextureQube, SetFilterGroup)               \
  SLOT(ITextureQube, SetFilter)                    \
  SLOT(IModel, CreateModel)                        \
  SLOT(IModel, FindModel)                          \
  SLOT(IModel, LoadModel)                          \
  SLOT(IModel, FreeModel)                          \
  SLOT(IModel, SetGroupMultisample)                \
  SLOT(IModel, SetModelMultisample)                \
  SLOT(IModel, FreeGroup)                          \
  SLOT(IModel, DrawModel)                          \
  SLOT(IVertexBufferObject, CreateBuffer)          \
  SLOT(IVertexBufferObject, CreateBufferData)      \
  SLOT(IVertexBufferObject, FindBuffer)            \
  SLOT(IVertexBufferObject, FreeBuffer)            \
  SLOT(IVertexBufferObject, UpdateBuffer)          \
  SLOT(IVertexBufferObject, BindBuffers)           \
  SLOT(IVertexBufferObject, BindIndexBuffer)       \
  SLOT(IVertexBufferObject, BindVertexBuffer)      \
  SLOT(IVertexBufferObject, UnbindBuffers)         \
  SLOT(IVertexBufferObject, UnbindIndexBuffer)     \
  SLOT(IVertexBufferObject, UnbindVertexBuffer)    \
  SLOT(IVertexBufferObject, VertexPointer)         \
  SLOT(IVertexBufferObject, ColorPointer)          \
  SLOT(IVertexBufferObject, TexCoordPointer)       \
  SLOT(IVertexBufferObject, NormalPointer)         \
  SLOT(IVertexBufferObject, DisableArray)          \
  SLOT(IVertexBufferObject, EnableArray)           \
  SLOT(IVertexBufferObject, DrawElements)          \
  SLOT(IVertexBufferObject, DrawElementsEx)        \
  SLOT(IVertexBufferObject, DrawArrays)            \
  SLOT(IFrameBufferObject, CreateFBO)              \
  SLOT(IFrameBufferObject, FindFBO)                \
  SLOT(IFrameBufferObject, DeleteFBO)              \
  SLOT(IFrameBufferObject, DeleteFBOGroup)         \
  SLOT(IFrameBufferObject, BindFBO)                \
  SLOT(IFrameBufferObject, UnbindFBO)              \
  SLOT(IVertexFragmentProgram, CreateProgram)      \
  SLOT(IVertexFragmentProgram, FindProgram)        \
  SLOT(IVertexFragmentProgram, FreeProgram)        \
  SLOT(IVertexFragmentProgram, CompileShader)      \
  SLOT(IVertexFragmentProgram, LinkProgram)        \
  SLOT(IVertexFragmentProgram, LoadProgram)        \
  SLOT(IVertexFragmentProgram, LoadProgramFiles)   \
  SLOT(IVertexFragmentProgram, GetUniformLocation) \
  SLOT(IVertexFragmentProgram, GetAttribLocation)  \
  SLOT(IVertexFragmentProgram, SetUniform1f)       \
  SLOT(IVertexFragmentProgram, SetUniform2f)       \
  SLOT(IVertexFragmentProgram, SetUniform3f)       \
  SLOT(IVertexFragmentProgram, SetUniform4f)       \
  SLOT(IVertexFragmentProgram, SetUniform1i)       \
  SLOT(IVertexFragmentProgram, SetUniform1fAt)     \
  SLOT(IVertexFragmentProgram, SetUniform2fAt)     \
  SLOT(IVertexFragmentProgram, SetUniform3fAt)     \
  SLOT(IVertexFragmentProgram, SetUniform4fAt)     \
  SLOT(IVertexFragmentProgram, SetUniform1iAt)     \
  SLOT(IVertexFragmentProgram, SetAttrib1f)        \
  SLOT(IVertexFragmentProgram, SetAttrib2f)        \
  SLOT(IVertexFragmentProgram, SetAttrib3f)        \
  SLOT(IVertexFragmentProgram, SetAttrib1fAt)      \
  SLOT(IVertexFragmentProgram, SetAttrib2fAt)      \
  SLOT(IVertexFragmentProgram, SetAttrib3fAt)      \
  SLOT(IVertexFragmentProgram, UseProgram)         \
  SLOT(IVertexFragmentProgram, UnuseProgram)       \
  SLOT(IParticleSystem, CreateSystem)              \
  SLOT(IParticleSystem, FindSystem)                \
  SLOT(IParticleSystem, DeleteSystem)              \
  SLOT(IParticleSystem, DeleteGroup)               \
  SLOT(IParticleSystem, RenderSystem)              \
  SLOT(IParticleSystem, UpdateSystem)              \
  SLOT(IParticleSystem, ResetSystem)               \
  SLOT(IParticleSystem, RenderAll)                 \
  SLOT(IParticleSystem, UpdateAll)                 \
  SLOT(IParticleSystem, ResetAll)                  \
  SLOT(IParticleSystem, SetParameter)              \
  SLOT(IOcclusion, CreateQuery)                    \
  SLOT(IOcclusion, SetQueryBox)                    \
  SLOT(IOcclusion, GetQueryBox)                    \
  SLOT(IOcclusion, DeleteQuery)                    \
  SLOT(IOcclusion, DeleteQueryGroup)               \
  SLOT(IOcclusion, DisableWrites)                  \
  SLOT(IOcclusion, EnableWrites)                   \
  SLOT(IOcclusion, TestQuery)                      \
  SLOT(IOcclusion, TestQueryGroup)                 \
  SLOT(IOcclusion, TestQueries)                    \
  SLOT(IOcclusion, IsResultReady)                  \
  SLOT(IOcclusion, GetResult)                      \
  SLOT(IOpenAL, PlayMusic)                         \
  SLOT(IOpenAL, StopMusic)                         \
  SLOT(IOpenAL, PlaySource)                        \
  SLOT(IOpenAL, StopSource)                        \
  SLOT(IOpenAL, PauseSource)                       \
  SLOT(IOpenAL, PlayGroup)                         \
  SLOT(IOpenAL, StopGroup)                         \
  SLOT(IOpenAL, PauseGroup)                        \
  SLOT(IOpenAL, SetGroupGain)                      \
  SLOT(IOpenAL, CreateSource)                      \
  SLOT(IOpenAL, FindSource)                        \
  SLOT(IOpenAL, CreateBuffer)                      \
  SLOT(IOpenAL, FindBuffer)                        \
  SLOT(IOpenAL, DeleteBuffer)                      \
  SLOT(IOpenAL, DeleteSource)                      \
  SLOT(IOpenAL, LoadSound)                         \
  SLOT(IOpenAL, AttachBuffer)                      \
  SLOT(IOpenAL, SetSourcePosition)                 \
  SLOT(IOpenAL, SetSourceVelocity)                 \
  SLOT(IOpenAL, SetSourceLooping)                  \
  SLOT(IOpenAL, SetSourceGain)                     \
  SLOT(IOpenAL, SetListenerPosition)               \
  SLOT(IOpenAL, SetListenerVelocity)               \
  SLOT(IOpenAL, SetListenerOrientation)            \
  SLOT(IOpenAL, SetListenerGain)                   \
  SLOT(ICamera, SetPositionAngles)                 \
  SLOT(ICamera, Apply)                             \
  SLOT(ICamera, Update)                            \
  SLOT(ICamera, Move)                              \
  SLOT(ICamera, SetPosition)                       \
  SLOT(ICamera, Rotate)                            \
  SLOT(ICamera, SetAngles)                         \
  SLOT(ICamera, GetAngles)                         \
  SLOT(ICamera, GetPosition)                       \
  SLOT(ICamera, MoveForward)                       \
  SLOT(ICamera, MoveBackward)                      \
  SLOT(ICamera, StrafeLeft)                        \
  SLOT(ICamera, StrafeRight)                       \
  SLOT(IMath, Vector2)                             \
  SLOT(IMath, Vector3)                             \
  SLOT(IMath, Vector3To4)                          \
  SLOT(IMath, Vector4)                             \
  SLOT(IMath, Quaternion)                          \
  SLOT(IMath, QuaternionFromAxisAngle)             \
  SLOT(IMath, Rect2)                               \
  SLOT(IMath, Rect2FromCoords)                     \
  SLOT(IMath, Box)                                 \
  SLOT(IMath, BoxFromCoords)                       \
  SLOT(IMath, Length2)                             \
  SLOT(IMath, Length3)                             \
  SLOT(IMath, Dot2)                                \
  SLOT(IMath, Dot3)                                \
  SLOT(IMath, Add2)                                \
  SLOT(IMath, Add3)                                \
  SLOT(IMath, Sub2)                                \
  SLOT(IMath, Sub3)                                \
  SLOT(IMath, Scale2)                              \
  SLOT(IMath, Scale3)                              \
  SLOT(IMath, Cross)                               \
  SLOT(IMath, TransformPoint)                      \
  SLOT(IMath, Distance2)                           \
  SLOT(IMath, Distance3)                           \
  SLOT(IMath, Normalize2)                          \
  SLOT(IMath, Normalize3)                          \
  SLOT(IMath, NormalizePlane)                      \
  SLOT(IMath, MatrixMultiply)                      \
  SLOT(IMath, MatrixMulScalar)                     \
  SLOT(IMath, MatrixRotateX)                       \
  SLOT(IMath, MatrixRotateY)                       \
  SLOT(IMath, MatrixRotateZ)                       \
  SLOT(IMath, MatrixTranslate)                     \
  SLOT(IMath, MatrixScale)                         \
  SLOT(IMath, BoxAdd)                              \
  SLOT(IMath, BoxSub)                              \
  SLOT(IMath, BoxMove)                             \
  SLOT(IMath, BoxMoveBack)                         \
  SLOT(IMath, QuaternionToMatrix)                  \
  SLOT(IMath, QuaternionRotate)                    \
  SLOT(IMath, FrustumFromGL)                       \
  SLOT(IMath, FrustumFromMatrices)                 \
  SLOT(IMath, FrustumFromMatrix)                   \
  SLOT(IMath, BoxInFrustum)

// A C caller reaches a method by its place in the table alone. A method added, dropped or moved in
// one header only would send calls to a neighbour, with arguments meant for another function. An
// entry missing early in a table shifts those behind it by one, so in a run of failures for one
// interface the failing method with the lowest slot marks the place to look.
TEST(CHeader, EverySlotAtItsNumber) {
// I##Vtbl names the C table, such as c_api::IWindowVtbl. Its entries are function pointers, so the
// byte offset divided by the pointer size is the slot: for SetDisplayMode 48 / 8 = 6. The leading
// :: selects the C++ interface and not a name from c_api. EXPECT lets the remaining methods be
// compared after a mismatch, and the joined text, such as "IWindow.SetDisplayMode", tells which
// one differed.
#define SLOT(I, Name) EXPECT_EQ(offsetof(c_api::I##Vtbl, Name) / sizeof(void*), SlotOf(&::I::Name)) << #I "." #Name;
  // The list expands with the SLOT in force at this point, not where the list was written. That is
  // why SLOT can be defined inside the test, and why it is removed afterwards: the argument test
  // below gives it another body, and redefining it without the #undef would be an error.
  VT_C_SLOTS
#undef SLOT
}

// How an argument or result crosses the boundary: through an address (a
// pointer or a reference), or as its bytes: a number or a record of a size.
template <class T>
std::string Passing() {
  // Has to be asked first. The C header can only write a pointer where C++ may have a reference,
  // and both cross as an address, so they must give the same word. Further down a reference would
  // go wrong: sizeof of a reference is the size of what it refers to, and is_class is false for
  // it, so a reference to a 64-byte record would come out as "integer64".
  if (std::is_pointer<T>::value || std::is_reference<T>::value) return "address";
  // Floating-point values are kept apart from integers of the same size because common calling
  // conventions pass them in different registers; a float declared as a 32-bit integer would
  // arrive as garbage. What is neither floating-point nor a class counts as an integer, which
  // takes in bool and enumerations, so an enumeration in one header matches a plain integer of its
  // size in the other.
  const char* kind = std::is_floating_point<T>::value ? "float" : std::is_class<T>::value ? "record" : "integer";
  // The size is part of the word: a one-byte bool against a four-byte int gives "integer1" and
  // "integer4" and fails. Signedness is not seen, as int32_t and uint32_t both give "integer4",
  // and two records match by size alone, whatever their fields. Words are compared instead of
  // types because a record in c_api and its C++ counterpart are different types even when they are
  // laid out alike.
  return std::string(kind) + std::to_string(sizeof(T));
}
// A method without a result needs its own form, since sizeof cannot be applied to void. It has to
// be declared before anything uses Passing with void, or the program is ill-formed.
template <>
std::string Passing<void>() {
  // Differs from what the general form can return, so void in one header against a number or an
  // address in the other is reported.
  return "nothing";
}

// Strings together the words for a list of argument types, in order. An empty list is allowed and
// gives just the arrow, "-> ", so a method without arguments still differs from one with any.
template <class... A>
std::string PassingAll() {
  std::string all;
  // The arrow is a std::string and always the first element. It gives the braced list its element
  // type even when A is empty; an empty pair of braces would leave the loop nothing to deduce
  // from. The space after each word keeps neighbours apart: an integer and a reference give "->
  // integer4 address ".
  for (const std::string& one : {std::string("->"), Passing<A>()...}) all += one + " ";
  return all;
}

// The result first, then the arguments after the object.
template <class R, class C, class... A>
std::string SignatureOf(R (C::*)(A...)) {
  // Takes the C++ side, where the object is the hidden this and does not appear in A. A method
  // that returns void and takes one reference becomes "nothing-> address ". C is deduced but not
  // used, so the class that declares the method has no influence on the text. A const method does
  // not fit this pattern, and listing one would stop the build.
  return Passing<R>() + PassingAll<A...>();
}
// Takes the C side. There the object is an ordinary first parameter, so it is matched as Self* and
// left out of A; if it were counted, each C signature would have one "address" more than its C++
// method. An entry whose first parameter is no pointer matches neither overload and fails to
// compile.
template <class R, class Self, class... A>
std::string SignatureOf(R (*)(Self*, A...)) {
  // Builds the text in the same way as the overload above. The two must stay alike, because the
  // test compares the finished strings character by character.
  return Passing<R>() + PassingAll<A...>();
}

// Covers what slot numbers cannot show: a method may sit in the right place and still be declared
// with an argument missing, in another order or of another width. Swapping two arguments of the
// same kind and size goes unnoticed, as both orders give the same text.
TEST(CHeader, EverySlotPassesItsArgumentsAlike) {
// The C table is a type here, with no object behind it. decltype may name a member without an
// object and gives the entry's function pointer type; the null pointer cast to that type only lets
// SignatureOf deduce its parameters and is not called. On the C++ side the address of the method
// selects the other overload. A mismatch prints both texts, so the differing argument can be read
// off directly.
#define SLOT(I, Name) \
  EXPECT_EQ(SignatureOf(static_cast<decltype(c_api::I##Vtbl::Name)>(nullptr)), SignatureOf(&::I::Name)) << #I "." #Name;
  // Goes through the same list as the slot test, so a method added there gets both checks at once.
  VT_C_SLOTS
#undef SLOT
}

// An identifier is the same sequence of bytes in both headers or it names something else; a single
// differing digit in the C header would make a C host ask for an interface under an identifier the
// C++ side does not use.
TEST(CHeader, IdentifiersAsTheInterfaces) {
// The two identifiers have different types, c_api::TGuid and ::TGuid, so they are compared as
// bytes. Taking the address of IID() requires it to return a reference to a stored identifier, not
// a temporary. The length is that of the C++ type, which assumes both are equally long; the record
// test below checks that.
#define IFACE(I) EXPECT_EQ(memcmp(&c_api::IID_##I, &::I::IID(), sizeof(TGuid)), 0) << #I;
  // As with SLOT, the list takes its meaning from the IFACE defined just above it.
  VT_C_INTERFACES
#undef IFACE
}

// Adds to the argument test, which gives "address" for a pointer to a record of any size: a record
// reached through a pointer has its size compared only here. Unqualified names mean the C++ types,
// because the names in c_api are never brought into scope. Equal sizes do not prove equal fields,
// so two fields swapped in one header have to be found by reading.
TEST(CHeader, RecordsOfOneSize) {
  // GetDisplayMode fills a record that belongs to the caller. If the C record were smaller, the
  // engine would write past its end into the caller's memory.
  EXPECT_EQ(sizeof(c_api::TDisplayMode), sizeof(TDisplayMode));
  // Also backs the identifier test above, whose memcmp reads as many bytes from the C identifier
  // as the C++ type has.
  EXPECT_EQ(sizeof(c_api::TGuid), sizeof(TGuid));
  EXPECT_EQ(sizeof(c_api::TTextBlock), sizeof(TTextBlock));
  // The size alone would not notice Chars at another offset inside a record of the same total
  // length, so its place is compared as well.
  EXPECT_EQ(offsetof(c_api::TTextBlock, Chars), offsetof(TTextBlock, Chars));
  // As for the two records after it, a field added or widened in one header alone changes the size
  // and fails here, unless padding absorbs it.
  EXPECT_EQ(sizeof(c_api::TMatrix4), sizeof(TMatrix4));
  EXPECT_EQ(sizeof(c_api::TBox), sizeof(TBox));
  EXPECT_EQ(sizeof(c_api::TPoint), sizeof(TPoint));
}

}  // namespace
