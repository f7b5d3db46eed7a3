/* The engine's interfaces for hosts written in C (or in any language that
 * can call C): every interface is a pointer to a table of function pointers
 * in slot order, each taking the interface itself first, as COM lays them
 * out. The records, constants and interface identifiers are those of the C++
 * headers, which this one does not include; a program uses one or the other.
 *
 *   IEngine* engine = 0;
 *   ILog* log = 0;
 *   VortaineInit(&engine);
 *   engine->lpVtbl->GetLog(engine, &log);
 *   log->lpVtbl->Release(log);
 *
 * Ownership is the C++ interfaces' rule: an operation that hands out an
 * interface adds a reference and first releases what the variable held (so
 * start such variables at null), and the caller releases every reference it
 * receives. Text arguments are borrowed counted texts (vtText), text results
 * belong to the caller. References of the C++ headers are pointers here.
 *
 * Slots that give a record (IMath and ICamera) differ by platform: on Windows
 * (32- and 64-bit) the caller passes the result's address right after the
 * interface and gets it back; elsewhere the slot returns the record.
 * VT_RECORD_CALL spells either: VT_RECORD_CALL(v, math, Add3, a, b) stores
 * a + b in v.
 */
#ifndef VORTAINE_C_H
#define VORTAINE_C_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "constants.h"
#include "version.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
/* On 32-bit Windows a stdcall function removes its own arguments from the stack, so caller and
   callee must agree on the convention or the stack pointer is wrong after the call. Host callbacks
   and the Free function of a text block need VT_CALL for the same reason. 64-bit Windows and the
   other platforms leave the macro empty and use their normal convention. */
#define VT_CALL __stdcall
#else
#define VT_CALL
#endif

#if defined(_WIN32)
/* Declares one table member whose C signature spells out the result address that the Windows
   convention for interface methods passes after the interface. VT_C_RECORD_SLOT(TVector3, Add3,
   IMath, TVector3 A, TVector3 B) becomes a pointer named Add3 that takes IMath*, TVector3* and
   then the two vectors, and gives back a TVector3*. Declaring the slot as returning the record
   would shift the arguments that follow the interface. */
#define VT_C_RECORD_SLOT(T, Name, Self, ...) T*(VT_CALL * Name)(Self * This, T * Result, __VA_ARGS__)
/* Methods without arguments of their own need this separate form, because the variadic macro would
   leave a comma with nothing after it before the closing bracket. ICamera.GetAngles and
   ICamera.GetPosition are declared with it. */
#define VT_C_RECORD_SLOT0(T, Name, Self) T*(VT_CALL * Name)(Self * This, T * Result)
/* The result must be something whose address can be taken, such as a variable, not an expression.
   The macro mentions self twice, so pass a plain pointer and not a call that has side effects. The
   slot's returned address is the one just passed in, hence the cast to void. Record arguments go
   by value, so VT_RECORD_CALL(v, math, Add3, v, b) reads the old v before the slot writes the new
   one. */
#define VT_RECORD_CALL(result, self, Name, ...) ((void)(self)->lpVtbl->Name((self), &(result), __VA_ARGS__))
/* The counterpart for slots declared with VT_C_RECORD_SLOT0: VT_RECORD_CALL0(pos, camera,
   GetPosition) stores the camera's position in pos. Using the variadic macro here would again
   leave a stray comma. */
#define VT_RECORD_CALL0(result, self, Name) ((void)(self)->lpVtbl->Name((self), &(result)))
#else
/* Off Windows the member is an ordinary function that returns the structure, and the C compiler
   applies the platform's own rule for it, in registers or through a hidden address. The macro
   takes the same arguments as the Windows form, so ICameraVtbl and IMathVtbl are written once for
   both. */
#define VT_C_RECORD_SLOT(T, Name, Self, ...) T(VT_CALL* Name)(Self * This, __VA_ARGS__)
/* Off Windows this differs from the variadic form in having no argument list after the interface. */
#define VT_C_RECORD_SLOT0(T, Name, Self) T(VT_CALL* Name)(Self * This)
/* Here the macro is an assignment and has the record as its value, while the Windows form is a
   void expression. Code meant for both should therefore use it as a statement and read the result
   variable afterwards, not nest it inside another expression. */
#define VT_RECORD_CALL(result, self, Name, ...) ((result) = (self)->lpVtbl->Name((self), __VA_ARGS__))
/* An assignment like the form above, for slots that take nothing but the interface. */
#define VT_RECORD_CALL0(result, self, Name) ((result) = (self)->lpVtbl->Name((self)))
#endif

#if defined(_WIN32)
/* Tells the Windows compiler that the exported functions live in a DLL, so that it calls them
   through the import table. Elsewhere the linker resolves plain external names and no marking is
   needed. */
#define VORTAINE_C_EXPORT __declspec(dllimport)
#else
#define VORTAINE_C_EXPORT
#endif

/* A record's layout is part of the interface: these fail to compile when a
 * compiler lays one out otherwise. */
#define VT_C_CHECK(name, condition) typedef char vt_c_check_##name[(condition) ? 1 : -1]

/* ---- Basic types ------------------------------------------------------- */

/* A boolean crossing the library boundary: 0 is false, any other value true. */
typedef uint8_t TBool;

/* Interface identifiers, laid out as Windows GUIDs. */
typedef struct TGuid {
  /* The fields follow the usual written form of an identifier. IID_IEngine, for example, reads
     F9E31496-B3DD-449E-B0F7-EEF7B1C5505F, where the first two bytes of Data4 make the fourth group
     and the remaining six the last one. The first three fields are stored in the machine's byte
     order, Data4 as plain bytes. */
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} TGuid;

/* Compares the 16 bytes in one go, which works because 4 + 2 + 2 + 8 leaves no padding whose
   contents could differ. Identifiers have to be compared by content: the IID_ constants below are
   static, so each source file that includes this header has its own copy at its own address. Gives
   1 for equal and 0 otherwise; both pointers must be valid. */
static inline int vtGuidEqual(const TGuid* a, const TGuid* b) { return memcmp(a, b, sizeof(TGuid)) == 0; }

/* Results of QueryInterface. */
#define VT_S_OK 0
/* The literal does not fit a signed 32-bit integer, so the cast turns it into the negative value
   -2147467262, the type and sign QueryInterface returns. Comparing a result with the bare unsigned
   literal would invite signed and unsigned mismatch warnings. As is usual in COM, failures are
   negative and success is zero or more. */
#define VT_E_NOINTERFACE ((int32_t)0x80004002u)

/* A counted text: one pointer to an immutable, reference-counted block; the
 * null pointer is the empty text. Each block records the function that
 * frees it, so a block goes back to the allocator of the module that made
 * it. */
struct TTextBlock;
/* The name has to exist before the structure is complete, because the Free member takes a pointer
   to the very type it belongs to. */
typedef struct TTextBlock TTextBlock;
struct TTextBlock {
  /* Starts at 1 in vtTextMake and is changed through VT_C_INCREMENT and VT_C_DECREMENT, since
     engine and host may hold references to the same block. It must not be changed by a plain ++ or
     --, which could lose a count when two threads meet. */
  int32_t RefCount;
  /* Counts bytes, not characters, and leaves out the terminating zero. It is fixed when the block
     is made; a different text is a new block, because other holders may be reading this one. */
  int32_t Length;
  /* Called by whoever drops the last reference, in whichever module that happens, so it carries
     VT_CALL and gets the block itself. It lies at byte 8 on 32-bit and 64-bit targets alike, after
     the two 4-byte integers, and a check below holds it there. */
  void(VT_CALL* Free)(TTextBlock* block);
  /* The text begins inside the block, so one allocation holds header and bytes. The single
     declared element stands for the start of a longer array whose real extent is Length + 1 bytes;
     sizeof says nothing about the text's size. The bytes start at offset 16 with 8-byte pointers
     and at offset 12 with 4-byte ones. */
  char Chars[1]; /* Length bytes, then a terminating zero */
};
/* Points at the start of the block, not at its characters, so it cannot be handed to a function
   that expects a C string; vtTextChars gives that pointer. A C string cannot be cast to PText
   either, but has to go through vtText. */
typedef TTextBlock* PText;

/* Being static, this is compiled into the module that includes the header and so calls the same C
   runtime's free that matches the malloc in vtTextMake. On Windows two modules can have separate
   heaps, and freeing a block in the wrong one corrupts memory; storing this function in the block
   avoids that. */
static inline void VT_CALL vtTextFreeBlock(TTextBlock* block) { free(block); }

#if defined(_MSC_VER)
/* These compiler intrinsics are declared directly, so the header does not need a Windows header
   for them. Each returns the value after the change, the same as the GCC and Clang builtins in the
   other branch. */
long _InterlockedIncrement(long volatile*);
long _InterlockedDecrement(long volatile*);
/* The cast keeps the width, because long has 32 bits with this compiler, as int32_t has. */
#define VT_C_INCREMENT(p) _InterlockedIncrement((long volatile*)(p))
/* The result is the new count, and vtTextRelease depends on that: it compares with 0. A primitive
   that returned the old count would free the block one release too late. */
#define VT_C_DECREMENT(p) _InterlockedDecrement((long volatile*)(p))
#else
/* The add-then-fetch form of the builtin returns the new count, in step with the Microsoft
   intrinsic. */
#define VT_C_INCREMENT(p) __atomic_add_fetch((p), 1, __ATOMIC_ACQ_REL)
/* The acquire-release order matters on the last release: what other threads did with the block
   before giving up their references is finished, as seen by the thread that finds the count at 0
   and frees it. A relaxed decrement would allow the free to overtake those accesses. */
#define VT_C_DECREMENT(p) __atomic_sub_fetch((p), 1, __ATOMIC_ACQ_REL)
#endif

/* A new text holding a copy of the bytes, with one reference; null for none. */
static inline PText vtTextMake(const char* bytes, int32_t length) {
  TTextBlock* b;
  /* Zero and negative lengths give the null pointer, which is how the empty text is represented,
     so no block with Length 0 is made here. The test comes before bytes is looked at, so bytes may
     be null when there is nothing to copy. It also keeps a negative length from becoming a huge
     size in the cast below. */
  if (length <= 0) return 0;
  /* No + 1 is needed for the terminator, because sizeof(TTextBlock) already counts Chars[1]. With
     8-byte pointers the structure takes 24 bytes, so a text of 5 bytes gets 29, while header, text
     and zero need 16 + 5 + 1 = 22. */
  b = (TTextBlock*)malloc(sizeof(TTextBlock) + (size_t)length);
  /* Running out of memory gives the same null as an empty text. A caller that has to tell the two
     apart can compare the result with the length it asked for. */
  if (!b) return 0;
  /* This one reference belongs to the caller, who gives it up with vtTextRelease. */
  b->RefCount = 1;
  b->Length = length;
  /* Must be the function that matches the malloc above. If the allocation is ever changed, this
     has to change with it, since the last release goes through this pointer and not through a
     fixed call to free. */
  b->Free = vtTextFreeBlock;
  /* Copies by length and does not stop at a zero, so the text may contain zero bytes. The caller's
     buffer is not kept and can be reused at once. */
  memcpy(b->Chars, bytes, (size_t)length);
  /* The zero lies one past the counted bytes, at Chars[5] for a text of 5, and lets vtTextChars be
     used as a C string. */
  b->Chars[length] = 0;
  return b;
}

/* Both a null pointer and "" give the null text. The result carries a reference, so keep it in a
   variable, pass it on and then call vtTextRelease; written directly as an argument, as in
   Print(log, vtText("hi")), the block could no longer be released, because text arguments are
   borrowed. */
static inline PText vtText(const char* s) { return s ? vtTextMake(s, (int32_t)strlen(s)) : 0; }
/* Needed when a text is to be kept longer than the reference it came with, for instance a borrowed
   argument stored for later. Null is skipped, since the empty text has no block and no count. */
static inline void vtTextAddRef(PText t) {
  if (t) VT_C_INCREMENT(&t->RefCount);
}
static inline void vtTextRelease(PText t) {
  /* The decrement and the test use one atomic result, so when several threads release together
     exactly one of them sees 0 and frees the block. Reading RefCount again after the decrement
     would break that, because the block may already be gone. The caller's variable is left as it
     was and must not be used after its reference has been given up. */
  if (t && VT_C_DECREMENT(&t->RefCount) == 0) t->Free(t);
}
/* Answers "" instead of null, so the result can go straight to functions that take a C string. The
   pointer leads into the block and is valid for as long as a reference to the text is held; it
   must not be freed or written through. For a text with zero bytes inside, use it together with
   vtTextLength. */
static inline const char* vtTextChars(PText t) { return t ? t->Chars : ""; }
/* Reads the stored count, so it costs the same for a text of any size and also counts bytes after
   an embedded zero, where strlen on the characters would stop early. */
static inline int32_t vtTextLength(PText t) { return t ? t->Length : 0; }

/* ---- Records ----------------------------------------------------------- */

