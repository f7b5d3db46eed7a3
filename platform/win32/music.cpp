// Windows backend: music through the multimedia control interface.
#include <stddef.h>
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include "platform/platform.h"

namespace vt {
namespace platform {

// The block goes to MCI as it is: the notified window is pointer-sized (a
// DWORD_PTR, 8 bytes on x64), the positions 32-bit after it.
static_assert(sizeof(MusicPlayParams) == sizeof(MCI_PLAY_PARMS), "MCI_PLAY_PARMS layout");
static_assert(sizeof(MusicPlayParams::Callback) == sizeof(DWORD_PTR) &&
                  offsetof(MusicPlayParams, From) == offsetof(MCI_PLAY_PARMS, dwFrom) &&
                  offsetof(MusicPlayParams, To) == offsetof(MCI_PLAY_PARMS, dwTo),
              "MCI_PLAY_PARMS fields");
static_assert(MCI_NOTIFY == kMciNotify && MCI_FROM == kMciFrom && MCI_TO == kMciTo, "MCI flags");
static_assert(MCI_NOTIFY_SUCCESSFUL == kMciNotifySuccessful && MCI_NOTIFY_ABORTED == kMciNotifyAborted,
              "MCI notification codes");
static_assert(MM_MCINOTIFY == kMmMciNotify, "MM_MCINOTIFY");
static_assert(MCIERR_FILE_NOT_FOUND == kMciErrFileNotFound && MCIERR_INVALID_DEVICE_ID == kMciErrInvalidDeviceId &&
                  MCIERR_OUT_OF_MEMORY == kMciErrOutOfMemory && MCIERR_INVALID_FILE == kMciErrInvalidFile,
              "MCI error codes");

uint32_t MusicOpen(const char* fileName, MusicDevice* device) {
  MCI_OPEN_PARMSA open = {};
  open.lpstrElementName = fileName;
  MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
  // On an error the caller's variable keeps its old value.
  if (error == 0) *device = static_cast<MusicDevice>(open.wDeviceID);
  return error;
}

uint32_t MusicPlay(MusicDevice device, uint32_t flags, MusicPlayParams* params) {
  // The flags decide which fields MCI reads: kMciNotify | kMciFrom (0x0005) with From at 5000
  // starts five seconds in and ignores To.
  return mciSendCommandA(device, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(params));
}

// Windows accepts the seek without a parameter block, Wine refuses it
// (MCIERR_NULL_PARAMETER_BLOCK): an empty block serves both.
uint32_t MusicSeekToStart(MusicDevice device) {
  MCI_SEEK_PARMS seek = {};
  return mciSendCommandA(device, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek));
}

uint32_t MusicClose(MusicDevice device) { return mciSendCommandA(device, MCI_CLOSE, 0, 0); }

uint32_t OpenMusicDeviceCount() {
  DWORD count = 0;
  MCI_SYSINFO_PARMSA info = {};
  // A quantity query writes a DWORD where other queries write text, hence the cast of a number's
  // address to a string pointer.
  info.lpstrReturn = reinterpret_cast<LPSTR>(&count);
  info.dwRetSize = sizeof count;
  info.wDeviceType = MCI_ALL_DEVICE_ID;
  // The all-devices id in both places counts open devices of every type together. A failed query
  // gives 0, the same as none open.
  if (mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_SYSINFO, MCI_SYSINFO_QUANTITY | MCI_SYSINFO_OPEN,
                      reinterpret_cast<DWORD_PTR>(&info)) != 0)
    return 0;
  return count;
}

}  // namespace platform
}  // namespace vt
