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
#include "io/sys_filesys.h"
#include "packer/package_builder.h"

namespace {

namespace fs = std::filesystem;

const int kEntries = 10000;

std::string EntryName(int i) { return "textures/level" + std::to_string(i % 7) + "/wall" + std::to_string(i) + ".txt"; }

std::string EntryBytes(int i) {
  std::string s;
  for (int k = 0; k < 20; ++k) s += "resource " + std::to_string(i) + " line " + std::to_string(k) + "\n";
  return s;
}

void Put16(std::string& out, uint32_t v) { out.append({char(v & 0xFF), char((v >> 8) & 0xFF)}); }
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string RawDeflate(const std::string& data) {
  z_stream zs = {};
  deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// A plain zip file: deflated entries, a central directory, its end record.
void WriteZip(const std::string& path) {
  std::string zip, central;
  for (int i = 0; i < kEntries; ++i) {
    std::string name = EntryName(i), data = EntryBytes(i), packed = RawDeflate(data);
    uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
    uint32_t offset = static_cast<uint32_t>(zip.size());
    Put32(zip, 0x04034b50);
    Put16(zip, 20), Put16(zip, 0), Put16(zip, 8), Put16(zip, 0), Put16(zip, 0);
    Put32(zip, crc), Put32(zip, uint32_t(packed.size())), Put32(zip, uint32_t(data.size()));
    Put16(zip, uint32_t(name.size())), Put16(zip, 0);
    zip += name + packed;
    Put32(central, 0x02014b50);
    Put16(central, 20), Put16(central, 20), Put16(central, 0), Put16(central, 8), Put16(central, 0), Put16(central, 0);
    Put32(central, crc), Put32(central, uint32_t(packed.size())), Put32(central, uint32_t(data.size()));
    Put16(central, uint32_t(name.size())), Put16(central, 0), Put16(central, 0), Put16(central, 0), Put16(central, 0);
    Put32(central, 0), Put32(central, offset);
    central += name;
  }
  uint32_t at = static_cast<uint32_t>(zip.size());
  zip += central;
  Put32(zip, 0x06054b50);
  Put16(zip, 0), Put16(zip, 0), Put16(zip, kEntries), Put16(zip, kEntries);
  Put32(zip, uint32_t(central.size())), Put32(zip, at), Put16(zip, 0);
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(zip.data(), 1, zip.size(), f);
  std::fclose(f);
}

struct Archives {
  std::string Dir, Zip;
  vt::TFileSystem* FileSystem = nullptr;
  irr::IrrlichtDevice* Irrlicht = nullptr;
  std::vector<int> Order;  // one random order of every entry
  size_t Expected = 0;     // bytes of all entries

  Archives() {
    fs::path dir = fs::temp_directory_path() / "vt_bench_package_peers";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Dir = dir.string();
    Zip = (dir / "data.zip").string();
    WriteZip(Zip);
    packer::TPackageBuilder builder;
    std::string error;
    for (int i = 0; i < kEntries; ++i) {
      std::string name = EntryName(i);
      for (char& c : name)
        if (c == '/') c = '\\';
      builder.AddBytes(name, EntryBytes(i), &error);
      Expected += EntryBytes(i).size();
    }
    fs::create_directories(dir / "pkg");
    builder.Write((dir / "pkg" / "data.pkz").string(), packer::TProgressFn(), &error);
    FileSystem = new vt::TFileSystem();
    FileSystem->AddRef();
    FileSystem->AddPackages(TText((dir / "pkg").string()));

    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    Irrlicht = irr::createDeviceEx(params);
    Irrlicht->getFileSystem()->addFileArchive(Zip.c_str(), true, false, irr::io::EFAT_ZIP);

    PHYSFS_init(nullptr);
    PHYSFS_mount(Zip.c_str(), nullptr, 1);

    for (int i = 0; i < kEntries; ++i) Order.push_back(i);
    std::shuffle(Order.begin(), Order.end(), std::mt19937(7));
  }
};

Archives& Shared() {
  static Archives a;
  return a;
}

void EnginePackage(benchmark::State& state) {
  Archives& a = Shared();
  std::vector<TText> names;
  for (int i : a.Order) {
    std::string name = a.Dir + "/pkg\\" + EntryName(i);
    for (size_t k = a.Dir.size() + 4; k < name.size(); ++k)
      if (name[k] == '/') name[k] = '\\';
    names.push_back(TText(name));
  }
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
    if (total != a.Expected) state.SkipWithError("the engine read other bytes");
  }
}

void IrrlichtZip(benchmark::State& state) {
  Archives& a = Shared();
  irr::io::IFileSystem* fs = a.Irrlicht->getFileSystem();
  std::vector<irr::io::path> names;
  for (int i : a.Order) names.push_back(irr::io::path(EntryName(i).c_str()));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    size_t total = 0;
    for (const irr::io::path& name : names) {
      irr::io::IReadFile* f = fs->createAndOpenFile(name);
      if (!f) continue;
      total += static_cast<size_t>(f->read(buffer.data(), static_cast<irr::u32>(f->getSize())));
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
