// What the texture manager tests share: the managers of this subsystem with
// a log and a file system of their own, and the log lines read back.
#ifndef VT_TESTS_TEXTURES_TEXTURE_TEST_SUPPORT_H
#define VT_TESTS_TEXTURES_TEXTURE_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "core/registry.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texqube.h"
#include "textures/sys_texture.h"
#include "textures/sys_texture_1D.h"
#include "textures/sys_texture_3D.h"

namespace vt_test {

// Every texture-loading line of the five managers, in log order, as
// "TAG text: status".
inline std::vector<std::string> LoadLines() {
  std::vector<std::string> out;
  std::string bytes;
  ReadFileBytes(vt::kLogFileName, &bytes);
  for (const std::string& line : CrLfLines(bytes)) {
    for (const char* tag : {"TX1D", "TX2D", "TX3D", "-TXC", "-TXQ"}) {
      size_t at = line.find(std::string("[") + tag + "][");
      if (at == std::string::npos) continue;
      std::string name = tag[0] == '-' ? tag + 1 : tag;
      out.push_back(name + " " + StatusText(line.substr(at + 6)));
    }
  }
  return out;
}

// A log, a file system and the five texture managers, made in the engine's
// order, without the engine.
class TextureManagers {
 public:
  TextureManagers() {
    files = Make(new vt::TFileSystem(), &vt::g.FileSystem);
    texture1D = Make(new vt::TTexture1D(), &vt::g.Texture1D);
    texture = Make(new vt::TTexture(), &vt::g.Texture);
    texture3D = Make(new vt::TTexture3D(), &vt::g.Texture3D);
    compressed = Make(new vt::TTextureCompressed(), &vt::g.TextureCompressed);
    qube = Make(new vt::TTextureQube(), &vt::g.TextureQube);
  }
  ~TextureManagers() {
    qube->Release();
    compressed->Release();
    texture3D->Release();
    texture->Release();
    texture1D->Release();
    files->Release();
    vt::g.FileSystem = nullptr;
  }
  TestLog log;  // first: the managers log as they are made and freed
  vt::TFileSystem* files;
  vt::TTexture1D* texture1D;
  vt::TTexture* texture;
  vt::TTexture3D* texture3D;
  vt::TTextureCompressed* compressed;
  vt::TTextureQube* qube;

 private:
  template <class T>
  static T* Make(T* manager, T** global) {
    manager->AddRef();
    *global = manager;
    return manager;
  }
};

}  // namespace vt_test

#endif
