// Whole frames against Irrlicht drawing the same scene through the same
// OpenGL driver (Mesa under Xvfb), in 256 x 256 windows:
//  - 100,000 particles updated and drawn per frame: the engine's particle
//    system against Irrlicht's, seven nodes (Irrlicht's nodes hold at most
//    16,250 particles each) with a box emitter, a fade-out affector and
//    gravity;
//  - 500 frame-animated models of 4,050 triangles (a torus, in MD2 for
//    Irrlicht, whose MD2 loader takes at most 4,096 triangles) against
//    Irrlicht's animated mesh nodes and against its getMesh + drawMeshBuffer.
// Each side runs in a process of its own, as a host would: the C heap's
// state (the thresholds glibc moves as blocks come and go) is then each
// side's own. The benchmark process tells a side how many frames to draw and
// takes the seconds they took.
#include <irrlicht/irrlicht.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "modelconv/model_file.h"
#include "packer/package_builder.h"
#include "vortaine/vortaine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int kSide = 256;

// ---- The worker processes ------------------------------------------------------

typedef bool (*TSetup)();
typedef void (*TFrame)();

// The child's side of a worker: after a warm-up, frames in the rounds the
// benchmark process asks for, each answered with its seconds (negative: no
// scene). Step draws one frame, or answers and waits for the next round;
// false at the end.
class Server {
 public:
  Server(int in, int out, TFrame frame, double warmSeconds)
      : In(in),
        Out(out),
        Frame(frame),
        WarmUntil(Clock::now() +
                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmSeconds))) {}
  bool Step() {
    if (Clock::now() < WarmUntil) {
      Frame();
      return true;
    }
    if (Left == 0) {
      if (Counting) {
        double seconds = std::chrono::duration<double>(Clock::now() - Start).count();
        if (write(Out, &seconds, sizeof seconds) != sizeof seconds) return false;
      }
      if (read(In, &Left, sizeof Left) != sizeof Left || Left <= 0) return false;
      Counting = true;
      Start = Clock::now();
    }
    Frame();
    --Left;
    return true;
  }
  // Without a scene every round is answered with -1.
  void Refuse() {
    int n = 0;
    double none = -1;
    while (read(In, &n, sizeof n) == sizeof n && n > 0)
      if (write(Out, &none, sizeof none) != sizeof none) break;
  }

 private:
  int In, Out;
  TFrame Frame;
  Clock::time_point WarmUntil, Start;
  int Left = 0;
  bool Counting = false;
};

// Runs the scene: by default Step until the end; a side with a main loop of
// its own (the engine's Run) steps from its frame callback instead.
typedef void (*TLoop)(Server& server);
void StepUntilTheEnd(Server& server) {
  while (server.Step()) {
  }
}

// A child process that sets its scene up and serves the rounds.
class Worker {
 public:
  Worker(TSetup setup, TFrame frame, double warmSeconds, TLoop loop = StepUntilTheEnd) {
    int toChild[2], toParent[2];
    if (pipe(toChild) != 0 || pipe(toParent) != 0) return;
    Pid = fork();
    if (Pid == 0) {
      close(toChild[1]);
      close(toParent[0]);
      Server server(toChild[0], toParent[1], frame, warmSeconds);
      if (setup())
        loop(server);
      else
        server.Refuse();
      _exit(0);
    }
    close(toChild[0]);
    close(toParent[1]);
    In = toParent[0];
    Out = toChild[1];
  }
  ~Worker() {
    if (Pid <= 0) return;
    int stop = 0;
    if (write(Out, &stop, sizeof stop) != sizeof stop) kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
  }
  double Frames(int n) {
    double seconds = -1;
    if (Pid <= 0 || write(Out, &n, sizeof n) != sizeof n || read(In, &seconds, sizeof seconds) != sizeof seconds)
      return -1;
    return seconds;
  }

 private:
  pid_t Pid = -1;
  int In = -1, Out = -1;
};

void Rounds(benchmark::State& state, Worker& worker, int frames, int64_t items) {
  for (auto _ : state) {
    double seconds = worker.Frames(frames);
    if (seconds < 0) {
      state.SkipWithError("the scene could not be set up (no display?)");
      return;
    }
    state.SetIterationTime(seconds / frames);
  }
  state.SetItemsProcessed(state.iterations() * items);
}

