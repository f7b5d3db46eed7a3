// The window and input: the display mode the engine runs in, the keyboard,
// the mouse, and the engine's bitmap font. A bar lights while any of the
// arrow keys or the left button is down; a square follows the mouse.
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IInput> input;
Ref<IWindow> window;

void Rectangle(float x, float y, float w, float h) {
  gl->BeginPrimitive(VT_GL_QUADS);
  gl->Vertex2(x, y);
  gl->Vertex2(x + w, y);
  gl->Vertex2(x + w, y + h);
  gl->Vertex2(x, y + h);
  gl->EndPrimitive();
}

bool AnyArrowOrButton() {
  return input->IsKeyDown(VT_KEY_LEFT) || input->IsKeyDown(VT_KEY_RIGHT) || input->IsKeyDown(VT_KEY_UP) ||
         input->IsKeyDown(VT_KEY_DOWN) || input->IsLeftButton();
}

void VT_CALL Render() {
  gl->SetClearColor(0.12f, 0.24f, 0.36f, 1);  // (30, 60, 90)
  gl->Clear(1, 1);
  gl->Begin2D();  // (0, 0) is the top-left corner, y grows downwards
  // The bar: red while nothing is pressed, green while something is.
  if (AnyArrowOrButton())
    gl->Color3(0, 1, 0);
  else
    gl->Color3(1, 0, 0);
  Rectangle(560, 20, 60, 40);
  TPoint mouse;
  input->GetMousePos(mouse);
  gl->Color3(1, 1, 1);
  Rectangle(float(mouse.X) - 4, float(mouse.Y) - 4, 8, 8);
  TDisplayMode mode;
  window->GetDisplayMode(mode);
  char line[64];
  std::snprintf(line, sizeof line, "%d x %d, full screen %s", int(mode.ResX), int(mode.ResY),
                mode.Fullscreen ? "on" : "off");
  gl->PrintText(TText(line), gl->GetDefaultFont(), 20, 40);
  example::EndFrame(engine.Get());
}

// Every window message reaches the host first: here, key presses are told to
// the log.
void VT_CALL Message(uint32_t message, TMessageParam wParam, TMessageParam) {
  if (message != VT_WM_KEYDOWN) return;
  Ref<ILog> log;
  engine->GetLog(log.Out());
  char text[32];
  std::snprintf(text, sizeof text, "key 0x%02X down", unsigned(wParam));
  log->PrintTag(TText("HOST"), TText(text));
}

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetInput(input.Out());
  engine->GetWindow(window.Out());
  engine->SetProc(PROC_RENDER, Render);
  engine->SetMessageProc(Message);
  engine->Run(60);
  return 0;
}
