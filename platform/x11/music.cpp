// Linux backend: music through GStreamer's playbin, loaded at run time, so
// that a machine without GStreamer only loses its music. Each open device is
// one playbin; its end of stream comes back through the message pump as the
// MM_MCINOTIFY a Windows host would get, and failures as MCI error codes.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/x11/paths.h"
#include "platform/x11/x11_music.h"

namespace vt {
namespace platform {

namespace {

// The few GStreamer and GLib values the player uses (stable since 1.0).
const int kGstStatePaused = 3;
const int kGstStatePlaying = 4;
const int kGstStateNull = 1;
const int kGstStateChangeFailure = 0;
const int kGstFormatTime = 3;
const int kGstSeekFlagFlush = 1 << 0;
const int kGstSeekFlagAccurate = 1 << 1;
const int kGstMessageEos = 1 << 0;
const int kGstMessageError = 1 << 1;
const int kGstMessageAny = ~0;
const int kGstPlayFlagAudio = 1 << 1;
const int kGstPlayFlagSoftVolume = 1 << 4;
const uint64_t kNanosecondsPerMillisecond = 1000000;
const uint64_t kOpenTimeout = 5000 * kNanosecondsPerMillisecond;
// Waits end as soon as the pipeline settles; the bounds only matter on a
// loaded machine, where a short one left a looping track unsought.
const uint64_t kPauseTimeout = 5000 * kNanosecondsPerMillisecond;

struct GstApi {
  int (*init_check)(int*, char***, void**);
  void* (*element_factory_make)(const char*, const char*);
  void (*object_set)(void*, const char*, ...);
  char* (*filename_to_uri)(const char*, void**);
  void (*free)(void*);
  int (*element_set_state)(void*, int);
  int (*element_get_state)(void*, int*, int*, uint64_t);
  void* (*element_get_bus)(void*);
  void* (*bus_pop_filtered)(void*, int);
  void (*mini_object_unref)(void*);
  void (*object_unref)(void*);
  int (*element_seek_simple)(void*, int, int, int64_t);
};

template <class F>
bool Resolve(void* library, const char* name, F* entry) {
  *entry = reinterpret_cast<F>(dlsym(library, name));
  return *entry != nullptr;
}

// Loaded and initialised once; null when GStreamer or its playbin is missing.
const GstApi* Gst() {
  static GstApi api;
  static int state = 0;  // 0 not tried, 1 ready, -1 unavailable
  if (state != 0) return state > 0 ? &api : nullptr;
  state = -1;
  void* lib = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return nullptr;
  bool found = Resolve(lib, "gst_init_check", &api.init_check) &&
               Resolve(lib, "gst_element_factory_make", &api.element_factory_make) &&
               Resolve(lib, "g_object_set", &api.object_set) &&
               Resolve(lib, "gst_filename_to_uri", &api.filename_to_uri) && Resolve(lib, "g_free", &api.free) &&
               Resolve(lib, "gst_element_set_state", &api.element_set_state) &&
               Resolve(lib, "gst_element_get_state", &api.element_get_state) &&
               Resolve(lib, "gst_element_get_bus", &api.element_get_bus) &&
               Resolve(lib, "gst_bus_pop_filtered", &api.bus_pop_filtered) &&
               Resolve(lib, "gst_mini_object_unref", &api.mini_object_unref) &&
               Resolve(lib, "gst_object_unref", &api.object_unref) &&
               Resolve(lib, "gst_element_seek_simple", &api.element_seek_simple);
  if (!found || !api.init_check(nullptr, nullptr, nullptr)) return nullptr;
  state = 1;
  return &api;
}

struct Player {
  MusicDevice Id;
  void* Playbin;
  void* Bus;
  WindowHandle NotifyWindow;
  bool NotifyPending;
  bool AtEnd;  // played to its end: a play without a start position has nothing left
};

std::vector<Player> g_players;

Player* Find(MusicDevice id) {
  for (Player& p : g_players)
    if (p.Id == id && id != 0) return &p;
  return nullptr;
}

MusicDevice NextId() {
  static MusicDevice last = 0;
  do {
    ++last;
  } while (last == 0 || Find(last));
  return last;
}

void Notify(Player& p, uint32_t code) {
  if (!p.NotifyPending) return;
  p.NotifyPending = false;
  PostWindowMessage(p.NotifyWindow, kMmMciNotify, code, p.Id);
}

void Release(const GstApi* gst, void* playbin, void* bus) {
  gst->element_set_state(playbin, kGstStateNull);
  if (bus) gst->object_unref(bus);
  gst->object_unref(playbin);
}

bool TakeMessage(const GstApi* gst, void* bus, int types) {
  void* message = gst->bus_pop_filtered(bus, types);
  if (!message) return false;
  gst->mini_object_unref(message);
  return true;
}

// Pauses (waiting until the pipeline has settled) and seeks.
bool PauseAndSeek(const GstApi* gst, Player& p, uint32_t milliseconds) {
  gst->element_set_state(p.Playbin, kGstStatePaused);
  gst->element_get_state(p.Playbin, nullptr, nullptr, kPauseTimeout);
  p.AtEnd = false;
  return gst->element_seek_simple(p.Playbin, kGstFormatTime, kGstSeekFlagFlush | kGstSeekFlagAccurate,
                                  static_cast<int64_t>(milliseconds * kNanosecondsPerMillisecond)) != 0;
}

// Turns what the player's bus holds into notifications: an end of play (or
// a failure) that happened before the pump picked it up is told as such,
// not as the abort a close or a new play would otherwise report, as MCI has
// already queued its notification by then.
void TakeEnds(const GstApi* gst, Player& p) {
  while (TakeMessage(gst, p.Bus, kGstMessageEos)) {
    p.AtEnd = true;
    Notify(p, kMciNotifySuccessful);
  }
  while (TakeMessage(gst, p.Bus, kGstMessageError)) {
    p.AtEnd = true;
    Notify(p, kMciNotifyFailure);
  }
}

bool IsFile(const std::string& native) {
  struct stat st;
  return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

uint32_t MusicOpen(const char* fileName, MusicDevice* device) {
  std::string native = NativePath(fileName);
  if (!IsFile(native)) return kMciErrFileNotFound;
  g_players.reserve(g_players.size() + 1);  // the only other allocation, made before any player
  const GstApi* gst = Gst();
  if (!gst) return kMciErrCannotLoadDriver;
  void* playbin = gst->element_factory_make("playbin", nullptr);
  if (!playbin) return kMciErrCannotLoadDriver;
  char* uri = gst->filename_to_uri(native.c_str(), nullptr);
  if (!uri) {
    Release(gst, playbin, nullptr);
    return kMciErrInvalidFile;
  }
  // Music only: a file that also holds pictures opens no window.
  gst->object_set(playbin, "uri", uri, "flags", kGstPlayFlagAudio | kGstPlayFlagSoftVolume, nullptr);
  gst->free(uri);
  void* bus = gst->element_get_bus(playbin);
  // Like MCI's open, this reads the file: one it cannot decode fails here.
  gst->element_set_state(playbin, kGstStatePaused);
  int result = gst->element_get_state(playbin, nullptr, nullptr, kOpenTimeout);
  if (result == kGstStateChangeFailure || TakeMessage(gst, bus, kGstMessageError)) {
    Release(gst, playbin, bus);
    return kMciErrInvalidFile;
  }
  Player p = {NextId(), playbin, bus, nullptr, false, false};
  g_players.push_back(p);
  *device = p.Id;
  return 0;
}

uint32_t MusicPlay(MusicDevice device, uint32_t flags, MusicPlayParams* params) {
  Player* p = Find(device);
  if (!p) return kMciErrInvalidDeviceId;
  if ((flags & (kMciNotify | kMciFrom | kMciTo)) && !params) return kMciErrNullParameterBlock;
  const GstApi* gst = Gst();
  TakeEnds(gst, *p);
  if ((flags & kMciFrom) && !PauseAndSeek(gst, *p, params->From)) return kMciErrInvalidFile;
  Notify(*p, kMciNotifySuperseded);
  if (flags & kMciNotify) {
    p->NotifyWindow = reinterpret_cast<WindowHandle>(params->Callback);
    p->NotifyPending = true;
  }
  if (p->AtEnd) {
    Notify(*p, kMciNotifySuccessful);  // nothing left to play
    return 0;
  }
  gst->element_set_state(p->Playbin, kGstStatePlaying);
  return 0;
}

uint32_t MusicSeekToStart(MusicDevice device) {
  Player* p = Find(device);
  if (!p) return kMciErrInvalidDeviceId;
  TakeEnds(Gst(), *p);
  Notify(*p, kMciNotifyAborted);
  return PauseAndSeek(Gst(), *p, 0) ? 0 : kMciErrInvalidFile;
}

uint32_t MusicClose(MusicDevice device) {
  Player* p = Find(device);
  if (!p) return kMciErrInvalidDeviceId;
  TakeEnds(Gst(), *p);
  Notify(*p, kMciNotifyAborted);
  Release(Gst(), p->Playbin, p->Bus);
  g_players.erase(g_players.begin() + (p - g_players.data()));
  return 0;
}

uint32_t OpenMusicDeviceCount() { return static_cast<uint32_t>(g_players.size()); }

namespace x11 {

void PostMusicNotifications() {
  if (g_players.empty()) return;
  const GstApi* gst = Gst();
  for (Player& p : g_players) {
    TakeEnds(gst, p);
    // The rest (state changes, tags, stream status) is not needed.
    while (TakeMessage(gst, p.Bus, kGstMessageAny & ~(kGstMessageEos | kGstMessageError))) {
    }
  }
}

}  // namespace x11

}  // namespace platform
}  // namespace vt