// ---- The engine's side -----------------------------------------------------------

const TDisplayMode kMode = {kSide, kSide, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};

struct EngineScene {
  IEngine* Engine = nullptr;
  IOpenGL* GL = nullptr;
  IParticleSystem* Particles = nullptr;
  IModel* Models = nullptr;
  uint32_t System = 0;
  int32_t Model = -1;
  TMatrix4 View;
} g_engine;

bool StartEngine() {
  VortaineInit_mode(&kMode, &g_engine.Engine);
  if (!g_engine.Engine) return false;
  g_engine.Engine->GetOpenGL(&g_engine.GL);
  g_engine.Engine->GetParticleSystem(&g_engine.Particles);
  g_engine.Engine->GetModel(&g_engine.Models);
  return g_engine.GL != nullptr;
}

// The engine draws inside its main loop, its window shown, as a host does.
Server* g_server = nullptr;
void VT_CALL EngineRender() {
  if (!g_server->Step()) g_engine.Engine->Quit();
}
void EngineLoop(Server& server) {
  g_server = &server;
  g_engine.Engine->SetProc(PROC_RENDER, EngineRender);
  g_engine.Engine->Run(60);
}

void BeginEngineFrame() {
  g_engine.GL->Clear(1, 1);
  g_engine.GL->Begin3D(0.5f, 100, 60, 1);
  g_engine.GL->LookAt(0, 2, -12, 0, 0, 0, 0, 1, 0);
}

// ---- Particles ---------------------------------------------------------------------

const int32_t kParticles = 100000;
const int kIrrlichtNodes = 7;
const int32_t kLifeMs = 2000;

bool EngineParticlesSetup() {
  if (!StartEngine() || !g_engine.Particles) return false;
  g_engine.System =
      g_engine.Particles->CreateSystem({1, 1, 1, 1}, {1, 1, 1, 0}, {0, 0, 0}, {0, 1, 0}, {0, -9.8f, 0}, 1, 0.5f, 0,
                                       kLifeMs, 0, PARTICLE_BLEND_ADD, kParticles, 1, {1, 0, 0}, 1, TText("bench"), 0);
  return g_engine.System != 0;
}

void EngineParticlesFrame() {
  BeginEngineFrame();
  g_engine.Particles->UpdateSystem(g_engine.System);
  g_engine.Particles->RenderSystem(g_engine.System);
  g_engine.GL->Flip();
}

irr::IrrlichtDevice* g_irrlicht = nullptr;

bool StartIrrlicht() {
  irr::SIrrlichtCreationParameters params;
  params.DriverType = irr::video::EDT_OPENGL;
  params.WindowSize = irr::core::dimension2d<irr::u32>(kSide, kSide);
  params.Vsync = false;
  params.LoggingLevel = irr::ELL_NONE;
  g_irrlicht = irr::createDeviceEx(params);
  if (!g_irrlicht) return false;
  g_irrlicht->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 2, -12),
                                                    irr::core::vector3df(0, 0, 0));
  return true;
}

void IrrlichtFrame() {
  g_irrlicht->run();
  irr::video::IVideoDriver* driver = g_irrlicht->getVideoDriver();
  driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
  g_irrlicht->getSceneManager()->drawAll();
  driver->endScene();
}

// Seven nodes emitting as many particles per second as live for 2 s: about
// 14,286 each once the first lives have ended.
bool IrrlichtParticlesSetup() {
  if (!StartIrrlicht()) return false;
  irr::scene::ISceneManager* smgr = g_irrlicht->getSceneManager();
  const irr::u32 perSecond = kParticles / kIrrlichtNodes * 1000 / kLifeMs;
  for (int i = 0; i < kIrrlichtNodes; ++i) {
    irr::scene::IParticleSystemSceneNode* ps = smgr->addParticleSystemSceneNode(false);
    irr::scene::IParticleEmitter* emitter = ps->createBoxEmitter(
        irr::core::aabbox3df(-1, -1, -1, 1, 1, 1), irr::core::vector3df(0, 0.001f, 0), perSecond, perSecond,
        irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255), kLifeMs, kLifeMs, 30,
        irr::core::dimension2df(0.04f, 0.04f), irr::core::dimension2df(0.04f, 0.04f));
    ps->setEmitter(emitter);
    emitter->drop();
    irr::scene::IParticleAffector* fade = ps->createFadeOutParticleAffector();
    ps->addAffector(fade);
    fade->drop();
    irr::scene::IParticleAffector* gravity = ps->createGravityAffector(irr::core::vector3df(0, -0.0098f, 0), kLifeMs);
    ps->addAffector(gravity);
    gravity->drop();
    ps->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    ps->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
    ps->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
  }
  return true;
}

