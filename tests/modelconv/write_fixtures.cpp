// Writes the converter's fixtures into a directory and converts each with
// the converter's own code: the model files the geometry tests draw in
// either build (the Windows one cannot run the converter itself).
//   modelconv_fixtures DIRECTORY
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "modelconv/modelconv_cli.h"
#include "modelconv/source_fixtures.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: modelconv_fixtures DIRECTORY\n";
    return 2;
  }
  fs::path dir = argv[1];
  fs::create_directories(dir);
  const std::pair<const char*, std::string> sources[] = {
      {"square.obj", vt_test::ObjQuad(0.75f)},
      {"walk.md2", vt_test::Md2File({0, 32, 64})},
      {"walk.md3", vt_test::Md3File({0, 32 * 64, 64 * 64})},
      {"sway.gltf", vt_test::SkinnedGltf()},
      {"sway.glb", vt_test::SkinnedGltf(true)},
  };
  for (const auto& s : sources) std::ofstream((dir / s.first).string(), std::ios::binary) << s.second;
  const std::vector<std::string> jobs[] = {
      {"square.obj", "square.mdl"},
      {"--scale", "0.015625", "walk.md2", "md2.mdl"},
      {"--scale", "0.015625", "walk.md3", "md3.mdl"},
      {"--fps", "2", "sway.gltf", "gltf.mdl"},
      {"--fps", "2", "sway.glb", "glb.mdl"},
  };
  for (std::vector<std::string> args : jobs) {
    args.push_back("-q");
    for (size_t i = args.size() - 3; i < args.size() - 1; ++i) args[i] = (dir / args[i]).string();
    if (modelconv::RunModelconv(args, std::cout, std::cerr) != 0) return 1;
  }
  return 0;
}
