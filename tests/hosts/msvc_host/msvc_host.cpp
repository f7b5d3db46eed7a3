// A host built with clang for i686-pc-windows-msvc or x86_64-pc-windows-msvc:
// the calling convention of MSVC and clang-cl, the compilers most Windows
// hosts are built with, on 32-bit and x64 Windows. It has no C runtime (its
// own entry point, kernel32 only), links the engine through the import
// library Vortaine.lib that the build makes for MSVC's linker, and calls IMath, ICamera and IInput through the public
// headers, which give this compiler natural record results; the other interfaces, whose headers need a C++ library,
// through their slot numbers. Every call is also checked for leaving the stack pointer where it was: on 32-bit Windows
// the engine must pop exactly the arguments (and the result's address) the host pushed.
#include "vortaine/camera.h"
#include "vortaine/input.h"
#include "vortaine/mathlib.h"

#if !defined(_MSC_VER) || !defined(_WIN32)
#error "this host is built for Windows with the MSVC convention"
#endif

// The system's convention: stdcall on 32-bit Windows; x64 has only one.
#if defined(_WIN64)
#define WINAPI
#else
#define WINAPI __stdcall
#endif

extern "C" {
__declspec(dllimport) void* WINAPI GetStdHandle(uint32_t which);
__declspec(dllimport) int WINAPI
    WriteFile(void* file, const void* data, uint32_t size, uint32_t* written, void* overlapped);
__declspec(dllimport) int WINAPI ReadFile(void* file, void* data, uint32_t size, uint32_t* read, void* overlapped);
__declspec(dllimport) void* WINAPI CreateFileA(const char* name, uint32_t access, uint32_t share, void* security,
                                               uint32_t disposition, uint32_t flags, void* templ);
__declspec(dllimport) int WINAPI CloseHandle(void* handle);
__declspec(dllimport) void WINAPI ExitProcess(uint32_t code);

// The engine's exports as engine.h and streams.h declare them, with plain
// pointers for the records and interfaces.
__declspec(dllimport) void VT_CALL VortaineInit_mode(const void* mode, void** out);
__declspec(dllimport) void VT_CALL CreateMemoryStream(void** out);

// What the compiler may call on its own, and the marker MSVC objects that use
// floating point refer to.
int _fltused = 0;
void* memset(void* to, int value, size_t n) {
  unsigned char* p = static_cast<unsigned char*>(to);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(value);
  return to;
}
void* memcpy(void* to, const void* from, size_t n) {
  unsigned char* d = static_cast<unsigned char*>(to);
  const unsigned char* s = static_cast<const unsigned char*>(from);
  for (size_t i = 0; i < n; ++i) d[i] = s[i];
  return to;
}
}

