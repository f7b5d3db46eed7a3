#include "audio/openal32.h"

#include <stdlib.h>
#include <string.h>

#include "platform/platform.h"

namespace vt {

// ---- The binding --------------------------------------------------------------

#define VT_OPENAL_DEFINE(result, name, params) PFN_##name name = nullptr;
VT_OPENAL_FUNCTIONS(VT_OPENAL_DEFINE)
#undef VT_OPENAL_DEFINE
PFN_alGetProcAddress alGetProcAddress = nullptr;

#define VT_OPENAL_NAME(result, name, params) #name,
const char* const kOpenALFunctionNames[] = {VT_OPENAL_FUNCTIONS(VT_OPENAL_NAME)};
#undef VT_OPENAL_NAME
const int kOpenALFunctionCount = static_cast<int>(sizeof kOpenALFunctionNames / sizeof kOpenALFunctionNames[0]);

namespace {

#define VT_OPENAL_ADDRESS(result, name, params) reinterpret_cast<void*>(&name),
void* const kEntryVariables[] = {VT_OPENAL_FUNCTIONS(VT_OPENAL_ADDRESS)};
#undef VT_OPENAL_ADDRESS
static_assert(sizeof kEntryVariables / sizeof kEntryVariables[0] == 67, "67 OpenAL entry points");

platform::LibraryHandle g_library = nullptr;

// Entry-point variables hold function pointers; addresses come as void*.
void Store(void* variable, void* address) { memcpy(variable, &address, sizeof address); }

void* Load(void* variable) {
  void* address;
  memcpy(&address, variable, sizeof address);
  return address;
}

}  // namespace

void* OpenALEntryPoint(int index) {
  if (index < 0 || index >= kOpenALFunctionCount) return nullptr;
  return Load(kEntryVariables[index]);
}

bool OpenALLoaded() { return g_library != nullptr; }

// A library loaded before is let go but stays in memory: a device that an
// earlier manager opened through it may still be running its code. Its
// entry points go back to empty, so none of them is called again.
void UnloadOpenAL() {
  for (void* variable : kEntryVariables) Store(variable, nullptr);
  alGetProcAddress = nullptr;
  g_library = nullptr;
}

bool LoadOpenAL(const TText& libraryPath) {
  UnloadOpenAL();
  g_library = platform::LoadDynamicLibrary(libraryPath.CStr());
  if (!g_library) return false;
  Store(&alGetProcAddress, platform::LibrarySymbol(g_library, "alGetProcAddress"));
  for (int i = 0; i < kOpenALFunctionCount; ++i) {
    const char* name = kOpenALFunctionNames[i];
    void* address = alGetProcAddress ? alGetProcAddress(name) : nullptr;
    if (!address) address = platform::LibrarySymbol(g_library, name);
    Store(kEntryVariables[i], address);
  }
  return true;
}

bool OpenALHasManagerEntryPoints() {
  const void* const used[] = {reinterpret_cast<void*>(alcOpenDevice),
                              reinterpret_cast<void*>(alcCreateContext),
                              reinterpret_cast<void*>(alcMakeContextCurrent),
                              reinterpret_cast<void*>(alcGetCurrentContext),
                              reinterpret_cast<void*>(alcDestroyContext),
                              reinterpret_cast<void*>(alcCloseDevice),
                              reinterpret_cast<void*>(alGetError),
                              reinterpret_cast<void*>(alListenerfv),
                              reinterpret_cast<void*>(alGenSources),
                              reinterpret_cast<void*>(alDeleteSources),
                              reinterpret_cast<void*>(alSourcei),
                              reinterpret_cast<void*>(alSourcef),
                              reinterpret_cast<void*>(alSourcefv),
                              reinterpret_cast<void*>(alSourcePlay),
                              reinterpret_cast<void*>(alSourcePause),
                              reinterpret_cast<void*>(alSourceStop),
                              reinterpret_cast<void*>(alGenBuffers),
                              reinterpret_cast<void*>(alDeleteBuffers),
                              reinterpret_cast<void*>(alIsBuffer),
                              reinterpret_cast<void*>(alBufferData)};
  for (const void* entry : used)
    if (!entry) return false;
  return true;
}

bool LoadUsableOpenAL(const TText& libraryPath) {
  if (LoadOpenAL(libraryPath) && OpenALHasManagerEntryPoints()) return true;
  UnloadOpenAL();
  return false;
}

// ---- The WAVE reader ------------------------------------------------------------

namespace {

// The RIFF header and the start of the format chunk, read in one go.
const int32_t kWavHeaderSize = 36;

uint32_t U32At(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16At(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

int32_t FormatOf(uint16_t channels, uint16_t bits) {
  if (channels == 1 && bits == 8) return AL_FORMAT_MONO8;
  if (channels == 1 && bits == 16) return AL_FORMAT_MONO16;
  if (channels == 2 && bits == 8) return AL_FORMAT_STEREO8;
  if (channels == 2 && bits == 16) return AL_FORMAT_STEREO16;
  return 0;
}

// Bytes the stream holds after its position.
uint32_t Remaining(ICustomStream* stream) {
  int32_t size = stream->GetSize(), position = stream->GetPosition();
  if (size < 0 || position < 0 || position >= size) return 0;
  return static_cast<uint32_t>(size - position);
}

bool PositionBelowSize(ICustomStream* stream) {
  int32_t position = stream->GetPosition();
  return position >= 0 && position < stream->GetSize();
}

// Moves forward only, and only within the stream: a memory stream sent past
// its end would land on position 0 and read the file again.
bool Skip(ICustomStream* stream, uint32_t count) {
  if (count > Remaining(stream)) return false;
  if (count > 0) stream->Seek(static_cast<int32_t>(count), 1);
  return true;
}

// Bytes read, at most count.
uint32_t ReadAvailable(ICustomStream* stream, unsigned char* into, uint32_t count) {
  uint32_t done = 0;
  while (done < count) {
    int32_t got = stream->Read(into + done, static_cast<int32_t>(count - done));
    if (got <= 0) break;
    done += static_cast<uint32_t>(got);
  }
  return done;
}

// RIFF pads a chunk of odd size to an even one with a zero byte. Writers
// that leave the pad out exist too, and a chunk id never starts with 0, so
// the byte is stepped over only when it is there.
void SkipPadByte(ICustomStream* stream) {
  unsigned char pad = 1;
  if (stream->Read(&pad, 1) == 1 && pad != 0) stream->Seek(-1, 1);
}

// The data chunk's block: what the stream holds of it, then for 8-bit files
// the byte after it (the pad byte of an odd-sized chunk). Whatever the
// stream does not have is silence: 0, or 0x80 for unsigned 8-bit samples.
void* ReadDataChunk(ICustomStream* stream, uint32_t chunkSize, bool eightBit, uint32_t* blockSize) {
  uint32_t held = chunkSize < Remaining(stream) ? chunkSize : Remaining(stream);
  if (eightBit && held == 0x7FFFFFFFu) return nullptr;  // the size would not fit the signed result
  *blockSize = held + (eightBit ? 1 : 0);
  unsigned char* block = static_cast<unsigned char*>(platform::AllocateBlock(*blockSize > 0 ? *blockSize : 1));
  if (!block) return nullptr;
  uint32_t got = ReadAvailable(stream, block, *blockSize);
  memset(block + got, eightBit ? 0x80 : 0, *blockSize - got);
  return block;
}

}  // namespace

bool LoadWavStream(ICustomStream* stream, int32_t& format, void*& data, int32_t& size, int32_t& frequency) {
  if (!stream) return false;
  unsigned char header[kWavHeaderSize] = {};
  stream->Read(header, kWavHeaderSize);
  uint32_t formatSize = U32At(header + 16);
  uint16_t channels = U16At(header + 22), bits = U16At(header + 34);
  frequency = static_cast<int32_t>(U32At(header + 24));
  int32_t alFormat = FormatOf(channels, bits);
  if (alFormat != 0) format = alFormat;
  if (formatSize > 16 && !Skip(stream, formatSize - 16)) return false;

  bool found = false;
  do {
    unsigned char chunk[8];
    if (stream->Read(chunk, 8) != 8) break;
    uint32_t chunkSize = U32At(chunk + 4);
    if (memcmp(chunk, "data", 4) == 0) {
      uint32_t blockSize = 0;
      void* block = ReadDataChunk(stream, chunkSize, bits == 8, &blockSize);
      if (!block) break;
      // A later data chunk replaces the earlier one.
      if (found) FreeWavData(data);
      data = block;
      size = static_cast<int32_t>(blockSize);
      found = true;
    } else if (!Skip(stream, chunkSize)) {
      break;
    } else if (chunkSize % 2 != 0) {
      SkipPadByte(stream);
    }
  } while (PositionBelowSize(stream));
  return found;
}

void FreeWavData(void* data) { platform::FreeBlock(data); }

}  // namespace vt
