#include "audio/sys_openal.h"

#include "core/engine_calls.h"
#include "core/guarded.h"
#include "core/record_table.h"
#include "core/registry.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

// Makes a manager's context current for as long as it lives and gives the
// context that was current back at its end. While one engine runs, its
// context is always current and this changes nothing; a manager kept from
// an ended engine then acts in its own context, not in the new engine's.
class TOwnContext {
 public:
  explicit TOwnContext(ALCcontext* own) : previous_(alcGetCurrentContext()), switched_(own && own != previous_) {
    if (switched_) alcMakeContextCurrent(own);
  }
  ~TOwnContext() {
    if (switched_) alcMakeContextCurrent(previous_);
  }
  TOwnContext(const TOwnContext&) = delete;
  TOwnContext& operator=(const TOwnContext&) = delete;

 private:
  ALCcontext* previous_;
  bool switched_;
};

}  // namespace

TOpenAL::TOpenAL(platform::WindowHandle window) : Window(window) {
  Start(platform::kAppOpenALLibrary, platform::kSystemOpenALLibrary);
}

TOpenAL::TOpenAL(const char* library, const char* fallbackLibrary) { Start(library, fallbackLibrary); }

// The libraries' own complaints (a machine without a sound card gets nine
// lines of them) stay off standard error, also for hosts that never play a
// sound: the log says in one line that there is no device.
void TOpenAL::Start(const char* library, const char* fallbackLibrary) {
  platform::QuietSound quiet = platform::BeginQuietSound();
  Enabled = LoadUsableOpenAL(TText(library));
  if (!Enabled && fallbackLibrary && *fallbackLibrary) Enabled = LoadUsableOpenAL(TText(fallbackLibrary));
  if (Enabled) Device = alcOpenDevice(nullptr);
  platform::EndQuietSound(quiet);
  if (!Enabled) {
    LogText(TLogTag::OpenAL, "Can't init OpenAL");
  } else {
    // Without a device or a context the OpenAL calls below simply do nothing.
    if (!Device) LogText(TLogTag::OpenAL, "Can't open sound device");
    Context = alcCreateContext(Device, nullptr);
    alcMakeContextCurrent(Context);
    CreateSource(ListenerPosition, ListenerVelocity, ListenerGain, TText("LISTENER"), 0);
    alListenerfv(AL_POSITION, &ListenerPosition.X);
    alListenerfv(AL_VELOCITY, &ListenerVelocity.X);
    alListenerfv(AL_ORIENTATION, &ListenerOrientation[0].X);
  }
  LogInit(TLogTag::OpenAL);
}

// Sources go before buffers: OpenAL refuses to delete a buffer that a source
// still holds. An open music device is closed, or it would go on playing
// after the engine.
// The deletions happen in the manager's own context, and whatever context
// was current before (another engine's) is current again afterwards.
TOpenAL::~TOpenAL() {
  if (MusicDevice != 0) StopMusic();
  if (Enabled) {
    ALCcontext* previous = alcGetCurrentContext();
    if (Context) alcMakeContextCurrent(Context);
    while (!Sources.empty()) DeleteSource(Sources[0].ID);
    for (const sound::TBufferRec& buffer : Buffers) alDeleteBuffers(1, &buffer.ID);
    Buffers.clear();
    alcMakeContextCurrent(previous == Context ? nullptr : previous);
    alcDestroyContext(Context);
    alcCloseDevice(Device);
    LogFree(TLogTag::OpenAL);
  }
  if (g.OpenAL == this) g.OpenAL = nullptr;
}

// ---- Music ----------------------------------------------------------------------

uint32_t VT_CALL TOpenAL::PlayMusic(const char* fileName, TBool loop) {
  if (MusicDevice != 0) StopMusic();
  MusicLoop = loop != 0;
  platform::MusicDevice device = 0;
  uint32_t error = Guarded(platform::kMciErrOutOfMemory, [&] { return platform::MusicOpen(fileName, &device); });
  if (error != 0) return error;
  MusicDevice = device;
  MusicPlayParams.Callback = reinterpret_cast<uintptr_t>(Window);
  MusicPlayParams.From = 0;
  return platform::MusicPlay(MusicDevice, platform::kMciNotify | platform::kMciFrom, &MusicPlayParams);
}

uint32_t VT_CALL TOpenAL::StopMusic() {
  platform::MusicDevice closed = MusicDevice;
  uint32_t error = platform::MusicClose(MusicDevice);
  MusicDevice = 0;
  if (closed != 0) HandOverQueuedEnds(closed);
  return error;
}

