// The slot order and identifiers of IVertexFragmentProgram,
// IFrameBufferObject and IOcclusion, called through the raw vtables the way
// a host that knows only the slot numbers does; each slot shows itself by
// the call it makes on the recording stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/gpu_test_support.h"
#include "support/gl_recorder.h"
#include "support/scratch_dir.h"
#include "support/slots.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

GLuint g_next;
void VT_GLAPI NewNames(GLsizei n, GLuint* out) {
  for (GLsizei i = 0; i < n; ++i) out[i] = g_next++;
}
GLhandleARB VT_GLAPI NewObject() { return g_next++; }
GLhandleARB VT_GLAPI NewShader(GLenum) { return g_next++; }
// Writes 1 whatever parameter is asked for, so compile and link status both read as success.
void VT_GLAPI Success(GLhandleARB, GLenum, GLint* out) { *out = 1; }
GLint VT_GLAPI LocationSix(GLhandleARB, const GLcharARB*) { return 6; }
GLenum VT_GLAPI Complete(GLenum) { return vt::GL_FRAMEBUFFER_COMPLETE_EXT; }
// The signed query answers 1 and the unsigned one 77, so a result of 77 can't be the ready flag
// read by mistake.
void VT_GLAPI Answer(GLuint, GLenum, GLint* out) { *out = 1; }
void VT_GLAPI AnswerU(GLuint, GLenum, GLuint* out) { *out = 77; }

