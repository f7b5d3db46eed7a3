// The frame-buffer manager on the recording GL stand-in: the exact calls of
// creation, binding, unbinding and deletion, the table's rules with the bound
// record followed through moves, and a driver without frame buffer objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/gpu_test_support.h"
#include "support/gl_recorder.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

GLuint g_nextFramebuffer, g_nextRenderbuffer;
GLenum g_status;  // what glCheckFramebufferStatusEXT answers

void VT_GLAPI NewFramebuffers(GLsizei n, GLuint* out) {
  for (GLsizei i = 0; i < n; ++i) out[i] = g_nextFramebuffer++;
}
void VT_GLAPI NewRenderbuffers(GLsizei n, GLuint* out) {
  for (GLsizei i = 0; i < n; ++i) out[i] = g_nextRenderbuffer++;
}
// The names deleted, as one more recorded line.
void VT_GLAPI DeletedFramebuffers(GLsizei, const GLuint* names) {
  GLRecorder::Current->Calls.push_back("framebuffer " + std::to_string(names[0]) + " deleted");
}
void VT_GLAPI DeletedRenderbuffers(GLsizei, const GLuint* names) {
  GLRecorder::Current->Calls.push_back("renderbuffer " + std::to_string(names[0]) + " deleted");
}
GLenum VT_GLAPI Status(GLenum) { return g_status; }

const GLenum kIncompleteAttachment = 0x8CD6;

class RecordedFrameBuffers : public RecordedGpu {
 protected:
  void SetUp() override {
    g_nextFramebuffer = 1;
    g_nextRenderbuffer = 50;
    g_status = vt::GL_FRAMEBUFFER_COMPLETE_EXT;
    rec.Behave.glGenFramebuffersEXT = NewFramebuffers;
    rec.Behave.glGenRenderbuffersEXT = NewRenderbuffers;
    rec.Behave.glDeleteFramebuffersEXT = DeletedFramebuffers;
    rec.Behave.glDeleteRenderbuffersEXT = DeletedRenderbuffers;
    rec.Behave.glCheckFramebufferStatusEXT = Status;
    RecordedGpu::SetUp();
    fbo = managers->fbo;
  }
  const vt::TFBORec& Rec(uint32_t id) {
    for (const vt::TFBORec& r : fbo->Table())
      if (r.ID == id) return r;
    static vt::TFBORec none;
    ADD_FAILURE() << "no record " << id;
    return none;
  }
  vector<uint32_t> Ids() {
    vector<uint32_t> ids;
    for (const vt::TFBORec& r : fbo->Table()) ids.push_back(r.ID);
    return ids;
  }

  vt::TFrameBufferObject* fbo = nullptr;
};

const string kBindWindow = "glBindFramebufferEXT(0x8d40, 0x0)";
const string kAskLargestSide = "glGetIntegerv(0x84e8, p)";  // GL_MAX_RENDERBUFFER_SIZE_EXT
const string kDetachColour = "glFramebufferTexture2DEXT(0x8d40, 0x8ce0, 0xde1, 0x0, 0)";
const string kDetachDepth = "glFramebufferTexture2DEXT(0x8d40, 0x8d00, 0xde1, 0x0, 0)";

