// Music through the multimedia control interface, or on Linux through a media
// framework that behaves the same way: devices are opened on a file, played
// with a notification to a window, sought and closed, and every command
// returns an MCI error code (0 for success). The end of play reaches the
// window's procedure as MM_MCINOTIFY through the message pump, with the
// notification code in wParam and the device in lParam.
#ifndef VT_PLATFORM_MUSIC_H
#define VT_PLATFORM_MUSIC_H

#include <stdint.h>

namespace vt {
namespace platform {

typedef uint16_t MusicDevice;  // 0 is no device

// MCI_PLAY_PARMS: the window notified at the end, start and end positions in
// milliseconds.
struct MusicPlayParams {
  uintptr_t Callback;
  uint32_t From;
  uint32_t To;
};

// Command flags.
const uint32_t kMciNotify = 0x0001;
const uint32_t kMciFrom = 0x0004;
const uint32_t kMciTo = 0x0008;

// Notification codes (wParam of MM_MCINOTIFY).
const uint32_t kMciNotifySuperseded = 2;
const uint32_t kMciNotifyAborted = 4;
const uint32_t kMciNotifyFailure = 8;

// Error codes the engine gives back.
const uint32_t kMciErrInvalidDeviceId = 257;
const uint32_t kMciErrOutOfMemory = 264;
const uint32_t kMciErrCannotLoadDriver = 266;
const uint32_t kMciErrFileNotFound = 275;
const uint32_t kMciErrInvalidFile = 296;
const uint32_t kMciErrNullParameterBlock = 297;

// MCI_OPEN with MCI_OPEN_ELEMENT: the device is chosen by the file; on success
// *device is the new device. What it may throw (out of memory) it throws
// before it has opened anything.
uint32_t MusicOpen(const char* fileName, MusicDevice* device);
// MCI_PLAY with flags (kMciNotify, kMciFrom, kMciTo) and the parameter block.
uint32_t MusicPlay(MusicDevice device, uint32_t flags, MusicPlayParams* params);
// MCI_SEEK with MCI_SEEK_TO_START: stops and goes back to the beginning.
uint32_t MusicSeekToStart(MusicDevice device);
// MCI_CLOSE with no flags.
uint32_t MusicClose(MusicDevice device);
// How many music devices of this process are open (MCI_SYSINFO).
uint32_t OpenMusicDeviceCount();

}  // namespace platform
}  // namespace vt

#endif
