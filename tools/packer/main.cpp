// packer: makes, lists and extracts the engine's "*.pkz" packages.
#include <iostream>

#include "packer/packer_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return packer::RunPacker(args, std::cout, std::cerr);
}