TEST_F(RecordedFrameBuffers, CreationWithAndWithoutADepthBuffer) {
  size_t mark = rec.Calls.size();
  uint32_t shadow = fbo->CreateFBO(256, 128, TText("shadow"), 0, 1);
  EXPECT_EQ(shadow, 1u);
  EXPECT_EQ(rec.Since(mark), (vector<string>{
                                 kAskLargestSide,
                                 "glGenFramebuffersEXT(1, p)",
                                 "glBindFramebufferEXT(0x8d40, 0x1)",
                                 "glGenRenderbuffersEXT(1, p)",
                                 "glBindRenderbufferEXT(0x8d41, 0x32)",
                                 "glRenderbufferStorageEXT(0x8d41, 0x81a6, 256, 128)",
                                 "glFramebufferRenderbufferEXT(0x8d40, 0x8d00, 0x8d41, 0x32)",
                                 kBindWindow,
                             }));
  mark = rec.Calls.size();
  uint32_t plain = fbo->CreateFBO(64, 64, TText("plain"), 3, 0);
  EXPECT_EQ(rec.Since(mark), (vector<string>{kAskLargestSide, "glGenFramebuffersEXT(1, p)",
                                             "glBindFramebufferEXT(0x8d40, 0x2)", kBindWindow}));
  const vt::TFBORec& s = Rec(shadow);
  EXPECT_TRUE(s.DepthBuffer == 50 && s.Width == 256 && s.Height == 128 && s.Group == 0 && s.ColorTexture == 0 &&
              s.DepthTexture == 0 && s.Name.Str() == "shadow");
  EXPECT_EQ(Rec(plain).DepthBuffer, 0u);
  EXPECT_EQ(Rec(plain).Group, 3);
  EXPECT_EQ(TaggedLines("FBO"),
            (vector<string>{"--==INIT==--", "FrameBuffer: shadow: Compiled", "FrameBuffer: plain: Compiled"}));
  EXPECT_EQ(fbo->FindFBO(TText("shadow")), shadow);
  EXPECT_EQ(fbo->FindFBO(TText("Shadow")), FBO_NOT_FOUND);
  fbo->CreateFBO(8, 8, TText("shadow"), 0, 0);
  EXPECT_EQ(fbo->FindFBO(TText("shadow")), shadow);  // the first of the name
  EXPECT_EQ(fbo->CurrentIndex(), -1);
}

// Sides outside 1 .. GL_MAX_RENDERBUFFER_SIZE (4096 here) would leave a frame
// buffer without its depth buffer behind a "Compiled" line: they make none.
TEST_F(RecordedFrameBuffers, SidesTheDriverCannotTakeFail) {
  const struct {
    int32_t width, height;
    bool made;
  } cases[] = {{-5, -5, false},   {0, 64, false}, {64, 0, false},    {4097, 64, false},
               {64, 4097, false}, {1, 1, true},   {4096, 4096, true}};
  for (const auto& c : cases) {
    size_t mark = rec.Calls.size(), before = fbo->Table().size();
    uint32_t id = fbo->CreateFBO(c.width, c.height, TText("sized"), 0, 1);
    string what = std::to_string(c.width) + " x " + std::to_string(c.height);
    EXPECT_EQ(id != 0, c.made) << what;
    EXPECT_EQ(fbo->Table().size(), before + (c.made ? 1 : 0)) << what;
    EXPECT_EQ(TaggedLines("FBO").back(), c.made ? "FrameBuffer: sized: Compiled" : "FrameBuffer: sized: Failed")
        << what;
    if (!c.made) {
      EXPECT_EQ(rec.Since(mark), vector<string>{kAskLargestSide}) << what;
    }
  }
}

