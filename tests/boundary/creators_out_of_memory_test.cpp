// Running out of memory inside the creators and loaders of models, vertex
// buffers, shader programs, frame buffers, occlusion queries, particle
// systems and sounds: every allocation of one call is made to fail in turn.
// A call that fails answers its failure value, logs its "Failed" line once
// (where it has one) and leaves its table and the driver's live names as they
// were; a call that gets through adds one record, whose names live.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/openal32.h"
#include "audio/sys_openal.h"
#include "boundary/live_names.h"
#include "core/registry.h"
#include "geometry/sys_fbo.h"
#include "geometry/sys_model.h"
#include "geometry/sys_occlusion.h"
#include "geometry/sys_vbo.h"
#include "geometry/sys_vfp.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "io/sys_filesys.h"
#include "scene/sys_partsystem.h"
#include "support/failing_allocations.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"
#include "support/wav_fixtures.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

// ---- A driver and a sound library that allocate nothing of the program's --------
//
// Each keeps only which of its names live (live_names.h), so that a name a
// failed creation left behind is seen.

void VT_GLAPI GenNames(GLsizei n, GLuint* names) { LiveNames::Gen(n, names); }
// One pair of functions serves buffers, frame buffers, render buffers and queries, as their entry
// points share a signature. All kinds draw from the same pool of names, so a single count shows a
// leftover of any of them.
void VT_GLAPI DeleteNames(GLsizei n, const GLuint* names) { LiveNames::Free(n, names); }
void VT_GLAPI Bind(GLenum, GLuint) {}
void VT_GLAPI BufferData(GLenum, GLsizeiptrARB, const GLvoid*, GLenum) {}
void VT_GLAPI BufferSubData(GLenum, GLintptrARB, GLsizeiptrARB, const GLvoid*) {}
// Programs and shaders also take their names from the common pool, so a shader left behind by a
// failed program load raises the same count as a lost program.
GLhandleARB VT_GLAPI CreateProgram() { return LiveNames::New(); }
GLhandleARB VT_GLAPI CreateShader(GLenum) { return LiveNames::New(); }
// The name dies at once, even if Attach was called for it. A driver would keep an attached shader
// until it is detached, but here the count shows directly whether the delete was asked for.
void VT_GLAPI DeleteObject(GLhandleARB name) { LiveNames::Set(name, false); }
void VT_GLAPI ShaderSource(GLhandleARB, GLsizei, const GLcharARB**, const GLint*) {}
void VT_GLAPI OnObject(GLhandleARB) {}
void VT_GLAPI Attach(GLhandleARB, GLhandleARB) {}
// Every parameter reads 1, so a compile or link status asked for here means success. The driver
// never supplies a reason to fail, which leaves the failing allocation as the cause.
void VT_GLAPI ObjectParameter(GLhandleARB, GLenum, GLint* value) { *value = 1; }
void VT_GLAPI RenderbufferStorage(GLenum, GLenum, GLsizei, GLsizei) {}
void VT_GLAPI FramebufferRenderbuffer(GLenum, GLenum, GLenum, GLuint) {}
void VT_GLAPI FramebufferTexture(GLenum, GLenum, GLenum, GLuint, GLint) {}
void VT_GLAPI GetIntegerv(GLenum, GLint* value) { *value = 4096; }  // every limit asked for
// An incomplete status would be a second way for frame buffer creation to fail, and the test
// accepts failures only from allocations.
GLenum VT_GLAPI FramebufferStatus(GLenum) { return vt::GL_FRAMEBUFFER_COMPLETE_EXT; }
void VT_GLAPI BeginQuery(GLenum, GLuint) {}
void VT_GLAPI EndQuery(GLenum) {}
void VT_GLAPI QueryObject(GLuint, GLenum, GLint* value) { *value = 1; }
void VT_GLAPI QueryObjectU(GLuint, GLenum, GLuint* value) { *value = 1; }