typedef struct TVector2 {
  /* Plain floats in this order, passed and returned by value across the library boundary.
     Reordering the members or making them double would change the layout that the engine expects. */
  float X, Y;
} TVector2;
/* Three floats take 12 bytes without padding, so an array of them is a tightly packed vertex array
   with a stride of 12. A compiler option that aligns or pads the type would trip the size check
   below. */
typedef struct TVector3 {
  float X, Y, Z;
} TVector3;
/* Also a plane (X, Y, Z the normal, W the distance term) or a quaternion. */
typedef struct TVector4 {
  /* For a plane the four numbers describe the same surface when scaled together: (0, 2, 0, 6) and
     (0, 1, 0, 3) are one plane, and the second has a normal of length 1. */
  float X, Y, Z, W;
} TVector4;
/* OpenGL's element order: m[c*4 + r] is row r, column c. */
typedef struct TMatrix4 {
  /* Columns lie one after the other, so the element in row 0, column 3 is m[3*4 + 0] = m[12]. A
     translation by (5, 6, 7) has its amounts in m[12], m[13] and m[14]. C code that fills the
     array row by row, as nested initialisers are usually written, gets the transposed matrix. */
  float m[16];
} TMatrix4;
/* Two points, 16 bytes in all. The record itself does not say which corner is the lower one. */
typedef struct TRect2 {
  TVector2 P1, P2;
} TRect2;
/* Two opposite corners of an axis-aligned box. */
typedef struct TBox {
  /* P2 begins at byte 12, right after the three floats of P1, and the check below covers both that
     offset and the size of 24. The record does not order the corners, so code that reads P1 as the
     minimum needs that ensured elsewhere. */
  TVector3 P1, P2;
} TBox;
/* A cursor position or movement in client pixels. */
typedef struct TPoint {
  /* Signed, so a movement to the left or a position left of the client area can be represented. */
  int32_t X;
  int32_t Y;
} TPoint;

/* The display settings record, 28 bytes. */
typedef struct TDisplayMode {
  /* Offsets run ResX 0, ResY 4, Bpp 8, Fullscreen 9, Frequency 12, AntiAliasing 16, Samples 20,
     Anisotropy 24 and VSync 25. A new field cannot simply be inserted, since the engine reads the
     record by these positions. */
  int32_t ResX;
  int32_t ResY;
  uint8_t Bpp;
  /* One byte, not a C int or a Windows BOOL. Widening it would move Frequency away from byte 12. */
  TBool Fullscreen;
  /* Fills bytes 10 and 11, so that Frequency falls on a multiple of 4. Naming the gap makes the
     layout explicit instead of leaving it to the compiler, and an initialiser such as {0} clears
     it too. */
  uint8_t Pad0[2];
  int32_t Frequency; /* -1 leaves it to the system */
  TBool AntiAliasing;
  /* Fills bytes 17 to 19 after the single AntiAliasing byte, which puts Samples at byte 20. */
  uint8_t Pad1[3];
  int32_t Samples; /* -1 chooses automatically */
  TBool Anisotropy;
  TBool VSync;
  /* Brings the size from 26 up to 28, a multiple of the 4-byte alignment of the integers in the
     record. */
  uint8_t Pad2[2];
} TDisplayMode;

/* Each check declares an array type of size 1 when its condition holds and of size -1, which is an
   error, when it does not; nothing is left in the program. The first argument is pasted into the
   type's name, so it must be a single identifier and different for each check. This one guards the
   byte comparison in vtGuidEqual. */
VT_C_CHECK(TGuid, sizeof(TGuid) == 16);
/* The same number holds for 32-bit and 64-bit builds because two 4-byte integers come first. Were
   it to differ between host and engine, releasing the other side's text would jump to a wrong
   address. */
VT_C_CHECK(TTextBlock_Free, offsetof(TTextBlock, Free) == 8);
/* The pointer's size is part of the condition, which gives 12 or 16 depending on the target. */
VT_C_CHECK(TTextBlock_Chars, offsetof(TTextBlock, Chars) == 8 + sizeof(void*));
VT_C_CHECK(TVector2, sizeof(TVector2) == 8);
VT_C_CHECK(TVector3, sizeof(TVector3) == 12);
VT_C_CHECK(TVector4, sizeof(TVector4) == 16);
VT_C_CHECK(TMatrix4, sizeof(TMatrix4) == 64);
VT_C_CHECK(TRect2, sizeof(TRect2) == 16);
/* Tests the offset as well as the size, because a total of 24 alone would not show where the
   second corner starts. */
VT_C_CHECK(TBox, sizeof(TBox) == 24 && offsetof(TBox, P2) == 12);
VT_C_CHECK(TPoint, sizeof(TPoint) == 8);
VT_C_CHECK(TDisplayMode, sizeof(TDisplayMode) == 28);
/* This and the two checks after it pin the members that follow a byte field, where a compiler's
   packing setting would show first. With 1-byte packing the named pads keep these offsets as they
   are. */
VT_C_CHECK(TDisplayMode_Frequency, offsetof(TDisplayMode, Frequency) == 12);
VT_C_CHECK(TDisplayMode_Samples, offsetof(TDisplayMode, Samples) == 20);
VT_C_CHECK(TDisplayMode_VSync, offsetof(TDisplayMode, VSync) == 25);

/* ---- Constants --------------------------------------------------------- */

/* Host callbacks and their kinds for IEngine.SetProc. */
typedef void(VT_CALL* TEngineProc)(void);
/* The wParam and lParam the message hook gets: pointer-sized on x64 Windows
 * (as WPARAM and LPARAM), 32 bits elsewhere. */
#if defined(_WIN64)
typedef uint64_t TMessageParam;
#else
typedef uint32_t TMessageParam;
#endif
/* Has three parameters, unlike TEngineProc. On 32-bit Windows the callee removes its arguments, so
   a function of the wrong shape registered for messages would leave the stack unbalanced. The cast
   to TEngineProc is for passing the pointer through SetProc; the function still has to be written
   with this signature and with VT_CALL. */
typedef void(VT_CALL* TMessageProc)(uint32_t message, TMessageParam wParam, TMessageParam lParam);
#define PROC_INIT 0
/* These kinds are the uint8_t argument of IEngine.SetProc, which takes one callback per call. A
   host that wants several registers them one after the other, each with its own kind. */
#define PROC_FINISH 1
#define PROC_UPDATE 2
#define PROC_RENDER 3
#define PROC_MESSAGE 4 /* the proc is a TMessageProc, cast to TEngineProc */

/* Stream seek origins. */
#define SEEK_FROM_BEGINNING 0u
/* The three origins have the values 0, 1 and 2, the same as SEEK_SET, SEEK_CUR and SEEK_END in
   common C libraries. With this origin a negative offset moves back: from position 100, an offset
   of -20 leads to 80. */
#define SEEK_FROM_CURRENT 1u
/* Offsets count from the end of the data, so to reach the last 16 bytes of a stream the offset is
   -16 and not 16. */
#define SEEK_FROM_END 2u

/* Failure values and "not found" answers. */
#define TEXTURE_FAILED 0xFFFFFFFFu
/* The managers do not share one failure value: here it is 0, for textures it is 0xFFFFFFFF. A test
   such as if (id) is right for a model and wrong for a texture, where the failure value counts as
   true. */
#define MODEL_NONE 0
/* Concerns CreateBuffer and CreateBufferData. FindBuffer has a signed result and answers -1 when
   there is no such name, so its result must not be compared with this constant. */
#define VBO_NO_BUFFER 0u
/* All bits set, the same number as -1 converted to uint32_t. Compare it as unsigned; after a
   conversion to a 64-bit signed type it would be 4294967295 and no longer equal to -1. */
#define FBO_NOT_FOUND 0xFFFFFFFFu
#define PARTICLES_NOT_FOUND 0xFFFFFFFFu

/* Shader kinds of IVertexFragmentProgram.CompileShader. */
#define SHADER_VERTEX 0
/* A small number of the engine's own that fits the uint8_t parameter of CompileShader. The OpenGL
   constants GL_VERTEX_SHADER and GL_FRAGMENT_SHADER are larger than 255 and would be cut to
   another value if passed there. */
#define SHADER_FRAGMENT 1

/* Array kinds of IVertexBufferObject.EnableArray and DisableArray. */
#define VBO_ARRAY_VERTEX 0
/* The kinds are numbers of this interface, not the OpenGL names such as GL_NORMAL_ARRAY, which do
   not fit the uint8_t parameter. */
#define VBO_ARRAY_NORMAL 1
/* Acts on the client texture unit that is selected at the time. TexCoordPointer selects a unit and
   leaves it selected, so with several units call EnableArray or DisableArray right after the
   pointer call for the same unit. */
#define VBO_ARRAY_TEXCOORD 2
#define VBO_ARRAY_COLOR 3

/* Particle blend modes and IParticleSystem.SetParameter kinds. */
#define PARTICLE_BLEND_NONE 0
/* The blend modes are values, and the kinds from PARTICLE_START_COLOR on are selectors. Both lists
   start at 0, so PARTICLE_BLEND_ALPHA and PARTICLE_END_COLOR are the same number and the compiler
   will not notice when one stands in the other's place. */
#define PARTICLE_BLEND_ALPHA 1
#define PARTICLE_BLEND_ADD 2
#define PARTICLE_BLEND_DST_ALPHA 3
/* The kinds tell SetParameter what its untyped Value pointer leads to. Nothing checks at compile
   time that the two belong together, so choose the kind and the variable as a pair. */
#define PARTICLE_START_COLOR 0
#define PARTICLE_END_COLOR 1
#define PARTICLE_POSITION 2
#define PARTICLE_POSITION_SPREAD 3
#define PARTICLE_VELOCITY 4
#define PARTICLE_VELOCITY_SPREAD 5
#define PARTICLE_ACCELERATION 6
#define PARTICLE_ACCELERATION_SPREAD 7
#define PARTICLE_LIFE 8
#define PARTICLE_LIFE_SPREAD 9
/* Selects the blend mode as the property to change; the PARTICLE_BLEND_ constants above are what
   it is changed to. */
#define PARTICLE_BLEND_MODE 10
/* A kind like its neighbours, not the length of the list. The kinds run from 0 to 14, so a loop up
   to PARTICLE_COUNT would leave out the last ones. */
#define PARTICLE_COUNT 11
#define PARTICLE_POINT_SIZE 12
#define PARTICLE_ATTENUATION 13
#define PARTICLE_LOOP 14

/* ---- Interfaces -------------------------------------------------------- */

struct IEngine;
/* The interface names are introduced here, before any table, because the tables refer to one
   another: IEngineVtbl mentions ILog, IWindow and others that are defined further down. The
   separate typedef lets C code write IEngine without the word struct, and the later struct
   definition completes the type without declaring the name again. */
typedef struct IEngine IEngine;
struct ILog;
typedef struct ILog ILog;
struct IWindow;
typedef struct IWindow IWindow;
struct IInput;
typedef struct IInput IInput;
struct ICustomStream;
typedef struct ICustomStream ICustomStream;
struct IFileStream;
typedef struct IFileStream IFileStream;
struct IMemoryStream;
typedef struct IMemoryStream IMemoryStream;
struct IFileSystem;
typedef struct IFileSystem IFileSystem;
struct IOpenGL;
typedef struct IOpenGL IOpenGL;
struct ITexture;
typedef struct ITexture ITexture;
struct ITextureCompressed;
typedef struct ITextureCompressed ITextureCompressed;
struct ITexture1D;
typedef struct ITexture1D ITexture1D;
struct ITexture3D;
typedef struct ITexture3D ITexture3D;
struct ITextureQube;
typedef struct ITextureQube ITextureQube;
struct IModel;
typedef struct IModel IModel;
struct IVertexBufferObject;
typedef struct IVertexBufferObject IVertexBufferObject;
struct IFrameBufferObject;
typedef struct IFrameBufferObject IFrameBufferObject;
struct IVertexFragmentProgram;
typedef struct IVertexFragmentProgram IVertexFragmentProgram;
struct IParticleSystem;
typedef struct IParticleSystem IParticleSystem;
struct IOcclusion;
typedef struct IOcclusion IOcclusion;
struct IOpenAL;
typedef struct IOpenAL IOpenAL;
struct ICamera;
typedef struct ICamera ICamera;
struct IMath;
typedef struct IMath IMath;

