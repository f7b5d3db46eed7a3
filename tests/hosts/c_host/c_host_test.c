/* A host written in C that drives the engine through vortaine_c.h alone: it
 * asks for every manager by its identifier, passes counted texts and
 * records both ways, writes and reads a memory stream, and runs the main
 * loop with C callbacks that draw a quad and take a screenshot, whose
 * pixels it then reads back. A slot out of its order in the C header calls
 * another operation than the one named, which shows here as a wrong
 * answer, a missing log line, a wrong colour or a crash. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vortaine/vortaine_c.h"

static int g_failures = 0;
static int g_checks = 0;

#define CHECK(condition, what)                                         \
  do {                                                                 \
    ++g_checks;                                                        \
    if (!(condition)) {                                                \
      ++g_failures;                                                    \
      fprintf(stderr, "c_host_test:%d: failed: %s\n", __LINE__, what); \
    }                                                                  \
  } while (0)

#define GL_QUADS 0x0007
#define GL_RGB 0x1907

static IEngine* g_engine = 0;
static IOpenGL* g_gl = 0;
static ITexture* g_texture = 0;
static uint32_t g_quadTexture = TEXTURE_FAILED;
static int g_frames = 0;
static int g_updates = 0;

/* ---- the main loop's callbacks ---- */

static void VT_CALL OnInit(void) {
  /* A 2 x 2 texture of one colour, uploaded from memory. */
  static const uint8_t pixels[12] = {40, 200, 90, 40, 200, 90, 40, 200, 90, 40, 200, 90};
  PText name = vtText("c-quad");
  g_quadTexture = g_texture->lpVtbl->LoadFromMemory(g_texture, pixels, 2, 2, GL_RGB, 0, 1, name, 3);
  vtTextRelease(name);
  g_gl->lpVtbl->SetClearColor(g_gl, 0.1f, 0.1f, 0.4f, 1);
}

static void VT_CALL OnUpdate(void) { ++g_updates; }

/* The clear colour everywhere, the texture's colour in a quad over the
 * middle of the window. */
static void VT_CALL OnRender(void) {
  IOpenGL* gl = g_gl;
  gl->lpVtbl->Clear(gl, 1, 1);
  gl->lpVtbl->Begin2D(gl);
  g_texture->lpVtbl->Enable(g_texture);
  g_texture->lpVtbl->Bind(g_texture, g_quadTexture);
  gl->lpVtbl->Color3(gl, 1, 1, 1);
  gl->lpVtbl->BeginPrimitive(gl, GL_QUADS);
  gl->lpVtbl->TexCoord2(gl, 0, 0);
  gl->lpVtbl->Vertex2(gl, 80, 60);
  gl->lpVtbl->TexCoord2(gl, 0, 1);
  gl->lpVtbl->Vertex2(gl, 80, 180);
  gl->lpVtbl->TexCoord2(gl, 1, 1);
  gl->lpVtbl->Vertex2(gl, 240, 180);
  gl->lpVtbl->TexCoord2(gl, 1, 0);
  gl->lpVtbl->Vertex2(gl, 240, 60);
  gl->lpVtbl->EndPrimitive(gl);
  g_texture->lpVtbl->Disable(g_texture);
  if (++g_frames == 3) {
    PText file = vtText("c_host.tga");
    g_texture->lpVtbl->Screenshot(g_texture, file);
    vtTextRelease(file);
    g_engine->lpVtbl->Quit(g_engine);
  }
  gl->lpVtbl->Flip(gl);
}

static void VT_CALL OnFinish(void) { g_texture->lpVtbl->FreeGroup(g_texture, 3); }

/* ---- helpers ---- */

static char* ReadFile(const char* path, long* size) {
  FILE* f = fopen(path, "rb");
  char* bytes;
  if (!f) return 0;
  fseek(f, 0, SEEK_END);
  *size = ftell(f);
  fseek(f, 0, SEEK_SET);
  bytes = (char*)malloc((size_t)*size + 1);
  if (bytes && fread(bytes, 1, (size_t)*size, f) != (size_t)*size) {
    free(bytes);
    bytes = 0;
  }
  if (bytes) bytes[*size] = 0;
  fclose(f);
  return bytes;
}