// The table starts zeroed and only the entries below are filled. Code under test that begins to
// use another GL function needs a stub here, or it calls through a null pointer.
vt::TGLTable QuietDriver() {
  vt::TGLTable gl = {};
  gl.glGetIntegerv = GetIntegerv;
  gl.glGenBuffersARB = GenNames;
  gl.glDeleteBuffersARB = DeleteNames;
  gl.glBindBufferARB = Bind;
  gl.glBufferDataARB = BufferData;
  gl.glBufferSubDataARB = BufferSubData;
  gl.glCreateProgramObjectARB = CreateProgram;
  gl.glCreateShaderObjectARB = CreateShader;
  gl.glDeleteObjectARB = DeleteObject;
  gl.glShaderSourceARB = ShaderSource;
  gl.glCompileShaderARB = OnObject;
  gl.glLinkProgramARB = OnObject;
  gl.glAttachObjectARB = Attach;
  gl.glGetObjectParameterivARB = ObjectParameter;
  gl.glGenFramebuffersEXT = GenNames;
  gl.glDeleteFramebuffersEXT = DeleteNames;
  gl.glBindFramebufferEXT = Bind;
  gl.glGenRenderbuffersEXT = GenNames;
  gl.glDeleteRenderbuffersEXT = DeleteNames;
  gl.glBindRenderbufferEXT = Bind;
  gl.glRenderbufferStorageEXT = RenderbufferStorage;
  gl.glFramebufferRenderbufferEXT = FramebufferRenderbuffer;
  gl.glFramebufferTexture2DEXT = FramebufferTexture;
  gl.glCheckFramebufferStatusEXT = FramebufferStatus;
  gl.glGenQueriesARB = GenNames;
  gl.glDeleteQueriesARB = DeleteNames;
  gl.glBeginQueryARB = BeginQuery;
  gl.glEndQueryARB = EndQuery;
  gl.glGetQueryObjectivARB = QueryObject;
  gl.glGetQueryObjectuivARB = QueryObjectU;
  return gl;
}

// Sources and buffers use the same pool as the GL names. The count is therefore the total over
// both libraries, and each case must begin with it at zero.
void VT_AL_CALL AlGen(vt::ALsizei n, vt::ALuint* names) { LiveNames::Gen(n, names); }
void VT_AL_CALL AlDelete(vt::ALsizei n, const vt::ALuint* names) { LiveNames::Free(n, names); }
void VT_AL_CALL AlSourcefv(vt::ALuint, vt::ALenum, const vt::ALfloat*) {}
void VT_AL_CALL AlBufferData(vt::ALuint, vt::ALenum, const void*, vt::ALsizei, vt::ALsizei) {}
vt::ALenum VT_AL_CALL AlGetError() { return 0; }  // AL_NO_ERROR
vt::ALCcontext* VT_AL_CALL AlcGetCurrent() { return nullptr; }
vt::ALCboolean VT_AL_CALL AlcMakeCurrent(vt::ALCcontext*) { return 1; }
void VT_AL_CALL AlcDestroy(vt::ALCcontext*) {}
vt::ALCboolean VT_AL_CALL AlcClose(vt::ALCdevice*) { return 1; }

// Overwrites the binding's global function pointers. It has to run after the sound manager is
// made: a failed LoadOpenAL empties the entry points, and would wipe these if it came later.
void UseQuietSoundLibrary() {
  vt::alGenSources = AlGen;
  vt::alDeleteSources = AlDelete;
  vt::alGenBuffers = AlGen;
  vt::alDeleteBuffers = AlDelete;
  vt::alSourcefv = AlSourcefv;
  vt::alBufferData = AlBufferData;
  vt::alGetError = AlGetError;
  vt::alcGetCurrentContext = AlcGetCurrent;
  vt::alcMakeContextCurrent = AlcMakeCurrent;
  vt::alcDestroyContext = AlcDestroy;
  vt::alcCloseDevice = AlcClose;
}

// ---- The managers --------------------------------------------------------------