// Gives each test the three managers on a driver whose answers are fixed: names count up from 10,
// each uniform or attribute lookup yields 6, and status checks succeed. A slot is then recognised
// by the call and the numbers it leaves in the record.
class GpuSlots : public RecordedGpu {
 protected:
  void SetUp() override {
    g_next = 10;
    rec.Behave.glCreateProgramObjectARB = NewObject;
    rec.Behave.glCreateShaderObjectARB = NewShader;
    rec.Behave.glGetObjectParameterivARB = Success;
    rec.Behave.glGetUniformLocationARB = LocationSix;
    rec.Behave.glGetAttribLocationARB = LocationSix;
    rec.Behave.glGenFramebuffersEXT = NewNames;
    rec.Behave.glGenRenderbuffersEXT = NewNames;
    rec.Behave.glCheckFramebufferStatusEXT = Complete;
    rec.Behave.glGenQueriesARB = NewNames;
    rec.Behave.glGetQueryObjectivARB = Answer;
    rec.Behave.glGetQueryObjectuivARB = AnswerU;
    // Comes last because the base SetUp constructs the managers, and the answers and the counter
    // have to be in place before they can make any GL call.
    RecordedGpu::SetUp();
  }
  // The reference points into the record, so use it before the next slot call adds to it.
  const string& Last() { return rec.Calls.back(); }
  // Answers the identifier, and no other one of the three.
  template <class I>
  void ExpectIdentity(void* s, const TGuid& other) {
    // The managers object holds one reference. QueryInterface makes it two, so the Release after
    // it returns 1, and the AddRef and Release pair goes to 2 and back to 1. The count has to end
    // where it began, or the fixture's own release would not be the last one.
    void* out = nullptr;
    EXPECT_EQ((CallSlot<int32_t, const TGuid&, void**>(s, 0, I::IID(), &out)), VT_S_OK);
    EXPECT_EQ(out, s);
    EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);  // Release of that reference
    EXPECT_EQ((CallSlot<uint32_t>(s, 1)), 2u);  // AddRef
    EXPECT_EQ((CallSlot<uint32_t>(s, 2)), 1u);
    // At this point out still holds s from the successful query, so the null check below shows
    // that a refused query clears the pointer.
    EXPECT_EQ((CallSlot<int32_t, const TGuid&, void**>(s, 0, other, &out)), VT_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
};

// The template arguments of CallSlot are the only statement of each method's signature, since the
// compiler can't check them against a bare slot number. They must be changed together with the
// interface. The slots run in order except FreeProgram (5), which waits until the end because the
// others need the program.
TEST_F(GpuSlots, VertexFragmentProgramInOrder) {
  // The cast to the interface comes before the conversion to void*, so that s leads to this
  // interface's vtable.
  void* s = static_cast<IVertexFragmentProgram*>(managers->vfp);
  // Spelled out here instead of taken from the header, so that changing the identifier there fails
  // the test.
  const TGuid id = {0x0812E8A8, 0x2827, 0x4526, {0xAA, 0xFB, 0xCA, 0x47, 0xEA, 0x5A, 0xCE, 0x69}};
  EXPECT_TRUE(IVertexFragmentProgram::IID() == id);
  ExpectIdentity<IVertexFragmentProgram>(s, IOcclusion::IID());
  WriteFileBytes("slot.vsh", "v");
  WriteFileBytes("slot.fsh", "f");
  // The temporary TText lives until the end of the full expression, so its handle stays valid
  // during the call.
  uint32_t p = CallSlot<uint32_t, PText>(s, 3, TText("slots").Handle());  // CreateProgram
  EXPECT_EQ(p, 10u);
  EXPECT_EQ((CallSlot<int32_t, PText>(s, 4, TText("slots").Handle())), 10);               // FindProgram
  // Shader type 0 has to reach GL as 0x8b31, the vertex shader; 1 below is used for the fragment
  // file.
  uint32_t vs = CallSlot<uint32_t, PText, uint8_t>(s, 6, TText("slot.vsh").Handle(), 0);  // CompileShader
  EXPECT_EQ(rec.Matching("glCreateShaderObjectARB").back(), "glCreateShaderObjectARB(0x8b31)");
  uint32_t fs = CallSlot<uint32_t, PText, uint8_t>(s, 6, TText("slot.fsh").Handle(), 1);
  CallSlot<void, uint32_t, uint32_t, uint32_t>(s, 7, p, vs, fs);  // LinkProgram
  EXPECT_EQ(rec.Matching("glLinkProgramARB"), (vector<string>{"glLinkProgramARB(0xa)"}));
  // Names 10 to 12 went to the program and its two shaders. This load takes 13 to 15 and the next
  // one starts at 16, so each load creates its program object before its shaders and returns the
  // program's name.
  EXPECT_EQ((CallSlot<uint32_t, PText, PText>(s, 8, TText("slot").Handle(), TText("").Handle())), 13u);  // LoadProgram
  EXPECT_EQ((CallSlot<uint32_t, PText, PText, PText>(s, 9, TText("slot.vsh").Handle(), TText("slot.fsh").Handle(),
                                                     TText("").Handle())),
            16u);  // LoadProgramFiles
  EXPECT_EQ(managers->vfp->Table().back().Name.Str(), "slot");
  EXPECT_EQ((CallSlot<int32_t, uint32_t, const char*>(s, 10, p, "u")), 6);  // GetUniformLocation
  EXPECT_EQ(Last(), "glGetUniformLocationARB(0xa, \"u\")");
  EXPECT_EQ((CallSlot<int32_t, uint32_t, const char*>(s, 11, p, "a")), 6);  // GetAttribLocation
  EXPECT_EQ(Last(), "glGetAttribLocationARB(0xa, \"a\")");
  // Slots 12 to 16 take a uniform's name, so the location in the GL call is the looked-up 6. Slots
  // 17 to 21 take the location itself, here 2, which tells the two families apart.
  CallSlot<void, uint32_t, const char*, float>(s, 12, p, "u", 1);
  EXPECT_EQ(Last(), "glUniform1fARB(6, 1)");
  CallSlot<void, uint32_t, const char*, float, float>(s, 13, p, "u", 1, 2);
  EXPECT_EQ(Last(), "glUniform2fARB(6, 1, 2)");
  CallSlot<void, uint32_t, const char*, float, float, float>(s, 14, p, "u", 1, 2, 3);
  EXPECT_EQ(Last(), "glUniform3fARB(6, 1, 2, 3)");
  CallSlot<void, uint32_t, const char*, float, float, float, float>(s, 15, p, "u", 1, 2, 3, 4);
  EXPECT_EQ(Last(), "glUniform4fARB(6, 1, 2, 3, 4)");
  CallSlot<void, uint32_t, const char*, int32_t>(s, 16, p, "u", -5);
  EXPECT_EQ(Last(), "glUniform1iARB(6, -5)");
  CallSlot<void, uint32_t, int32_t, float>(s, 17, p, 2, 1);
  EXPECT_EQ(Last(), "glUniform1fARB(2, 1)");
  CallSlot<void, uint32_t, int32_t, float, float>(s, 18, p, 2, 1, 2);
  EXPECT_EQ(Last(), "glUniform2fARB(2, 1, 2)");
  CallSlot<void, uint32_t, int32_t, float, float, float>(s, 19, p, 2, 1, 2, 3);
  EXPECT_EQ(Last(), "glUniform3fARB(2, 1, 2, 3)");
  CallSlot<void, uint32_t, int32_t, float, float, float, float>(s, 20, p, 2, 1, 2, 3, 4);
  EXPECT_EQ(Last(), "glUniform4fARB(2, 1, 2, 3, 4)");
  CallSlot<void, uint32_t, int32_t, int32_t>(s, 21, p, 2, 8);
  EXPECT_EQ(Last(), "glUniform1iARB(2, 8)");
  // The same split for attributes: 6 comes from the lookup by name, 3 is passed directly.
  CallSlot<void, uint32_t, const char*, float>(s, 22, p, "a", 1);
  EXPECT_EQ(Last(), "glVertexAttrib1fARB(0x6, 1)");
  CallSlot<void, uint32_t, const char*, float, float>(s, 23, p, "a", 1, 2);
  EXPECT_EQ(Last(), "glVertexAttrib2fARB(0x6, 1, 2)");
  CallSlot<void, uint32_t, const char*, float, float, float>(s, 24, p, "a", 1, 2, 3);
  EXPECT_EQ(Last(), "glVertexAttrib3fARB(0x6, 1, 2, 3)");
  CallSlot<void, uint32_t, int32_t, float>(s, 25, p, 3, 1);
  EXPECT_EQ(Last(), "glVertexAttrib1fARB(0x3, 1)");
  CallSlot<void, uint32_t, int32_t, float, float>(s, 26, p, 3, 1, 2);
  EXPECT_EQ(Last(), "glVertexAttrib2fARB(0x3, 1, 2)");
  CallSlot<void, uint32_t, int32_t, float, float, float>(s, 27, p, 3, 1, 2, 3);
  EXPECT_EQ(Last(), "glVertexAttrib3fARB(0x3, 1, 2, 3)");
  CallSlot<void, uint32_t>(s, 28, p);  // UseProgram
  EXPECT_EQ(Last(), "glUseProgramObjectARB(0xa)");
  CallSlot<void>(s, 29);  // UnuseProgram
  EXPECT_EQ(Last(), "glUseProgramObjectARB(0x0)");
  CallSlot<void, uint32_t>(s, 5, p);  // FreeProgram
  EXPECT_EQ(Last(), "glDeleteObjectARB(0xa)");
  EXPECT_EQ((CallSlot<int32_t, PText>(s, 4, TText("slots").Handle())), -1);
}

TEST_F(GpuSlots, FrameBufferObjectInOrder) {
  void* s = static_cast<IFrameBufferObject*>(managers->fbo);
  const TGuid id = {0x14F035A9, 0x699D, 0x44E8, {0xB6, 0xB9, 0x52, 0x3F, 0x92, 0x77, 0x4B, 0xA8}};
  EXPECT_TRUE(IFrameBufferObject::IID() == id);
  ExpectIdentity<IFrameBufferObject>(s, IVertexFragmentProgram::IID());
  // The result is 10, the first name from the counter, so the framebuffer is generated before the
  // renderbuffer whose 32 by 16 depth storage is checked next.
  uint32_t f = CallSlot<uint32_t, int32_t, int32_t, PText, int32_t, TBool>(s, 3, 32, 16, TText("f").Handle(), 6, 1);
  EXPECT_EQ(f, 10u);
  EXPECT_EQ(rec.Matching("glRenderbufferStorageEXT").back(), "glRenderbufferStorageEXT(0x8d41, 0x81a6, 32, 16)");
  EXPECT_EQ((CallSlot<uint32_t, PText>(s, 4, TText("f").Handle())), f);  // FindFBO
  CallSlot<void, uint32_t, uint32_t, uint32_t>(s, 7, f, 3, 0);           // BindFBO
  // The current index is 0 although the identifier is 10: it is a position in the table, with -1
  // for nothing bound.
  EXPECT_EQ(managers->fbo->CurrentIndex(), 0);
  CallSlot<void>(s, 8);  // UnbindFBO
  EXPECT_EQ(managers->fbo->CurrentIndex(), -1);
  EXPECT_EQ(Last(), "glBindFramebufferEXT(0x8d40, 0x0)");
  CallSlot<void, uint32_t>(s, 5, f);  // DeleteFBO
  EXPECT_EQ(Last(), "glDeleteFramebuffersEXT(1, p)");
  // A new target in group 6, so that the group call has something to delete.
  CallSlot<uint32_t, int32_t, int32_t, PText, int32_t, TBool>(s, 3, 8, 8, TText("g").Handle(), 6, 0);
  CallSlot<void, int32_t>(s, 6, 6);  // DeleteFBOGroup
  EXPECT_TRUE(managers->fbo->Table().empty());
}

TEST_F(GpuSlots, OcclusionInOrder) {
  void* s = static_cast<IOcclusion*>(managers->occlusion);
  const TGuid id = {0xC9269547, 0x3940, 0x4A69, {0xB3, 0x5F, 0xD9, 0xE9, 0x9A, 0x53, 0x0E, 0xAC}};
  EXPECT_TRUE(IOcclusion::IID() == id);
  ExpectIdentity<IOcclusion>(s, IFrameBufferObject::IID());
  const TBox box = {{1, 2, 3}, {4, 5, 6}}, other = {{-1, -1, -1}, {0, 0, 0}};
  uint32_t q = CallSlot<uint32_t, TBox, int32_t>(s, 3, box, 2);  // CreateQuery
  EXPECT_EQ(q, 10u);
  CallSlot<void, uint32_t, TBox>(s, 4, q, other);  // SetQueryBox
  // Starts as the old box, whose P1.X is 1, so reading -1 shows that both the set and the get took
  // effect.
  TBox got = box;
  CallSlot<void, uint32_t, TBox&>(s, 5, q, got);  // GetQueryBox
  EXPECT_EQ(got.P1.X, -1.0f);
  CallSlot<void>(s, 8);  // DisableWrites
  EXPECT_EQ(Last(), "glDepthMask(0)");
  CallSlot<void>(s, 9);  // EnableWrites
  EXPECT_EQ(Last(), "glDepthMask(1)");
  CallSlot<void, uint32_t>(s, 10, q);  // TestQuery
  EXPECT_EQ(Last(), "glEndQueryARB(0x8914)");
  size_t mark = rec.Calls.size();
  CallSlot<void, int32_t>(s, 11, 2);  // TestQueryGroup
  EXPECT_EQ(rec.Since(mark).front(), "glBeginQueryARB(0x8914, 0xa)");
  mark = rec.Calls.size();
  // The last argument is the index of the final entry, not a count: 1 covers ids[0] and ids[1].
  // The total of four begins is one from TestQuery, one from TestQueryGroup and two from here.
  const uint32_t ids[] = {q, q};
  CallSlot<void, const uint32_t*, int32_t>(s, 12, ids, 1);  // TestQueries
  EXPECT_EQ(rec.Matching("glBeginQueryARB").size(), 4u);
  EXPECT_EQ((CallSlot<TBool, uint32_t>(s, 13, q)), 1);       // IsResultReady
  EXPECT_EQ((CallSlot<uint32_t, uint32_t>(s, 14, q)), 77u);  // GetResult
  CallSlot<void, uint32_t>(s, 6, q);                         // DeleteQuery
  EXPECT_TRUE(managers->occlusion->Table().empty());
  CallSlot<uint32_t, TBox, int32_t>(s, 3, box, 2);
  CallSlot<void, int32_t>(s, 7, 2);  // DeleteQueryGroup
  EXPECT_TRUE(managers->occlusion->Table().empty());
}

}  // namespace
