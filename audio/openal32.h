// The OpenAL 1.1 library, bound at run time so that the engine starts and
// runs silently without it, and the reader of RIFF WAVE files whose samples
// go to alBufferData.
#ifndef VT_AUDIO_OPENAL32_H
#define VT_AUDIO_OPENAL32_H

#include <stdint.h>

#include "vortaine/streams.h"
#include "vortaine/text.h"

// OpenAL's entry points use the C calling convention on every platform,
// also on 32-bit Windows where the engine's own interfaces are stdcall.
#if defined(_WIN32) && !defined(_WIN64)
#define VT_AL_CALL __cdecl
#else
#define VT_AL_CALL
#endif

namespace vt {

typedef char ALboolean;
typedef char ALchar;
typedef int32_t ALint;
typedef uint32_t ALuint;
typedef int32_t ALsizei;
typedef int32_t ALenum;
typedef float ALfloat;
typedef double ALdouble;
typedef char ALCboolean;
typedef char ALCchar;
typedef int32_t ALCint;
typedef int32_t ALCsizei;
typedef int32_t ALCenum;
struct ALCdevice;
struct ALCcontext;

const ALenum AL_POSITION = 0x1004;
const ALenum AL_VELOCITY = 0x1006;
const ALenum AL_LOOPING = 0x1007;
const ALenum AL_BUFFER = 0x1009;
const ALenum AL_GAIN = 0x100A;
const ALenum AL_ORIENTATION = 0x100F;
const ALenum AL_NO_ERROR = 0;
const ALenum AL_SOURCE_STATE = 0x1010;
const ALenum AL_INITIAL = 0x1011;
const ALenum AL_PLAYING = 0x1012;
const ALenum AL_PAUSED = 0x1013;
const ALenum AL_STOPPED = 0x1014;
const ALenum AL_FREQUENCY = 0x2001;
const ALenum AL_SIZE = 0x2004;
const ALenum AL_FORMAT_MONO8 = 0x1100;
const ALenum AL_FORMAT_MONO16 = 0x1101;
const ALenum AL_FORMAT_STEREO8 = 0x1102;
const ALenum AL_FORMAT_STEREO16 = 0x1103;

// The 67 entry points in the order they are resolved, each with its OpenAL
// 1.1 signature. Three of the names are not OpenAL 1.1's and stay empty with
// most libraries: alHint (dropped before 1.1), alDopplerModel, and
// alSourceUnQueueBuffers (the library spells it alSourceUnqueueBuffers).
// The engine calls none of them.
#define VT_OPENAL_FUNCTIONS(X)                                                                             \
  X(void, alEnable, (ALenum capability))                                                                   \
  X(void, alDisable, (ALenum capability))                                                                  \
  X(ALboolean, alIsEnabled, (ALenum capability))                                                           \
  X(void, alHint, (ALenum target, ALenum mode))                                                            \
  X(void, alGetBooleanv, (ALenum param, ALboolean * data))                                                 \
  X(void, alGetIntegerv, (ALenum param, ALint * data))                                                     \
  X(void, alGetFloatv, (ALenum param, ALfloat * data))                                                     \
  X(void, alGetDoublev, (ALenum param, ALdouble * data))                                                   \
  X(const ALchar*, alGetString, (ALenum param))                                                            \
  X(ALboolean, alGetBoolean, (ALenum param))                                                               \
  X(ALint, alGetInteger, (ALenum param))                                                                   \
  X(ALfloat, alGetFloat, (ALenum param))                                                                   \
  X(ALdouble, alGetDouble, (ALenum param))                                                                 \
  X(ALenum, alGetError, (void))                                                                            \
  X(ALboolean, alIsExtensionPresent, (const ALchar* name))                                                 \
  X(ALenum, alGetEnumValue, (const ALchar* name))                                                          \
  X(void, alListeneri, (ALenum param, ALint value))                                                        \
  X(void, alListenerf, (ALenum param, ALfloat value))                                                      \
  X(void, alListener3f, (ALenum param, ALfloat v1, ALfloat v2, ALfloat v3))                                \
  X(void, alListenerfv, (ALenum param, const ALfloat* values))                                             \
  X(void, alGetListeneriv, (ALenum param, ALint * values))                                                 \
  X(void, alGetListenerfv, (ALenum param, ALfloat * values))                                               \
  X(void, alGenSources, (ALsizei n, ALuint * sources))                                                     \
  X(void, alDeleteSources, (ALsizei n, const ALuint* sources))                                             \
  X(ALboolean, alIsSource, (ALuint source))                                                                \
  X(void, alSourcei, (ALuint source, ALenum param, ALint value))                                           \
  X(void, alSourcef, (ALuint source, ALenum param, ALfloat value))                                         \
  X(void, alSource3f, (ALuint source, ALenum param, ALfloat v1, ALfloat v2, ALfloat v3))                   \
  X(void, alSourcefv, (ALuint source, ALenum param, const ALfloat* values))                                \
  X(void, alGetSourcei, (ALuint source, ALenum param, ALint * value))                                      \
  X(void, alGetSourcef, (ALuint source, ALenum param, ALfloat * value))                                    \
  X(void, alGetSource3f, (ALuint source, ALenum param, ALfloat * v1, ALfloat * v2, ALfloat * v3))          \
  X(void, alGetSourcefv, (ALuint source, ALenum param, ALfloat * values))                                  \
  X(void, alSourcePlay, (ALuint source))                                                                   \
  X(void, alSourcePause, (ALuint source))                                                                  \
  X(void, alSourceStop, (ALuint source))                                                                   \
  X(void, alSourceRewind, (ALuint source))                                                                 \
  X(void, alSourcePlayv, (ALsizei n, const ALuint* sources))                                               \
  X(void, alSourceStopv, (ALsizei n, const ALuint* sources))                                               \
  X(void, alSourceRewindv, (ALsizei n, const ALuint* sources))                                             \
  X(void, alSourcePausev, (ALsizei n, const ALuint* sources))                                              \
  X(void, alGenBuffers, (ALsizei n, ALuint * buffers))                                                     \
  X(void, alDeleteBuffers, (ALsizei n, const ALuint* buffers))                                             \
  X(ALboolean, alIsBuffer, (ALuint buffer))                                                                \
  X(void, alBufferData, (ALuint buffer, ALenum format, const void* data, ALsizei size, ALsizei frequency)) \
  X(void, alGetBufferi, (ALuint buffer, ALenum param, ALint * value))                                      \
  X(void, alGetBufferf, (ALuint buffer, ALenum param, ALfloat * value))                                    \
  X(void, alSourceQueueBuffers, (ALuint source, ALsizei n, const ALuint* buffers))                         \
  X(void, alSourceUnQueueBuffers, (ALuint source, ALsizei n, ALuint * buffers))                            \
  X(void, alDopplerModel, (ALenum model))                                                                  \
  X(void, alDopplerFactor, (ALfloat value))                                                                \
  X(void, alDopplerVelocity, (ALfloat value))                                                              \
  X(ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attributes))                         \
  X(ALCboolean, alcMakeContextCurrent, (ALCcontext * context))                                             \
  X(void, alcProcessContext, (ALCcontext * context))                                                       \
  X(void, alcSuspendContext, (ALCcontext * context))                                                       \
  X(void, alcDestroyContext, (ALCcontext * context))                                                       \
  X(ALCenum, alcGetError, (ALCdevice * device))                                                            \
  X(ALCcontext*, alcGetCurrentContext, (void))                                                             \
  X(ALCdevice*, alcOpenDevice, (const ALCchar* name))                                                      \
  X(ALCboolean, alcCloseDevice, (ALCdevice * device))                                                      \
  X(ALCboolean, alcIsExtensionPresent, (ALCdevice * device, const ALCchar* name))                          \
  X(void*, alcGetProcAddress, (ALCdevice * device, const ALCchar* name))                                   \
  X(ALCenum, alcGetEnumValue, (ALCdevice * device, const ALCchar* name))                                   \
  X(ALCdevice*, alcGetContextsDevice, (ALCcontext * context))                                              \
  X(const ALCchar*, alcGetString, (ALCdevice * device, ALCenum param))                                     \
  X(void, alcGetIntegerv, (ALCdevice * device, ALCenum param, ALCsizei size, ALCint * values))

