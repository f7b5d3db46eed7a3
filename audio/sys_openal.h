// TOpenAL: the sound manager. Named tables of OpenAL sources and buffers,
// WAVE files (loose or packed) loaded into buffers, playback by source or
// group, the listener, and one music track at a time through the platform's
// music devices, independent of OpenAL.
#ifndef VT_AUDIO_SYS_OPENAL_H
#define VT_AUDIO_SYS_OPENAL_H

#include <stdint.h>

#include <vector>

#include "audio/openal32.h"
#include "core/interfaced.h"
#include "platform/platform.h"
#include "vortaine/openal.h"

namespace vt {

// The sound manager's records. The vertex-buffer manager has a TBufferRec
// of its own: these live in a namespace of their own.
namespace sound {

struct TSourceRec {
  uint32_t ID;
  TVector3 Position;  // as given at creation; the setters change OpenAL only
  TVector3 Velocity;
  float Gain;
  int32_t Group;
  TText Name;
};

struct TBufferRec {
  uint32_t ID;
  TText Name;
  int32_t Group;  // kept; no operation uses it
};

}  // namespace sound

class TOpenAL final : public TInterfacedObject<IOpenAL> {
 public:
  // OpenAL from the application's Libs folder, then (where there is one) the
  // system's library. The window is told when a music track has played to
  // its end (none without a window).
  explicit TOpenAL(platform::WindowHandle window = nullptr);
  // OpenAL from the given library, then from the second one when it is not
  // empty.
  TOpenAL(const char* library, const char* fallbackLibrary);
  ~TOpenAL() override;

  uint32_t VT_CALL PlayMusic(const char* fileName, TBool loop) override;
  uint32_t VT_CALL StopMusic() override;
  void VT_CALL PlaySource(uint32_t source) override;
  void VT_CALL StopSource(uint32_t source) override;
  void VT_CALL PauseSource(uint32_t source) override;
  void VT_CALL PlayGroup(int32_t group) override;
  void VT_CALL StopGroup(int32_t group) override;
  void VT_CALL PauseGroup(int32_t group) override;
  void VT_CALL SetGroupGain(int32_t group, float gain) override;
  uint32_t VT_CALL CreateSource(TVector3 position, TVector3 velocity, float gain, PText name, int32_t group) override;
  uint32_t VT_CALL FindSource(PText name) override;
  uint32_t VT_CALL CreateBuffer(PText name, int32_t group) override;
  uint32_t VT_CALL FindBuffer(PText name) override;
  void VT_CALL DeleteBuffer(uint32_t buffer) override;
  void VT_CALL DeleteSource(uint32_t source) override;
  uint32_t VT_CALL LoadSound(PText fileHandle, int32_t group, PText nameHandle) override;
  void VT_CALL AttachBuffer(uint32_t source, uint32_t buffer) override;
  void VT_CALL SetSourcePosition(uint32_t source, TVector3 position) override;
  void VT_CALL SetSourceVelocity(uint32_t source, TVector3 velocity) override;
  void VT_CALL SetSourceLooping(uint32_t source, TBool loop) override;
  void VT_CALL SetSourceGain(uint32_t source, float gain) override;
  void VT_CALL SetListenerPosition(TVector3 position) override;
  void VT_CALL SetListenerVelocity(TVector3 velocity) override;
  void VT_CALL SetListenerOrientation(TVector3 at, TVector3 up) override;
  void VT_CALL SetListenerGain(float gain) override;

  // The window procedure's part in looping music: a successful end of play
  // of the current device starts it again from the beginning, notifying the
  // window that received the end.
  void RestartLoopedMusic(platform::WindowHandle window, platform::MusicDevice device);

  ALCdevice* Device = nullptr;
  ALCcontext* Context = nullptr;
  bool Enabled = false;
  std::vector<sound::TSourceRec> Sources;
  std::vector<sound::TBufferRec> Buffers;
  platform::WindowHandle Window = nullptr;  // told of the end of every track played
  platform::MusicDevice MusicDevice = 0;
  platform::MusicPlayParams MusicPlayParams = {0, 0, 0};  // handed to every play command
  bool MusicLoop = false;
  TVector3 ListenerPosition = {0, 0, 0};
  TVector3 ListenerVelocity = {0, 0, 0};
  float ListenerGain = 1;
  TVector3 ListenerOrientation[2] = {{0, 0, -1}, {0, 1, 0}};  // At, then Up: AL_ORIENTATION's six floats

 private:
  void Start(const char* library, const char* fallbackLibrary);
  void HandOverQueuedEnds(platform::MusicDevice closed);
  // Calls action on each source of the group (every source for -1), in table order.
  template <class Action>
  void ForGroup(int32_t group, Action action);
  uint32_t ListenerSource() const { return Sources.empty() ? 0 : Sources[0].ID; }
};

}  // namespace vt

#endif