static int Near(float a, float b) { return fabs(a - b) < 1e-5; }

/* Each getter hands out its manager, which answers its own identifier (and
 * not another one), or null for a manager that does not exist. */
static void CheckManager(void* manager, const TGuid* iid, const char* name) {
  IEngine* asEngine = 0;
  void* same = 0;
  char what[120];
  if (!manager) {
    printf("c_host_test: no %s\n", name);
    return;
  }
  /* Every interface starts with the three IInterface slots. */
  sprintf(what, "%s answers its own identifier", name);
  CHECK(((IEngine*)manager)->lpVtbl->QueryInterface((IEngine*)manager, iid, &same) == VT_S_OK && same == manager, what);
  if (same) ((IEngine*)same)->lpVtbl->Release((IEngine*)same);
  sprintf(what, "%s is not the engine", name);
  CHECK(((IEngine*)manager)->lpVtbl->QueryInterface((IEngine*)manager, &IID_IEngine, (void**)&asEngine) ==
            VT_E_NOINTERFACE,
        what);
  ((IEngine*)manager)->lpVtbl->Release((IEngine*)manager);
}

static void CheckManagers(IEngine* e) {
  void* m;
#define MANAGER(getter, type)       \
  m = 0;                            \
  e->lpVtbl->getter(e, (type**)&m); \
  CheckManager(m, &IID_##type, #type)
  MANAGER(GetLog, ILog);
  MANAGER(GetWindow, IWindow);
  MANAGER(GetInput, IInput);
  MANAGER(GetFileSystem, IFileSystem);
  MANAGER(GetOpenGL, IOpenGL);
  MANAGER(GetTexture, ITexture);
  MANAGER(GetTexture1D, ITexture1D);
  MANAGER(GetTexture3D, ITexture3D);
  MANAGER(GetTextureCompressed, ITextureCompressed);
  MANAGER(GetTextureQube, ITextureQube);
  MANAGER(GetModel, IModel);
  MANAGER(GetVertexBufferObject, IVertexBufferObject);
  MANAGER(GetFrameBufferObject, IFrameBufferObject);
  MANAGER(GetVertexFragmentProgram, IVertexFragmentProgram);
  MANAGER(GetParticleSystem, IParticleSystem);
  MANAGER(GetOcclusion, IOcclusion);
  MANAGER(GetOpenAL, IOpenAL);
  MANAGER(GetCamera, ICamera);
  MANAGER(GetMath, IMath);
#undef MANAGER
}

/* Records in and out of IMath and ICamera, by value and through pointers. */
static void CheckRecords(IEngine* e) {
  IMath* math = 0;
  ICamera* camera = 0;
  TVector3 a = {1, 2, 3}, b = {4, 5, 6}, v, angles = {10, 20, 0};
  TVector3 one = {1, 1, 1}, back = {-4, -5, -6};
  TMatrix4 t, m, s;
  TBox box;
  e->lpVtbl->GetMath(e, &math);
  e->lpVtbl->GetCamera(e, &camera);
  CHECK(math && camera, "the math library and the camera exist");
  if (!math || !camera) return;
  VT_RECORD_CALL(v, math, Add3, a, b);
  CHECK(v.X == 5 && v.Y == 7 && v.Z == 9, "Add3");
  VT_RECORD_CALL(v, math, Cross, a, b);
  CHECK(v.X == -3 && v.Y == 6 && v.Z == -3, "Cross");
  CHECK(math->lpVtbl->Dot3(math, a, b) == 32, "Dot3");
  VT_RECORD_CALL(t, math, MatrixTranslate, a);
  CHECK(t.m[12] == 1 && t.m[13] == 2 && t.m[14] == 3 && t.m[15] == 1, "MatrixTranslate");
  /* Matrices go by value, all 64 bytes of them, like every other record. */
  VT_RECORD_CALL(m, math, MatrixMultiply, t, t);
  CHECK(m.m[12] == 2 && m.m[13] == 4 && m.m[14] == 6 && m.m[15] == 1, "MatrixMultiply of two translations");
  VT_RECORD_CALL(s, math, MatrixScale, b);
  VT_RECORD_CALL(m, math, MatrixMultiply, t, s);
  CHECK(m.m[0] == 4 && m.m[12] == 4 && m.m[13] == 10 && m.m[14] == 18, "MatrixMultiply: translated, then scaled");
  VT_RECORD_CALL(m, math, MatrixMulScalar, t, 2);
  CHECK(m.m[0] == 2 && m.m[13] == 4 && m.m[15] == 2, "MatrixMulScalar");
  VT_RECORD_CALL(v, math, TransformPoint, b, t);
  CHECK(v.X == 5 && v.Y == 7 && v.Z == 9, "TransformPoint");
  VT_RECORD_CALL(box, math, BoxFromCoords, 0, 0, 0, 1, 2, 3);
  CHECK(box.P2.X == 1 && box.P2.Y == 2 && box.P2.Z == 3, "BoxFromCoords");
  /* The frustum of the unit cube, from one clip matrix and from two; the box
   * at (4, 5, 6) is inside only the cube moved there. */
  VT_RECORD_CALL(s, math, MatrixScale, one);
  VT_RECORD_CALL(box, math, BoxFromCoords, 3.9f, 4.9f, 5.9f, 4.1f, 5.1f, 6.1f);
  math->lpVtbl->FrustumFromMatrix(math, s);
  CHECK(!math->lpVtbl->BoxInFrustum(math, box), "FrustumFromMatrix: the box outside the cube");
  VT_RECORD_CALL(m, math, MatrixTranslate, back);
  math->lpVtbl->FrustumFromMatrices(math, m, s);
  CHECK(math->lpVtbl->BoxInFrustum(math, box), "FrustumFromMatrices: the box inside the moved cube");
  math->lpVtbl->FrustumFromMatrix(math, m);
  CHECK(math->lpVtbl->BoxInFrustum(math, box), "FrustumFromMatrix: the box inside the moved cube");
  camera->lpVtbl->SetPositionAngles(camera, b, angles);
  VT_RECORD_CALL0(v, camera, GetPosition);
  CHECK(v.X == 4 && v.Y == 5 && v.Z == 6, "the camera's position");
  VT_RECORD_CALL0(v, camera, GetAngles);
  CHECK(Near(v.X, 10) && Near(v.Y, 20), "the camera's angles");
  camera->lpVtbl->Release(camera);
  math->lpVtbl->Release(math);
}

/* A query's box goes in by value and comes back through a pointer. */
static void CheckOcclusion(IEngine* e) {
  IOcclusion* occlusion = 0;
  TBox box = {{1, 2, 3}, {4, 5, 6}}, other = {{-1, -2, -3}, {0, 0.5f, 0.25f}}, got;
  uint32_t id;
  e->lpVtbl->GetOcclusion(e, &occlusion);
  if (!occlusion) return;
  id = occlusion->lpVtbl->CreateQuery(occlusion, box, 7);
  if (id == 0) {
    printf("c_host_test: no occlusion queries on this device\n");
  } else {
    memset(&got, 0, sizeof got);
    occlusion->lpVtbl->GetQueryBox(occlusion, id, &got);
    CHECK(memcmp(&got, &box, sizeof box) == 0, "CreateQuery keeps the box passed by value");
    occlusion->lpVtbl->SetQueryBox(occlusion, id, other);
    occlusion->lpVtbl->GetQueryBox(occlusion, id, &got);
    CHECK(memcmp(&got, &other, sizeof other) == 0, "SetQueryBox takes the box by value");
    occlusion->lpVtbl->DeleteQuery(occlusion, id);
  }
  occlusion->lpVtbl->Release(occlusion);
}

/* A memory stream through the stream slots and the exports. */
static void CheckStream(void) {
  IMemoryStream* s = 0;
  char back[6] = {0};
  PText name = vtText("c-stream"), got;
  CreateMemoryStream(&s);
  CHECK(s != 0, "CreateMemoryStream");
  if (!s) return;
  CHECK(s->lpVtbl->Write(s, "hello", 5) == 5, "Write");
  CHECK(s->lpVtbl->GetSize(s) == 5 && s->lpVtbl->GetPosition(s) == 5, "GetSize, GetPosition");
  CHECK(s->lpVtbl->Seek(s, 1, SEEK_FROM_BEGINNING) == 1, "Seek");
  CHECK(s->lpVtbl->Read2(s, back, 4) == 4 && strcmp(back, "ello") == 0, "Read2, the repeated Read");
  s->lpVtbl->SetName(s, name);
  got = s->lpVtbl->GetName(s);
  CHECK(vtTextLength(got) == 8 && strcmp(vtTextChars(got), "c-stream") == 0, "a text result");
  vtTextRelease(got);
  vtTextRelease(name);
  DeleteMemoryStream(s);
}

int main(void) {
  TDisplayMode mode;
  ILog* log = 0;
  IFileSystem* files = 0;
  ICustomStream* none = 0;
  PText text;
  char* bytes;
  long size = 0;

  memset(&mode, 0, sizeof mode);
  mode.ResX = 320;
  mode.ResY = 240;
  mode.Bpp = 32;
  mode.Frequency = -1;
  mode.Samples = -1;
  VortaineInit_mode(&mode, &g_engine);
  CHECK(g_engine != 0, "VortaineInit_mode hands out the engine");
  if (!g_engine) return 1;
  CHECK(strstr(g_engine->lpVtbl->GetVersion(g_engine), " v 1.") != 0, "GetVersion");
  CheckManagers(g_engine);
  CheckRecords(g_engine);
  CheckOcclusion(g_engine);
  CheckStream();

  g_engine->lpVtbl->GetLog(g_engine, &log);
  {
    PText tag = vtText("CHST");
    text = vtText("written from C");
    log->lpVtbl->PrintTag(log, tag, text); /* both borrowed: still ours to release */
    vtTextRelease(text);
    vtTextRelease(tag);
  }

  g_engine->lpVtbl->GetFileSystem(g_engine, &files);
  text = vtText("no-such-file.tga");
  files->lpVtbl->OpenFile(files, text, &none);
  CHECK(none == 0, "OpenFile of a missing file hands out null");
  vtTextRelease(text);
  files->lpVtbl->Release(files);

  g_engine->lpVtbl->GetOpenGL(g_engine, &g_gl);
  g_engine->lpVtbl->GetTexture(g_engine, &g_texture);
  g_engine->lpVtbl->SetProc(g_engine, PROC_INIT, OnInit);
  g_engine->lpVtbl->SetProc(g_engine, PROC_UPDATE, OnUpdate);
  g_engine->lpVtbl->SetProc(g_engine, PROC_RENDER, OnRender);
  g_engine->lpVtbl->SetProc(g_engine, PROC_FINISH, OnFinish);
  g_engine->lpVtbl->Run(g_engine, 60);
  CHECK(g_frames == 3, "three frames drawn");
  CHECK(g_quadTexture != TEXTURE_FAILED, "LoadFromMemory");

  g_texture->lpVtbl->Release(g_texture);
  g_gl->lpVtbl->Release(g_gl);
  log->lpVtbl->Release(log);
  g_engine->lpVtbl->Release(g_engine);

  /* The screenshot: clear colour in a corner, the texture in the middle. */
  bytes = ReadFile("c_host.tga", &size);
  CHECK(bytes && size == 18 + 320 * 240 * 3, "the screenshot is a 320 x 240 TGA");
  if (bytes && size == 18 + 320 * 240 * 3) {
    const unsigned char* p = (const unsigned char*)bytes + 18;
    const unsigned char* corner = p + (5 * 320 + 5) * 3; /* B, G, R, bottom row first */
    const unsigned char* middle = p + (120 * 320 + 160) * 3;
    CHECK(corner[2] < 40 && corner[1] < 40 && corner[0] > 80 && corner[0] < 120, "the clear colour in the corner");
    CHECK(abs(middle[2] - 40) < 6 && abs(middle[1] - 200) < 6 && abs(middle[0] - 90) < 6,
          "the texture's colour in the middle");
  }
  free(bytes);
  bytes = ReadFile("SysLog.log", &size);
  CHECK(bytes && strstr(bytes, "written from C") != 0, "the log line written from C");
  free(bytes);

  printf("c_host_test: %d checks, %d failed\n", g_checks, g_failures);
  return g_failures ? 1 : 0;
}