// A log, a file system and the managers under test, made afresh for every
// case: their empty tables have to grow.
struct Creators {
  // The file system comes first and each manager is put in its global as soon as it is made, so a
  // later constructor can already find the earlier ones there.
  Creators() {
    files = Keep(new vt::TFileSystem(), &vt::g.FileSystem);
    model = Keep(new vt::TModel(), &vt::g.Model);
    vbo = Keep(new vt::TVertexBufferObject(), &vt::g.VertexBufferObject);
    fbo = Keep(new vt::TFrameBufferObject(), &vt::g.FrameBufferObject);
    programs = Keep(new vt::TVertexFragmentProgram(), &vt::g.VertexFragmentProgram);
    particles = Keep(new vt::TParticleSystem(), &vt::g.ParticleSystem);
    occlusion = Keep(new vt::TOcclusion(), &vt::g.Occlusion);
    // No library to load: the quiet one stands in for it.
    sound = Keep(new vt::TOpenAL("Libs\\no-such-openal.dll", ""), &vt::g.OpenAL);
    UseQuietSoundLibrary();
    // Set by hand, because the library named above does not exist and the stubs were put in
    // without a load.
    sound->Enabled = true;
  }
  // The managers are released in the destructor's body, before any member is destroyed, so the log
  // is still there for what they write while being freed.
  ~Creators() {
    for (IInterface* m : held) m->Release();
    vt::g.FileSystem = nullptr;
  }
  template <class T>
  T* Keep(T* manager, T** global) {
    // This reference belongs to the holder and is given back in the destructor. The global and the
    // returned pointer borrow it and take no count of their own.
    manager->AddRef();
    *global = manager;
    held.insert(held.begin(), manager);  // released last-made first
    return manager;
  }

  TestLog log;  // first: the managers log as they are made and freed
  // Owns one reference to each manager. The typed pointers below are borrowed and are valid only
  // until the destructor has run through this list.
  vector<IInterface*> held;
  vt::TFileSystem* files;
  vt::TModel* model;
  vt::TVertexBufferObject* vbo;
  vt::TFrameBufferObject* fbo;
  vt::TVertexFragmentProgram* programs;
  vt::TParticleSystem* particles;
  vt::TOcclusion* occlusion;
  vt::TOpenAL* sound;
};

// One triangle, one frame: header, position and texture-coordinate indices,
// texture coordinates, positions.
string TriangleModelFile() {
  // The file comes to 84 bytes: 16 of header, 24 of indices and 44 of floats. The header's counts
  // fix the lengths of the parts after it, so a change to one needs a change to the other.
  string bytes;
  auto i32 = [&](int32_t v) { bytes += Le32(static_cast<uint32_t>(v)); };
  auto f32 = [&](float v) {
    // The float's bits are copied with memcpy, since reading it through an integer pointer would
    // break the aliasing rules. 1.0f becomes 0x3F800000 and is written as 00 00 80 3F.
    uint32_t u;
    memcpy(&u, &v, 4);
    bytes += Le32(u);
  };
  for (int32_t v : {3, 1, 1, 1}) i32(v);  // vertices, texture coordinates, faces, frames
  // Corners 0, 1 and 2 take one position each, then all three share texture coordinate 0, the only
  // one there is.
  for (int32_t v : {0, 1, 2, 0, 0, 0}) i32(v);
  // Eleven floats: one texture coordinate pair (0.5, 0.5), then the positions (0,0,0), (1,0,0) and
  // (0,1,0).
  for (float v : {0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) f32(v);
  return bytes;
}

// Swaps the program-wide GL table and capabilities for the quiet driver around each test, and
// writes the small files that the loaders read.
class CreatorsOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGL = vt::GL;
    savedCaps = vt::GLCaps;
    vt::GL = QuietDriver();
    // Reset to defaults first, so that the capabilities of the machine running the test do not
    // leak in. Only the four switched on below differ from the defaults.
    vt::GLCaps = vt::TGLCaps();
    vt::GLCaps.HasVBO = vt::GLCaps.HasFBO = vt::GLCaps.HasGLSL = vt::GLCaps.HasOcclusionQuery = true;
    // The names are counted in static state that outlives a test, so whatever an earlier one left
    // must not count here.
    LiveNames::Forget();
    ASSERT_TRUE(WriteFileBytes("tri.mdl", TriangleModelFile()));
    // The pair shares the base name that LoadProgram is given, "glow".
    ASSERT_TRUE(WriteFileBytes("glow.vsh", "void main() { gl_Position = ftransform(); }"));
    ASSERT_TRUE(WriteFileBytes("glow.fsh", "void main() { gl_FragColor = vec4(1.0); }"));
    WavFormat f;
    ASSERT_TRUE(WriteFileBytes("ping.wav", Wav(f, DataChunk(ToneSamples(f, 64)))));
  }
  // By now the test body has destroyed its managers, so their last deletes went to the quiet
  // driver and not to the restored one.
  void TearDown() override {
    vt::GL = savedGL;
    vt::GLCaps = savedCaps;
    vt::UnloadOpenAL();  // the quiet entry points go as well
  }

  vt::TGLTable savedGL;
  vt::TGLCaps savedCaps;
};