// MCI numbers devices anew from 1, so the next track may get the number of
// the one just closed; a notification of the old track still in the queue
// would then pass for the new one's (and restart it if it loops). Such
// notifications go to the window procedure now, while no device is open:
// the host's hook sees them, and nothing restarts.
void TOpenAL::HandOverQueuedEnds(platform::MusicDevice closed) {
  if (!Window) return;
  uint32_t codes[8];
  int count;
  while ((count = platform::TakeQueuedMusicNotifications(Window, closed, codes, 8)) > 0)
    for (int i = 0; i < count; ++i) platform::SendWindowMessage(Window, platform::kMmMciNotify, codes[i], closed);
}

void MusicPlayedToEnd(void* window, uint16_t device) {
  if (g.OpenAL) g.OpenAL->RestartLoopedMusic(window, device);
}

void TOpenAL::RestartLoopedMusic(platform::WindowHandle window, platform::MusicDevice device) {
  // The end of a track that has since been closed or replaced is not ours.
  if (MusicDevice == 0 || !MusicLoop || device != MusicDevice) return;
  // The play command below carries no kMciFrom, so it continues from the current position; without
  // this seek it would start at the end of the track.
  platform::MusicSeekToStart(MusicDevice);
  MusicPlayParams.Callback = reinterpret_cast<uintptr_t>(window);
  platform::MusicPlay(MusicDevice, platform::kMciNotify, &MusicPlayParams);
}

// ---- Single sources and groups ----------------------------------------------------

void VT_CALL TOpenAL::PlaySource(uint32_t source) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcePlay(source);
}

void VT_CALL TOpenAL::StopSource(uint32_t source) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourceStop(source);
}

void VT_CALL TOpenAL::PauseSource(uint32_t source) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcePause(source);
}

template <class Action>
void TOpenAL::ForGroup(int32_t group, Action action) {
  if (!Enabled) return;
  TOwnContext own(Context);
  for (const sound::TSourceRec& source : Sources)
    if (group == -1 || source.Group == group) action(source.ID);
}

void VT_CALL TOpenAL::PlayGroup(int32_t group) {
  ForGroup(group, [](uint32_t id) { alSourcePlay(id); });
}

void VT_CALL TOpenAL::StopGroup(int32_t group) {
  ForGroup(group, [](uint32_t id) { alSourceStop(id); });
}

void VT_CALL TOpenAL::PauseGroup(int32_t group) {
  ForGroup(group, [](uint32_t id) { alSourcePause(id); });
}

void VT_CALL TOpenAL::SetGroupGain(int32_t group, float gain) {
  ForGroup(group, [this, gain](uint32_t id) { SetSourceGain(id, gain); });
}

// ---- Tables ----------------------------------------------------------------------

uint32_t VT_CALL TOpenAL::CreateSource(TVector3 position, TVector3 velocity, float gain, PText name, int32_t group) {
  if (!Enabled) return 0;
  TOwnContext own(Context);
  ALuint id = 0;
  alGenSources(1, &id);
  if (!AddRecord(Sources, sound::TSourceRec{id, position, velocity, gain, group, TText::Share(name)})) {
    alDeleteSources(1, &id);
    return 0;
  }
  alSourcefv(id, AL_POSITION, &position.X);
  alSourcefv(id, AL_VELOCITY, &velocity.X);
  alSourcefv(id, AL_GAIN, &gain);
  return id;
}

uint32_t VT_CALL TOpenAL::FindSource(PText name) { return Enabled ? IDNamed(Sources, TText::Share(name), 0u) : 0; }

uint32_t VT_CALL TOpenAL::CreateBuffer(PText name, int32_t group) {
  if (!Enabled) return 0;
  TOwnContext own(Context);
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (!AddRecord(Buffers, sound::TBufferRec{id, TText::Share(name), group})) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  return id;
}

uint32_t VT_CALL TOpenAL::FindBuffer(PText name) { return Enabled ? IDNamed(Buffers, TText::Share(name), 0u) : 0; }

// The record goes only with the buffer: OpenAL refuses to delete a buffer
// that a source still holds, and a record dropped then would leave a buffer
// no one could find or free again.
void VT_CALL TOpenAL::DeleteBuffer(uint32_t buffer) {
  if (!Enabled || IndexOfID(Buffers, buffer) < 0) return;
  TOwnContext own(Context);
  alGetError();
  alDeleteBuffers(1, &buffer);
  if (alGetError() == AL_NO_ERROR) RemoveFirstWithID(Buffers, buffer);
}

