// What every example shares: a 640 x 480 window and the test command's way
// of running one. `example --frames N FILE` quits by itself after N frames
// and writes the last one to FILE (TGA); without arguments an example runs
// until Escape or the window's close box.
#ifndef VORTAINE_EXAMPLE_H
#define VORTAINE_EXAMPLE_H

#include <vortaine/vortaine.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The examples spell the engine's smart pointer Ref<T>.
using vortaine::Ref;

namespace example {

struct Run {
  int framesLeft = -1;
  const char* screenshot = nullptr;
};

inline Run& State() {
  static Run run;
  return run;
}

// Makes the engine with a 640 x 480 window, reading the frame count and the
// screenshot file from the command line.
inline void Start(int argc, char** argv, IEngine** engine) {
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) State().framesLeft = std::atoi(argv[2]);
  if (argc >= 4) State().screenshot = argv[3];
  TDisplayMode mode = {};
  mode.ResX = 640;
  mode.ResY = 480;
  mode.Bpp = 32;
  mode.Frequency = -1;
  mode.Samples = -1;
  VortaineInit_mode(&mode, engine);
}

// Ends a frame: the screenshot on the last counted frame, the buffer swap,
// and Quit once the count runs out or Escape is down.
inline void EndFrame(IEngine* engine) {
  Run& run = State();
  Ref<IOpenGL> gl;
  engine->GetOpenGL(gl.Out());
  if (run.framesLeft == 1 && run.screenshot) {
    Ref<ITexture> textures;
    engine->GetTexture(textures.Out());
    textures->Screenshot(TText(run.screenshot));
  }
  gl->Flip();
  Ref<IInput> input;
  engine->GetInput(input.Out());
  if ((run.framesLeft > 0 && --run.framesLeft == 0) || input->IsKeyDown(VT_KEY_ESCAPE)) engine->Quit();
}

}  // namespace example

#endif
