// The demo's command line.
#ifndef VT_DEMO_OPTIONS_H
#define VT_DEMO_OPTIONS_H

#include <string>
#include <utility>
#include <vector>

namespace demo {

struct TOptions {
  int Frames = 0;          // > 0: render this many frames, take the screenshot, quit
  std::string Screenshot;  // file written after the last frame (".tga" or, for any other extension, BMP)
  // Earlier screenshots: (frame, file) pairs, each written after its frame.
  std::vector<std::pair<int, std::string>> EarlyShots;
  std::string Off;  // the keys of the effects that start switched off
  int Width = 800;
  int Height = 600;
  bool Help = false;
};

extern const char kUsage[];

// False with a message for an unknown option or a bad value.
bool ParseOptions(const std::vector<std::string>& args, TOptions* options, std::string* error);

}  // namespace demo

#endif
