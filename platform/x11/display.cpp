#include "platform/x11/x11_window.h"

namespace vt {
namespace platform {
namespace x11 {

Display* SharedDisplay() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

}  // namespace x11
}  // namespace platform
}  // namespace vt
