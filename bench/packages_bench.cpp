// The package lookup and entry decompression.
//
// Lookup: finding a name's record among 10,000 indexed entries through the
// name index, against a pass over the records that upper-cases both names at
// every record; and the whole OpenFile of a small entry beside them.
// Decompression: DecompressBuffer on 16 MiB of highly compressible data,
// against one zlib uncompress into a new buffer of the right size, and into
// one buffer reused by every call.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "host/sys_utils.h"
#include "io/sys_compress.h"
#include "io/sys_filesys.h"
#include "packer/package_builder.h"

namespace {

namespace fs = std::filesystem;

const int kEntries = 10000;
const int kProbes = 64;

// A directory of packages holding 10,000 small entries, indexed once.
struct IndexedPackages {
  std::string Directory;
  vt::TFileSystem* FileSystem = nullptr;
  std::vector<TText> Probes;  // names spread over the whole index, in other cases

  IndexedPackages() {
    fs::path dir = fs::temp_directory_path() / "vt_bench_packages";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Directory = dir.string();
    for (int p = 0; p < 4; ++p) {
      packer::TPackageBuilder builder;
      std::string error;
      for (int i = p * kEntries / 4; i < (p + 1) * kEntries / 4; ++i)
        builder.AddBytes("textures\\level" + std::to_string(i % 7) + "\\wall" + std::to_string(i) + ".tga",
                         "small resource " + std::to_string(i), &error);
      builder.Write((dir / ("pack" + std::to_string(p) + ".pkz")).string(), packer::TProgressFn(), &error);
    }
    FileSystem = new vt::TFileSystem();
    FileSystem->AddRef();
    FileSystem->AddPackages(TText(Directory));
    for (int k = 0; k < kProbes; ++k) {
      int i = (k * kEntries + kEntries / 2) / kProbes;
      Probes.push_back(
          TText(Directory + "\\TEXTURES\\Level" + std::to_string(i % 7) + "\\WALL" + std::to_string(i) + ".tga"));
    }
  }
};

IndexedPackages& Packages() {
  static IndexedPackages packages;
  return packages;
}

// The lookup without an index: every record's name upper-cased and compared.
const vt::TFSYS_rec* FindByScan(const std::vector<vt::TFSYS_rec>& entries, const TText& name) {
  for (const vt::TFSYS_rec& record : entries)
    if (vt::UpperText(record.FullName) == vt::UpperText(name)) return &record;
  return nullptr;
}

bool SameResults(IndexedPackages& p) {
  if (p.FileSystem->GetEntries().size() != static_cast<size_t>(kEntries)) return false;
  for (const TText& name : p.Probes) {
    const vt::TFSYS_rec* found = p.FileSystem->FindEntry(name);
    if (!found || found != FindByScan(p.FileSystem->GetEntries(), name)) return false;
  }
  return true;
}

void LookupByScan(benchmark::State& state) {
  IndexedPackages& p = Packages();
  if (!SameResults(p)) state.SkipWithError("the index and the scan disagree");
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindByScan(p.FileSystem->GetEntries(), p.Probes[k]));
    k = (k + 1) % p.Probes.size();
  }
}

void LookupByIndex(benchmark::State& state) {
  IndexedPackages& p = Packages();
  if (!SameResults(p)) state.SkipWithError("the index and the scan disagree");
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.FileSystem->FindEntry(p.Probes[k]));
    k = (k + 1) % p.Probes.size();
  }
}

void OpenFileOfASmallEntry(benchmark::State& state) {
  IndexedPackages& p = Packages();
  size_t k = 0;
  for (auto _ : state) {
    ICustomStream* stream = nullptr;
    p.FileSystem->OpenFile(p.Probes[k], &stream);
    if (!stream || stream->GetSize() <= 0) state.SkipWithError("entry not delivered");
    if (stream) stream->Release();
    k = (k + 1) % p.Probes.size();
  }
}