// ---- Models ------------------------------------------------------------------------

const int kModels = 500;
const int kRings = 45, kSegments = 45;  // 4,050 triangles on 2,025 vertices
const int kKeyFrames = 20;
const int kSkinSide = 64;

// A torus breathing through its key frames, in the grid of positions on screen.
struct Torus {
  std::vector<float> Positions;  // frame after frame, x, y, z per vertex
  std::vector<int> Triangles;    // 3 vertex numbers each
};

Torus MakeTorus() {
  Torus t;
  const float pi = 3.14159265f;
  for (int f = 0; f < kKeyFrames; ++f) {
    float tube = 0.08f + 0.04f * std::sin(2 * pi * f / kKeyFrames);
    for (int r = 0; r < kRings; ++r)
      for (int s = 0; s < kSegments; ++s) {
        float a = 2 * pi * r / kRings, b = 2 * pi * s / kSegments;
        float radius = 0.25f + tube * std::cos(b);
        t.Positions.push_back(radius * std::cos(a));
        t.Positions.push_back(tube * std::sin(b));
        t.Positions.push_back(radius * std::sin(a));
      }
  }
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      int a = r * kSegments + s, b = r * kSegments + (s + 1) % kSegments;
      int c = ((r + 1) % kRings) * kSegments + s, d = ((r + 1) % kRings) * kSegments + (s + 1) % kSegments;
      for (int i : {a, b, d, a, d, c}) t.Triangles.push_back(i);
    }
  return t;
}

