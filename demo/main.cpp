// The demo host: a walk through a small textured, lit hall that shows what
// each of the engine's managers does. It uses the engine as any host does,
// through the public headers and the library: the package of its textures,
// shaders, model and sounds (made by the build) is registered with the file
// system, everything is loaded from it, the camera follows the keys and the
// mouse, the number keys switch the effects, and the render callback draws
// through the OpenGL device.
#include <cstdio>
#include <string>
#include <vector>

#include "engine_parts.h"
#include "frame_rate.h"
#include "host_paths.h"
#include "options.h"
#include "scene.h"
#include "showcase.h"

namespace demo {
namespace {

const uint32_t WM_MOUSEMOVE = 0x0200;
const uint8_t VK_ESCAPE = 0x1B;
const uint8_t VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;

const int kUpdatesPerSecond = 60;
const float kWalkStep = 0.08f;      // units per update
const float kTurnStep = 2.0f;       // degrees per update, arrow keys
const float kMouseDegrees = 0.15f;  // per pixel
const float kPitchLimit = 80.0f;
// A timed run's world clock advances by this much a frame, so that its
// screenshots show the same moments however fast the machine draws.
const double kTimedFrameSeconds = 1.0 / 30;

struct TDemo {
  TOptions Options;
  std::string DataDir;  // where the package is, as the engine spells it

  Ref<IEngine> Engine;
  Ref<ILog> Log;
  Ref<IWindow> Window;
  Ref<IInput> Input;
  Ref<IFileSystem> FileSystem;
  Ref<IOpenGL> GL;
  Ref<ITexture> Texture;
  Ref<ITexture1D> Texture1D;
  Ref<ITexture3D> Texture3D;
  Ref<ITextureQube> TextureQube;
  Ref<IModel> Model;
  Ref<IFrameBufferObject> FrameBuffer;
  Ref<IVertexFragmentProgram> Programs;
  Ref<IParticleSystem> Particles;
  Ref<IOcclusion> Occlusion;
  Ref<IOpenAL> Sound;
  Ref<ICamera> Camera;

  TShowcase Showcase;
  TEffects Effects;
  std::vector<bool> KeysHeld;  // each effect's key, at the last update