// The group given to every grouped record. Several cases free with -1 instead, and the check after
// it expects that to reach this group too.
const int32_t kGroup = 3;

TEST_F(CreatorsOutOfMemory, FailedCreationsLeaveNoRecordAndNoName) {
  // Fifteen floats, five for each of the three vertices that the indices name.
  static const float vertices[15] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  static const uint16_t indices[3] = {0, 1, 2};
  const TVector3 origin = {0, 0, 0};
  const TVector4 white = {1, 1, 1, 1};
  const TBox box = {{0, 0, 0}, {1, 1, 1}};
  const struct {
    const char* what;
    // The managers are passed in, not captured, because the set is thrown away and remade while a
    // case is still running.
    std::function<int64_t(Creators&)> call;
    // One wide type holds the answers of all the calls, so the loop can compare them without
    // knowing which kind of ID it has.
    int64_t failValue;
    const char* tag;
    const char* failureLine;  // null: the call logs no failure
    std::function<size_t(Creators&)> records;
    // A frame buffer with its depth buffer holds two, a particle system none. A program loaded
    // from files holds one, so its shader names must be gone by the time the call returns.
    size_t liveNames;  // what one record holds in the driver or the library
    // Runs only after a call that got through, which is why some cases take record 0 without
    // looking whether there is one.
    std::function<void(Creators&)> freeAll;
  } cases[] = {
      {"a model file", [](Creators& c) { return c.model->LoadModel(TText("tri.mdl"), kGroup, 0, TText("tri")); },
       MODEL_NONE, "MDL", "Model: \"tri\": Failed", [](Creators& c) { return c.model->Table().size(); }, 2,
       [](Creators& c) { c.model->FreeGroup(-1); }},
      {"a model from memory",
       [&](Creators& c) {
         return c.model->CreateModel(3, 1, 1, 1, vertices, indices, kGroup, 0, TText("made"), origin);
       },
       MODEL_NONE, "MDL", nullptr, [](Creators& c) { return c.model->Table().size(); }, 2,
       [](Creators& c) { c.model->FreeGroup(-1); }},
      {"a vertex buffer", [](Creators& c) { return c.vbo->CreateBuffer(64, 0, TText("quad")); }, VBO_NO_BUFFER, "VBO",
       "buffer compile ID: 0: Failed", [](Creators& c) { return c.vbo->Table().size(); }, 1,
       [](Creators& c) { c.vbo->FreeBuffer(c.vbo->Table()[0].ID); }},
      {"a shader program", [](Creators& c) { return c.programs->CreateProgram(TText("plain")); }, 0, "VFP",
       "Program ID: 0: Failed", [](Creators& c) { return c.programs->Table().size(); }, 1,
       [](Creators& c) { c.programs->FreeProgram(c.programs->Table()[0].ID); }},
      {"a program from shader files", [](Creators& c) { return c.programs->LoadProgram(TText("glow"), TText()); }, 0,
       "VFP", "Program ID: 0: Failed", [](Creators& c) { return c.programs->Table().size(); }, 1,
       [](Creators& c) { c.programs->FreeProgram(c.programs->Table()[0].ID); }},
      {"a frame buffer with its depth buffer",
       [](Creators& c) { return c.fbo->CreateFBO(64, 64, TText("mirror"), kGroup, 1); }, 0, "FBO",
       "FrameBuffer: mirror: Failed", [](Creators& c) { return c.fbo->Table().size(); }, 2,
       [](Creators& c) { c.fbo->DeleteFBOGroup(-1); }},
      {"an occlusion query", [&](Creators& c) { return c.occlusion->CreateQuery(box, kGroup); }, 0, "OCC", nullptr,
       [](Creators& c) { return c.occlusion->Table().size(); }, 1,
       [](Creators& c) { c.occlusion->DeleteQueryGroup(-1); }},
      {"a particle system",
       [&](Creators& c) {
         // With no driver names to hold, a failed particle system can only be caught by its table
         // and its log line.
         return c.particles->CreateSystem(white, white, origin, origin, origin, 1, 1, 1, 500, 100, 0, 32, 2, origin, 1,
                                          TText("sparks"), kGroup);
       },
       PARTICLES_NOT_FOUND, "PTS", "System: sparks: Failed", [](Creators& c) { return c.particles->Table().size(); }, 0,
       [](Creators& c) { c.particles->DeleteGroup(-1); }},
      {"a sound source", [&](Creators& c) { return c.sound->CreateSource(origin, origin, 1, TText("voice"), kGroup); },
       0, "OAL", nullptr, [](Creators& c) { return c.sound->Sources.size(); }, 1,
       [](Creators& c) { c.sound->DeleteSource(c.sound->Sources[0].ID); }},
      {"a sound buffer", [](Creators& c) { return c.sound->CreateBuffer(TText("echo"), kGroup); }, 0, "OAL", nullptr,
       [](Creators& c) { return c.sound->Buffers.size(); }, 1,
       [](Creators& c) { c.sound->DeleteBuffer(c.sound->Buffers[0].ID); }},
      {"a sound file", [](Creators& c) { return c.sound->LoadSound(TText("ping.wav"), kGroup, TText()); }, 0, "OAL",
       nullptr, [](Creators& c) { return c.sound->Buffers.size(); }, 1,
       [](Creators& c) { c.sound->DeleteBuffer(c.sound->Buffers[0].ID); }},
  };
  for (const auto& k : cases) {
    // A fresh set for each case, so no table has room left over from the case before and its
    // growth is among the allocations made to fail.
    std::unique_ptr<Creators> c(new Creators());
    // Checks both that the case before cleaned up and that making the managers takes no names, as
    // the counts below are absolute.
    ASSERT_EQ(LiveNames::count, 0u) << k.what;
    int64_t result = 0;
    // failedLines is how many failure lines the current log held after the previous run. The log
    // lives on through failing runs, so each is judged by the increase: 0 to 1, then 1 to 2.
    int failedLines = 0, failedCalls = 0;
    // The first function makes the call. The second judges it after each run and is told whether
    // an allocation was made to fail in it.
    int runs = ForEachAllocationFailing([&] { result = k.call(*c); },
                                        [&](bool allocationFailed) {
                                          int lines = k.failureLine ? CountOf(TaggedLines(k.tag), k.failureLine) : 0;
                                          // The branch goes by the call's answer, not by
                                          // allocationFailed: a call may survive a failed
                                          // allocation, and then it must meet every rule of a
                                          // success.
                                          if (result == k.failValue) {
                                            ++failedCalls;
                                            // With no allocation failing, the failure value means
                                            // the case itself is broken, for example by a missing
                                            // file or stub.
                                            EXPECT_TRUE(allocationFailed) << k.what << " fails on its own";
                                            if (k.failureLine) {
                                              EXPECT_EQ(lines, failedLines + 1) << k.what;
                                            }
                                            // The same managers serve the next run, so a record
                                            // left here would also spoil the counts that follow.
                                            EXPECT_EQ(k.records(*c), 0u) << k.what;
                                            EXPECT_EQ(LiveNames::count, 0u) << k.what << ": a name left behind";
                                          } else {
                                            // A call that gets through must not have logged a
                                            // failure on the way, even if an allocation failed
                                            // under it.
                                            EXPECT_EQ(lines, failedLines) << k.what;
                                            EXPECT_EQ(k.records(*c), 1u) << k.what;
                                            EXPECT_EQ(LiveNames::count, k.liveNames) << k.what;
                                            // Freed through the manager's own call and not by its
                                            // destructor, so the next check covers the ordinary
                                            // way of freeing.
                                            k.freeAll(*c);
                                            EXPECT_EQ(LiveNames::count, 0u) << k.what << ": a name not freed";
                                            // The next run starts from empty tables (and an empty log) again.
                                            c.reset();
                                            // The old set must be gone before this one is made.
                                            // Given the new set directly, reset would build it
                                            // first and then destroy the old one, whose destructor
                                            // would null the file system global just set.
                                            c.reset(new Creators());
                                            lines = 0;
                                          }
                                          // After a failure this carries the log's count into the
                                          // next run. After a success it is 0, to match the new
                                          // log.
                                          failedLines = lines;
                                        });
    // Guards against an empty pass: if no allocation is seen, none of the failure checks has been
    // tried.
    EXPECT_GT(runs, 0) << k.what << " allocates nothing";
    // At least one failed allocation must reach the caller as the failure value, or the branch for
    // failed calls never ran for this case.
    EXPECT_GT(failedCalls, 0) << k.what << " never fails";
  }
}

}  // namespace