TEST_F(RecordedFrameBuffers, BindingAttachesTheTexturesAndAnIncompleteFrameBufferIsUndone) {
  uint32_t id = fbo->CreateFBO(256, 256, TText("t"), 0, 1);
  struct Case {
    uint32_t colour, depth;
    GLenum status;
    vector<string> calls;
  } cases[] = {
      {7,
       0,
       vt::GL_FRAMEBUFFER_COMPLETE_EXT,
       {"glBindFramebufferEXT(0x8d40, 0x1)", "glFramebufferTexture2DEXT(0x8d40, 0x8ce0, 0xde1, 0x7, 0)",
        "glCheckFramebufferStatusEXT(0x8d40)"}},
      {7,
       9,
       vt::GL_FRAMEBUFFER_COMPLETE_EXT,
       {"glBindFramebufferEXT(0x8d40, 0x1)", "glFramebufferTexture2DEXT(0x8d40, 0x8ce0, 0xde1, 0x7, 0)",
        "glFramebufferTexture2DEXT(0x8d40, 0x8d00, 0xde1, 0x9, 0)", "glCheckFramebufferStatusEXT(0x8d40)"}},
      {7,
       9,
       kIncompleteAttachment,
       {"glBindFramebufferEXT(0x8d40, 0x1)", "glFramebufferTexture2DEXT(0x8d40, 0x8ce0, 0xde1, 0x7, 0)",
        "glFramebufferTexture2DEXT(0x8d40, 0x8d00, 0xde1, 0x9, 0)", "glCheckFramebufferStatusEXT(0x8d40)",
        kDetachColour, kDetachDepth, kBindWindow}},
      {0,
       0,
       kIncompleteAttachment,
       {"glBindFramebufferEXT(0x8d40, 0x1)", "glFramebufferTexture2DEXT(0x8d40, 0x8ce0, 0xde1, 0x0, 0)",
        "glCheckFramebufferStatusEXT(0x8d40)", kBindWindow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colour << " " << c.depth << " " << c.status);
    g_status = c.status;
    size_t mark = rec.Calls.size();
    fbo->BindFBO(id, c.colour, c.depth);
    EXPECT_EQ(rec.Since(mark), c.calls);
    bool bound = c.status == vt::GL_FRAMEBUFFER_COMPLETE_EXT;
    EXPECT_EQ(fbo->CurrentIndex(), bound ? 0 : -1);
    EXPECT_EQ(Rec(id).ColorTexture, bound ? c.colour : 0u);
    EXPECT_EQ(Rec(id).DepthTexture, bound ? c.depth : 0u);
    // Unbinding detaches exactly what binding attached.
    mark = rec.Calls.size();
    fbo->UnbindFBO();
    vector<string> unbind;
    if (bound) {
      unbind.push_back(kDetachColour);
      if (c.depth) unbind.push_back(kDetachDepth);
      unbind.push_back(kBindWindow);
    }
    EXPECT_EQ(rec.Since(mark), unbind);
    EXPECT_EQ(fbo->CurrentIndex(), -1);
    EXPECT_TRUE(Rec(id).ColorTexture == 0 && Rec(id).DepthTexture == 0);
  }
  EXPECT_EQ(TaggedLines("FBO").size(), 2u);  // a failed bind logs nothing
}

TEST_F(RecordedFrameBuffers, BindsThatCannotHappenCallNothing) {
  uint32_t a = fbo->CreateFBO(16, 16, TText("a"), 0, 0);
  uint32_t b = fbo->CreateFBO(16, 16, TText("b"), 0, 0);
  size_t mark = rec.Calls.size();
  fbo->UnbindFBO();        // nothing bound
  fbo->BindFBO(99, 7, 0);  // not in the table
  EXPECT_TRUE(rec.Since(mark).empty());
  EXPECT_EQ(fbo->CurrentIndex(), -1);
  fbo->BindFBO(a, 7, 0);
  mark = rec.Calls.size();
  fbo->BindFBO(b, 8, 0);  // another one is bound
  EXPECT_TRUE(rec.Since(mark).empty());
  EXPECT_EQ(fbo->CurrentIndex(), 0);
  EXPECT_EQ(Rec(b).ColorTexture, 0u);
  fbo->UnbindFBO();
  fbo->BindFBO(b, 8, 0);
  EXPECT_EQ(fbo->CurrentIndex(), 1);
  EXPECT_EQ(Rec(b).ColorTexture, 8u);
}

// Creating a frame buffer sends rendering to the window while the bound one
// stays recorded as bound, until UnbindFBO clears it.
TEST_F(RecordedFrameBuffers, CreatingWhileBoundRendersToTheWindowAndKeepsTheRecord) {
  uint32_t a = fbo->CreateFBO(16, 16, TText("a"), 0, 0);
  fbo->BindFBO(a, 7, 0);
  fbo->CreateFBO(16, 16, TText("b"), 0, 1);
  EXPECT_EQ(rec.Calls.back(), kBindWindow);
  EXPECT_EQ(fbo->CurrentIndex(), 0);
  EXPECT_EQ(Rec(a).ColorTexture, 7u);
  size_t mark = rec.Calls.size();
  fbo->UnbindFBO();
  EXPECT_EQ(rec.Since(mark), (vector<string>{kDetachColour, kBindWindow}));
  EXPECT_EQ(Rec(a).ColorTexture, 0u);
}

TEST_F(RecordedFrameBuffers, DeletionMovesTheLastRecordAndTheBoundOneIsFollowed) {
  uint32_t a = fbo->CreateFBO(16, 16, TText("A"), 2, 1);
  uint32_t b = fbo->CreateFBO(16, 16, TText("B"), 0, 0);
  uint32_t c = fbo->CreateFBO(16, 16, TText("C"), 2, 0);
  fbo->BindFBO(c, 7, 0);
  size_t mark = rec.Calls.size();
  fbo->DeleteFBO(a);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteRenderbuffersEXT(1, p)", "renderbuffer 50 deleted",
                                             "glDeleteFramebuffersEXT(1, p)", "framebuffer 1 deleted"}));
  EXPECT_EQ(Ids(), (vector<uint32_t>{c, b}));
  EXPECT_EQ(fbo->CurrentIndex(), 0);  // C moved to the freed place, still bound
  mark = rec.Calls.size();
  fbo->UnbindFBO();
  EXPECT_EQ(rec.Since(mark), (vector<string>{kDetachColour, kBindWindow}));
  // The bound one is unbound before it goes.
  fbo->BindFBO(b, 8, 0);
  mark = rec.Calls.size();
  fbo->DeleteFBO(b);
  EXPECT_EQ(rec.Since(mark),
            (vector<string>{kDetachColour, kBindWindow, "glDeleteFramebuffersEXT(1, p)", "framebuffer 2 deleted"}));
  EXPECT_EQ(fbo->CurrentIndex(), -1);
  // An identifier the table does not know is still given to the driver.
  mark = rec.Calls.size();
  fbo->DeleteFBO(77);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteFramebuffersEXT(1, p)", "framebuffer 77 deleted"}));
  EXPECT_EQ(Ids(), (vector<uint32_t>{c}));
}