/* IEngine */
typedef struct IEngineVtbl {
  /* The first three slots are COM's, in COM's order, and stand at the front of each table in this
     header. The order of the members is the interface: a call compiles to an index into the table,
     so a member that is inserted, removed or swapped makes the calls behind it reach other methods
     without any compile error. The numbers on the right are there to check against the C++
     declarations. */
  int32_t(VT_CALL* QueryInterface)(IEngine* This, const TGuid* iid, void** out);        /* 0 */
  /* In C nothing adds or drops references by itself. Copying an interface pointer into a second
     variable that will be released separately needs an AddRef, and each reference needs one
     Release. */
  uint32_t(VT_CALL* AddRef)(IEngine* This);                                             /* 1 */
  /* Clear the variable after the last use, because passing a released pointer to a Get slot as its
     out argument would release it a second time. The returned count is useful for diagnosis, not
     for deciding whether the object may still be used. */
  uint32_t(VT_CALL* Release)(IEngine* This);                                            /* 2 */
  /* The kind is one of the PROC_ constants and the proc must be declared with VT_CALL, for example
     void VT_CALL OnRender(void) registered with PROC_RENDER. A function without it would have the
     wrong convention on 32-bit Windows. */
  void(VT_CALL* SetProc)(IEngine* This, uint8_t kind, TEngineProc proc);                /* 3 */
  /* The accessors from here to GetMath share one shape: the result goes through the pointer and
     there is no status to test. Passing the same variable twice is in order, since the old
     reference is released first; that is also why an uninitialised variable is dangerous here, as
     its random contents would be released. */
  void(VT_CALL* GetLog)(IEngine* This, ILog** out);                                     /* 4 */
  void(VT_CALL* GetWindow)(IEngine* This, IWindow** out);                               /* 5 */
  void(VT_CALL* GetInput)(IEngine* This, IInput** out);                                 /* 6 */
  void(VT_CALL* GetFileSystem)(IEngine* This, IFileSystem** out);                       /* 7 */
  void(VT_CALL* GetOpenGL)(IEngine* This, IOpenGL** out);                               /* 8 */
  void(VT_CALL* GetTexture)(IEngine* This, ITexture** out);                             /* 9 */
  void(VT_CALL* GetTexture1D)(IEngine* This, ITexture1D** out);                         /* 10 */
  void(VT_CALL* GetTexture3D)(IEngine* This, ITexture3D** out);                         /* 11 */
  void(VT_CALL* GetTextureCompressed)(IEngine* This, ITextureCompressed** out);         /* 12 */
  void(VT_CALL* GetTextureQube)(IEngine* This, ITextureQube** out);                     /* 13 */
  void(VT_CALL* GetModel)(IEngine* This, IModel** out);                                 /* 14 */
  void(VT_CALL* GetVertexBufferObject)(IEngine* This, IVertexBufferObject** out);       /* 15 */
  void(VT_CALL* GetFrameBufferObject)(IEngine* This, IFrameBufferObject** out);         /* 16 */
  void(VT_CALL* GetVertexFragmentProgram)(IEngine* This, IVertexFragmentProgram** out); /* 17 */
  void(VT_CALL* GetParticleSystem)(IEngine* This, IParticleSystem** out);               /* 18 */
  void(VT_CALL* GetOcclusion)(IEngine* This, IOcclusion** out);                         /* 19 */
  void(VT_CALL* GetOpenAL)(IEngine* This, IOpenAL** out);                               /* 20 */
  void(VT_CALL* GetCamera)(IEngine* This, ICamera** out);                               /* 21 */
  void(VT_CALL* GetMath)(IEngine* This, IMath** out);                                   /* 22 */
  int32_t(VT_CALL* GetFPS)(IEngine* This);                                              /* 23 */
  void(VT_CALL* Run)(IEngine* This, int32_t updatesPerSecond);                          /* 24 */
  void(VT_CALL* Quit)(IEngine* This);                                                   /* 25 */
  /* A C string and not a PText, unlike most texts of these interfaces, so there is nothing to
     release and vtTextRelease must not be called on it. For this release the text is "Vortaine v "
     followed by "1.9a". */
  const char*(VT_CALL* GetVersion)(IEngine* This);                                      /* 26 */
} IEngineVtbl;
struct IEngine {
  /* The C view of an object is just the pointer at its start that leads to the table; whatever the
     implementation keeps lies behind it and is not described here. Work with the pointer the
     engine handed out and do not copy the structure: the copy would have the table but none of the
     state behind it. */
  const IEngineVtbl* lpVtbl;
};
/* Passed to QueryInterface by address. It has to agree digit for digit with the identifier in the
   C++ declaration, and it must change when the table changes in a way that old hosts cannot use.
   The static copies in several source files do no harm, because identifiers are compared by
   content. */
static const TGuid IID_IEngine = {0xF9E31496, 0xB3DD, 0x449E, {0xB0, 0xF7, 0xEE, 0xF7, 0xB1, 0xC5, 0x50, 0x5F}};

/* ILog */
typedef struct ILogVtbl {
  int32_t(VT_CALL* QueryInterface)(ILog* This, const TGuid* iid, void** out);  /* 0 */
  uint32_t(VT_CALL* AddRef)(ILog* This);                                       /* 1 */
  uint32_t(VT_CALL* Release)(ILog* This);                                      /* 2 */
  /* The text is borrowed for the call, so the caller still owns it afterwards: make it with
     vtText, print it, then release it. The same holds for the other text parameters of this table. */
  void(VT_CALL* Print)(ILog* This, PText text);                                /* 3 */
  void(VT_CALL* PrintTag)(ILog* This, PText tag, PText text);                  /* 4 */
  void(VT_CALL* PrintStatus)(ILog* This, PText tag, PText text, PText status); /* 5 */
  void(VT_CALL* ShowMessage)(ILog* This, PText text);                          /* 6 */
  void(VT_CALL* TimerOn)(ILog* This);                                          /* 7 */
  void(VT_CALL* TimerOff)(ILog* This);                                         /* 8 */
} ILogVtbl;
struct ILog {
  const ILogVtbl* lpVtbl;
};
static const TGuid IID_ILog = {0xFCD3069F, 0x8EE8, 0x497C, {0x87, 0xB7, 0x7F, 0xCD, 0xCF, 0xF9, 0xB4, 0x8F}};

/* IWindow */
typedef struct IWindowVtbl {
  int32_t(VT_CALL* QueryInterface)(IWindow* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IWindow* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IWindow* This);                                     /* 2 */
  void(VT_CALL* ApplyDisplayMode)(IWindow* This);                                /* 3 */
  void(VT_CALL* RestoreDefaultMode)(IWindow* This);                              /* 4 */
  /* Fills a record that the caller provides, so the address must be that of a whole TDisplayMode
     of 28 bytes. */
  void(VT_CALL* GetDisplayMode)(IWindow* This, TDisplayMode* mode);              /* 5 */
  /* Takes the record as a whole. To change one setting, read the record with GetDisplayMode, alter
     the field and pass it back; a record that was just cleared would also set the resolution to 0.
     Applying the mode has a slot of its own, ApplyDisplayMode. */
  void(VT_CALL* SetDisplayMode)(IWindow* This, const TDisplayMode* mode);        /* 6 */
} IWindowVtbl;
struct IWindow {
  const IWindowVtbl* lpVtbl;
};
static const TGuid IID_IWindow = {0xB2083E13, 0x36AC, 0x4BA8, {0x9C, 0x40, 0x86, 0xE7, 0x6F, 0xD7, 0x8C, 0xB8}};

/* IInput */
typedef struct IInputVtbl {
  int32_t(VT_CALL* QueryInterface)(IInput* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IInput* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IInput* This);                                     /* 2 */
  void(VT_CALL* Reset)(IInput* This);                                           /* 3 */
  void(VT_CALL* LockMouse)(IInput* This);                                       /* 4 */
  void(VT_CALL* UnlockMouse)(IInput* This);                                     /* 5 */
  void(VT_CALL* CursorOn)(IInput* This);                                        /* 6 */
  void(VT_CALL* CursorOff)(IInput* This);                                       /* 7 */
  /* Test the result for being nonzero and do not compare it with 1, since any nonzero TBool means
     true. The key is a single byte, so a larger code is cut: 0x141 would arrive as 0x41. */
  TBool(VT_CALL* IsKeyDown)(IInput* This, uint8_t key);                         /* 8 */
  /* Writes into a TPoint of the caller, as GetMouseDelta does. These slots use an ordinary out
     parameter and not the record-returning form, so they are called the same way on each platform. */
  void(VT_CALL* GetMousePos)(IInput* This, TPoint* pos);                        /* 9 */
  void(VT_CALL* GetMouseDelta)(IInput* This, TPoint* d);                        /* 10 */
  TBool(VT_CALL* IsLeftButton)(IInput* This);                                   /* 11 */
  TBool(VT_CALL* IsRightButton)(IInput* This);                                  /* 12 */
  TBool(VT_CALL* IsMiddleButton)(IInput* This);                                 /* 13 */
  TBool(VT_CALL* IsMouseLocked)(IInput* This);                                  /* 14 */
} IInputVtbl;
struct IInput {
  const IInputVtbl* lpVtbl;
};
static const TGuid IID_IInput = {0xC0879604, 0xFD97, 0x400B, {0x89, 0x31, 0xAF, 0xFB, 0x2E, 0xD7, 0x9F, 0x4E}};

/* ICustomStream */
typedef struct ICustomStreamVtbl {
  int32_t(VT_CALL* QueryInterface)(ICustomStream* This, const TGuid* iid, void** out);   /* 0 */
  uint32_t(VT_CALL* AddRef)(ICustomStream* This);                                        /* 1 */
  uint32_t(VT_CALL* Release)(ICustomStream* This);                                       /* 2 */
  /* The result is a signed count, which may be smaller than the count asked for, for instance near
     the end of the data. Compare it with count before relying on the whole buffer. */
  int32_t(VT_CALL* Read)(ICustomStream* This, void* buffer, int32_t count);              /* 3 */
  int32_t(VT_CALL* Write)(ICustomStream* This, const void* buffer, int32_t count);       /* 4 */
  /* The offset is a signed 32-bit number, as are size and position, so these slots can express
     places up to 2147483647 bytes. */
  int32_t(VT_CALL* Seek)(ICustomStream* This, int32_t offset, uint32_t origin);          /* 5 */
  int32_t(VT_CALL* GetSize)(ICustomStream* This);                                        /* 6 */
  int32_t(VT_CALL* GetPosition)(ICustomStream* This);                                    /* 7 */
  /* Gives a text that the caller owns and must hand to vtTextRelease, even when it is needed for a
     single comparison. The null result stands for an empty name, so read it through vtTextChars. */
  PText(VT_CALL* GetName)(ICustomStream* This);                                          /* 8 */
  void(VT_CALL* SetName)(ICustomStream* This, PText name);                               /* 9 */
  /* The source is typed as the base interface. C has no inheritance, so an IFileStream* or
     IMemoryStream* needs a cast to ICustomStream* here; the cast works because both tables begin
     with the slots of this one in the same order. */
  int32_t(VT_CALL* CopyFrom)(ICustomStream* This, ICustomStream* source, int32_t count); /* 10 */
  TBool(VT_CALL* IsOpen)(ICustomStream* This);                                           /* 11 */
  void(VT_CALL* SaveToFile)(ICustomStream* This, PText fileName);                        /* 12 */
} ICustomStreamVtbl;
struct ICustomStream {
  const ICustomStreamVtbl* lpVtbl;
};
static const TGuid IID_ICustomStream = {0x9A5F53EF, 0x6BBD, 0x4A17, {0xAC, 0x68, 0x6C, 0x69, 0xFA, 0x07, 0xC9, 0xAF}};

/* IFileStream (the slots of ICustomStream first) */
typedef struct IFileStreamVtbl {
  /* Slots 0 to 12 must stay identical to ICustomStreamVtbl in order and signature, apart from the
     type of This. A change to the base table has to be repeated here and in IMemoryStreamVtbl, or
     a file stream used through an ICustomStream pointer would call the wrong methods. */
  int32_t(VT_CALL* QueryInterface)(IFileStream* This, const TGuid* iid, void** out);    /* 0 */
  uint32_t(VT_CALL* AddRef)(IFileStream* This);                                         /* 1 */
  uint32_t(VT_CALL* Release)(IFileStream* This);                                        /* 2 */
  int32_t(VT_CALL* Read)(IFileStream* This, void* buffer, int32_t count);               /* 3 */
  int32_t(VT_CALL* Write)(IFileStream* This, const void* buffer, int32_t count);        /* 4 */
  int32_t(VT_CALL* Seek)(IFileStream* This, int32_t offset, uint32_t origin);           /* 5 */
  int32_t(VT_CALL* GetSize)(IFileStream* This);                                         /* 6 */
  int32_t(VT_CALL* GetPosition)(IFileStream* This);                                     /* 7 */
  PText(VT_CALL* GetName)(IFileStream* This);                                           /* 8 */
  void(VT_CALL* SetName)(IFileStream* This, PText name);                                /* 9 */
  int32_t(VT_CALL* CopyFrom)(IFileStream* This, ICustomStream* source, int32_t count);  /* 10 */
  TBool(VT_CALL* IsOpen)(IFileStream* This);                                            /* 11 */
  void(VT_CALL* SaveToFile)(IFileStream* This, PText fileName);                         /* 12 */
  /* From here on come the slots that ICustomStream does not have. Their signatures repeat slots 3
     to 11, but the order is not quite the same: GetName and SetName are 8 and 9 above, while
     GetName2 and SetName2 come last, after IsOpen2. The numbers therefore cannot be derived by
     adding a fixed offset. */
  int32_t(VT_CALL* Read2)(IFileStream* This, void* buffer, int32_t count);              /* 13 */
  int32_t(VT_CALL* Write2)(IFileStream* This, const void* buffer, int32_t count);       /* 14 */
  int32_t(VT_CALL* Seek2)(IFileStream* This, int32_t offset, uint32_t origin);          /* 15 */
  int32_t(VT_CALL* GetSize2)(IFileStream* This);                                        /* 16 */
  int32_t(VT_CALL* GetPosition2)(IFileStream* This);                                    /* 17 */
  int32_t(VT_CALL* CopyFrom2)(IFileStream* This, ICustomStream* source, int32_t count); /* 18 */
  TBool(VT_CALL* IsOpen2)(IFileStream* This);                                           /* 19 */
  /* Like GetName, this hands the caller a text to release. */
  PText(VT_CALL* GetName2)(IFileStream* This);                                          /* 20 */
  void(VT_CALL* SetName2)(IFileStream* This, PText name);                               /* 21 */
} IFileStreamVtbl;
struct IFileStream {
  const IFileStreamVtbl* lpVtbl;
};
static const TGuid IID_IFileStream = {0x3B2854F3, 0x18C2, 0x4DF8, {0xB8, 0x0A, 0x92, 0x93, 0x54, 0x6B, 0xC7, 0xB1}};

