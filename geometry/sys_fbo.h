// TFrameBufferObject: named off-screen render targets over
// GL_EXT_framebuffer_object. The host's 2D textures are attached when a frame
// buffer is bound and detached again when it is unbound.
#ifndef VT_GEOMETRY_SYS_FBO_H
#define VT_GEOMETRY_SYS_FBO_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "vortaine/fbo.h"

namespace vt {

struct TFBORec {
  uint32_t ID;           // the GL frame buffer, handed to the host
  uint32_t DepthBuffer;  // its own depth render buffer, 0 for none
  int32_t Width;
  int32_t Height;
  uint32_t ColorTexture;  // attached while bound, 0 otherwise
  uint32_t DepthTexture;  // attached while bound, 0 otherwise
  TText Name;
  int32_t Group;
};

class TFrameBufferObject final : public TInterfacedObject<IFrameBufferObject> {
 public:
  TFrameBufferObject();
  ~TFrameBufferObject() override;

  uint32_t VT_CALL CreateFBO(int32_t width, int32_t height, PText name, int32_t group, TBool depthBuffer) override;
  uint32_t VT_CALL FindFBO(PText name) override;
  void VT_CALL DeleteFBO(uint32_t id) override;
  void VT_CALL DeleteFBOGroup(int32_t group) override;
  void VT_CALL BindFBO(uint32_t id, uint32_t colorTexture, uint32_t depthTexture) override;
  void VT_CALL UnbindFBO() override;

  int32_t CurrentIndex() const { return Current; }
  const std::vector<TFBORec>& Table() const { return FrameBuffers; }

 private:
  void DeleteAt(size_t index);
  void Detach(TFBORec& rec);

  int32_t Current = -1;  // position of the bound frame buffer; it follows a moved record
  std::vector<TFBORec> FrameBuffers;
};

}  // namespace vt

#endif
