// LoadSound of a 10 MiB WAVE file from a package, against the least any
// loader must do with it: open the entry, read its bytes and hand the
// samples to OpenAL in one alBufferData. Both run on the system's OpenAL
// with its silent output.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "audio/sys_openal.h"
#include "bench/ratio.h"
#include "core/registry.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "packer/package_builder.h"
#include "support/wav_fixtures.h"
#include "vortaine/ref.h"

namespace {

namespace fs = std::filesystem;

const uint32_t kFrames = 10 * 1024 * 1024 / 4;  // 16-bit stereo: 10 MiB of samples

struct PackedSound {
  std::string Name;
  vt::TOpenAL* Sound = nullptr;

  PackedSound() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Both sides on recycled heap memory: with glibc's moving mmap threshold,
    // whichever side runs second would otherwise get fresh mappings and pay a
    // page fault per 4 KiB of its 10 MiB blocks.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    fs::path dir = fs::temp_directory_path() / "vt_bench_sound";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);  // the log goes there, not into the checkout
    vt::g.Log = new vt::TLog();
    vt::g.Log->AddRef();
    vt_test::WavFormat format;
    format.Channels = 2;
    format.Rate = 44100;
    // Noise, so that the entry costs what recorded sound costs to inflate.
    std::string samples(kFrames * 4, '\0');
    std::mt19937 random(7);
    for (char& c : samples) c = static_cast<char>(random() >> 13);
    packer::TPackageBuilder builder;
    std::string error;
    builder.AddBytes("music.wav", vt_test::Wav(format, vt_test::DataChunk(samples)), &error);
    builder.Write((dir / "sound.pkz").string(), packer::TProgressFn(), &error);
    vt::g.FileSystem = new vt::TFileSystem();
    vt::g.FileSystem->AddRef();
    vt::g.FileSystem->AddPackages(TText(dir.string()));
    Name = dir.string() + "\\music.wav";
    Sound = new vt::TOpenAL();
    Sound->AddRef();
  }
};

PackedSound& Packed() {
  static PackedSound packed;
  return packed;
}

void LoadSoundFromPackage(benchmark::State& state) {
  PackedSound& p = Packed();
  if (!p.Sound->Enabled) state.SkipWithError("no OpenAL");
  TText name(p.Name);
  for (auto _ : state) {
    uint32_t buffer = p.Sound->LoadSound(name, 0, TText("music"));
    int32_t size = 0;
    vt::alGetBufferi(buffer, vt::AL_SIZE, &size);
    if (size != static_cast<int32_t>(kFrames * 4)) state.SkipWithError("the sound did not load");
    p.Sound->DeleteBuffer(buffer);
  }
}

// The entry's bytes read whole, the samples (after the 44-byte header) given
// to OpenAL as they are.
void ReadEntryAndBufferData(benchmark::State& state) {
  PackedSound& p = Packed();
  if (!p.Sound->Enabled) state.SkipWithError("no OpenAL");
  TText name(p.Name);
  for (auto _ : state) {
    uint32_t buffer = 0;
    vt::alGenBuffers(1, &buffer);
    {
      Ref<ICustomStream> stream;
      vt::g.FileSystem->OpenFile(name, stream.Out());
      std::vector<char> bytes(static_cast<size_t>(stream->GetSize()));
      stream->Read(bytes.data(), static_cast<int32_t>(bytes.size()));
      vt::alBufferData(buffer, vt::AL_FORMAT_STEREO16, bytes.data() + 44, static_cast<int32_t>(kFrames * 4), 44100);
      benchmark::DoNotOptimize(bytes.data());
    }
    // As LoadSound's buffer outlives its stream and its samples.
    vt::alDeleteBuffers(1, &buffer);
  }
}

}  // namespace

// Each call takes tens of milliseconds: a few more than the short runs of the
// test command give, so that one slow call does not decide the ratio.
BENCHMARK(ReadEntryAndBufferData)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(LoadSoundFromPackage)->Unit(benchmark::kMillisecond)->MinTime(0.3);

VT_RATIO("LoadSoundFromPackage/min_time:0.300", "ReadEntryAndBufferData/min_time:0.300", 1.3);

VT_RATIO_MAIN()