/* IMemoryStream (the slots of ICustomStream first) */
typedef struct IMemoryStreamVtbl {
  /* Slot for slot the same shape as IFileStreamVtbl, yet a separate interface with its own
     identifier. Code that gets a stream of unknown kind should ask QueryInterface and not guess
     from the matching layout. */
  int32_t(VT_CALL* QueryInterface)(IMemoryStream* This, const TGuid* iid, void** out);    /* 0 */
  uint32_t(VT_CALL* AddRef)(IMemoryStream* This);                                         /* 1 */
  uint32_t(VT_CALL* Release)(IMemoryStream* This);                                        /* 2 */
  int32_t(VT_CALL* Read)(IMemoryStream* This, void* buffer, int32_t count);               /* 3 */
  int32_t(VT_CALL* Write)(IMemoryStream* This, const void* buffer, int32_t count);        /* 4 */
  int32_t(VT_CALL* Seek)(IMemoryStream* This, int32_t offset, uint32_t origin);           /* 5 */
  int32_t(VT_CALL* GetSize)(IMemoryStream* This);                                         /* 6 */
  int32_t(VT_CALL* GetPosition)(IMemoryStream* This);                                     /* 7 */
  PText(VT_CALL* GetName)(IMemoryStream* This);                                           /* 8 */
  void(VT_CALL* SetName)(IMemoryStream* This, PText name);                                /* 9 */
  int32_t(VT_CALL* CopyFrom)(IMemoryStream* This, ICustomStream* source, int32_t count);  /* 10 */
  TBool(VT_CALL* IsOpen)(IMemoryStream* This);                                            /* 11 */
  void(VT_CALL* SaveToFile)(IMemoryStream* This, PText fileName);                         /* 12 */
  int32_t(VT_CALL* Read2)(IMemoryStream* This, void* buffer, int32_t count);              /* 13 */
  int32_t(VT_CALL* Write2)(IMemoryStream* This, const void* buffer, int32_t count);       /* 14 */
  int32_t(VT_CALL* Seek2)(IMemoryStream* This, int32_t offset, uint32_t origin);          /* 15 */
  int32_t(VT_CALL* GetSize2)(IMemoryStream* This);                                        /* 16 */
  int32_t(VT_CALL* GetPosition2)(IMemoryStream* This);                                    /* 17 */
  int32_t(VT_CALL* CopyFrom2)(IMemoryStream* This, ICustomStream* source, int32_t count); /* 18 */
  TBool(VT_CALL* IsOpen2)(IMemoryStream* This);                                           /* 19 */
  PText(VT_CALL* GetName2)(IMemoryStream* This);                                          /* 20 */
  void(VT_CALL* SetName2)(IMemoryStream* This, PText name);                               /* 21 */
} IMemoryStreamVtbl;
struct IMemoryStream {
  const IMemoryStreamVtbl* lpVtbl;
};
static const TGuid IID_IMemoryStream = {0x72058A2E, 0xE7A9, 0x47D6, {0x8C, 0xEA, 0xD2, 0xE8, 0x02, 0xA8, 0x1A, 0xE7}};

/* IFileSystem */
typedef struct IFileSystemVtbl {
  int32_t(VT_CALL* QueryInterface)(IFileSystem* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IFileSystem* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IFileSystem* This);                                     /* 2 */
  void(VT_CALL* AddPackages)(IFileSystem* This, PText directory);                    /* 3 */
  void(VT_CALL* ClearPackages)(IFileSystem* This);                                   /* 4 */
  /* The stream comes back as ICustomStream, whose table ends at slot 12. Whoever needs the further
     slots of IFileStream or IMemoryStream has to ask for that interface with QueryInterface; a
     cast would read past the table if the object does not offer them. The stream carries a
     reference that the caller releases. */
  void(VT_CALL* OpenFile)(IFileSystem* This, PText name, ICustomStream** out);       /* 5 */
} IFileSystemVtbl;
struct IFileSystem {
  const IFileSystemVtbl* lpVtbl;
};
static const TGuid IID_IFileSystem = {0x715A492E, 0x74D3, 0x4BC0, {0xAC, 0x32, 0x3A, 0xF8, 0x01, 0x56, 0x5F, 0x11}};

/* IOpenGL */
typedef struct IOpenGLVtbl {
  int32_t(VT_CALL* QueryInterface)(IOpenGL* This, const TGuid* iid, void** out);                       /* 0 */
  uint32_t(VT_CALL* AddRef)(IOpenGL* This);                                                            /* 1 */
  uint32_t(VT_CALL* Release)(IOpenGL* This);                                                           /* 2 */
  void(VT_CALL* Clear)(IOpenGL* This, TBool color, TBool depth);                                       /* 3 */
  void(VT_CALL* Flip)(IOpenGL* This);                                                                  /* 4 */
  void(VT_CALL* Begin2D)(IOpenGL* This);                                                               /* 5 */
  void(VT_CALL* Begin2DEx)(IOpenGL* This, int32_t width, int32_t height);                              /* 6 */
  /* The planes come first and the angle and aspect after them, whereas gluPerspective and
     ICamera.Apply take angle, aspect, near, far. The four are floats, so a mistaken order
     compiles. A near plane of 0.1, far plane of 100 and angle of 60 is passed here as 0.1, 100,
     60, aspect. */
  void(VT_CALL* Begin3D)(IOpenGL* This, float zNear, float zFar, float fovY, float aspect);            /* 7 */
  void(VT_CALL* SetViewport)(IOpenGL* This, int32_t x, int32_t y, int32_t width, int32_t height);      /* 8 */
  /* The name is a C string, while PrintText takes a PText. Passing one for the other is a pointer
     type mismatch that some C compilers merely warn about. The returned font is the number that
     PrintText and FreeBitmapFont expect. */
  uint32_t(VT_CALL* CreateBitmapFont)(IOpenGL* This, const char* name, int32_t width, int32_t height); /* 9 */
  void(VT_CALL* PrintText)(IOpenGL* This, PText text, uint32_t font, float x, float y);                /* 10 */
  void(VT_CALL* FreeBitmapFont)(IOpenGL* This, uint32_t font);                                         /* 11 */
  uint32_t(VT_CALL* GetDefaultFont)(IOpenGL* This);                                                    /* 12 */
  void(VT_CALL* Color3)(IOpenGL* This, float r, float g, float b);                                     /* 13 */
  void(VT_CALL* Color4)(IOpenGL* This, float r, float g, float b, float a);                            /* 14 */
  void(VT_CALL* Vertex2)(IOpenGL* This, float x, float y);                                             /* 15 */
  void(VT_CALL* Vertex3)(IOpenGL* This, float x, float y, float z);                                    /* 16 */
  void(VT_CALL* TexCoord2)(IOpenGL* This, float s, float t);                                           /* 17 */
  void(VT_CALL* MultiTexCoord2)(IOpenGL* This, uint8_t texUnit, float s, float t);                     /* 18 */
  void(VT_CALL* TexCoord1)(IOpenGL* This, float s);                                                    /* 19 */
  void(VT_CALL* MultiTexCoord1)(IOpenGL* This, uint8_t texUnit, float s);                              /* 20 */
  void(VT_CALL* TexCoord3)(IOpenGL* This, float s, float t, float r);                                  /* 21 */
  void(VT_CALL* MultiTexCoord3)(IOpenGL* This, uint8_t texUnit, float s, float t, float r);            /* 22 */
  void(VT_CALL* Normal3)(IOpenGL* This, float x, float y, float z);                                    /* 23 */
  void(VT_CALL* BeginPrimitive)(IOpenGL* This, uint16_t mode);                                         /* 24 */
  void(VT_CALL* EndPrimitive)(IOpenGL* This);                                                          /* 25 */
  /* In OpenGL client arrays are read when something is drawn, not when the pointer is set, so keep
     the data in place and unmoved until DrawArrays has returned. There is no stride argument,
     unlike in IVertexBufferObject.VertexPointer. */
  void(VT_CALL* VertexArray)(IOpenGL* This, int32_t size, const void* data);                           /* 26 */
  void(VT_CALL* ColorArray)(IOpenGL* This, int32_t size, const void* data);                            /* 27 */
  void(VT_CALL* TexCoordArray)(IOpenGL* This, int32_t size, const void* data, uint8_t texUnit);        /* 28 */
  void(VT_CALL* NormalArray)(IOpenGL* This, const void* data);                                         /* 29 */
  /* Has no argument for the first vertex. IVertexBufferObject has a slot of the same name with
     mode, first and count, so a call moved from one interface to the other needs its arguments
     adapted. */
  void(VT_CALL* DrawArrays)(IOpenGL* This, uint16_t mode, int32_t count);                              /* 30 */
  void(VT_CALL* DisableArrays)(IOpenGL* This);                                                         /* 31 */
  void(VT_CALL* Enable)(IOpenGL* This, uint32_t cap);                                                  /* 32 */
  void(VT_CALL* Disable)(IOpenGL* This, uint32_t cap);                                                 /* 33 */
  void(VT_CALL* SetMultisample)(IOpenGL* This, TBool enabled);                                         /* 34 */
  void(VT_CALL* SetBlending)(IOpenGL* This, uint8_t mode);                                             /* 35 */
  void(VT_CALL* Rotate)(IOpenGL* This, float angle, float x, float y, float z);                        /* 36 */
  void(VT_CALL* Translate)(IOpenGL* This, float x, float y, float z);                                  /* 37 */
  void(VT_CALL* Scale)(IOpenGL* This, float x, float y, float z);                                      /* 38 */
  /* Nine floats in three groups: the eye, the point looked at, and the up direction, the order of
     gluLookAt. The second group is a point and not a direction, so to look along d from eye e pass
     e + d. */
  void(VT_CALL* LookAt)(IOpenGL* This, float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ,
                        float upX, float upY, float upZ);                          /* 39 */
  /* The matrix slots of this table take a pointer, while those of IMath take a TMatrix4 by value.
     The result is in OpenGL's column order and can be passed to IMath as it is. */
  void(VT_CALL* GetModelViewMatrix)(IOpenGL* This, TMatrix4* m);                   /* 40 */
  void(VT_CALL* GetProjectionMatrix)(IOpenGL* This, TMatrix4* m);                  /* 41 */
  void(VT_CALL* GetTextureMatrix)(IOpenGL* This, TMatrix4* m);                     /* 42 */
  void(VT_CALL* SetModelViewMatrix)(IOpenGL* This, const TMatrix4* m);             /* 43 */
  void(VT_CALL* SetProjectionMatrix)(IOpenGL* This, const TMatrix4* m);            /* 44 */
  void(VT_CALL* SetTextureMatrix)(IOpenGL* This, const TMatrix4* m);               /* 45 */
  void(VT_CALL* SetClearColor)(IOpenGL* This, float r, float g, float b, float a); /* 46 */
  /* The colour's four components stand between mode and density. In OpenGL's fog the density
     matters for the exponential modes, and start and end matter for the linear one, so the
     arguments that do not belong to the chosen mode have no visible effect there. */
  void(VT_CALL* FogOn)(IOpenGL* This, uint8_t mode, float r, float g, float b, float a, float density, float start,
                       float end);                                                     /* 47 */
  void(VT_CALL* FogOff)(IOpenGL* This);                                                /* 48 */
  void(VT_CALL* SetCulling)(IOpenGL* This, uint8_t mode);                              /* 49 */
  void(VT_CALL* SetPolygonMode)(IOpenGL* This, uint8_t mode);                          /* 50 */
  void(VT_CALL* EnableClipPlane)(IOpenGL* This, uint8_t index, const TVector4* plane); /* 51 */
  void(VT_CALL* DisableClipPlane)(IOpenGL* This, uint8_t index);                       /* 52 */
  void(VT_CALL* LightingOn)(IOpenGL* This);                                            /* 53 */
  void(VT_CALL* LightingOff)(IOpenGL* This);                                           /* 54 */
  /* The Has slots from here on answer for the device in use, so test them before taking the path
     that needs the feature. HasTexture3D, for example, tells in advance whether the loaders of
     ITexture3D can succeed at all. */
  TBool(VT_CALL* HasBGRA)(IOpenGL* This);                                              /* 55 */
  TBool(VT_CALL* HasMultisample)(IOpenGL* This);                                       /* 56 */
  TBool(VT_CALL* HasMultitexture)(IOpenGL* This);                                      /* 57 */
  TBool(VT_CALL* HasAnisotropy)(IOpenGL* This);                                        /* 58 */
  TBool(VT_CALL* HasVBO)(IOpenGL* This);                                               /* 59 */
  TBool(VT_CALL* HasGLSL)(IOpenGL* This);                                              /* 60 */
  TBool(VT_CALL* HasSwapControl)(IOpenGL* This);                                       /* 61 */
  TBool(VT_CALL* HasOcclusionQuery)(IOpenGL* This);                                    /* 62 */
  TBool(VT_CALL* HasTexEnvCombine)(IOpenGL* This);                                     /* 63 */
  TBool(VT_CALL* HasTexture3D)(IOpenGL* This);                                         /* 64 */
  TBool(VT_CALL* HasTextureCompression)(IOpenGL* This);                                /* 65 */
  TBool(VT_CALL* HasCubeMap)(IOpenGL* This);                                           /* 66 */
  TBool(VT_CALL* HasFBO)(IOpenGL* This);                                               /* 67 */
  TBool(VT_CALL* HasPointParameters)(IOpenGL* This);                                   /* 68 */
} IOpenGLVtbl;
struct IOpenGL {
  const IOpenGLVtbl* lpVtbl;
};
static const TGuid IID_IOpenGL = {0x632397D7, 0x3703, 0x4BF3, {0xA5, 0xDE, 0x1F, 0xC3, 0x1A, 0xB1, 0xD7, 0x9A}};

