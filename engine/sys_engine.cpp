#include "engine/sys_engine.h"

#include <string.h>

#include <cmath>
#include <new>

#include "audio/sys_openal.h"
#include "core/engine_calls.h"
#include "core/guarded.h"
#include "geometry/sys_fbo.h"
#include "geometry/sys_model.h"
#include "geometry/sys_occlusion.h"
#include "geometry/sys_vbo.h"
#include "geometry/sys_vfp.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "host/sys_wnd.h"
#include "io/sys_classes.h"
#include "io/sys_filesys.h"
#include "platform/platform.h"
#include "scene/sys_camera.h"
#include "scene/sys_math.h"
#include "scene/sys_partsystem.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texqube.h"
#include "textures/sys_texture.h"
#include "textures/sys_texture_1D.h"
#include "textures/sys_texture_3D.h"
#include "vortaine/fbo.h"
#include "vortaine/model.h"
#include "vortaine/occlusion.h"
#include "vortaine/openal.h"
#include "vortaine/particles.h"
#include "vortaine/ref.h"
#include "vortaine/shader.h"
#include "vortaine/texture1d.h"
#include "vortaine/texture3d.h"
#include "vortaine/textureqube.h"
#include "vortaine/vbo.h"
#include "vortaine/version.h"

namespace vt {

// The message record of the main loop's pump.
static platform::MessageRec g_message;

TEngine::TEngine(const TDisplayMode* mode) {
  // A fresh log for every engine, written through the file-stream class.
  Ref<TFileStream>::Hold(new TFileStream(TText(kLogFileName), false)).Reset();

  SetEngineLog(Keep(new TLog()));
  g.Log->Print(TText(kBanner));
  g.Log->TimerOn();

  g.Input = Keep(new TInput());
  g.FileSystem = Keep(new TFileSystem());
  g.Window = Keep(new TWindow(mode));
  g.OpenGL = Keep(new TOpenGL(g.Window->Surface()));
  g.Texture1D = Keep(new TTexture1D());
  g.Texture = Keep(new TTexture());
  g.Texture3D = Keep(new TTexture3D());
  g.TextureCompressed = Keep(new TTextureCompressed());
  g.TextureQube = Keep(new TTextureQube());
  g.Model = Keep(new TModel());
  g.VertexBufferObject = Keep(new TVertexBufferObject());
  g.FrameBufferObject = Keep(new TFrameBufferObject());
  g.VertexFragmentProgram = Keep(new TVertexFragmentProgram());
  g.ParticleSystem = Keep(new TParticleSystem());
  g.Occlusion = Keep(new TOcclusion());

  // Scene utilities: the math library, then the camera.
  g.Math = Keep(new TMath());
  g.Camera = Keep(new TCamera());

  // The sound manager comes last; it loads OpenAL.
  g.OpenAL = Keep(new TOpenAL(g.Window->Handle));

  // Last: the resolution is known now, so the cursor goes to its centre.
  g.Input->Reset();
}

// The engine's own references go last-created first; a manager the host
// still holds lives on until the host lets it go.
TEngine::~TEngine() {
  if (g.Engine == this) g.Engine = nullptr;
  for (size_t i = Held.size(); i > 0; --i) Held[i - 1]->Release();
}

void QuitMainLoop() {
  if (g.Engine) g.Engine->Quit();
}

void PublishFPS(int32_t framesPerSecond) {
  if (g.Engine) g.Engine->SetFPS(framesPerSecond);
}

void VT_CALL TEngine::SetProc(uint8_t kind, TEngineProc proc) {
  if (kind <= PROC_MESSAGE) Procs[kind] = proc;
}

void VT_CALL TEngine::GetLog(ILog** out) { HandOut<ILog>(out, g.Log); }
void VT_CALL TEngine::GetWindow(IWindow** out) { HandOut<IWindow>(out, g.Window); }
void VT_CALL TEngine::GetInput(IInput** out) { HandOut<IInput>(out, g.Input); }
void VT_CALL TEngine::GetFileSystem(IFileSystem** out) { HandOut<IFileSystem>(out, g.FileSystem); }
void VT_CALL TEngine::GetOpenGL(IOpenGL** out) { HandOut<IOpenGL>(out, g.OpenGL); }
void VT_CALL TEngine::GetTexture(ITexture** out) { HandOut<ITexture>(out, g.Texture); }
void VT_CALL TEngine::GetTexture1D(ITexture1D** out) { HandOut<ITexture1D>(out, g.Texture1D); }
void VT_CALL TEngine::GetTexture3D(ITexture3D** out) { HandOut<ITexture3D>(out, g.Texture3D); }
void VT_CALL TEngine::GetTextureCompressed(ITextureCompressed** out) {
  HandOut<ITextureCompressed>(out, g.TextureCompressed);
}
void VT_CALL TEngine::GetTextureQube(ITextureQube** out) { HandOut<ITextureQube>(out, g.TextureQube); }
void VT_CALL TEngine::GetModel(IModel** out) { HandOut<IModel>(out, g.Model); }
void VT_CALL TEngine::GetVertexBufferObject(IVertexBufferObject** out) {
  HandOut<IVertexBufferObject>(out, g.VertexBufferObject);
}
void VT_CALL TEngine::GetFrameBufferObject(IFrameBufferObject** out) {
  HandOut<IFrameBufferObject>(out, g.FrameBufferObject);
}
void VT_CALL TEngine::GetVertexFragmentProgram(IVertexFragmentProgram** out) {
  HandOut<IVertexFragmentProgram>(out, g.VertexFragmentProgram);
}
void VT_CALL TEngine::GetParticleSystem(IParticleSystem** out) { HandOut<IParticleSystem>(out, g.ParticleSystem); }
void VT_CALL TEngine::GetOcclusion(IOcclusion** out) { HandOut<IOcclusion>(out, g.Occlusion); }
void VT_CALL TEngine::GetOpenAL(IOpenAL** out) { HandOut<IOpenAL>(out, g.OpenAL); }
void VT_CALL TEngine::GetCamera(ICamera** out) { HandOut<ICamera>(out, g.Camera); }
void VT_CALL TEngine::GetMath(IMath** out) { HandOut<IMath>(out, g.Math); }

// ---- Main loop ----------------------------------------------------------------

int32_t UpdateInterval(int32_t updatesPerSecond) {
  // A rate of 0 or below would divide by zero: it counts as one update a second.
  int32_t ups = updatesPerSecond > 0 ? updatesPerSecond : 1;
  return static_cast<int32_t>(std::nearbyint(1000.0 / ups));  // ties to even: 80 UPS gives 12 ms
}

// The loop holds the engine: a host that lets its last reference go inside
// a callback ends the engine only when Run returns. Whatever one step throws
// ends that step only: the loop goes on, and its end always restores the
// window and the display.
void VT_CALL TEngine::Run(int32_t updatesPerSecond) {
  AddRef();
  Guarded([&] { StartLoop(updatesPerSecond); });
  int32_t interval = UpdateInterval(updatesPerSecond);
  NextUpdate = GetTimer();
  while (!Quitting) Guarded([&] { RunPass(interval); });
  Guarded([&] { EndLoop(); });
  Release();  // may destroy the engine: nothing may follow
}

void TEngine::StartLoop(int32_t updatesPerSecond) {
  ProcessHandle = platform::CurrentProcess();
  SavedPriorityClass = platform::GetProcessPriority(ProcessHandle);
  ThreadHandle = platform::CurrentThread();
  SavedThreadPriority = platform::GetThreadPriorityOf(ThreadHandle);
  ProcessRaiseRefused = ThreadRaiseRefused = false;
  CallHost(Procs[PROC_INIT]);
  if (g.Window) g.Window->ApplyDisplayMode();
  LogText(TLogTag::Engine, "Main loop: " + IntToText(updatesPerSecond) + " UPS");
}

// One pass: every pending message, then (while active) a frame and, when
// due, one update. Missed updates are not caught up. An inactive
// application waits for its next message instead of polling.
void TEngine::RunPass(int32_t interval) {
  while (platform::PumpOneMessage(g_message)) {
  }
  if (!AppActive) {
    // Nothing is drawn or updated while inactive: sleep until a message.
    if (!Quitting) platform::WaitForMessage();
    return;
  }
  RenderFrame();
  if (GetTimer() < NextUpdate) return;
  NextUpdate = GetTimer() + interval;
  CallHost(Procs[PROC_UPDATE]);
  if (g.Input) g.Input->ClearMouseDelta();
  AgeTextureNameCaches();
}

// The frame runs at raised priorities, restored even when the host's code
// throws. A raise the system refuses leaves the priority as it was: nothing
// to restore, and it is not asked for again (each refusal is a system call
// on every pass, for nothing).
void TEngine::RenderFrame() {
  TEngineProc render = Procs[PROC_RENDER];
  if (!render) return;
  bool processRaised = false, threadRaised = false;
  Guarded([&] {
    if (!ProcessRaiseRefused) {
      processRaised = platform::SetProcessPriority(ProcessHandle, platform::kRealtimePriorityClass);
      ProcessRaiseRefused = !processRaised;
    }
    if (!ThreadRaiseRefused) {
      threadRaised = platform::SetThreadPriorityOf(ThreadHandle, platform::kTimeCriticalPriority);
      ThreadRaiseRefused = !threadRaised;
    }
    render();
  });
  if (threadRaised) platform::SetThreadPriorityOf(ThreadHandle, SavedThreadPriority);
  if (processRaised) platform::SetProcessPriority(ProcessHandle, SavedPriorityClass);
}

// The 2D, 1D and 3D texture managers age their name caches here, in that
// order, once per update.
void TEngine::AgeTextureNameCaches() {
  if (g.Texture) g.Texture->TickNameCache();
  if (g.Texture1D) g.Texture1D->TickNameCache();
  if (g.Texture3D) g.Texture3D->TickNameCache();
}

void TEngine::EndLoop() {
  LogText(TLogTag::Engine, "Average FPS ~" + IntToText(FPS));
  if (g.Window) g.Window->Hide();
  CallHost(Procs[PROC_FINISH]);
  if (g.Window) g.Window->DestroyWindowAndClass();
  platform::RestoreDisplayMode();
}

}  // namespace vt

// ---- Exports ------------------------------------------------------------------

void VT_CALL VortaineInit(IEngine** out) { VortaineInit_mode(nullptr, out); }

// An engine that cannot be made (out of memory) is handed out as null.
void VT_CALL VortaineInit_mode(const TDisplayMode* mode, IEngine** out) {
  TDisplayMode copy;
  if (mode) memcpy(&copy, mode, sizeof copy);
  vt::Guarded([&] {
    if (!vt::g.Engine) vt::g.Engine = new vt::TEngine(mode ? &copy : nullptr);
  });
  vt::HandOut<IEngine>(out, vt::g.Engine);
}
