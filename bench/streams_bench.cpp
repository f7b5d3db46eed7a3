// Filling a memory stream one byte at a time. The baseline is one write of the
// whole block; the second comparison is a stream that grows its block to the
// exact size on every write (written out here as the reference), which costs
// time quadratic in the size, against the engine's stream at the same size.
#include <string.h>

#include <memory>
#include <vector>

#include "bench/ratio.h"
#include "io/sys_classes.h"

namespace {

const int kMiB = 1 << 20;

// The exact-reallocation form: a new block of exactly Position + count bytes.
class ExactGrowthStream {
 public:
  void Write(const void* buffer, uint32_t count) {
    if (count > size_ - position_) {
      uint8_t* block = new uint8_t[position_ + count];
      if (size_) memcpy(block, memory_.get(), size_);
      memory_.reset(block);
      size_ = position_ + count;
    }
    memcpy(memory_.get() + position_, buffer, count);
    position_ += count;
  }
  uint32_t Size() const { return size_; }

 private:
  std::unique_ptr<uint8_t[]> memory_;
  uint32_t position_ = 0, size_ = 0;
};

void EngineStreamByteByByte(benchmark::State& state) {
  const int bytes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vt::TMemoryStream* m = new vt::TMemoryStream();
    m->AddRef();
    for (int i = 0; i < bytes; ++i) {
      char c = static_cast<char>(i);
      m->Write(&c, 1);
    }
    benchmark::DoNotOptimize(m->GetSize());
    m->Release();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void EngineStreamOneWrite(benchmark::State& state) {
  const int bytes = static_cast<int>(state.range(0));
  std::vector<char> data(static_cast<size_t>(bytes), 'x');
  for (auto _ : state) {
    vt::TMemoryStream* m = new vt::TMemoryStream();
    m->AddRef();
    m->Write(data.data(), bytes);
    benchmark::DoNotOptimize(m->GetSize());
    m->Release();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void ExactGrowthByteByByte(benchmark::State& state) {
  const int bytes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ExactGrowthStream m;
    for (int i = 0; i < bytes; ++i) {
      char c = static_cast<char>(i);
      m.Write(&c, 1);
    }
    benchmark::DoNotOptimize(m.Size());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// A copy runs in bounded steps whatever count it is given. It passes every
// byte through its step buffer (two copies to the one of a whole write, so
// about twice the time, with room for a loaded machine);
// room made first for what the source holds keeps the target from growing
// step by step, which costs some 20 times more.
void EngineStreamCopyFrom(benchmark::State& state) {
  const int bytes = static_cast<int>(state.range(0));
  std::vector<char> data(static_cast<size_t>(bytes), 'x');
  vt::TMemoryStream* source = new vt::TMemoryStream();
  source->AddRef();
  source->Write(data.data(), bytes);
  for (auto _ : state) {
    source->Seek(0, SEEK_FROM_BEGINNING);
    vt::TMemoryStream* m = new vt::TMemoryStream();
    m->AddRef();
    m->CopyFrom(source, 0x7FFFFFFF);
    benchmark::DoNotOptimize(m->GetSize());
    m->Release();
  }
  source->Release();
  state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK(EngineStreamOneWrite)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineStreamCopyFrom)->Arg(16 * kMiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineStreamByteByByte)->Arg(kMiB)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);
// Quadratic: 1 MiB would take minutes, so the comparison runs at 64 KiB.
BENCHMARK(ExactGrowthByteByByte)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

// Reported, no target: a one-byte Write through the interface is a call
// that cannot be inlined (a fraction of a nanosecond per byte), against a
// copy that moves many bytes per cycle; no call can come within a fixed
// factor of that.
VT_RATIO("EngineStreamByteByByte/1048576", "EngineStreamOneWrite/1048576", 0);
VT_RATIO("EngineStreamByteByByte/65536", "ExactGrowthByteByByte/65536", 0.01);
VT_RATIO("EngineStreamCopyFrom/16777216", "EngineStreamOneWrite/16777216", 2.5);

}  // namespace

VT_RATIO_MAIN()
