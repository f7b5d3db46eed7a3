// What the texture manager tests share: the managers of this subsystem with
// a log and a file system of their own, and the log lines read back.
#ifndef VT_TESTS_TEXTURES_TEXTURE_TEST_SUPPORT_H
#define VT_TESTS_TEXTURES_TEXTURE_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "engine/managers.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texture.h"

namespace vt_test {

// Every texture-loading line, TX2D and TXC, in log order, as "TAG text: status".
inline std::vector<std::string> LoadLines() {
  std::vector<std::string> out;
  std::string bytes;
  ReadFileBytes(vt::kLogFileName, &bytes);
  for (const std::string& line : CrLfLines(bytes)) {
    for (const char* tag : {"TX2D", "-TXC"}) {
      size_t at = line.find(std::string("[") + tag + "][");
      if (at == std::string::npos) continue;
      std::string name = tag[0] == '-' ? "TXC" : "TX2D";
      out.push_back(name + " " + StatusText(line.substr(at + 6)));
    }
  }
  return out;
}

// A log, a file system and the 2D and compressed managers, as the engine
// makes them, without the engine.
class TextureManagers {
 public:
  TextureManagers() {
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
  }
  TestLog log;  // first: the managers log as they are made and freed
  vt::TFileSystem* files;
  vt::TTexture* texture;
  vt::TTextureCompressed* compressed;
};

}  // namespace vt_test

#endif
