// A plain zip file for the archive readers the engine is measured against:
// deflated entries, a central directory and its end record.
#ifndef VT_BENCH_ZIP_WRITER_H
#define VT_BENCH_ZIP_WRITER_H

#include <zlib.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vt_bench {

// Builds a whole zip archive in memory, then writes it out in one go. WriteZip packs each file
// with RawDeflate, appends its local header and data to one string and its directory record to
// another, then joins the two and adds the end record. Put16 and Put32 append numbers low byte
// first, whatever the host's byte order.
inline void Put16(std::string& out, uint32_t v) { out.append({char(v & 0xFF), char((v >> 8) & 0xFF)}); }
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

inline std::string RawDeflate(const std::string& data) {
  z_stream zs = {};
  // Negative window bits give a bare deflate stream without zlib's header and checksum, the form a
  // zip entry holds.
  deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so that one deflate call with Z_FINISH can complete; total_out then
  // gives the length to keep.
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

inline void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  std::string zip, central;
  for (const auto& f : files) {
    std::string packed = RawDeflate(f.second);
    uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(f.second.data()), f.second.size()));
    // Taken before the header is appended, so it is where this entry starts: 0 for the first;
    // after a 5-byte name and 100 packed bytes, 30 + 5 + 100 = 135.
    uint32_t offset = static_cast<uint32_t>(zip.size());
    Put32(zip, 0x04034b50);
    Put16(zip, 20), Put16(zip, 0), Put16(zip, 8), Put16(zip, 0), Put16(zip, 0);
    Put32(zip, crc), Put32(zip, uint32_t(packed.size())), Put32(zip, uint32_t(f.second.size()));
    Put16(zip, uint32_t(f.first.size())), Put16(zip, 0);
    zip += f.first + packed;
    Put32(central, 0x02014b50);
    Put16(central, 20), Put16(central, 20), Put16(central, 0), Put16(central, 8), Put16(central, 0), Put16(central, 0);
    Put32(central, crc), Put32(central, uint32_t(packed.size())), Put32(central, uint32_t(f.second.size()));
    Put16(central, uint32_t(f.first.size())), Put16(central, 0), Put16(central, 0), Put16(central, 0),
        Put16(central, 0);
    Put32(central, 0), Put32(central, offset);
    central += f.first;
  }
  // The directory's start, which the end record needs; it must be read before central is appended.
  uint32_t at = static_cast<uint32_t>(zip.size());
  zip += central;
  Put32(zip, 0x06054b50);
  Put16(zip, 0), Put16(zip, 0), Put16(zip, uint32_t(files.size())), Put16(zip, uint32_t(files.size()));
  Put32(zip, uint32_t(central.size())), Put32(zip, at), Put16(zip, 0);
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(zip.data(), 1, zip.size(), out);
  std::fclose(out);
}

}  // namespace vt_bench

#endif