void VT_CALL TOpenAL::DeleteSource(uint32_t source) {
  if (!Enabled || !RemoveFirstWithID(Sources, source)) return;
  TOwnContext own(Context);
  alDeleteSources(1, &source);
}

// ---- Sounds -------------------------------------------------------------------------

namespace {

int32_t FrameBytes(int32_t format) {
  switch (format) {
    case AL_FORMAT_MONO8:
      return 1;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
      return 2;
    // What remains is 16-bit stereo: two channels of two bytes. FillBuffer has already turned away
    // format 0.
    default:
      return 4;
  }
}

// Fills the buffer from a WAVE stream. OpenAL refuses a size that is not a
// whole number of sample frames (an 8-bit stereo block with its extra byte,
// a file cut short), so only the whole frames go to it.
void FillBuffer(uint32_t buffer, ICustomStream* stream) {
  int32_t format = 0, size = 0, frequency = 0;
  void* data = nullptr;
  if (LoadWavStream(stream, format, data, size, frequency) && format != 0) {
    int32_t frame = FrameBytes(format);
    // An 8-bit stereo chunk of 1000 bytes arrives as a block of 1001, and 1001 / 2 * 2 passes
    // 1000. OpenAL copies the samples, so the block can be freed right after.
    alBufferData(buffer, format, data, size / frame * frame, frequency);
  }
  // Reached on every outcome, including a block whose format was not recognised; data is still
  // null if nothing was read.
  FreeWavData(data);
}

}  // namespace

uint32_t VT_CALL TOpenAL::LoadSound(PText fileHandle, int32_t group, PText nameHandle) {
  if (!Enabled) return 0;
  TOwnContext own(Context);
  uint32_t buffer = 0;
  // A buffer made before reading the file failed stays registered, silent.
  Guarded([&] {
    TText fileName = TText::Share(fileHandle);
    TText name = TText::Share(nameHandle);
    if (name.Empty()) name = ExtractName(fileName);
    buffer = CreateBuffer(name, group);
    Ref<ICustomStream> stream;
    if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
    if (stream) FillBuffer(buffer, stream.Get());
  });
  return buffer;
}

void VT_CALL TOpenAL::AttachBuffer(uint32_t source, uint32_t buffer) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

// ---- Single-source settings -------------------------------------------------------

void VT_CALL TOpenAL::SetSourcePosition(uint32_t source, TVector3 position) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcefv(source, AL_POSITION, &position.X);
}

void VT_CALL TOpenAL::SetSourceVelocity(uint32_t source, TVector3 velocity) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcefv(source, AL_VELOCITY, &velocity.X);
}

void VT_CALL TOpenAL::SetSourceLooping(uint32_t source, TBool loop) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcei(source, AL_LOOPING, loop ? 1 : 0);
}

void VT_CALL TOpenAL::SetSourceGain(uint32_t source, float gain) {
  if (!Enabled) return;
  TOwnContext own(Context);
  alSourcef(source, AL_GAIN, gain);
}

// ---- The listener --------------------------------------------------------------------

void VT_CALL TOpenAL::SetListenerPosition(TVector3 position) {
  if (!Enabled) return;
  TOwnContext own(Context);
  ListenerPosition = position;
  if (!Sources.empty()) alSourcefv(ListenerSource(), AL_POSITION, &ListenerPosition.X);
  alListenerfv(AL_POSITION, &ListenerPosition.X);
}

void VT_CALL TOpenAL::SetListenerVelocity(TVector3 velocity) {
  if (!Enabled) return;
  TOwnContext own(Context);
  ListenerVelocity = velocity;
  if (!Sources.empty()) alSourcefv(ListenerSource(), AL_VELOCITY, &ListenerVelocity.X);
  alListenerfv(AL_VELOCITY, &ListenerVelocity.X);
}

void VT_CALL TOpenAL::SetListenerOrientation(TVector3 at, TVector3 up) {
  if (!Enabled) return;
  TOwnContext own(Context);
  ListenerOrientation[0] = at;
  ListenerOrientation[1] = up;
  alListenerfv(AL_ORIENTATION, &ListenerOrientation[0].X);
}

void VT_CALL TOpenAL::SetListenerGain(float gain) {
  if (!Enabled) return;
  TOwnContext own(Context);
  ListenerGain = gain;
  if (!Sources.empty()) alSourcef(ListenerSource(), AL_GAIN, ListenerGain);
}

}  // namespace vt
