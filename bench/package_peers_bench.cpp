// The package file system against the archive readers hosts would use
// instead: Irrlicht's zip archive and PhysicsFS, on the same 10,000 small
// entries (each zlib-compressed in the engine's package, deflated in the
// zip), opened and read whole in one random order.
#include <irrlicht/irrlicht.h>
#include <physfs.h>
#include <zlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "bench/zip_writer.h"
#include "io/sys_filesys.h"
#include "packer/package_builder.h"

namespace {

namespace fs = std::filesystem;

const int kEntries = 10000;

// The wall number is the index itself, so names never repeat: entry 10 is
// textures/level3/wall10.txt.
std::string EntryName(int i) { return "textures/level" + std::to_string(i % 7) + "/wall" + std::to_string(i) + ".txt"; }

// Twenty nearly equal lines keep an entry small and compressible: 370 bytes for entry 0, 430 for
// entry 9999.
std::string EntryBytes(int i) {
  std::string s;
  for (int k = 0; k < 20; ++k) s += "resource " + std::to_string(i) + " line " + std::to_string(k) + "\n";
  return s;
}

// The same entries as a zip file.
void WriteZip(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < kEntries; ++i) files.push_back({EntryName(i), EntryBytes(i)});
  vt_bench::WriteZip(path, files);
}

// Builds both archives from the same generated entries and opens them in all three readers, so the
// benchmarks differ only in who reads. The constructor must finish writing each archive before a
// reader is given it.
struct Archives {
  std::string Dir, Zip;
  vt::TFileSystem* FileSystem = nullptr;
  irr::IrrlichtDevice* Irrlicht = nullptr;
  std::vector<int> Order;  // one random order of every entry
  size_t Expected = 0;     // bytes of all entries

  Archives() {
    fs::path dir = fs::temp_directory_path() / "vt_bench_package_peers";
    // Leftovers of an earlier run go first, so the readers see only the archives written below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Dir = dir.string();
    Zip = (dir / "data.zip").string();
    WriteZip(Zip);
    packer::TPackageBuilder builder;
    std::string error;
    for (int i = 0; i < kEntries; ++i) {
      std::string name = EntryName(i);
      // The package stores its names with backslashes, while the zip keeps the forward slashes of
      // EntryName.
      for (char& c : name)
        if (c == '/') c = '\\';
      builder.AddBytes(name, EntryBytes(i), &error);
      Expected += EntryBytes(i).size();
    }
    // The package gets a directory of its own because AddPackages is given a directory, not a
    // file; the zip stays outside it.
    fs::create_directories(dir / "pkg");
    builder.Write((dir / "pkg" / "data.pkz").string(), packer::TProgressFn(), &error);
    FileSystem = new vt::TFileSystem();
    FileSystem->AddRef();
    FileSystem->AddPackages(TText((dir / "pkg").string()));

    irr::SIrrlichtCreationParameters params;
    // The null driver needs no window or display; only the device's file system is used.
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    Irrlicht = irr::createDeviceEx(params);
    // The flags ignore case but keep the paths, so entries are found by their full names.
    Irrlicht->getFileSystem()->addFileArchive(Zip.c_str(), true, false, irr::io::EFAT_ZIP);

    PHYSFS_init(nullptr);
    // A null mount point puts the zip at the root, so EntryName works unchanged as a lookup name.
    PHYSFS_mount(Zip.c_str(), nullptr, 1);

    for (int i = 0; i < kEntries; ++i) Order.push_back(i);
    // The fixed seed repeats the shuffle from run to run, and all three benchmarks walk this one
    // order.
    std::shuffle(Order.begin(), Order.end(), std::mt19937(7));
  }
};

// Built on the first call, which each benchmark makes before its timed loop, then shared by the
// rest.
Archives& Shared() {
  static Archives a;
  return a;
}

void EnginePackage(benchmark::State& state) {
  Archives& a = Shared();
  std::vector<TText> names;
  for (int i : a.Order) {
    std::string name = a.Dir + "/pkg\\" + EntryName(i);
    // The start index skips Dir and the four characters of "/pkg", so only the entry's part
    // changes: with Dir /tmp/x, entry 10 becomes /tmp/x/pkg\textures\level3\wall10.txt.
    for (size_t k = a.Dir.size() + 4; k < name.size(); ++k)
      if (name[k] == '/') name[k] = '\\';
    names.push_back(TText(name));
  }
  // 64 KiB holds any entry whole, the largest being 430 bytes, so one read per file is enough.
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    size_t total = 0;
    for (const TText& name : names) {
      ICustomStream* s = nullptr;
      a.FileSystem->OpenFile(name, &s);
      if (!s) continue;
      total += static_cast<size_t>(s->Read(buffer.data(), s->GetSize()));
      s->Release();
    }
    // A file that failed to open was skipped and leaves the total short, so it ends up here as an
    // error rather than as a faster time.
    if (total != a.Expected) state.SkipWithError("the engine read other bytes");
  }
}

void IrrlichtZip(benchmark::State& state) {
  Archives& a = Shared();
  irr::io::IFileSystem* fs = a.Irrlicht->getFileSystem();
  std::vector<irr::io::path> names;
  // Names are converted ahead of the loop, so the clock covers only opening, reading and closing.
  for (int i : a.Order) names.push_back(irr::io::path(EntryName(i).c_str()));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    size_t total = 0;
    for (const irr::io::path& name : names) {
      irr::io::IReadFile* f = fs->createAndOpenFile(name);
      if (!f) continue;
      total += static_cast<size_t>(f->read(buffer.data(), static_cast<irr::u32>(f->getSize())));
      // createAndOpenFile hands over a reference, which drop gives back; this closes the file
      // within the timed work, as Release does for the engine.
      f->drop();
    }
    if (total != a.Expected) state.SkipWithError("Irrlicht read other bytes");
  }
}

void PhysFSZip(benchmark::State& state) {
  Archives& a = Shared();
  std::vector<std::string> names;
  for (int i : a.Order) names.push_back(EntryName(i));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& name : names) {
      PHYSFS_File* f = PHYSFS_openRead(name.c_str());
      if (!f) continue;
      total +=
          static_cast<size_t>(PHYSFS_readBytes(f, buffer.data(), static_cast<PHYSFS_uint64>(PHYSFS_fileLength(f))));
      PHYSFS_close(f);
    }
    if (total != a.Expected) state.SkipWithError("PhysicsFS read other bytes");
  }
}

BENCHMARK(EnginePackage)->Unit(benchmark::kMillisecond);
BENCHMARK(IrrlichtZip)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysFSZip)->Unit(benchmark::kMillisecond);
// At least as fast as Irrlicht's zip archive, though the engine opens and
// locks the package for every lookup and keeps no handle between calls.
VT_RATIO("EnginePackage", "IrrlichtZip", 1.0);
VT_RATIO("EnginePackage", "PhysFSZip", 1.0);

}  // namespace

VT_RATIO_MAIN()