void AppendLittleEndian(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutFloat(std::string& s, float f) {
  uint32_t v;
  memcpy(&v, &f, 4);
  AppendLittleEndian(s, v, 4);
}

// The torus as MD2: one texture coordinate per vertex, positions packed
// into bytes over the bounds of all frames.
std::string Md2(const Torus& t) {
  const int vertices = kRings * kSegments, triangles = static_cast<int>(t.Triangles.size() / 3);
  const int frameSize = 40 + 4 * vertices;
  const int ofsSt = 68, ofsTris = ofsSt + 4 * vertices, ofsFrames = ofsTris + 12 * triangles;
  const int ofsCommands = ofsFrames + frameSize * kKeyFrames, ofsEnd = ofsCommands + 4;
  std::string s = "IDP2";
  for (int v : {8, kSkinSide, kSkinSide, frameSize, 0, vertices, vertices, triangles, 1, kKeyFrames, ofsSt, ofsSt,
                ofsTris, ofsFrames, ofsCommands, ofsEnd})
    AppendLittleEndian(s, static_cast<uint32_t>(v), 4);
  for (int v = 0; v < vertices; ++v) {
    AppendLittleEndian(s, static_cast<uint32_t>((v % kSegments) * kSkinSide / kSegments), 2);
    AppendLittleEndian(s, static_cast<uint32_t>((v / kSegments) * kSkinSide / kRings), 2);
  }
  for (int i = 0; i < triangles; ++i) {
    for (int k = 0; k < 3; ++k) AppendLittleEndian(s, static_cast<uint32_t>(t.Triangles[i * 3 + k]), 2);
    for (int k = 0; k < 3; ++k) AppendLittleEndian(s, static_cast<uint32_t>(t.Triangles[i * 3 + k]), 2);
  }
  float lo = -0.4f, scale = 0.8f / 255;
  for (int f = 0; f < kKeyFrames; ++f) {
    for (int k = 0; k < 3; ++k) PutFloat(s, scale);
    for (int k = 0; k < 3; ++k) PutFloat(s, lo);
    std::string name = "breathe" + std::to_string(f);
    name.resize(16, '\0');
    s += name;
    for (int v = 0; v < vertices; ++v) {
      for (int k = 0; k < 3; ++k)
        AppendLittleEndian(
            s, static_cast<uint32_t>(std::lround((t.Positions[(f * vertices + v) * 3 + k] - lo) / scale)), 1);
      AppendLittleEndian(s, 0, 1);
    }
  }
  AppendLittleEndian(s, 0, 4);
  return s;
}

// The same torus as the engine's model file.
std::string ModelFile(const Torus& t) {
  modelconv::TModelFile m;
  m.FrameCount = kKeyFrames;
  m.Positions = t.Positions;
  const int vertices = kRings * kSegments;
  for (int v = 0; v < vertices; ++v) {
    m.TexCoords.push_back(static_cast<float>(v % kSegments) / kSegments);
    m.TexCoords.push_back(static_cast<float>(v / kSegments) / kRings);
  }
  m.PositionIndices = t.Triangles;
  m.TexCoordIndices = t.Triangles;
  modelconv::FillCounts(m);
  return modelconv::ModelFileBytes(m);
}

fs::path g_files;  // the model's files, made before the workers start

// Where model i stands: a grid of 25 x 20 in view.
void ModelPlace(int i, float* x, float* y) {
  *x = (i % 25 - 12) * 0.45f;
  *y = (i / 25 - 10) * 0.45f;
}

bool EngineModelsSetup() {
  if (!StartEngine() || !g_engine.Models || !g_engine.Engine) return false;
  IFileSystem* files = nullptr;
  g_engine.Engine->GetFileSystem(&files);
  if (!files) return false;
  files->AddPackages(TText((g_files / "pkg").string()));
  g_engine.Model = g_engine.Models->LoadModel(TText((g_files / "pkg").string() + "\\torus.mdl"), 0, 0, TText());
  files->Release();
  return g_engine.Model >= 0;
}

int g_frame = 0;

void EngineModelsFrame() {
  BeginEngineFrame();
  g_engine.GL->GetModelViewMatrix(g_engine.View);
  for (int i = 0; i < kModels; ++i) {
    float x, y;
    ModelPlace(i, &x, &y);
    g_engine.GL->SetModelViewMatrix(g_engine.View);
    g_engine.GL->Translate(x, y, 0);
    g_engine.Models->DrawModel(g_engine.Model, (g_frame + i) % kKeyFrames);
  }
  ++g_frame;
  g_engine.GL->Flip();
}

irr::scene::IAnimatedMesh* g_md2 = nullptr;
irr::video::SMaterial g_material;

bool LoadMd2() {
  if (!StartIrrlicht()) return false;
  g_md2 = g_irrlicht->getSceneManager()->getMesh((g_files / "torus.md2").c_str());
  g_material.Lighting = false;
  return g_md2 != nullptr;
}

bool IrrlichtNodesSetup() {
  if (!LoadMd2()) return false;
  irr::scene::ISceneManager* smgr = g_irrlicht->getSceneManager();
  for (int i = 0; i < kModels; ++i) {
    float x, y;
    ModelPlace(i, &x, &y);
    irr::scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(g_md2);
    node->setPosition(irr::core::vector3df(x, y, 0));
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node->setCurrentFrame(static_cast<irr::f32>((i % kKeyFrames) * g_md2->getFrameCount() / kKeyFrames));
    node->setAnimationSpeed(60);
  }
  return true;
}

// The meshes drawn by hand: each model's key frame fetched and its buffer drawn.
void IrrlichtMeshBuffersFrame() {
  g_irrlicht->run();
  irr::video::IVideoDriver* driver = g_irrlicht->getVideoDriver();
  driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
  irr::scene::ISceneManager* smgr = g_irrlicht->getSceneManager();
  smgr->getActiveCamera()->render();  // the view and projection
  driver->setMaterial(g_material);
  const irr::s32 perKey = static_cast<irr::s32>(g_md2->getFrameCount()) / kKeyFrames;
  for (int i = 0; i < kModels; ++i) {
    float x, y;
    ModelPlace(i, &x, &y);
    irr::core::matrix4 world;
    world.setTranslation(irr::core::vector3df(x, y, 0));
    driver->setTransform(irr::video::ETS_WORLD, world);
    irr::scene::IMesh* mesh = g_md2->getMesh(((g_frame + i) % kKeyFrames) * perKey);
    driver->drawMeshBuffer(mesh->getMeshBuffer(0));
  }
  ++g_frame;
  driver->endScene();
}

bool IrrlichtMeshBuffersSetup() {
  if (!LoadMd2()) return false;
  g_irrlicht->getSceneManager()->getActiveCamera()->OnAnimate(0);
  return true;
}

// ---- The comparisons -------------------------------------------------------------

// The files every side starts from, written by a child process of their
// own: the megabytes that takes would otherwise move this process's heap
// thresholds, which the workers inherit.
void WriteFiles() {
  Torus t = MakeTorus();
  std::string md2 = Md2(t);
  FILE* f = std::fopen((g_files / "torus.md2").c_str(), "wb");
  if (!f) return;
  std::fwrite(md2.data(), 1, md2.size(), f);
  std::fclose(f);
  packer::TPackageBuilder builder;
  std::string error;
  builder.AddBytes("torus.mdl", ModelFile(t), &error);
  builder.Write((g_files / "pkg" / "models.pkz").string(), packer::TProgressFn(), &error);
}

bool Prepare() {
  g_files = fs::temp_directory_path() / ("vt_bench_scenes_" + std::to_string(getpid()));
  fs::create_directories(g_files / "pkg");
  pid_t writer = fork();
  if (writer == 0) {
    WriteFiles();
    _exit(0);
  }
  int status = 0;
  if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status)) return false;
  // Each side works in that directory (the engine's log goes there).
  fs::current_path(g_files);
  return true;
}
const bool g_prepared = Prepare();