  TSceneTextures Textures;
  bool TexturesMissing = false;
  bool MouseSeen = false;        // the first mouse message only tells where the pointer is
  int MouseDX = 0, MouseDY = 0;  // pointer movement since the last update
  int Updates = 0;
  int FramesDrawn = 0;
  TFrameRate FrameRate;
  bool ScreenshotTaken = false;
};

TDemo* g_demo = 0;

void Log(const std::string& text) { g_demo->Log->PrintTag(TText("DEMO"), TText(text)); }

// --- camera -----------------------------------------------------------------

void PlaceCamera() {
  TVector3 position = {0, kEyeHeight, -9};
  TVector3 angles = {-6, 0, 0};
  g_demo->Camera->SetPositionAngles(position, angles);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// Walking keeps the height; turning keeps the pitch short of straight up or down.
void MoveCamera(float forward, float strafeLeft, float pitch, float yaw) {
  ICamera* cam = g_demo->Camera.Get();
  if (forward != 0) cam->MoveForward(forward);
  if (strafeLeft != 0) cam->StrafeLeft(strafeLeft);
  TVector3 p = cam->GetPosition();
  p.X = Clamp(p.X, -kWalkLimit, kWalkLimit);
  p.Z = Clamp(p.Z, -kWalkLimit, kWalkLimit);
  cam->SetPosition(p);
  TVector3 a = cam->GetAngles();
  a.X = Clamp(a.X + pitch, -kPitchLimit, kPitchLimit);
  a.Y += yaw;
  cam->SetAngles(a);
}

void ApplyCamera(float aspect) {
  g_demo->Camera->Update();
  g_demo->Camera->Apply(60, aspect, 0.1f, 100);
}

// --- effects ----------------------------------------------------------------

void DrawWorld(TPass pass) {
  TDemo& d = *g_demo;
  DrawScene(d.GL.Get(), d.Texture.Get(), d.Textures);
  for (auto& e : d.Effects) {
    if (e->Ready && e->On)
      e->Draw(d.Showcase, pass);
    else
      e->DrawOff(d.Showcase, pass);
  }
  for (auto& e : d.Effects)
    if (e->Ready && e->On) e->DrawBlended(d.Showcase, pass);
}

void InitEffects() {
  TDemo& d = *g_demo;
  TShowcase& s = d.Showcase;
  s.Engine = d.Engine.Get();
  s.Log = d.Log.Get();
  s.GL = d.GL.Get();
  s.Texture = d.Texture.Get();
  s.Texture1D = d.Texture1D.Get();
  s.Texture3D = d.Texture3D.Get();
  s.TextureQube = d.TextureQube.Get();
  s.Model = d.Model.Get();
  s.FrameBuffer = d.FrameBuffer.Get();
  s.Programs = d.Programs.Get();
  s.Particles = d.Particles.Get();
  s.Occlusion = d.Occlusion.Get();
  s.Sound = d.Sound.Get();
  s.Camera = d.Camera.Get();
  s.DataDir = d.DataDir;
  s.DrawWorld = DrawWorld;
  d.Effects = MakeEffects();
  d.KeysHeld.assign(d.Effects.size(), false);
  for (auto& e : d.Effects) {
    e->Ready = e->Init(s);
    if (e->Ready) Log(std::string("Effect ready: ") + e->Name);
    if (d.Options.Off.find(static_cast<char>(e->Key)) != std::string::npos) {
      e->On = false;
      if (e->Ready) e->Pause(s);
    }
  }
}

// A key switches its effect when it goes down.
void SwitchEffects() {
  TDemo& d = *g_demo;
  for (size_t i = 0; i < d.Effects.size(); ++i) {
    TEffect& e = *d.Effects[i];
    bool held = d.Input->IsKeyDown(e.Key) != 0;
    if (held && !d.KeysHeld[i] && e.Ready) {
      e.On = !e.On;
      if (e.On)
        e.Resume(d.Showcase);
      else
        e.Pause(d.Showcase);
      Log(std::string(e.Name) + (e.On ? " on" : " off"));
    }
    d.KeysHeld[i] = held;
  }
}

std::string EffectsLine() {
  std::string line;
  for (auto& e : g_demo->Effects) {
    line += line.empty() ? "" : ", ";
    line += std::string(e->Name) + (!e->Ready ? " missing" : e->On ? " on" : " off");
  }
  return line;
}

void Overlay(int width) {
  TDemo& d = *g_demo;
  std::vector<TOverlayLine> left, right;
  left.push_back({"FPS: " + std::to_string(d.FrameRate.Value()), 1.0f, 0.92f, 0.45f});
  for (auto& e : d.Effects) {
    std::string status = e->Ready && e->On ? e->Status() : std::string();
    if (!status.empty()) left.push_back({status, 0.95f, 0.95f, 0.95f});
  }
  left.push_back({"Walk: W/S, Up/Down | Strafe: A/D", 0.95f, 0.95f, 0.95f});
  left.push_back({"Turn: Left/Right, mouse | Quit: Esc", 0.95f, 0.95f, 0.95f});
  for (auto& e : d.Effects) {
    std::string text = std::string(1, static_cast<char>(e->Key)) + " " + e->Name + ": ";
    if (!e->Ready)
      right.push_back({text + "missing", 0.95f, 0.55f, 0.45f});
    else if (e->On)
      right.push_back({text + "on", 0.55f, 0.95f, 0.55f});
    else
      right.push_back({text + "off", 0.7f, 0.7f, 0.7f});
  }
  DrawOverlay(d.GL.Get(), d.Texture.Get(), width, left, right);
}

// The back buffer still holds this frame until Flip.
void Screenshot(const std::string& file) {
  TDemo& d = *g_demo;
  d.Texture->Screenshot(TText(file));
  Log("Screenshot " + file + " after " + std::to_string(d.FramesDrawn) + " frames");
  Log("Effects: " + EffectsLine());
  Log("Frame rate: " + std::to_string(d.FrameRate.Value()));
  for (auto& e : d.Effects)
    if (e->Ready && e->On && !e->Status().empty()) Log(e->Status());
}

// --- callbacks --------------------------------------------------------------

uint32_t LoadTexture(const char* file) {
  uint32_t id = g_demo->Texture->LoadFromFile(TText(g_demo->DataDir + "\\" + file), 1, 0, 1, TText());
  if (id == TEXTURE_FAILED) g_demo->TexturesMissing = true;
  return id;
}

void VT_CALL OnInit() {
  g_demo->FileSystem->AddPackages(TText(g_demo->DataDir));
  TSceneTextures& t = g_demo->Textures;
  t.Floor = LoadTexture("floor.tga");
  t.Bricks = LoadTexture("bricks.bmp");
  t.Crate = LoadTexture("crate.tga");
  t.Marble = LoadTexture("marble.bmp");
  g_demo->Texture->SetFilterGroup(3, 1);  // trilinear, as anisotropic as the device allows
  g_demo->GL->SetClearColor(kSky[0], kSky[1], kSky[2], 1);
  PlaceCamera();
  InitEffects();
  // A timed run leaves the pointer free: it may be the user's desktop pointer.
  if (g_demo->Options.Frames == 0) {
    g_demo->Input->LockMouse();
    g_demo->Input->CursorOff();
  }
}

void VT_CALL OnUpdate() {
  IInput* in = g_demo->Input.Get();
  if (in->IsKeyDown(VK_ESCAPE)) {
    g_demo->Engine->Quit();
    return;
  }
  float forward = 0, left = 0, yaw = 0;
  if (in->IsKeyDown('W') || in->IsKeyDown(VK_UP)) forward += kWalkStep;
  if (in->IsKeyDown('S') || in->IsKeyDown(VK_DOWN)) forward -= kWalkStep;
  if (in->IsKeyDown('A')) left += kWalkStep;
  if (in->IsKeyDown('D')) left -= kWalkStep;
  // A positive yaw turns towards +X, which is on the left of the view.
  if (in->IsKeyDown(VK_LEFT)) yaw += kTurnStep;
  if (in->IsKeyDown(VK_RIGHT)) yaw -= kTurnStep;
  yaw -= g_demo->MouseDX * kMouseDegrees;
  float pitch = -g_demo->MouseDY * kMouseDegrees;
  g_demo->MouseDX = g_demo->MouseDY = 0;
  MoveCamera(forward, left, pitch, yaw);
  SwitchEffects();
  ++g_demo->Updates;
  if (g_demo->Options.Frames == 0) g_demo->Showcase.Seconds = g_demo->Updates / double(kUpdatesPerSecond);
  for (auto& e : g_demo->Effects)
    if (e->Ready && e->On) e->Update(g_demo->Showcase);
}

// The input manager keeps only the last message's movement, so the demo
// adds up every message's movement itself: the hook sees each message before
// the input manager does, while it still holds the previous position.
void VT_CALL OnMessage(uint32_t message, TMessageParam, TMessageParam lParam) {
  if (message != WM_MOUSEMOVE) return;
  int x = static_cast<int>(lParam & 0xFFFF),
      y = static_cast<int>((lParam >> 16) & 0xFFFF);  // as the input manager reads them
  TPoint last;
  g_demo->Input->GetMousePos(last);
  if (g_demo->MouseSeen) {
    g_demo->MouseDX += x - last.X;
    g_demo->MouseDY += y - last.Y;
  }
  g_demo->MouseSeen = true;
}

void VT_CALL OnRender() {
  TDisplayMode mode;
  g_demo->Window->GetDisplayMode(mode);
  float aspect = mode.ResY > 0 ? static_cast<float>(mode.ResX) / mode.ResY : 1.0f;
  TDemo& d = *g_demo;
  IOpenGL* gl = d.GL.Get();
  const TOptions& o = d.Options;
  if (o.Frames > 0) d.Showcase.Seconds = d.FramesDrawn * kTimedFrameSeconds;
  d.Showcase.Width = mode.ResX;
  d.Showcase.Height = mode.ResY;
  for (auto& e : d.Effects)
    if (e->Ready && e->On) e->PreRender(d.Showcase);
  gl->Clear(1, 1);
  ApplyCamera(aspect);
  DrawWorld(TPass::Window);
  d.FrameRate.Tick();
  Overlay(mode.ResX);
  ++d.FramesDrawn;
  for (const auto& shot : o.EarlyShots)
    if (shot.first == d.FramesDrawn) Screenshot(shot.second);
  if (o.Frames > 0 && d.FramesDrawn == o.Frames) {
    Screenshot(o.Screenshot);
    d.ScreenshotTaken = true;
    d.Engine->Quit();
  }
  gl->Flip();
}

void VT_CALL OnFinish() {
  for (auto& e : g_demo->Effects)
    if (e->Ready) e->Free(g_demo->Showcase);
  g_demo->Effects.clear();
  g_demo->Texture->FreeGroup(kEffectGroup);
  g_demo->Texture->FreeGroup(1);  // the context is still current here
  if (g_demo->Options.Frames == 0) {
    g_demo->Input->CursorOn();
    g_demo->Input->UnlockMouse();
  }
}

// --- start and end ----------------------------------------------------------

void Start(TDemo& d) {
  TDisplayMode mode = {};
  mode.ResX = d.Options.Width;
  mode.ResY = d.Options.Height;
  mode.Bpp = 32;
  mode.Fullscreen = 0;
  mode.Frequency = -1;
  mode.AntiAliasing = 0;
  mode.Samples = -1;
  mode.Anisotropy = 1;
  mode.VSync = d.Options.Frames > 0 ? 0 : 1;  // a timed run goes as fast as it can
  VortaineInit_mode(&mode, d.Engine.Out());
  d.Engine->GetLog(d.Log.Out());
  d.Engine->GetWindow(d.Window.Out());
  d.Engine->GetInput(d.Input.Out());
  d.Engine->GetFileSystem(d.FileSystem.Out());
  d.Engine->GetOpenGL(d.GL.Out());
  d.Engine->GetTexture(d.Texture.Out());
  d.Engine->GetTexture1D(d.Texture1D.Out());
  d.Engine->GetTexture3D(d.Texture3D.Out());
  d.Engine->GetTextureQube(d.TextureQube.Out());
  d.Engine->GetModel(d.Model.Out());
  d.Engine->GetFrameBufferObject(d.FrameBuffer.Out());
  d.Engine->GetVertexFragmentProgram(d.Programs.Out());
  d.Engine->GetParticleSystem(d.Particles.Out());
  d.Engine->GetOcclusion(d.Occlusion.Out());
  d.Engine->GetOpenAL(d.Sound.Out());
  d.Engine->GetCamera(d.Camera.Out());
  d.Engine->SetProc(PROC_INIT, OnInit);
  d.Engine->SetProc(PROC_UPDATE, OnUpdate);
  d.Engine->SetProc(PROC_RENDER, OnRender);
  d.Engine->SetProc(PROC_FINISH, OnFinish);
  d.Engine->SetMessageProc(OnMessage);
}

// Managers first, the engine last: each one logs its release as it goes.
void Stop(TDemo& d) {
  d.Camera.Reset();
  d.Sound.Reset();
  d.Occlusion.Reset();
  d.Particles.Reset();
  d.Programs.Reset();
  d.FrameBuffer.Reset();
  d.Model.Reset();
  d.TextureQube.Reset();
  d.Texture3D.Reset();
  d.Texture1D.Reset();
  d.Texture.Reset();
  d.GL.Reset();
  d.FileSystem.Reset();
  d.Input.Reset();
  d.Window.Reset();
  d.Log.Reset();
  d.Engine.Reset();
}

int Run(const TOptions& options) {
  TDemo d;
  d.Options = options;
  d.DataDir = ExecutableDir() + "\\Data";
  g_demo = &d;
  Start(d);
  Log("Data: " + d.DataDir);
  d.Engine->Run(kUpdatesPerSecond);
  int status = 0;
  if (d.TexturesMissing) {
    std::fprintf(stderr, "vortaine_demo: a texture did not load from %s (see SysLog.log)\n", d.DataDir.c_str());
    status = 1;
  }
  if (options.Frames > 0) {
    // The engine reports nothing when it cannot create the file.
    FILE* shot = d.ScreenshotTaken ? std::fopen(options.Screenshot.c_str(), "rb") : 0;
    if (shot) {
      std::fclose(shot);
      std::printf("%s\n", options.Screenshot.c_str());
    } else if (d.ScreenshotTaken) {
      std::fprintf(stderr, "vortaine_demo: the screenshot %s could not be written\n", options.Screenshot.c_str());
      status = 1;
    } else {
      std::fprintf(stderr, "vortaine_demo: no screenshot: the run ended before frame %d\n", options.Frames);
      status = 1;
    }
  }
  Stop(d);
  g_demo = 0;
  return status;
}

}  // namespace
}  // namespace demo

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  demo::TOptions options;
  std::string error;
  if (!demo::ParseOptions(args, &options, &error)) {
    std::fprintf(stderr, "vortaine_demo: %s\n\n%s", error.c_str(), demo::kUsage);
    return 2;
  }
  if (options.Help) {
    std::fputs(demo::kUsage, stdout);
    return 0;
  }
  return demo::Run(options);
}
