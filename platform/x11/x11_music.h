// What the Linux backend's message pump asks of its music code. Private to
// platform/x11/.
#ifndef VT_PLATFORM_X11_X11_MUSIC_H
#define VT_PLATFORM_X11_X11_MUSIC_H

namespace vt {
namespace platform {
namespace x11 {

// Queues MM_MCINOTIFY for every music device whose play has ended (or
// failed) since the last call, to the window its play command named.
void PostMusicNotifications();

}  // namespace x11
}  // namespace platform
}  // namespace vt

#endif