Worker& EngineParticles() {
  static Worker w(EngineParticlesSetup, EngineParticlesFrame, 0.5, EngineLoop);
  return w;
}
Worker& IrrlichtParticles() {
  static Worker w(IrrlichtParticlesSetup, IrrlichtFrame, 2.5);  // until the first lives end
  return w;
}
Worker& EngineModels() {
  static Worker w(EngineModelsSetup, EngineModelsFrame, 0.5, EngineLoop);
  return w;
}
Worker& IrrlichtNodes() {
  static Worker w(IrrlichtNodesSetup, IrrlichtFrame, 0.5);
  return w;
}
Worker& IrrlichtMeshBuffers() {
  static Worker w(IrrlichtMeshBuffersSetup, IrrlichtMeshBuffersFrame, 0.5);
  return w;
}

const int kParticleFrames = 10, kModelFrames = 3;  // per round

void EngineParticleFrames(benchmark::State& state) { Rounds(state, EngineParticles(), kParticleFrames, kParticles); }
void IrrlichtParticleFrames(benchmark::State& state) {
  Rounds(state, IrrlichtParticles(), kParticleFrames, kParticles);
}
void EngineModelFrames(benchmark::State& state) { Rounds(state, EngineModels(), kModelFrames, kModels); }
void IrrlichtNodeFrames(benchmark::State& state) { Rounds(state, IrrlichtNodes(), kModelFrames, kModels); }
void IrrlichtMeshBufferFrames(benchmark::State& state) { Rounds(state, IrrlichtMeshBuffers(), kModelFrames, kModels); }

BENCHMARK(EngineParticleFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(IrrlichtParticleFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(EngineModelFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(IrrlichtNodeFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(IrrlichtMeshBufferFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// At least 1.3 times Irrlicht's frame rate with particles, 1.2 times with models.
VT_RATIO("EngineParticleFrames/iterations:4/manual_time", "IrrlichtParticleFrames/iterations:4/manual_time", 1 / 1.3);
VT_RATIO("EngineModelFrames/iterations:4/manual_time", "IrrlichtNodeFrames/iterations:4/manual_time", 1 / 1.2);
VT_RATIO("EngineModelFrames/iterations:4/manual_time", "IrrlichtMeshBufferFrames/iterations:4/manual_time", 1 / 1.2);

}  // namespace

VT_RATIO_MAIN()
