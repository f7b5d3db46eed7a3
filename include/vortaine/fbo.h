// IFrameBufferObject: off-screen render targets. A frame buffer, optionally
// with a depth buffer of its own, renders into the 2D textures given when it
// is bound (texture identifiers as ITexture hands them out). At most one
// frame buffer is bound at a time.
#ifndef VORTAINE_FBO_H
#define VORTAINE_FBO_H

#include "abi.h"
#include "text.h"

// FindFBO's answer for a name no frame buffer has.
const uint32_t FBO_NOT_FOUND = 0xFFFFFFFFu;

struct IFrameBufferObject : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x14F035A9, 0x699D, 0x44E8, {0xB6, 0xB9, 0x52, 0x3F, 0x92, 0x77, 0x4B, 0xA8}};
    return id;
  }
  // The window is the render target afterwards, whatever was bound.
  virtual uint32_t VT_CALL CreateFBO(int32_t width, int32_t height, PText name, int32_t group,
                                     TBool depthBuffer) = 0;  // 3
  // The first frame buffer of that name (case-sensitive), or FBO_NOT_FOUND.
  virtual uint32_t VT_CALL FindFBO(PText name) = 0;  // 4
  virtual void VT_CALL DeleteFBO(uint32_t id) = 0;   // 5
  // Group -1 deletes every frame buffer.
  virtual void VT_CALL DeleteFBOGroup(int32_t group) = 0;  // 6
  // Renders into the textures (a depth texture of 0 keeps the frame buffer's
  // own depth buffer). Ignored while another frame buffer is bound; a frame
  // buffer the driver finds incomplete is not bound. The viewport is the
  // host's to set.
  virtual void VT_CALL BindFBO(uint32_t id, uint32_t colorTexture, uint32_t depthTexture) = 0;  // 7
  virtual void VT_CALL UnbindFBO() = 0;                                                         // 8
};

#endif