TEST_F(RecordedFrameBuffers, GroupDeletionTakesEveryMatchOrAll) {
  vector<uint32_t> two, other;
  for (int i = 0; i < 6; ++i) (i % 3 == 0 ? other : two).push_back(fbo->CreateFBO(8, 8, TText("f"), i % 3 ? 2 : 5, 0));
  fbo->BindFBO(other.back(), 7, 0);
  fbo->DeleteFBOGroup(2);
  EXPECT_EQ(Ids(), other);
  EXPECT_EQ(fbo->CurrentIndex(), 1);  // the bound one of group 5 moved and is followed
  EXPECT_EQ(rec.Matching("framebuffer ").size(), 4u);
  fbo->DeleteFBOGroup(-1);
  EXPECT_TRUE(fbo->Table().empty());
  EXPECT_EQ(fbo->CurrentIndex(), -1);
  EXPECT_EQ(rec.Matching(kDetachColour).size(), 1u);  // the bound one was unbound first
}

TEST_F(RecordedFrameBuffers, DestructionUnbindsAndDeletesEverything) {
  uint32_t a = fbo->CreateFBO(8, 8, TText("a"), 0, 1);
  fbo->CreateFBO(8, 8, TText("b"), 0, 0);
  fbo->BindFBO(a, 7, 9);
  size_t mark = rec.Calls.size();
  managers.reset();
  EXPECT_EQ(rec.Since(mark),
            (vector<string>{kDetachColour, kDetachDepth, kBindWindow, "glDeleteRenderbuffersEXT(1, p)",
                            "renderbuffer 50 deleted", "glDeleteFramebuffersEXT(1, p)", "framebuffer 1 deleted",
                            "glDeleteFramebuffersEXT(1, p)", "framebuffer 2 deleted"}));
  EXPECT_EQ(vt::g.FrameBufferObject, nullptr);
}

// No frame buffer objects: no entry point is called (they are null here);
// CreateFBO answers 0 with a "Failed" line and records nothing.
TEST_F(RecordedFrameBuffers, WithoutTheExtensionNothingCallsTheMissingEntryPoints) {
  WithoutExtensions();
  fbo = managers->fbo;
  EXPECT_EQ(fbo->CreateFBO(16, 16, TText("none"), 0, 1), 0u);
  EXPECT_EQ(fbo->FindFBO(TText("none")), FBO_NOT_FOUND);
  fbo->BindFBO(0, 7, 9);
  fbo->UnbindFBO();
  fbo->DeleteFBO(0);
  fbo->DeleteFBO(5);
  fbo->DeleteFBOGroup(-1);
  EXPECT_TRUE(fbo->Table().empty());
  EXPECT_EQ(fbo->CurrentIndex(), -1);
  EXPECT_EQ(TaggedLines("FBO"), (vector<string>{"--==INIT==--", "FrameBuffer: none: Failed"}));
}

}  // namespace
