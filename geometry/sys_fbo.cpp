#include "geometry/sys_fbo.h"

#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"

namespace vt {

namespace {

// Without the extension (or a function of it this manager calls) every
// operation leaves GL alone.
bool HasFBO() {
  return GLCaps.HasFBO && GL.glGenFramebuffersEXT && GL.glBindFramebufferEXT && GL.glDeleteFramebuffersEXT &&
         GL.glGenRenderbuffersEXT && GL.glBindRenderbufferEXT && GL.glRenderbufferStorageEXT &&
         GL.glFramebufferRenderbufferEXT && GL.glDeleteRenderbuffersEXT && GL.glFramebufferTexture2DEXT &&
         GL.glCheckFramebufferStatusEXT;
}

void LogFrameBuffer(const TText& name, const char* status) {
  LogStatus(TLogTag::FrameBufferObject, "FrameBuffer: " + name, status);
}

// Sides the driver can give its render buffers: 1 .. GL_MAX_RENDERBUFFER_SIZE.
// Others are GL_INVALID_VALUE, which leaves a frame buffer with no depth
// buffer and no size behind a name that looks made.
bool SidesFit(int32_t width, int32_t height) {
  GLint largest = 0;
  GL.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
  return width >= 1 && height >= 1 && width <= largest && height <= largest;
}

}  // namespace

TFrameBufferObject::TFrameBufferObject() { LogInit(TLogTag::FrameBufferObject); }

TFrameBufferObject::~TFrameBufferObject() {
  if (HasFBO()) {
    UnbindFBO();
    for (const TFBORec& r : FrameBuffers) {
      if (r.DepthBuffer) GL.glDeleteRenderbuffersEXT(1, &r.DepthBuffer);
      GL.glDeleteFramebuffersEXT(1, &r.ID);
    }
  }
  FrameBuffers.clear();
  // A host may hold this manager past its engine's end, when a newer engine may have published
  // another one; that pointer must stay.
  if (g.FrameBufferObject == this) g.FrameBufferObject = nullptr;
  LogFree(TLogTag::FrameBufferObject);
}

uint32_t VT_CALL TFrameBufferObject::CreateFBO(int32_t width, int32_t height, PText nameHandle, int32_t group,
                                               TBool depthBuffer) {
  TText name = TText::Share(nameHandle);
  if (!HasFBO() || !SidesFit(width, height) ||
      !AddRecord(FrameBuffers, TFBORec{0, 0, width, height, 0, 0, name, group})) {
    LogFrameBuffer(name, "Failed");
    return 0;
  }
  TFBORec& rec = FrameBuffers.back();
  GL.glGenFramebuffersEXT(1, &rec.ID);
  GL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, rec.ID);
  if (depthBuffer) {
    GL.glGenRenderbuffersEXT(1, &rec.DepthBuffer);
    GL.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, rec.DepthBuffer);
    GL.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    GL.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, rec.DepthBuffer);
  }
  // The window again, whatever was bound: a bound record stays recorded as bound.
  GL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  LogFrameBuffer(name, "Compiled");
  return rec.ID;
}

uint32_t VT_CALL TFrameBufferObject::FindFBO(PText handle) {
  return IDNamed(FrameBuffers, TText::Share(handle), uint32_t{FBO_NOT_FOUND});
}

// ---- Binding --------------------------------------------------------------------------

void TFrameBufferObject::Detach(TFBORec& rec) {
  // These calls act on the frame buffer bound at the moment, so the textures must go before the
  // window is bound again.
  if (rec.ColorTexture) GL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);
  if (rec.DepthTexture) GL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, 0, 0);
  rec.ColorTexture = 0;
  rec.DepthTexture = 0;
  GL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  Current = -1;
}

void VT_CALL TFrameBufferObject::BindFBO(uint32_t id, uint32_t colorTexture, uint32_t depthTexture) {
  if (!HasFBO() || Current != -1) return;
  int32_t i = IndexOfID(FrameBuffers, id);
  if (i < 0) return;
  TFBORec& rec = FrameBuffers[i];
  Current = i;
  GL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, rec.ID);
  rec.ColorTexture = colorTexture;
  rec.DepthTexture = depthTexture;
  GL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colorTexture, 0);
  // A depth texture takes the place of the own depth buffer while bound.
  if (depthTexture)
    GL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, depthTexture, 0);
  if (GL.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) Detach(rec);
}

void VT_CALL TFrameBufferObject::UnbindFBO() {
  if (!HasFBO() || Current == -1) return;
  Detach(FrameBuffers[Current]);
}

// ---- Deleting ---------------------------------------------------------------------------

void TFrameBufferObject::DeleteAt(size_t index) {
  if (Current == static_cast<int32_t>(index)) UnbindFBO();
  TFBORec& rec = FrameBuffers[index];
  if (rec.DepthBuffer) GL.glDeleteRenderbuffersEXT(1, &rec.DepthBuffer);
  GL.glDeleteFramebuffersEXT(1, &rec.ID);
  // The bound record keeps its binding when it is the one that moves.
  if (Current == static_cast<int32_t>(FrameBuffers.size() - 1)) Current = static_cast<int32_t>(index);
  RemoveRecordAt(FrameBuffers, index);
}

void VT_CALL TFrameBufferObject::DeleteFBO(uint32_t id) {
  if (!HasFBO()) return;
  int32_t i = IndexOfID(FrameBuffers, id);
  if (i < 0) {
    GL.glDeleteFramebuffersEXT(1, &id);  // a frame buffer the table does not know goes all the same
    return;
  }
  DeleteAt(static_cast<size_t>(i));
}

void VT_CALL TFrameBufferObject::DeleteFBOGroup(int32_t group) {
  if (!HasFBO()) return;
  RemoveGroup(FrameBuffers, group, [this](size_t i) { DeleteAt(i); });
}

}  // namespace vt
