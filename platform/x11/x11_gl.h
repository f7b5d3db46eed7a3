// What the Linux window code needs from the GL context code. Private to
// platform/x11/.
#ifndef VT_PLATFORM_X11_X11_GL_H
#define VT_PLATFORM_X11_X11_GL_H

#include "platform/x11/x11_window.h"

namespace vt {
namespace platform {
namespace x11 {

// To be called before the engine window (and with it the GL child) is
// destroyed: a context current on the child moves to an off-screen drawable
// of its own, so that GL calls made afterwards (managers releasing textures
// after the main loop) stay valid and raise no X error. glChild is cleared.
void ReleaseGlChild(X11Window* window);

}  // namespace x11
}  // namespace platform
}  // namespace vt

#endif
