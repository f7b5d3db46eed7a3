// Writing 1 MiB into a memory stream one byte at a time, against one write of
// the whole MiB. Growing the block to the exact size on every write would
// make the byte-wise case quadratic; the ratio shows it stays linear.
#include <benchmark/benchmark.h>

#include <vector>

#include "io/sys_classes.h"

namespace {

const int kMiB = 1 << 20;

void FillByteByByte(benchmark::State& state) {
  for (auto _ : state) {
    vt::TMemoryStream* m = new vt::TMemoryStream();
    m->AddRef();
    for (int i = 0; i < kMiB; ++i) {
      char c = static_cast<char>(i);
      m->Write(&c, 1);
    }
    benchmark::DoNotOptimize(m->GetSize());
    m->Release();
  }
  state.SetBytesProcessed(state.iterations() * kMiB);
}

void FillInOneWrite(benchmark::State& state) {
  std::vector<char> bytes(kMiB, 'x');
  for (auto _ : state) {
    vt::TMemoryStream* m = new vt::TMemoryStream();
    m->AddRef();
    m->Write(bytes.data(), kMiB);
    benchmark::DoNotOptimize(m->GetSize());
    m->Release();
  }
  state.SetBytesProcessed(state.iterations() * kMiB);
}

BENCHMARK(FillInOneWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillByteByByte)->Unit(benchmark::kMicrosecond);

}  // namespace