/* ITexture */
typedef struct ITextureVtbl {
  int32_t(VT_CALL* QueryInterface)(ITexture* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(ITexture* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(ITexture* This);                                     /* 2 */
  /* The caller's block must hold width * height * channels bytes with no padding at the row ends:
     64 x 64 in GL_RGBA is 16384 bytes, and a GL_RGB row of 5 pixels is 15 bytes, not 16. Image
     data whose rows are rounded up to 4 bytes has to be repacked first. The OpenGL format
     constants named for this slot fit the 16-bit parameter. */
  uint32_t(VT_CALL* LoadFromMemory)(ITexture* This, const void* data, int32_t width, int32_t height, uint16_t format,
                                    TBool mipMap, TBool clamp, PText name, int32_t group); /* 3 */
  uint32_t(VT_CALL* FindByName)(ITexture* This, PText name);                               /* 4 */
  void(VT_CALL* ClearNameCache)(ITexture* This);                                           /* 5 */
  /* Here group comes before name, while in LoadFromMemory name comes before group. Test the result
     against TEXTURE_FAILED and not against 0. */
  uint32_t(VT_CALL* LoadFromFile)(ITexture* This, PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                  PText name);                                              /* 6 */
  void(VT_CALL* Delete)(ITexture* This, uint32_t id);                                       /* 7 */
  void(VT_CALL* Bind)(ITexture* This, uint32_t id);                                         /* 8 */
  void(VT_CALL* BindUnitMode)(ITexture* This, uint32_t id, uint8_t unit, uint16_t envMode); /* 9 */
  void(VT_CALL* BindUnit)(ITexture* This, uint32_t id, uint8_t unit);                       /* 10 */
  void(VT_CALL* Unbind)(ITexture* This);                                                    /* 11 */
  /* The unit is a signed 32-bit number here and a uint8_t in the two slots that bind. The width is
     part of the signature, so it must not be made uniform in this header alone. */
  void(VT_CALL* UnbindUnit)(ITexture* This, int32_t unit);                                  /* 12 */
  /* The mode comes first, then what it applies to. Both this slot and SetFilter take two integers,
     so exchanged arguments compile without a word. */
  void(VT_CALL* SetFilterGroup)(ITexture* This, uint8_t mode, int32_t group);               /* 13 */
  void(VT_CALL* SetFilter)(ITexture* This, uint8_t mode, uint32_t id);                      /* 14 */
  void(VT_CALL* FreeGroup)(ITexture* This, int32_t group);                                  /* 15 */
  void(VT_CALL* SphereMapOn)(ITexture* This);                                               /* 16 */
  void(VT_CALL* SphereMapOff)(ITexture* This);                                              /* 17 */
  void(VT_CALL* Screenshot)(ITexture* This, PText fileName);                                /* 18 */
  void(VT_CALL* Enable)(ITexture* This);                                                    /* 19 */
  void(VT_CALL* Disable)(ITexture* This);                                                   /* 20 */
  void(VT_CALL* SetEnv)(ITexture* This, uint32_t pname, int32_t param);                     /* 21 */
} ITextureVtbl;
struct ITexture {
  const ITextureVtbl* lpVtbl;
};
static const TGuid IID_ITexture = {0x3ECC9C30, 0x03C2, 0x4EFD, {0xB3, 0xAE, 0xCA, 0xC2, 0x9B, 0x26, 0xDB, 0x7C}};

/* ITextureCompressed */
typedef struct ITextureCompressedVtbl {
  int32_t(VT_CALL* QueryInterface)(ITextureCompressed* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(ITextureCompressed* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(ITextureCompressed* This);                                     /* 2 */
  /* The three loaders share one signature and differ in the dimension they serve, so pick the slot
     by the kind of texture wanted. As a file that is not compressed is passed on to the manager of
     that dimension, the result is used with ITexture1D, ITexture or ITexture3D, whichever matches;
     this table has no slots for binding or deleting. */
  uint32_t(VT_CALL* LoadCompressed1D)(ITextureCompressed* This, PText fileName, TBool mipMap, TBool clamp,
                                      int32_t group, PText name); /* 3 */
  uint32_t(VT_CALL* LoadCompressed2D)(ITextureCompressed* This, PText fileName, TBool mipMap, TBool clamp,
                                      int32_t group, PText name); /* 4 */
  uint32_t(VT_CALL* LoadCompressed3D)(ITextureCompressed* This, PText fileName, TBool mipMap, TBool clamp,
                                      int32_t group, PText name);            /* 5 */
  void(VT_CALL* SetCompressionHint)(ITextureCompressed* This, uint8_t mode); /* 6 */
} ITextureCompressedVtbl;
struct ITextureCompressed {
  const ITextureCompressedVtbl* lpVtbl;
};
static const TGuid IID_ITextureCompressed = {
    0x7D41D1CD, 0x37F9, 0x4AEE, {0xB8, 0x6F, 0x90, 0xA6, 0x17, 0x3C, 0x5E, 0x85}};

/* ITexture1D */
typedef struct ITexture1DVtbl {
  int32_t(VT_CALL* QueryInterface)(ITexture1D* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(ITexture1D* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(ITexture1D* This);                                     /* 2 */
  /* As in ITexture but without a height, so the block is one row: 256 pixels in GL_RGB are 768
     bytes. */
  uint32_t(VT_CALL* LoadFromMemory)(ITexture1D* This, const void* data, int32_t width, uint16_t format, TBool mipMap,
                                    TBool clamp, PText name, int32_t group); /* 3 */
  uint32_t(VT_CALL* FindByName)(ITexture1D* This, PText name);               /* 4 */
  void(VT_CALL* ClearNameCache)(ITexture1D* This);                           /* 5 */
  uint32_t(VT_CALL* LoadFromFile)(ITexture1D* This, PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                  PText name);                                                /* 6 */
  void(VT_CALL* Delete)(ITexture1D* This, uint32_t id);                                       /* 7 */
  void(VT_CALL* Bind)(ITexture1D* This, uint32_t id);                                         /* 8 */
  void(VT_CALL* BindUnitMode)(ITexture1D* This, uint32_t id, uint8_t unit, uint16_t envMode); /* 9 */
  void(VT_CALL* BindUnit)(ITexture1D* This, uint32_t id, uint8_t unit);                       /* 10 */
  void(VT_CALL* Unbind)(ITexture1D* This);                                                    /* 11 */
  void(VT_CALL* UnbindUnit)(ITexture1D* This, int32_t unit);                                  /* 12 */
  void(VT_CALL* SetFilterGroup)(ITexture1D* This, uint8_t mode, int32_t group);               /* 13 */
  void(VT_CALL* SetFilter)(ITexture1D* This, uint8_t mode, uint32_t id);                      /* 14 */
  void(VT_CALL* FreeGroup)(ITexture1D* This, int32_t group);                                  /* 15 */
  void(VT_CALL* SphereMapOn)(ITexture1D* This);                                               /* 16 */
  void(VT_CALL* SphereMapOff)(ITexture1D* This);                                              /* 17 */
  /* Slot 18, where ITextureVtbl has Screenshot. The two tables agree in their numbering up to slot
     17 and differ from there, so an ITexture1D pointer cannot be treated as an ITexture. */
  void(VT_CALL* Enable)(ITexture1D* This);                                                    /* 18 */
  void(VT_CALL* Disable)(ITexture1D* This);                                                   /* 19 */
  void(VT_CALL* SetEnv)(ITexture1D* This, uint32_t pname, int32_t param);                     /* 20 */
} ITexture1DVtbl;
struct ITexture1D {
  const ITexture1DVtbl* lpVtbl;
};
static const TGuid IID_ITexture1D = {0x9076868D, 0xA0E2, 0x4127, {0x9F, 0xEE, 0x2A, 0x83, 0x5C, 0xB4, 0xB0, 0xD1}};

/* ITexture3D */
typedef struct ITexture3DVtbl {
  int32_t(VT_CALL* QueryInterface)(ITexture3D* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(ITexture3D* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(ITexture3D* This);                                     /* 2 */
  /* The slices follow one another without gaps, so the block holds width * height * depth *
     channels bytes: 16 x 16 x 16 in GL_RGBA is 16384. The byte of pixel (x, y, z) starts at ((z *
     height + y) * width + x) * channels. */
  uint32_t(VT_CALL* LoadFromMemory)(ITexture3D* This, const void* data, int32_t width, int32_t height, int32_t depth,
                                    uint16_t format, TBool mipMap, TBool clamp, PText name, int32_t group); /* 3 */
  uint32_t(VT_CALL* FindByName)(ITexture3D* This, PText name);                                              /* 4 */
  void(VT_CALL* ClearNameCache)(ITexture3D* This);                                                          /* 5 */
  uint32_t(VT_CALL* LoadFromFile)(ITexture3D* This, PText fileName, TBool mipMap, TBool clamp, int32_t group,
                                  PText name);                                                /* 6 */
  void(VT_CALL* Delete)(ITexture3D* This, uint32_t id);                                       /* 7 */
  void(VT_CALL* Bind)(ITexture3D* This, uint32_t id);                                         /* 8 */
  void(VT_CALL* BindUnitMode)(ITexture3D* This, uint32_t id, uint8_t unit, uint16_t envMode); /* 9 */
  void(VT_CALL* BindUnit)(ITexture3D* This, uint32_t id, uint8_t unit);                       /* 10 */
  void(VT_CALL* Unbind)(ITexture3D* This);                                                    /* 11 */
  void(VT_CALL* UnbindUnit)(ITexture3D* This, int32_t unit);                                  /* 12 */
  /* This table has no filter slots, so FreeGroup is number 13 here and 15 in ITextureVtbl, and the
     slots after it are shifted as well. */
  void(VT_CALL* FreeGroup)(ITexture3D* This, int32_t group);                                  /* 13 */
  void(VT_CALL* SphereMapOn)(ITexture3D* This);                                               /* 14 */
  void(VT_CALL* SphereMapOff)(ITexture3D* This);                                              /* 15 */
  void(VT_CALL* Enable)(ITexture3D* This);                                                    /* 16 */
  void(VT_CALL* Disable)(ITexture3D* This);                                                   /* 17 */
  void(VT_CALL* SetEnv)(ITexture3D* This, uint32_t pname, int32_t param);                     /* 18 */
} ITexture3DVtbl;
struct ITexture3D {
  const ITexture3DVtbl* lpVtbl;
};
static const TGuid IID_ITexture3D = {0x33AEB29A, 0xE6E2, 0x43A8, {0x99, 0x5F, 0x8A, 0x42, 0x00, 0xA7, 0x3D, 0xC8}};

/* ITextureQube */
typedef struct ITextureQubeVtbl {
  int32_t(VT_CALL* QueryInterface)(ITextureQube* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(ITextureQube* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(ITextureQube* This);                                     /* 2 */
  /* The faces argument is an array of six pointers, not one block of six images. Pass the index of
     the last one, 5, where C code would usually pass the count 6. Each face must have width *
     height * channels bytes in the same format. */
  uint32_t(VT_CALL* LoadFromMemory)(ITextureQube* This, const void* const* faces, int32_t lastFace, int32_t width,
                                    int32_t height, uint16_t format, TBool mipMap, TBool clamp, PText name,
                                    int32_t group); /* 3 */
  /* An array of six counted texts, borrowed for the call. The host makes them with vtText and
     releases each one afterwards, whether the load succeeded or not. */
  uint32_t(VT_CALL* LoadFromFiles)(ITextureQube* This, const PText* fileNames, int32_t lastFileName, TBool mipMap,
                                   TBool clamp, int32_t group, PText name);                     /* 4 */
  /* A missing name gives 0 here, in contrast to TEXTURE_FAILED from the lookups of the other
     texture managers and from the loaders of this one. */
  uint32_t(VT_CALL* FindByName)(ITextureQube* This, PText name);                                /* 5 */
  uint32_t(VT_CALL* FacePosXByName)(ITextureQube* This, PText name);                            /* 6 */
  uint32_t(VT_CALL* FaceNegXByName)(ITextureQube* This, PText name);                            /* 7 */
  uint32_t(VT_CALL* FacePosYByName)(ITextureQube* This, PText name);                            /* 8 */
  uint32_t(VT_CALL* FaceNegYByName)(ITextureQube* This, PText name);                            /* 9 */
  uint32_t(VT_CALL* FacePosZByName)(ITextureQube* This, PText name);                            /* 10 */
  uint32_t(VT_CALL* FaceNegZByName)(ITextureQube* This, PText name);                            /* 11 */
  /* The six slots from here on take the cube map's identifier, the six before them its name. Both
     groups follow the face order of the loaders, +X, -X, +Y, -Y, +Z, -Z. */
  uint32_t(VT_CALL* FacePosX)(ITextureQube* This, uint32_t id);                                 /* 12 */
  uint32_t(VT_CALL* FaceNegX)(ITextureQube* This, uint32_t id);                                 /* 13 */
  uint32_t(VT_CALL* FacePosY)(ITextureQube* This, uint32_t id);                                 /* 14 */
  uint32_t(VT_CALL* FaceNegY)(ITextureQube* This, uint32_t id);                                 /* 15 */
  uint32_t(VT_CALL* FacePosZ)(ITextureQube* This, uint32_t id);                                 /* 16 */
  uint32_t(VT_CALL* FaceNegZ)(ITextureQube* This, uint32_t id);                                 /* 17 */
  void(VT_CALL* Delete)(ITextureQube* This, uint32_t id);                                       /* 18 */
  void(VT_CALL* FreeGroup)(ITextureQube* This, int32_t group);                                  /* 19 */
  void(VT_CALL* Enable)(ITextureQube* This);                                                    /* 20 */
  void(VT_CALL* Disable)(ITextureQube* This);                                                   /* 21 */
  void(VT_CALL* Bind)(ITextureQube* This, uint32_t id);                                         /* 22 */
  /* The two slots for binding to a unit stand in the opposite order to ITextureVtbl, where
     BindUnitMode is 9 and BindUnit is 10. Copying the lines from there would make each call reach
     the other method. */
  void(VT_CALL* BindUnit)(ITextureQube* This, uint32_t id, uint8_t unit);                       /* 23 */
  void(VT_CALL* BindUnitMode)(ITextureQube* This, uint32_t id, uint8_t unit, uint16_t envMode); /* 24 */
  void(VT_CALL* Unbind)(ITextureQube* This);                                                    /* 25 */
  /* The unit has 16 bits here, unlike the signed 32-bit parameter of the same slot in the other
     texture tables. */
  void(VT_CALL* UnbindUnit)(ITextureQube* This, uint16_t unit);                                 /* 26 */
  void(VT_CALL* TexGenOn)(ITextureQube* This, TBool reflection);                                /* 27 */
  void(VT_CALL* TexGenOff)(ITextureQube* This);                                                 /* 28 */
  void(VT_CALL* SetFilterGroup)(ITextureQube* This, uint8_t mode, int32_t group);               /* 29 */
  void(VT_CALL* SetFilter)(ITextureQube* This, uint8_t mode, uint32_t id);                      /* 30 */
} ITextureQubeVtbl;
struct ITextureQube {
  const ITextureQubeVtbl* lpVtbl;
};
static const TGuid IID_ITextureQube = {0xF6E618CD, 0xA2B0, 0x468C, {0x93, 0x4F, 0x7F, 0xA4, 0xE0, 0x0E, 0xAC, 0xAC}};

/* IModel */
typedef struct IModelVtbl {
  int32_t(VT_CALL* QueryInterface)(IModel* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IModel* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IModel* This);                                     /* 2 */
  /* The indices are 16-bit, so one model can address vertices 0 to 65535. The vertices pointer is
     untyped, which means the compiler cannot check that its data matches the counts given before
     it. The centre is passed by address and not by value. */
  int32_t(VT_CALL* CreateModel)(IModel* This, int32_t vertexCount, int32_t faceCount, int32_t texCoordCount,
                                int32_t frameCount, const void* vertices, const uint16_t* indices, int32_t group,
                                TBool multisample, PText name, const TVector3* centre);                    /* 3 */
  int32_t(VT_CALL* FindModel)(IModel* This, PText name);                                                   /* 4 */
  int32_t(VT_CALL* LoadModel)(IModel* This, PText fileName, int32_t group, TBool multisample, PText name); /* 5 */
  /* Takes the address of the variable that holds the identifier, so the slot can change it. Pass
     the variable itself and not a temporary copy, and do not rely on its old value after the call. */
  void(VT_CALL* FreeModel)(IModel* This, int32_t* id);                                                     /* 6 */
  void(VT_CALL* SetGroupMultisample)(IModel* This, TBool value, int32_t group);                            /* 7 */
  void(VT_CALL* SetModelMultisample)(IModel* This, int32_t id, TBool value);                               /* 8 */
  void(VT_CALL* FreeGroup)(IModel* This, int32_t group);                                                   /* 9 */
  void(VT_CALL* DrawModel)(IModel* This, int32_t id, int32_t frame);                                       /* 10 */
} IModelVtbl;
struct IModel {
  const IModelVtbl* lpVtbl;
};
static const TGuid IID_IModel = {0x0985B5CB, 0xF4C5, 0x43A6, {0x83, 0x0A, 0x4D, 0xED, 0xBF, 0xDF, 0x73, 0xFF}};

/* IVertexBufferObject */
typedef struct IVertexBufferObjectVtbl {
  int32_t(VT_CALL* QueryInterface)(IVertexBufferObject* This, const TGuid* iid, void** out);           /* 0 */
  uint32_t(VT_CALL* AddRef)(IVertexBufferObject* This);                                                /* 1 */
  uint32_t(VT_CALL* Release)(IVertexBufferObject* This);                                               /* 2 */
  uint32_t(VT_CALL* CreateBuffer)(IVertexBufferObject* This, int32_t size, TBool isIndex, PText name); /* 3 */
  /* Data comes before name, and size counts bytes, not elements: 100 packed TVector3 are 1200, and
     300 indices of 16 bits are 600. */
  uint32_t(VT_CALL* CreateBufferData)(IVertexBufferObject* This, int32_t size, TBool isIndex, const void* data,
                                      PText name);                     /* 4 */
  /* The result is signed, unlike the identifiers everywhere else in this table. Check it for -1
     before converting it to uint32_t, since 0xFFFFFFFF would otherwise be passed on as a buffer's
     name. */
  int32_t(VT_CALL* FindBuffer)(IVertexBufferObject* This, PText name); /* 5 */
  void(VT_CALL* FreeBuffer)(IVertexBufferObject* This, uint32_t id);   /* 6 */
  /* Offset and size are in bytes and have to stay inside the size the buffer was created with. To
     replace the third vertex of a packed TVector3 array, pass offset 24 and size 12. The isIndex
     flag should be the one the buffer was made with. */
  void(VT_CALL* UpdateBuffer)(IVertexBufferObject* This, uint32_t id, TBool isIndex, int32_t offset, int32_t size,
                              const void* data);                                                             /* 7 */
  void(VT_CALL* BindBuffers)(IVertexBufferObject* This, uint32_t vertexID, uint32_t indexID);                /* 8 */
  void(VT_CALL* BindIndexBuffer)(IVertexBufferObject* This, uint32_t id);                                    /* 9 */
  void(VT_CALL* BindVertexBuffer)(IVertexBufferObject* This, uint32_t id);                                   /* 10 */
  void(VT_CALL* UnbindBuffers)(IVertexBufferObject* This);                                                   /* 11 */
  void(VT_CALL* UnbindIndexBuffer)(IVertexBufferObject* This);                                               /* 12 */
  void(VT_CALL* UnbindVertexBuffer)(IVertexBufferObject* This);                                              /* 13 */
  /* The order is stride, offset, size, unlike glVertexPointer, which starts with the size. For
     records made of a position and a normal, 24 bytes each, pass 24, (const void*)0, 3 here and
     24, (const void*)12 to NormalPointer. Bind the buffer first: what the offset means depends on
     whether one is bound at the time of this call. */
  void(VT_CALL* VertexPointer)(IVertexBufferObject* This, int32_t stride, const void* offset, int32_t size); /* 14 */
  void(VT_CALL* ColorPointer)(IVertexBufferObject* This, int32_t stride, const void* offset, int32_t size);  /* 15 */
  void(VT_CALL* TexCoordPointer)(IVertexBufferObject* This, int32_t stride, const void* offset, int32_t size,
                                 uint8_t texUnit);                                                          /* 16 */
  /* Has no size argument, because OpenGL normals have three components by definition. */
  void(VT_CALL* NormalPointer)(IVertexBufferObject* This, int32_t stride, const void* offset);              /* 17 */
  void(VT_CALL* DisableArray)(IVertexBufferObject* This, uint8_t kind);                                     /* 18 */
  void(VT_CALL* EnableArray)(IVertexBufferObject* This, uint8_t kind);                                      /* 19 */
  /* The last argument is an offset in bytes and not a number of indices while an index buffer is
     bound. To start at the seventh 16-bit index, pass (const void*)12. */
  void(VT_CALL* DrawElements)(IVertexBufferObject* This, int32_t mode, int32_t count, const void* indices); /* 20 */
  /* The offset scales with the index size: the seventh index lies at byte 6 with indexSize 1, at
     12 with 16-bit indices and at 24 with indexSize 4. */
  void(VT_CALL* DrawElementsEx)(IVertexBufferObject* This, int32_t mode, int32_t count, const void* indices,
                                uint8_t indexSize);                                                 /* 21 */
  void(VT_CALL* DrawArrays)(IVertexBufferObject* This, int32_t mode, int32_t first, int32_t count); /* 22 */
} IVertexBufferObjectVtbl;
struct IVertexBufferObject {
  const IVertexBufferObjectVtbl* lpVtbl;
};
static const TGuid IID_IVertexBufferObject = {
    0x47E97486, 0x3D1B, 0x46C8, {0x8D, 0x12, 0xA9, 0x82, 0x3E, 0xFE, 0xE1, 0x1F}};

/* IFrameBufferObject */
typedef struct IFrameBufferObjectVtbl {
  int32_t(VT_CALL* QueryInterface)(IFrameBufferObject* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IFrameBufferObject* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IFrameBufferObject* This);                                     /* 2 */
  /* Here depthBuffer comes last, after the group. The identifier returned is what BindFBO and
     DeleteFBO take; FindFBO gives it again by name, or FBO_NOT_FOUND. */
  uint32_t(VT_CALL* CreateFBO)(IFrameBufferObject* This, int32_t width, int32_t height, PText name, int32_t group,
                               TBool depthBuffer);                                                             /* 3 */
  uint32_t(VT_CALL* FindFBO)(IFrameBufferObject* This, PText name);                                            /* 4 */
  void(VT_CALL* DeleteFBO)(IFrameBufferObject* This, uint32_t id);                                             /* 5 */
  void(VT_CALL* DeleteFBOGroup)(IFrameBufferObject* This, int32_t group);                                      /* 6 */
  /* The three identifiers are plain integers of the same type, so a texture passed in place of the
     buffer compiles. The frame buffer comes first, then the colour texture, then the depth
     texture. */
  void(VT_CALL* BindFBO)(IFrameBufferObject* This, uint32_t id, uint32_t colorTexture, uint32_t depthTexture); /* 7 */
  void(VT_CALL* UnbindFBO)(IFrameBufferObject* This);                                                          /* 8 */
} IFrameBufferObjectVtbl;
struct IFrameBufferObject {
  const IFrameBufferObjectVtbl* lpVtbl;
};
static const TGuid IID_IFrameBufferObject = {
    0x14F035A9, 0x699D, 0x44E8, {0xB6, 0xB9, 0x52, 0x3F, 0x92, 0x77, 0x4B, 0xA8}};

/* IVertexFragmentProgram */
typedef struct IVertexFragmentProgramVtbl {
  int32_t(VT_CALL* QueryInterface)(IVertexFragmentProgram* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IVertexFragmentProgram* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IVertexFragmentProgram* This);                                     /* 2 */
  /* The first step when a program is built piece by piece: CreateProgram, then CompileShader once
     for each kind, then LinkProgram with the three results. LoadProgram and LoadProgramFiles each
     stand for such a sequence in a single call. */
  uint32_t(VT_CALL* CreateProgram)(IVertexFragmentProgram* This, PText name);                   /* 3 */
  /* A signed result, while the slots that use a program take uint32_t, so check it before the
     conversion. */
  int32_t(VT_CALL* FindProgram)(IVertexFragmentProgram* This, PText name);                      /* 4 */
  void(VT_CALL* FreeProgram)(IVertexFragmentProgram* This, uint32_t program);                   /* 5 */
  uint32_t(VT_CALL* CompileShader)(IVertexFragmentProgram* This, PText fileName, uint8_t kind); /* 6 */
  /* The vertex shader comes before the fragment shader. Both are uint32_t, so the compiler does
     not notice when they are exchanged. */
  void(VT_CALL* LinkProgram)(IVertexFragmentProgram* This, uint32_t program, uint32_t vertexShader,
                             uint32_t fragmentShader);                                      /* 7 */
  uint32_t(VT_CALL* LoadProgram)(IVertexFragmentProgram* This, PText baseName, PText name); /* 8 */
  uint32_t(VT_CALL* LoadProgramFiles)(IVertexFragmentProgram* This, PText vertexFile, PText fragmentFile,
                                      PText name); /* 9 */
  /* The name is a C string here and in the setters, while program and file names are counted
     texts. In OpenGL, locations are settled by linking, so one that was fetched before a
     LinkProgram has to be fetched again after it. */
  int32_t(VT_CALL* GetUniformLocation)(IVertexFragmentProgram* This, uint32_t program,
                                       const char* uniformName);                                               /* 10 */
  int32_t(VT_CALL* GetAttribLocation)(IVertexFragmentProgram* This, uint32_t program, const char* attribName); /* 11 */
  /* The setters up to SetUniform1i find the variable by name. For values that change often, fetch
     the location once with GetUniformLocation and use the slots ending in At. */
  void(VT_CALL* SetUniform1f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x);      /* 12 */
  void(VT_CALL* SetUniform2f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x,
                              float y); /* 13 */
  void(VT_CALL* SetUniform3f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x, float y,
                              float z); /* 14 */
  void(VT_CALL* SetUniform4f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x, float y,
                              float z, float w);                                                                /* 15 */
  void(VT_CALL* SetUniform1i)(IVertexFragmentProgram* This, uint32_t program, const char* name, int32_t value); /* 16 */
  /* The location belongs to one program; the same variable in another program may have a different
     one. Program and location are both integers, and their order is program first. */
  void(VT_CALL* SetUniform1fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x);     /* 17 */
  void(VT_CALL* SetUniform2fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x,
                                float y); /* 18 */
  void(VT_CALL* SetUniform3fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x, float y,
                                float z); /* 19 */
  void(VT_CALL* SetUniform4fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x, float y,
                                float z, float w); /* 20 */
  void(VT_CALL* SetUniform1iAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location,
                                int32_t value);                                                          /* 21 */
  /* The attribute setters go up to three floats, whereas the uniform setters go up to four and
     also have an integer form. Slot numbers therefore do not line up between the two groups. */
  void(VT_CALL* SetAttrib1f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x); /* 22 */
  void(VT_CALL* SetAttrib2f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x,
                             float y); /* 23 */
  void(VT_CALL* SetAttrib3f)(IVertexFragmentProgram* This, uint32_t program, const char* name, float x, float y,
                             float z);                                                                     /* 24 */
  void(VT_CALL* SetAttrib1fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x); /* 25 */
  void(VT_CALL* SetAttrib2fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x,
                               float y); /* 26 */
  void(VT_CALL* SetAttrib3fAt)(IVertexFragmentProgram* This, uint32_t program, int32_t location, float x, float y,
                               float z);                                     /* 27 */
  void(VT_CALL* UseProgram)(IVertexFragmentProgram* This, uint32_t program); /* 28 */
  void(VT_CALL* UnuseProgram)(IVertexFragmentProgram* This);                 /* 29 */
} IVertexFragmentProgramVtbl;
struct IVertexFragmentProgram {
  const IVertexFragmentProgramVtbl* lpVtbl;
};
static const TGuid IID_IVertexFragmentProgram = {
    0x0812E8A8, 0x2827, 0x4526, {0xAA, 0xFB, 0xCA, 0x47, 0xEA, 0x5A, 0xCE, 0x69}};

/* IParticleSystem */
typedef struct IParticleSystemVtbl {
  int32_t(VT_CALL* QueryInterface)(IParticleSystem* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IParticleSystem* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IParticleSystem* This);                                     /* 2 */
  /* The vectors are passed by value, and the three spreads follow as a group after Position,
     Velocity and Acceleration. The PARTICLE_ kinds are ordered differently, with each spread right
     after its vector, so the argument order cannot be used to work out a kind. */
  uint32_t(VT_CALL* CreateSystem)(IParticleSystem* This, TVector4 StartColor, TVector4 EndColor, TVector3 Position,
                                  TVector3 Velocity, TVector3 Acceleration, float PositionSpread, float VelocitySpread,
                                  float AccelerationSpread, int32_t Life, int32_t LifeSpread, uint8_t BlendMode,
                                  int32_t Count, float PointSize, TVector3 Attenuation, TBool Loop, PText Name,
                                  int32_t Group);                                                   /* 3 */
  uint32_t(VT_CALL* FindSystem)(IParticleSystem* This, PText Name);                                 /* 4 */
  void(VT_CALL* DeleteSystem)(IParticleSystem* This, uint32_t ID);                                  /* 5 */
  void(VT_CALL* DeleteGroup)(IParticleSystem* This, int32_t Group);                                 /* 6 */
  void(VT_CALL* RenderSystem)(IParticleSystem* This, uint32_t ID);                                  /* 7 */
  /* Updating and rendering are separate slots, which lets a host move the particles in its
     PROC_UPDATE callback and draw them in PROC_RENDER. */
  void(VT_CALL* UpdateSystem)(IParticleSystem* This, uint32_t ID);                                  /* 8 */
  void(VT_CALL* ResetSystem)(IParticleSystem* This, uint32_t ID);                                   /* 9 */
  void(VT_CALL* RenderAll)(IParticleSystem* This);                                                  /* 10 */
  void(VT_CALL* UpdateAll)(IParticleSystem* This);                                                  /* 11 */
  void(VT_CALL* ResetAll)(IParticleSystem* This);                                                   /* 12 */
  /* Value is the address of the new value and not the value itself, also for a single number: for
     the point size, put it in a float variable and pass its address. The variable's type must fit
     the kind, because the untyped pointer hides a mismatch. */
  void(VT_CALL* SetParameter)(IParticleSystem* This, uint32_t ID, uint8_t Kind, const void* Value); /* 13 */
} IParticleSystemVtbl;
struct IParticleSystem {
  const IParticleSystemVtbl* lpVtbl;
};
static const TGuid IID_IParticleSystem = {0xA7427CF0, 0xB08C, 0x4FF2, {0x91, 0xE1, 0x83, 0x3C, 0x62, 0xFB, 0x02, 0x88}};

/* IOcclusion */
typedef struct IOcclusionVtbl {
  int32_t(VT_CALL* QueryInterface)(IOcclusion* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IOcclusion* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IOcclusion* This);                                     /* 2 */
  /* The box goes by value, 24 bytes, so the caller's variable need not outlive the call on its
     account. */
  uint32_t(VT_CALL* CreateQuery)(IOcclusion* This, TBox box, int32_t group);        /* 3 */
  void(VT_CALL* SetQueryBox)(IOcclusion* This, uint32_t id, TBox box);              /* 4 */
  /* Returns the box through an ordinary pointer, so it needs neither VT_RECORD_CALL nor a
     difference between platforms. */
  void(VT_CALL* GetQueryBox)(IOcclusion* This, uint32_t id, TBox* box);             /* 5 */
  void(VT_CALL* DeleteQuery)(IOcclusion* This, uint32_t id);                        /* 6 */
  void(VT_CALL* DeleteQueryGroup)(IOcclusion* This, int32_t group);                 /* 7 */
  void(VT_CALL* DisableWrites)(IOcclusion* This);                                   /* 8 */
  void(VT_CALL* EnableWrites)(IOcclusion* This);                                    /* 9 */
  void(VT_CALL* TestQuery)(IOcclusion* This, uint32_t id);                          /* 10 */
  void(VT_CALL* TestQueryGroup)(IOcclusion* This, int32_t group);                   /* 11 */
  /* The second argument is named last, as lastFace is in ITextureQube: the index of the final
     element, so three identifiers are passed with 2. */
  void(VT_CALL* TestQueries)(IOcclusion* This, const uint32_t* ids, int32_t last);  /* 12 */
  /* Query results in OpenGL become available some time after the drawing, and asking for one too
     early makes the program wait for the graphics device. Testing here first lets a host go on
     with an older answer in the meantime. */
  TBool(VT_CALL* IsResultReady)(IOcclusion* This, uint32_t id);                     /* 13 */
  uint32_t(VT_CALL* GetResult)(IOcclusion* This, uint32_t id);                      /* 14 */
} IOcclusionVtbl;
struct IOcclusion {
  const IOcclusionVtbl* lpVtbl;
};
static const TGuid IID_IOcclusion = {0xC9269547, 0x3940, 0x4A69, {0xB3, 0x5F, 0xD9, 0xE9, 0x9A, 0x53, 0x0E, 0xAC}};

/* IOpenAL */
typedef struct IOpenALVtbl {
  int32_t(VT_CALL* QueryInterface)(IOpenAL* This, const TGuid* iid, void** out); /* 0 */
  uint32_t(VT_CALL* AddRef)(IOpenAL* This);                                      /* 1 */
  uint32_t(VT_CALL* Release)(IOpenAL* This);                                     /* 2 */
  /* The file name is a C string, while LoadSound takes a counted text. Passing a PText here would
     hand over the block's header as if it were characters. */
  uint32_t(VT_CALL* PlayMusic)(IOpenAL* This, const char* FileName, TBool Loop); /* 3 */
  uint32_t(VT_CALL* StopMusic)(IOpenAL* This);                                   /* 4 */
  void(VT_CALL* PlaySource)(IOpenAL* This, uint32_t Source);                     /* 5 */
  void(VT_CALL* StopSource)(IOpenAL* This, uint32_t Source);                     /* 6 */
  void(VT_CALL* PauseSource)(IOpenAL* This, uint32_t Source);                    /* 7 */
  void(VT_CALL* PlayGroup)(IOpenAL* This, int32_t Group);                        /* 8 */
  void(VT_CALL* StopGroup)(IOpenAL* This, int32_t Group);                        /* 9 */
  void(VT_CALL* PauseGroup)(IOpenAL* This, int32_t Group);                       /* 10 */
  void(VT_CALL* SetGroupGain)(IOpenAL* This, int32_t Group, float Gain);         /* 11 */
  uint32_t(VT_CALL* CreateSource)(IOpenAL* This, TVector3 Position, TVector3 Velocity, float Gain, PText Name,
                                  int32_t Group);                                         /* 12 */
  uint32_t(VT_CALL* FindSource)(IOpenAL* This, PText Name);                               /* 13 */
  uint32_t(VT_CALL* CreateBuffer)(IOpenAL* This, PText Name, int32_t Group);              /* 14 */
  uint32_t(VT_CALL* FindBuffer)(IOpenAL* This, PText Name);                               /* 15 */
  /* OpenAL refuses to delete a buffer that a source still has attached, so give up the source, or
     attach something else to it, before deleting its buffer. */
  void(VT_CALL* DeleteBuffer)(IOpenAL* This, uint32_t Buffer);                            /* 16 */
  void(VT_CALL* DeleteSource)(IOpenAL* This, uint32_t Source);                            /* 17 */
  /* Group comes before Name, in contrast to CreateBuffer and CreateSource, where Name comes first. */
  uint32_t(VT_CALL* LoadSound)(IOpenAL* This, PText FileName, int32_t Group, PText Name); /* 18 */
  /* Source first, then buffer. They are separate OpenAL name spaces with numbers of one type, so
     exchanged arguments may even name existing objects of the wrong kind. */
  void(VT_CALL* AttachBuffer)(IOpenAL* This, uint32_t Source, uint32_t Buffer);           /* 19 */
  void(VT_CALL* SetSourcePosition)(IOpenAL* This, uint32_t Source, TVector3 Position);    /* 20 */
  void(VT_CALL* SetSourceVelocity)(IOpenAL* This, uint32_t Source, TVector3 Velocity);    /* 21 */
  void(VT_CALL* SetSourceLooping)(IOpenAL* This, uint32_t Source, TBool Loop);            /* 22 */
  void(VT_CALL* SetSourceGain)(IOpenAL* This, uint32_t Source, float Gain);               /* 23 */
  void(VT_CALL* SetListenerPosition)(IOpenAL* This, TVector3 Position);                   /* 24 */
  void(VT_CALL* SetListenerVelocity)(IOpenAL* This, TVector3 Velocity);                   /* 25 */
  /* Two direction vectors in the order of OpenAL's own orientation setting, forward and then up.
     They should not be parallel, because together they have to fix the listener's rotation. */
  void(VT_CALL* SetListenerOrientation)(IOpenAL* This, TVector3 At, TVector3 Up);         /* 26 */
  void(VT_CALL* SetListenerGain)(IOpenAL* This, float Gain);                              /* 27 */
} IOpenALVtbl;
struct IOpenAL {
  const IOpenALVtbl* lpVtbl;
};
static const TGuid IID_IOpenAL = {0x0EE5AA96, 0x6FE3, 0x41DA, {0x90, 0xEF, 0x3B, 0x84, 0x6E, 0xDB, 0x76, 0xF7}};

/* ICamera */
typedef struct ICameraVtbl {
  int32_t(VT_CALL* QueryInterface)(ICamera* This, const TGuid* iid, void** out);         /* 0 */
  uint32_t(VT_CALL* AddRef)(ICamera* This);                                              /* 1 */
  uint32_t(VT_CALL* Release)(ICamera* This);                                             /* 2 */
  void(VT_CALL* SetPositionAngles)(ICamera* This, TVector3 Position, TVector3 Angles);   /* 3 */
  /* The order is angle, aspect, near, far, different from IOpenGL.Begin3D, which begins with the
     two planes. */
  void(VT_CALL* Apply)(ICamera* This, float Fov, float Aspect, float ZNear, float ZFar); /* 4 */
  void(VT_CALL* Update)(ICamera* This);                                                  /* 5 */
  /* Takes a change, as Rotate does, while SetPosition and SetAngles take the new value itself.
     Both pairs use a TVector3, so the wrong choice compiles. */
  void(VT_CALL* Move)(ICamera* This, TVector3 Delta);                                    /* 6 */
  void(VT_CALL* SetPosition)(ICamera* This, TVector3 Position);                          /* 7 */
  void(VT_CALL* Rotate)(ICamera* This, TVector3 Delta);                                  /* 8 */
  void(VT_CALL* SetAngles)(ICamera* This, TVector3 Angles);                              /* 9 */
  /* Call it with VT_RECORD_CALL0(angles, camera, GetAngles), which fits both platform forms. A
     direct call through lpVtbl compiles on one kind of platform and not on the other. */
  VT_C_RECORD_SLOT0(TVector3, GetAngles, ICamera);                                       /* 10 */
  VT_C_RECORD_SLOT0(TVector3, GetPosition, ICamera);                                     /* 11 */
  void(VT_CALL* MoveForward)(ICamera* This, float Distance);                             /* 12 */
  void(VT_CALL* MoveBackward)(ICamera* This, float Distance);                            /* 13 */
  void(VT_CALL* StrafeLeft)(ICamera* This, float Distance);                              /* 14 */
  void(VT_CALL* StrafeRight)(ICamera* This, float Distance);                             /* 15 */
} ICameraVtbl;
struct ICamera {
  const ICameraVtbl* lpVtbl;
};
static const TGuid IID_ICamera = {0xD9CC8D9A, 0xC97E, 0x46E1, {0x92, 0x97, 0x37, 0xBF, 0xC3, 0x57, 0x6A, 0x0E}};

/* IMath */
typedef struct IMathVtbl {
  int32_t(VT_CALL* QueryInterface)(IMath* This, const TGuid* iid, void** out);                              /* 0 */
  uint32_t(VT_CALL* AddRef)(IMath* This);                                                                   /* 1 */
  uint32_t(VT_CALL* Release)(IMath* This);                                                                  /* 2 */
  /* Slots that give a record use the macro, and those that give a float, a TBool or nothing are
     declared plainly. The choice must follow the result type, because leaving out the macro for a
     record would drop the result address on Windows and misplace the arguments after it. */
  VT_C_RECORD_SLOT(TVector2, Vector2, IMath, float X, float Y);                                             /* 3 */
  VT_C_RECORD_SLOT(TVector3, Vector3, IMath, float X, float Y, float Z);                                    /* 4 */
  VT_C_RECORD_SLOT(TVector4, Vector3To4, IMath, TVector3 V, float W);                                       /* 5 */
  VT_C_RECORD_SLOT(TVector4, Vector4, IMath, float X, float Y, float Z, float W);                           /* 6 */
  VT_C_RECORD_SLOT(TVector4, Quaternion, IMath, float X, float Y, float Z, float W);                        /* 7 */
  VT_C_RECORD_SLOT(TVector4, QuaternionFromAxisAngle, IMath, TVector3 Axis, float Angle);                   /* 8 */
  VT_C_RECORD_SLOT(TRect2, Rect2, IMath, TVector2 A, TVector2 B);                                           /* 9 */
  VT_C_RECORD_SLOT(TRect2, Rect2FromCoords, IMath, float X1, float Y1, float X2, float Y2);                 /* 10 */
  VT_C_RECORD_SLOT(TBox, Box, IMath, TVector3 A, TVector3 B);                                               /* 11 */
  VT_C_RECORD_SLOT(TBox, BoxFromCoords, IMath, float X1, float Y1, float Z1, float X2, float Y2, float Z2); /* 12 */
  /* A float result is returned directly on each platform, so this is called as
     math->lpVtbl->Length2(math, v) without VT_RECORD_CALL. */
  float(VT_CALL* Length2)(IMath* This, TVector2 V);                                                         /* 13 */
  float(VT_CALL* Length3)(IMath* This, TVector3 V);                                                         /* 14 */
  float(VT_CALL* Dot2)(IMath* This, TVector2 A, TVector2 B);                                                /* 15 */
  float(VT_CALL* Dot3)(IMath* This, TVector3 A, TVector3 B);                                                /* 16 */
  VT_C_RECORD_SLOT(TVector2, Add2, IMath, TVector2 A, TVector2 B);                                          /* 17 */
  VT_C_RECORD_SLOT(TVector3, Add3, IMath, TVector3 A, TVector3 B);                                          /* 18 */
  VT_C_RECORD_SLOT(TVector2, Sub2, IMath, TVector2 A, TVector2 B);                                          /* 19 */
  VT_C_RECORD_SLOT(TVector3, Sub3, IMath, TVector3 A, TVector3 B);                                          /* 20 */
  VT_C_RECORD_SLOT(TVector2, Scale2, IMath, TVector2 V, float S);                                           /* 21 */
  VT_C_RECORD_SLOT(TVector3, Scale3, IMath, TVector3 V, float S);                                           /* 22 */
  VT_C_RECORD_SLOT(TVector3, Cross, IMath, TVector3 A, TVector3 B);                                         /* 23 */
  /* The vector comes before the matrix, and the matrix is passed by value, all 64 bytes of it. The
     addresses that IOpenGL's matrix slots take have no place here. */
  VT_C_RECORD_SLOT(TVector3, TransformPoint, IMath, TVector3 V, TMatrix4 M);                                /* 24 */
  float(VT_CALL* Distance2)(IMath* This, TVector2 A, TVector2 B);                                           /* 25 */
  float(VT_CALL* Distance3)(IMath* This, TVector3 A, TVector3 B);                                           /* 26 */
  VT_C_RECORD_SLOT(TVector2, Normalize2, IMath, TVector2 V);                                                /* 27 */
  VT_C_RECORD_SLOT(TVector3, Normalize3, IMath, TVector3 V);                                                /* 28 */
  VT_C_RECORD_SLOT(TVector4, NormalizePlane, IMath, TVector4 P);                                            /* 29 */
  /* Matrix multiplication depends on the order of its operands, so exchanging A and B gives a
     different transformation in general. As the arguments are copies, the result may be stored in
     one of the operands. */
  VT_C_RECORD_SLOT(TMatrix4, MatrixMultiply, IMath, TMatrix4 A, TMatrix4 B);                                /* 30 */
  VT_C_RECORD_SLOT(TMatrix4, MatrixMulScalar, IMath, TMatrix4 M, float S);                                  /* 31 */
  VT_C_RECORD_SLOT(TMatrix4, MatrixRotateX, IMath, float Angle);                                            /* 32 */
  VT_C_RECORD_SLOT(TMatrix4, MatrixRotateY, IMath, float Angle);                                            /* 33 */
  VT_C_RECORD_SLOT(TMatrix4, MatrixRotateZ, IMath, float Angle);                                            /* 34 */
  VT_C_RECORD_SLOT(TMatrix4, MatrixTranslate, IMath, TVector3 V);                                           /* 35 */
  VT_C_RECORD_SLOT(TMatrix4, MatrixScale, IMath, TVector3 V);                                               /* 36 */
  VT_C_RECORD_SLOT(TBox, BoxAdd, IMath, TBox B, TVector3 V);                                                /* 37 */
  VT_C_RECORD_SLOT(TBox, BoxSub, IMath, TBox B, TVector3 V);                                                /* 38 */
  VT_C_RECORD_SLOT(TBox, BoxMove, IMath, TBox B, TVector3 V);                                               /* 39 */
  VT_C_RECORD_SLOT(TBox, BoxMoveBack, IMath, TBox B, TVector3 V);                                           /* 40 */
  VT_C_RECORD_SLOT(TMatrix4, QuaternionToMatrix, IMath, TVector4 Q);                                        /* 41 */
  /* The vector comes first and the quaternion second. Their types differ, so here the compiler
     does catch an exchange. */
  VT_C_RECORD_SLOT(TVector3, QuaternionRotate, IMath, TVector3 V, TVector4 Q);                              /* 42 */
  /* One of three ways to set the frustum that BoxInFrustum tests against. They return nothing and
     BoxInFrustum takes no frustum, so it is state kept behind the interface and shared by the
     users of the same object. Set it again after the camera or the projection has changed, or
     boxes are tested against the old view. */
  void(VT_CALL* FrustumFromGL)(IMath* This);                                                                /* 43 */
  /* Model-view first, then projection. Both are TMatrix4, so the compiler accepts them the wrong
     way round. */
  void(VT_CALL* FrustumFromMatrices)(IMath* This, TMatrix4 ModelView, TMatrix4 Projection);                 /* 44 */
  void(VT_CALL* FrustumFromMatrix)(IMath* This, TMatrix4 Clip);                                             /* 45 */
  /* Needs one of the three Frustum slots to have been called before. The result is a TBool, to be
     tested for being nonzero. */
  TBool(VT_CALL* BoxInFrustum)(IMath* This, TBox B);                                                        /* 46 */
} IMathVtbl;
struct IMath {
  const IMathVtbl* lpVtbl;
};
static const TGuid IID_IMath = {0xE6B0DBCF, 0xCF77, 0x4589, {0x9E, 0x39, 0x54, 0x76, 0xA3, 0x90, 0xE8, 0x15}};

/* ---- Exports ----------------------------------------------------------- */

/* A host that resolves the exports at run time (and so has nothing to link)
 * defines VORTAINE_C_NO_EXPORTS and uses the two pointer types below. */
#if !defined(VORTAINE_C_NO_EXPORTS)

/* Creates the engine on the first call (display settings from "Params.ini"
 * next to the host executable) and hands it out. */
VORTAINE_C_EXPORT void VT_CALL VortaineInit(IEngine** out);
/* The same with the given display mode; the settings file is not touched. */
VORTAINE_C_EXPORT void VT_CALL VortaineInit_mode(const TDisplayMode* mode, IEngine** out);
/* A file stream, also when the open failed (test IsOpen); a memory stream. */
VORTAINE_C_EXPORT void VT_CALL CreateFileStream(PText fileName, TBool openExisting, IFileStream** out);
/* The result comes through the variable, which must hold null or a valid reference beforehand. */
VORTAINE_C_EXPORT void VT_CALL CreateMemoryStream(IMemoryStream** out);
/* End a stream at once and release the caller's reference. */
VORTAINE_C_EXPORT void VT_CALL DeleteFileStream(IFileStream* stream);
/* Takes the stream itself and not the address of the variable, so the caller's variable still has
   the old pointer afterwards. Set it to null and do not call Release for that reference again, as
   this call has already given it up. */
VORTAINE_C_EXPORT void VT_CALL DeleteMemoryStream(IMemoryStream* stream);
#endif

/* The type to which a host casts the address it gets from GetProcAddress or dlsym for
   VortaineInit. It includes VT_CALL, so calling through it uses the right convention; a cast to a
   plain function pointer would not on 32-bit Windows. */
typedef void(VT_CALL* TVortaineInitProc)(IEngine** out);
/* Goes with VortaineInit_mode. The signatures here repeat the two prototypes above by hand, so a
   change to an export has to be made in both places, since a cast hides any difference from the
   compiler. */
typedef void(VT_CALL* TVortaineInitModeProc)(const TDisplayMode* mode, IEngine** out);

#ifdef __cplusplus
}
#endif

#endif
