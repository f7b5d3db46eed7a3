// The smallest Vortaine host: a window, a textured quad, Escape quits.
// `minimal --frames N [FILE]` quits by itself after N frames, writing the
// last one to FILE (TGA) when one is named.
#include <vortaine/vortaine.h>

#include <cstdlib>
#include <cstring>

using vortaine::Ref;

namespace {

Ref<IEngine> g_engine;
Ref<IOpenGL> g_gl;
Ref<ITexture> g_texture;
Ref<IInput> g_input;
uint32_t g_checker = 0;
int g_framesLeft = -1;
const char* g_screenshot = 0;

void Corner(float s, float t, float x, float y) {
  g_gl->TexCoord2(s, t);
  g_gl->Vertex2(x, y);
}

void VT_CALL Init() {
  // An 8 x 8 checker board made here, so the example needs no files.
  uint8_t pixels[8 * 8 * 3];
  for (int i = 0; i < 64; ++i) {
    bool light = ((i % 8) + (i / 8)) % 2 == 0;
    pixels[i * 3 + 0] = light ? 240 : 40;
    pixels[i * 3 + 1] = light ? 200 : 40;
    pixels[i * 3 + 2] = light ? 60 : 120;
  }
  g_checker = g_texture->LoadFromMemory(pixels, 8, 8, VT_GL_RGB, 0, 0, TText("checker"), 0);
}

void VT_CALL Render() {
  g_gl->Clear(1, 1);
  g_gl->Begin2D();
  g_texture->Enable();
  g_texture->Bind(g_checker);
  g_gl->BeginPrimitive(VT_GL_QUADS);
  Corner(0, 0, 100, 100);
  Corner(1, 0, 540, 100);
  Corner(1, 1, 540, 380);
  Corner(0, 1, 100, 380);
  g_gl->EndPrimitive();
  g_texture->Disable();
  if (g_framesLeft == 1 && g_screenshot) g_texture->Screenshot(TText(g_screenshot));
  g_gl->Flip();
  if (g_framesLeft > 0 && --g_framesLeft == 0) g_engine->Quit();
}

void VT_CALL Update() {
  if (g_input->IsKeyDown(VT_KEY_ESCAPE)) g_engine->Quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) g_framesLeft = std::atoi(argv[2]);
  if (argc >= 4) g_screenshot = argv[3];
  TDisplayMode mode = {};
  mode.ResX = 640;
  mode.ResY = 480;
  mode.Bpp = 32;
  mode.Frequency = -1;
  mode.Samples = -1;
  VortaineInit_mode(&mode, g_engine.Out());
  g_engine->GetOpenGL(g_gl.Out());
  g_engine->GetTexture(g_texture.Out());
  g_engine->GetInput(g_input.Out());
  g_engine->SetProc(PROC_INIT, Init);
  g_engine->SetProc(PROC_RENDER, Render);
  g_engine->SetProc(PROC_UPDATE, Update);
  g_engine->Run(60);
  g_input.Reset();
  g_texture.Reset();
  g_gl.Reset();
  g_engine.Reset();
  return 0;
}