namespace {

const uint32_t kGenericRead = 0x80000000u, kGenericWrite = 0x40000000u;
const uint32_t kShareAll = 7, kCreateAlways = 2, kOpenExisting = 3;
void* const kInvalidHandle = reinterpret_cast<void*>(-1);

// ---- Output ----------------------------------------------------------------

size_t Length(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

void Write(const char* s) {
  uint32_t written;
  WriteFile(GetStdHandle(static_cast<uint32_t>(-11)), s, static_cast<uint32_t>(Length(s)), &written, 0);
}

int g_checks = 0, g_failures = 0;

void Check(bool ok, const char* what) {
  ++g_checks;
  if (ok) return;
  ++g_failures;
  Write("FAILED: ");
  Write(what);
  Write("\n");
}

// Reads the stack pointer, so that a call can be shown to leave it unchanged.
#if defined(_WIN64)
#define VT_READ_SP(v) __asm__ volatile("movq %%rsp, %0" : "=r"(v) : : "memory")
#else
#define VT_READ_SP(v) __asm__ volatile("movl %%esp, %0" : "=r"(v) : : "memory")
#endif

// Runs one call and checks the stack pointer around it.
#define BALANCED(call)                                 \
  do {                                                 \
    uintptr_t spBefore_, spAfter_;                     \
    VT_READ_SP(spBefore_);                             \
    call;                                              \
    VT_READ_SP(spAfter_);                              \
    Check(spBefore_ == spAfter_, #call ": the stack"); \
  } while (0)

// ---- Records ---------------------------------------------------------------

bool Near(const float* a, const float* b, int n, float tolerance) {
  for (int i = 0; i < n; ++i) {
    float d = a[i] - b[i];
    if (d > tolerance || -d > tolerance) return false;
  }
  return true;
}

template <class R, int N>
bool Is(const R& r, const float (&expected)[N], float tolerance = 0) {
  static_assert(sizeof(R) == N * sizeof(float), "one expected value per component");
  return Near(reinterpret_cast<const float*>(&r), expected, N, tolerance);
}

// ---- Slots by number, for the interfaces without a header here -------------

template <class R, class... Args>
R Slot(void* object, int slot, Args... args) {
  typedef R(VT_CALL * Fn)(void*, Args...);
  return (*reinterpret_cast<Fn**>(object))[slot](object, args...);
}

// Counted text as the engine lays it out; the host's own texts are static and
// never reach a count of zero, so their free function is never called.
struct TextBlock {
  int32_t RefCount;
  int32_t Length;
  void(VT_CALL* Free)(TextBlock* block);
  char Chars[64];
};
void VT_CALL KeepStatic(TextBlock*) {}

struct HostText {
  TextBlock block;
  explicit HostText(const char* s) {
    block.RefCount = 1;
    block.Length = static_cast<int32_t>(Length(s));
    block.Free = KeepStatic;
    memcpy(block.Chars, s, static_cast<size_t>(block.Length) + 1);
  }
  TextBlock* Get() { return &block; }
};

// A text result belongs to the caller: this releases it the engine's way.
bool TakeTextEquals(TextBlock* t, const char* expected) {
  if (!t) return expected[0] == 0;
  bool same = t->Length == static_cast<int32_t>(Length(expected));
  for (int32_t i = 0; same && i < t->Length; ++i) same = t->Chars[i] == expected[i];
  if (--t->RefCount == 0) t->Free(t);
  return same;
}

bool Contains(const char* hay, uint32_t n, const char* needle) {
  uint32_t m = static_cast<uint32_t>(Length(needle));
  for (uint32_t i = 0; i + m <= n; ++i) {
    uint32_t j = 0;
    while (j < m && hay[i + j] == needle[j]) ++j;
    if (j == m) return true;
  }
  return false;
}

bool SameText(const char* a, const char* b) {
  size_t i = 0;
  for (; a[i] && a[i] == b[i]; ++i) {
  }
  return a[i] == b[i];
}

#if defined(_WIN64)
// ---- A record argument larger than 8 bytes is the address of a copy ---------

// What a host without the engine's headers passes for TransformPoint(V, M) on
// x64: the object, the result's address, then for each record the address of
// a copy the caller made (records of 1, 2, 4 or 8 bytes go in a register).
typedef TVector3* (*TransformPointByAddress)(void* self, TVector3* result, const float* v, const float* m);

void CheckMatrixOnTheStack(IMath* m) {
  TransformPointByAddress call = (*reinterpret_cast<TransformPointByAddress**>(m))[24];
  TVector3 v = {0, 0, 0}, *back = 0;
  // Scale by (2, 3, 4), then move by (10, 20, 30).
  const float point[3] = {1, 1, 1}, matrix[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1};
  BALANCED(back = call(m, &v, point, matrix));
  Check(back == &v, "TransformPoint hands back the result's address");
  Check(Is(v, {12, 23, 34}), "TransformPoint reads the records from their copies");
}
#else
// ---- A record argument is its bytes on the stack ------------------------------

// What a host without the engine's headers pushes for TransformPoint(V, M):
// the object, the result's address, V's three floats, then M's sixteen, each
// record in place on the stack, 84 bytes popped by the engine.
typedef TVector3*(__stdcall* TransformPointFlat)(void* self, TVector3* result, float vx, float vy, float vz, float m0,
                                                 float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                                                 float m8, float m9, float m10, float m11, float m12, float m13,
                                                 float m14, float m15);

void CheckMatrixOnTheStack(IMath* m) {
  TransformPointFlat call = (*reinterpret_cast<TransformPointFlat**>(m))[24];
  TVector3 v = {0, 0, 0}, *back = 0;
  // Scale by (2, 3, 4), then move by (10, 20, 30).
  BALANCED(back = call(m, &v, 1, 1, 1, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1));
  Check(back == &v, "TransformPoint hands back the result's address");
  Check(Is(v, {12, 23, 34}), "TransformPoint reads the matrix from the stack");
}
#endif

// ---- IMath: every slot with a record result ---------------------------------

void CheckMath(IMath* m) {
  const TVector2 a2 = {1, 2}, b2 = {4, 6};
  const TVector3 a3 = {1, 2, 3}, b3 = {4, 6, 3};
  const TBox box = {{0, 0, 0}, {1, 1, 1}};
  const float e = 1e-6f;
  TVector2 v2;
  TVector3 v3;
  TVector4 v4;
  TRect2 r;
  TBox b;
  TMatrix4 mx;

  BALANCED(v2 = m->Vector2(1, -2));
  Check(Is(v2, {1, -2}), "Vector2");
  BALANCED(v3 = m->Vector3(1, 2, 3));
  Check(Is(v3, {1, 2, 3}), "Vector3");
  BALANCED(v4 = m->Vector3To4(a3, 9));
  Check(Is(v4, {1, 2, 3, 9}), "Vector3To4");
  BALANCED(v4 = m->Vector4(5, 6, 7, 8));
  Check(Is(v4, {5, 6, 7, 8}), "Vector4");
  BALANCED(v4 = m->Quaternion(4, 3, 2, 1));
  Check(Is(v4, {4, 3, 2, 1}), "Quaternion");
  BALANCED(v4 = m->QuaternionFromAxisAngle(TVector3{0, 0, 1}, 0));
  Check(Is(v4, {0, 0, 0, 1}), "QuaternionFromAxisAngle");
  BALANCED(r = m->Rect2(a2, b2));
  Check(Is(r, {1, 2, 4, 6}), "Rect2");
  BALANCED(r = m->Rect2FromCoords(5, 6, 7, 8));
  Check(Is(r, {5, 6, 7, 8}), "Rect2FromCoords");
  BALANCED(b = m->Box(a3, b3));
  Check(Is(b, {1, 2, 3, 4, 6, 3}), "Box");
  BALANCED(b = m->BoxFromCoords(1, 2, 3, 4, 5, 6));
  Check(Is(b, {1, 2, 3, 4, 5, 6}), "BoxFromCoords");
  float f;
  BALANCED(f = m->Distance3(a3, b3));
  Check(f == 5, "Distance3");
  BALANCED(v2 = m->Add2(a2, b2));
  Check(Is(v2, {5, 8}), "Add2");
  BALANCED(v3 = m->Add3(a3, b3));
  Check(Is(v3, {5, 8, 6}), "Add3");
  BALANCED(v2 = m->Sub2(a2, b2));
  Check(Is(v2, {-3, -4}), "Sub2");
  BALANCED(v3 = m->Sub3(a3, b3));
  Check(Is(v3, {-3, -4, 0}), "Sub3");
  BALANCED(v2 = m->Scale2(a2, 2));
  Check(Is(v2, {2, 4}), "Scale2");
  BALANCED(v3 = m->Scale3(a3, 2));
  Check(Is(v3, {2, 4, 6}), "Scale3");
  BALANCED(v3 = m->Cross(a3, b3));
  Check(Is(v3, {-12, 9, -2}), "Cross");
  BALANCED(mx = m->MatrixTranslate(a3));
  Check(mx[12] == 1 && mx[13] == 2 && mx[14] == 3 && mx[15] == 1 && mx[0] == 1, "MatrixTranslate");
  BALANCED(v3 = m->TransformPoint(a3, mx));
  Check(Is(v3, {2, 4, 6}), "TransformPoint");
  BALANCED(v2 = m->Normalize2(TVector2{0, 3}));
  Check(Is(v2, {0, 1}), "Normalize2");
  BALANCED(v3 = m->Normalize3(TVector3{0, 0, -2}));
  Check(Is(v3, {0, 0, -1}), "Normalize3");
  BALANCED(v4 = m->NormalizePlane(TVector4{0, 2, 0, 4}));
  Check(Is(v4, {0, 1, 0, 2}), "NormalizePlane");
  TMatrix4 scale;
  BALANCED(scale = m->MatrixScale(TVector3{2, 3, 4}));
  Check(scale[0] == 2 && scale[5] == 3 && scale[10] == 4 && scale[15] == 1 && scale[1] == 0, "MatrixScale");
  TMatrix4 product;
  BALANCED(product = m->MatrixMultiply(mx, scale));  // translated, then scaled
  Check(product[12] == 2 && product[13] == 6 && product[14] == 12, "MatrixMultiply");
  BALANCED(product = m->MatrixMulScalar(mx, 2));
  Check(product[13] == 4 && product[0] == 2, "MatrixMulScalar");
  // A quarter turn: the two axes of the plane of rotation swap, one negated.
  const float kQuarter = 1.5707963f;
  const float turnedPlane[6] = {0, 1, 0, 0, -1, 0}, yColumn0[3] = {0, 0, -1}, yColumn2[3] = {1, 0, 0};
  BALANCED(mx = m->MatrixRotateX(kQuarter));
  Check(Near(&mx[5], turnedPlane, 6, e), "MatrixRotateX");
  BALANCED(mx = m->MatrixRotateY(kQuarter));
  Check(Near(&mx[0], yColumn0, 3, e) && Near(&mx[8], yColumn2, 3, e), "MatrixRotateY");
  BALANCED(mx = m->MatrixRotateZ(kQuarter));
  Check(Near(&mx[0], turnedPlane, 6, e), "MatrixRotateZ");
  BALANCED(b = m->BoxAdd(box, a3));
  Check(Is(b, {1, 2, 3, 2, 3, 4}), "BoxAdd");
  BALANCED(b = m->BoxSub(box, a3));
  Check(Is(b, {-1, -2, -3, 0, -1, -2}), "BoxSub");
  BALANCED(b = m->BoxMove(box, a3));
  Check(Is(b, {1, 2, 3, 2, 3, 4}), "BoxMove");
  BALANCED(b = m->BoxMoveBack(box, a3));
  Check(Is(b, {-1, -2, -3, 0, -1, -2}), "BoxMoveBack");
  BALANCED(mx = m->QuaternionToMatrix(TVector4{0, 0, 1, 1}));
  Check(mx[1] == -2, "QuaternionToMatrix");
  BALANCED(v3 = m->QuaternionRotate(TVector3{1, 0, 0}, TVector4{0, 1, 0, 0}));
  Check(Is(v3, {-1, 0, 0}, e), "QuaternionRotate");
  // The frustum slots take their records by value and answer a byte.
  TMatrix4 identity = m->MatrixScale(TVector3{1, 1, 1});
  TBool visible;
  BALANCED(m->FrustumFromMatrix(identity));
  BALANCED(visible = m->BoxInFrustum(TBox{{-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}}));
  Check(visible != 0, "BoxInFrustum: inside");
  BALANCED(visible = m->BoxInFrustum(TBox{{5, 5, 5}, {6, 6, 6}}));
  Check(visible == 0, "BoxInFrustum: outside");
  const TBox atFive = {{4.9f, 4.9f, 4.9f}, {5.1f, 5.1f, 5.1f}};
  TMatrix4 back = m->MatrixTranslate(TVector3{-5, -5, -5});
  BALANCED(m->FrustumFromMatrices(back, identity));
  Check(m->BoxInFrustum(atFive) != 0, "FrustumFromMatrices: the cube moved to the box");
  BALANCED(m->FrustumFromMatrix(back));
  Check(m->BoxInFrustum(atFive) != 0, "FrustumFromMatrix: the cube moved to the box");
  CheckMatrixOnTheStack(m);
}

void CheckCamera(ICamera* c) {
  TVector3 v;
  BALANCED(c->SetPositionAngles(TVector3{1, 2, 3}, TVector3{10, 20, 30}));
  BALANCED(v = c->GetPosition());
  Check(Is(v, {1, 2, 3}), "ICamera.GetPosition");
  BALANCED(v = c->GetAngles());
  Check(Is(v, {10, 20, 30}), "ICamera.GetAngles");
  BALANCED(c->SetAngles(TVector3{0, 0, 0}));
  BALANCED(c->MoveForward(2));
  BALANCED(v = c->GetPosition());
  Check(Is(v, {1, 2, 5}, 1e-6f), "ICamera.MoveForward, then GetPosition");
  BALANCED(c->Rotate(TVector3{0, -90, 5}));
  BALANCED(v = c->GetAngles());
  Check(Is(v, {0, -90, 5}), "ICamera.Rotate, then GetAngles");
}

void CheckInput(IInput* in) {
  TPoint p = {-1, -1};
  BALANCED(in->LockMouse());
  Check(in->IsMouseLocked() != 0, "IInput.LockMouse");
  BALANCED(in->UnlockMouse());
  Check(in->IsMouseLocked() == 0, "IInput.UnlockMouse");
  Check(in->IsKeyDown(0x41) == 0, "IInput.IsKeyDown");
  BALANCED(in->GetMousePos(p));
  Check(p.X == 160 && p.Y == 120, "IInput.GetMousePos: the centre after the reset");
}

// ---- The other interfaces, by slot number --------------------------------------

void CheckLog(void* log) {
  HostText tag("HOST"), text("a line from the MSVC-ABI host"), status("Ok");
  BALANCED((Slot<void, TextBlock*, TextBlock*>(log, 4, tag.Get(), text.Get())));  // PrintTag
  BALANCED(
      (Slot<void, TextBlock*, TextBlock*, TextBlock*>(log, 5, tag.Get(), text.Get(), status.Get())));  // PrintStatus
  void* f = CreateFileA("SysLog.log", kGenericRead, kShareAll, 0, kOpenExisting, 0, 0);
  Check(f != kInvalidHandle, "SysLog.log opens");
  static char bytes[16384];
  uint32_t n = 0;
  if (f != kInvalidHandle) {
    ReadFile(f, bytes, sizeof bytes, &n, 0);
    CloseHandle(f);
  }
  Check(Contains(bytes, n, "[HOST]\ta line from the MSVC-ABI host\r\n"), "ILog.PrintTag reaches the log");
  Check(Contains(bytes, n, "[HOST][-------------a line from the MSVC-ABI host][------Ok]\r\n"),
        "ILog.PrintStatus reaches the log");
}

void CheckFileSystem(void* fileSystem) {
  void* f = CreateFileA("host.txt", kGenericWrite, 0, 0, kCreateAlways, 0, 0);
  uint32_t written = 0;
  WriteFile(f, "abc", 3, &written, 0);
  CloseHandle(f);
  HostText none("no-such-directory\\x.tga"), name("host.txt");
  void* stream = 0;
  BALANCED((Slot<void, TextBlock*, void**>(fileSystem, 5, none.Get(), &stream)));  // OpenFile
  Check(stream == 0, "IFileSystem.OpenFile: a name found nowhere");
  BALANCED((Slot<void, TextBlock*, void**>(fileSystem, 5, name.Get(), &stream)));
  Check(stream != 0, "IFileSystem.OpenFile: a loose file");
  if (!stream) return;
  char read[4] = {0};
  Check(Slot<int32_t>(stream, 6) == 3, "ICustomStream.GetSize");
  Check((Slot<int32_t, void*, int32_t>(stream, 3, read, 3)) == 3 && SameText(read, "abc"), "ICustomStream.Read");
  Check(TakeTextEquals(Slot<TextBlock*>(stream, 8), ".TXT"), "ICustomStream.GetName");
  Check(Slot<uint32_t>(stream, 2) == 0, "ICustomStream.Release");
}

void CheckMemoryStream() {
  void* stream = 0;
  BALANCED(CreateMemoryStream(&stream));
  Check(stream != 0, "CreateMemoryStream");
  if (!stream) return;
  char back[5] = {0};
  Check((Slot<int32_t, const void*, int32_t>(stream, 4, "wxyz", 4)) == 4, "IMemoryStream.Write");
  Check((Slot<int32_t, int32_t, uint32_t>(stream, 5, 1, 0)) == 1, "IMemoryStream.Seek");
  Check((Slot<int32_t, void*, int32_t>(stream, 3, back, 4)) == 3 && SameText(back, "xyz"), "IMemoryStream.Read");
  Check(Slot<uint32_t>(stream, 2) == 0, "IMemoryStream.Release");
}

void CheckOpenGL(void* gl, IMath* m) {
  Check(Slot<uint32_t>(gl, 12) != 0, "IOpenGL.GetDefaultFont");
  Check(Slot<TBool>(gl, 57) != 0, "IOpenGL.HasMultitexture");
  BALANCED((Slot<void, float, float, float, float>(gl, 46, 0.25f, 0.5f, 0.75f, 1)));  // SetClearColor
  BALANCED((Slot<void, TBool, TBool>(gl, 3, 1, 1)));                                  // Clear
  TMatrix4 set = m->MatrixTranslate(TVector3{1, 2, 3}), got = m->MatrixScale(TVector3{0, 0, 0});
  BALANCED((Slot<void, const TMatrix4*>(gl, 43, &set)));  // SetModelViewMatrix
  BALANCED((Slot<void, TMatrix4*>(gl, 40, &got)));        // GetModelViewMatrix
  Check(Near(&got[0], &set[0], 16, 0), "IOpenGL.GetModelViewMatrix gives back SetModelViewMatrix");
}

// Boxes go to IOcclusion by value and come back through a reference.
void CheckOcclusion(void* occlusion) {
  const TBox box = {{1, 2, 3}, {4, 5, 6}}, other = {{-1, -2, -3}, {0, 0.5f, 0.25f}};
  TBox got = {{0, 0, 0}, {0, 0, 0}};
  uint32_t id = 0;
  BALANCED((id = Slot<uint32_t, TBox, int32_t>(occlusion, 3, box, 7)));  // CreateQuery
  if (id == 0) {
    Write("msvc host: no occlusion queries on this device\n");
    return;
  }
  BALANCED((Slot<void, uint32_t, TBox*>(occlusion, 5, id, &got)));  // GetQueryBox
  Check(Is(got, {1, 2, 3, 4, 5, 6}), "IOcclusion.CreateQuery keeps the box passed by value");
  BALANCED((Slot<void, uint32_t, TBox>(occlusion, 4, id, other)));  // SetQueryBox
  BALANCED((Slot<void, uint32_t, TBox*>(occlusion, 5, id, &got)));
  Check(Is(got, {-1, -2, -3, 0, 0.5f, 0.25f}), "IOcclusion.SetQueryBox takes the box by value");
  BALANCED((Slot<void, uint32_t>(occlusion, 6, id)));  // DeleteQuery
}

void CheckTexture(void* texture) {
  const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const uint16_t kRGBA = 0x1908;
  HostText name("host texture"), missing("no-such-file.tga"), empty("");
  uint32_t id = 0;
  BALANCED((id = Slot<uint32_t, const void*, int32_t, int32_t, uint16_t, TBool, TBool, TextBlock*, int32_t>(
                texture, 3, pixels, 2, 2, kRGBA, 0, 1, name.Get(), 7)));  // LoadFromMemory
  Check(id != 0 && id != 0xFFFFFFFFu, "ITexture.LoadFromMemory");
  Check((Slot<uint32_t, TextBlock*>(texture, 4, name.Get())) == id, "ITexture.FindByName");
  uint32_t failed = 0;
  BALANCED((failed = Slot<uint32_t, TextBlock*, TBool, TBool, int32_t, TextBlock*>(texture, 6, missing.Get(), 0, 0, 0,
                                                                                   empty.Get())));
  Check(failed == 0xFFFFFFFFu, "ITexture.LoadFromFile: a file found nowhere");
  BALANCED((Slot<void, uint32_t>(texture, 8, id)));  // Bind
  BALANCED((Slot<void>(texture, 11)));               // Unbind
  BALANCED((Slot<void, int32_t>(texture, 15, 7)));   // FreeGroup
  Check((Slot<uint32_t, TextBlock*>(texture, 4, name.Get())) == 0xFFFFFFFFu, "ITexture.FreeGroup");
}

// ---- The engine ----------------------------------------------------------------

template <class I>
I* Get(void* engine, int slot, const char* what) {
  void* out = 0;
  BALANCED((Slot<void, void**>(engine, slot, &out)));
  Check(out != 0, what);
  return static_cast<I*>(out);
}

// Releases the host's reference; left is the count the object reports then.
void Release(void* object, uint32_t left, const char* what) {
  if (object) Check(Slot<uint32_t>(object, 2) == left, what);
}

void Run() {
  // 320 x 240, 32 bits, windowed, any refresh rate, no multisampling.
  const int32_t mode[7] = {320, 240, 32, -1, 0, -1, 0};
  void* engine = 0;
  BALANCED(VortaineInit_mode(mode, &engine));
  Check(engine != 0, "VortaineInit_mode");
  if (!engine) return;

  Check(SameText(Slot<const char*>(engine, 26), "Vortaine v 1.9a"), "IEngine.GetVersion");
  Check(Slot<int32_t>(engine, 23) == 0, "IEngine.GetFPS");
  // A getter releases what the variable held (a reference of the engine
  // itself here) before it stores the manager.
  void* held = 0;
  Slot<uint32_t>(engine, 1);  // AddRef
  held = engine;
  BALANCED((Slot<void, void**>(engine, 10, &held)));  // GetTexture1D
  Check(held != 0 && held != engine, "IEngine.GetTexture1D hands out the 1D manager");
  if (held) Slot<uint32_t>(held, 2);  // Release

  IMath* math = Get<IMath>(engine, 22, "IEngine.GetMath");
  ICamera* camera = Get<ICamera>(engine, 21, "IEngine.GetCamera");
  IInput* input = Get<IInput>(engine, 6, "IEngine.GetInput");
  void* log = Get<void>(engine, 4, "IEngine.GetLog");
  void* window = Get<void>(engine, 5, "IEngine.GetWindow");
  void* fileSystem = Get<void>(engine, 7, "IEngine.GetFileSystem");
  void* gl = Get<void>(engine, 8, "IEngine.GetOpenGL");
  void* texture = Get<void>(engine, 9, "IEngine.GetTexture");
  void* occlusion = Get<void>(engine, 19, "IEngine.GetOcclusion");

  if (math) CheckMath(math);
  if (camera) CheckCamera(camera);
  if (input) CheckInput(input);
  if (log) CheckLog(log);
  if (window) {
    int32_t got[7] = {0};
    BALANCED((Slot<void, int32_t*>(window, 5, got)));  // GetDisplayMode
    Check(got[0] == 320 && got[1] == 240, "IWindow.GetDisplayMode");
  }
  if (fileSystem) CheckFileSystem(fileSystem);
  CheckMemoryStream();
  if (gl && math) CheckOpenGL(gl, math);
  if (texture) CheckTexture(texture);
  if (occlusion) CheckOcclusion(occlusion);

  // The engine keeps a reference on each manager until its own end.
  Release(occlusion, 1, "IOcclusion.Release");
  Release(texture, 1, "ITexture.Release");
  Release(gl, 1, "IOpenGL.Release");
  Release(fileSystem, 1, "IFileSystem.Release");
  Release(window, 1, "IWindow.Release");
  Release(input, 1, "IInput.Release");
  Release(camera, 1, "ICamera.Release");
  Release(math, 1, "IMath.Release");
  Release(engine, 0, "IEngine.Release");
  Release(log, 0, "ILog.Release: the closing banner");
}

}  // namespace

extern "C" void HostMain() {
  Run();
  Write(g_failures ? "msvc host: some checks failed\n" : "msvc host: all checks passed\n");
  ExitProcess(g_failures || g_checks == 0 ? 1 : 0);
}