#define VT_OPENAL_DECLARE(result, name, params)  \
  typedef result(VT_AL_CALL* PFN_##name) params; \
  extern PFN_##name name;
VT_OPENAL_FUNCTIONS(VT_OPENAL_DECLARE)
#undef VT_OPENAL_DECLARE

typedef void*(VT_AL_CALL* PFN_alGetProcAddress)(const ALchar* name);
extern PFN_alGetProcAddress alGetProcAddress;

// The names of VT_OPENAL_FUNCTIONS in order, and how many there are.
extern const char* const kOpenALFunctionNames[];
extern const int kOpenALFunctionCount;
// The entry-point variable of the i-th name, as a plain pointer.
void* OpenALEntryPoint(int index);

// Loads the library (releasing one loaded before) and resolves every entry
// point, through alGetProcAddress first where the library has it. True when
// the library was loaded, whether or not every name was found.
bool LoadOpenAL(const TText& libraryPath);
// Lets the library go (it stays in memory); every entry point becomes empty.
void UnloadOpenAL();
bool OpenALLoaded();
// True when every entry point the sound manager calls was found. A library
// without them (an empty or foreign file under the OpenAL name) counts as no
// library at all: calling through an empty entry point would end the process.
bool OpenALHasManagerEntryPoints();
// LoadOpenAL, kept only when the library has those entry points (else it is
// let go again).
bool LoadUsableOpenAL(const TText& libraryPath);

// Reads a WAVE file from the stream's current position. True when a "data"
// chunk was read: Data is then a block of Size bytes for FreeWavData. Format
// is set for 8- and 16-bit mono and stereo only, Frequency always. The block
// holds what the stream has of the chunk (plus, for 8-bit files, one more
// byte: the chunk's pad byte), never more than the stream can back; bytes the
// stream does not have are silence (0, or 0x80 in 8-bit files).
bool LoadWavStream(ICustomStream* stream, int32_t& format, void*& data, int32_t& size, int32_t& frequency);
void FreeWavData(void* data);

}  // namespace vt

#endif
