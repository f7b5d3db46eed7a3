// modelconv: turns model files into the engine's model format.
#include <iostream>

#include "modelconv/modelconv_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return modelconv::RunModelconv(args, std::cout, std::cerr);
}