BENCHMARK(LookupByScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(LookupByIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenFileOfASmallEntry)->Unit(benchmark::kMicrosecond);
// The index must be at least 50 times faster than the scan.
VT_RATIO("LookupByIndex", "LookupByScan", 0.02);

// ---- Decompression -------------------------------------------------------------

const size_t kResourceSize = 16u << 20;

// A 16 MiB resource of the kind that packs well: rows of a repeating texel
// pattern with a little variation.
struct CompressibleResource {
  std::string Original;
  std::string Packed;
  CompressibleResource() : Original(kResourceSize, '\0') {
    for (size_t i = 0; i < kResourceSize; ++i)
      Original[i] = static_cast<char>((i % 64 < 32 ? 0x40 : 0x80) + ((i >> 14) & 7));
    uLongf size = compressBound(static_cast<uLong>(kResourceSize));
    Packed.resize(size);
    compress2(reinterpret_cast<Bytef*>(&Packed[0]), &size, reinterpret_cast<const Bytef*>(Original.data()),
              static_cast<uLong>(kResourceSize), 9);
    Packed.resize(size);
  }
};

// glibc moves its mmap threshold up to the size of the last large block
// freed, so an exact-size request is then served from recycled heap memory
// while a larger grown block gets a fresh mapping, whose first touch costs a
// page fault per 4 KiB. Left alone, the comparison would measure that
// difference instead of decompression; a fixed threshold above the sizes
// used here gives both sides recycled memory.
// (Windows' heap has no such thresholds.)
void SameMemoryForBothSides() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

CompressibleResource& Resource() {
  static CompressibleResource resource;
  static bool once = (SameMemoryForBothSides(), true);
  (void)once;
  return resource;
}

bool Uncompress(const CompressibleResource& r, Bytef* output) {
  uLongf size = static_cast<uLongf>(kResourceSize);
  return uncompress(output, &size, reinterpret_cast<const Bytef*>(r.Packed.data()),
                    static_cast<uLong>(r.Packed.size())) == Z_OK &&
         size == kResourceSize;
}

// The baseline: one uncompress into a new block of the right size, as a
// caller that knew the size would allocate it (DecompressBuffer also hands
// out a new block on every call).
void ZlibUncompress(benchmark::State& state) {
  CompressibleResource& r = Resource();
  for (auto _ : state) {
    Bytef* output = static_cast<Bytef*>(malloc(kResourceSize));
    if (!output || !Uncompress(r, output)) state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(output);
    free(output);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kResourceSize));
  state.counters["compressed"] = static_cast<double>(r.Packed.size());
}

// The same into one block reused by every iteration: inflate alone, without
// the cost of fresh memory.
void ZlibUncompressIntoWarmBlock(benchmark::State& state) {
  CompressibleResource& r = Resource();
  std::vector<Bytef> output(kResourceSize);
  for (auto _ : state) {
    if (!Uncompress(r, output.data())) state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kResourceSize));
}

void DecompressBuffer(benchmark::State& state) {
  CompressibleResource& r = Resource();
  for (auto _ : state) {
    void* output = nullptr;
    uint32_t size = 0;
    if (!vt::DecompressBuffer(r.Packed.data(), static_cast<uint32_t>(r.Packed.size()), 0, &output, &size) ||
        size != kResourceSize || memcmp(output, r.Original.data(), 64) != 0)
      state.SkipWithError("DecompressBuffer failed");
    benchmark::DoNotOptimize(output);
    vt::platform::FreeBlock(output);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kResourceSize));
}

// A block whose size is known in advance (TGL pixels): the engine's
// DecompressInto, against zlib and libdeflate into the same warm block.
void DecompressIntoKnownSize(benchmark::State& state) {
  CompressibleResource& r = Resource();
  std::vector<uint8_t> output(kResourceSize);
  for (auto _ : state) {
    if (!vt::DecompressInto(r.Packed.data(), static_cast<uint32_t>(r.Packed.size()), output.data(),
                            static_cast<uint32_t>(kResourceSize)) ||
        memcmp(output.data(), r.Original.data(), 64) != 0)
      state.SkipWithError("DecompressInto failed");
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kResourceSize));
}

void LibdeflateIntoWarmBlock(benchmark::State& state) {
  CompressibleResource& r = Resource();
  std::vector<uint8_t> output(kResourceSize);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    size_t out = 0;
    if (libdeflate_zlib_decompress(d, r.Packed.data(), r.Packed.size(), output.data(), kResourceSize, &out) !=
        LIBDEFLATE_SUCCESS)
      state.SkipWithError("libdeflate failed");
    benchmark::DoNotOptimize(output.data());
  }
  libdeflate_free_decompressor(d);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kResourceSize));
}

BENCHMARK(ZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(DecompressIntoKnownSize)->Unit(benchmark::kMillisecond);
BENCHMARK(LibdeflateIntoWarmBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibUncompressIntoWarmBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(DecompressBuffer)->Unit(benchmark::kMillisecond);
// At least the throughput of one uncompress call into a new block of the
// right size, without knowing the size.
VT_RATIO("DecompressBuffer", "ZlibUncompress", 1.0);
VT_RATIO("DecompressBuffer", "ZlibUncompressIntoWarmBlock", 1.25);
// Without the size, at least 0.9 of libdeflate's speed with it.
VT_RATIO("DecompressBuffer", "LibdeflateIntoWarmBlock", 1 / 0.9);
// A known size goes through libdeflate: at least 1.8x zlib, at most a few
// percent behind calling libdeflate directly.
VT_RATIO("DecompressIntoKnownSize", "ZlibUncompressIntoWarmBlock", 1 / 1.8);
VT_RATIO("DecompressIntoKnownSize", "LibdeflateIntoWarmBlock", 1.2);

}  // namespace

VT_RATIO_MAIN()
