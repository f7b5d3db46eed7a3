// What the texture manager tests share: the managers of this subsystem with
// a log and a file system of their own, and the log lines read back.
#ifndef VT_TESTS_TEXTURES_TEXTURE_TEST_SUPPORT_H
#define VT_TESTS_TEXTURES_TEXTURE_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "engine/managers.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "support/scratch_dir.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texture.h"

namespace vt_test {

// The lines of one tag: plain lines as their text, status lines as
// "text: status" with the padding dashes taken off.
inline std::vector<std::string> TaggedLines(const std::string& tag) {
  std::string padded = "[" + std::string(tag.size() < 4 ? 4 - tag.size() : 0, '-') + tag + "]";
  std::string bytes;
  ReadFileBytes(vt::kLogFileName, &bytes);
  std::vector<std::string> out;
  for (const std::string& line : CrLfLines(bytes)) {
    size_t at = line.find(padded);
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + padded.size());
    if (!rest.empty() && rest[0] == '\t') {
      out.push_back(rest.substr(1));
      continue;
    }
    size_t close = rest.find(']');
    if (rest.size() < 2 || rest[0] != '[' || close == std::string::npos) continue;
    auto undash = [](const std::string& s) {
      size_t i = s.find_first_not_of('-');
      return i == std::string::npos ? std::string() : s.substr(i);
    };
    out.push_back(undash(rest.substr(1, close - 1)) + ": " + undash(rest.substr(close + 2, rest.size() - close - 3)));
  }
  return out;
}

// Every texture-loading line, TX2D and TXC, in log order, as "TAG text: status".
inline std::vector<std::string> LoadLines() {
  std::vector<std::string> out;
  std::string bytes;
  ReadFileBytes(vt::kLogFileName, &bytes);
  for (const std::string& line : CrLfLines(bytes)) {
    for (const char* tag : {"TX2D", "-TXC"}) {
      size_t at = line.find(std::string("[") + tag + "][");
      if (at == std::string::npos) continue;
      std::string rest = line.substr(at + 7);
      size_t close = rest.find(']');
      auto undash = [](const std::string& s) {
        size_t i = s.find_first_not_of('-');
        return i == std::string::npos ? std::string() : s.substr(i);
      };
      std::string name = tag[0] == '-' ? "TXC" : "TX2D";
      out.push_back(name + " " + undash(rest.substr(0, close)) + ": " +
                    undash(rest.substr(close + 2, rest.size() - close - 3)));
    }
  }
  return out;
}

// A log, a file system and the 2D and compressed managers, as the engine
// makes them, without the engine.
class TextureManagers {
 public:
  TextureManagers() {
    vt::TruncateLogFile();
    log = new vt::TLog();
    log->AddRef();
    vt::g.Log = log;
    files = new vt::TFileSystem();
    files->AddRef();
    vt::g.FileSystem = files;
    texture = new vt::TTexture();
    texture->AddRef();
    vt::g.Texture = texture;
    compressed = new vt::TTextureCompressed();
    compressed->AddRef();
    vt::g.TextureCompressed = compressed;
  }
  ~TextureManagers() {
    compressed->Release();
    texture->Release();
    files->Release();
    vt::g.FileSystem = nullptr;
    vt::g.Texture = nullptr;
    vt::g.TextureCompressed = nullptr;
    vt::g.Log = nullptr;
    log->Release();
  }
  vt::TLog* log;
  vt::TFileSystem* files;
  vt::TTexture* texture;
  vt::TTextureCompressed* compressed;
};

}  // namespace vt_test

#endif
