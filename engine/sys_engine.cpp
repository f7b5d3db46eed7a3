#include "engine/sys_engine.h"

#include <string.h>

#include <new>

#include "host/sys_log.h"
#include "io/sys_classes.h"
#include "scene/sys_camera.h"
#include "scene/sys_math.h"

namespace vt {

TManagers g;
TEngineProc Procs[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
bool AppActive = false;
const char kVersion[] = "Vortaine v 1.9a";

TEngine::TEngine(const TDisplayMode* mode) {
  (void)mode;
  // A fresh log for every engine, written through the file-stream class.
  TFileStream* truncate = new TFileStream(TText(kLogFileName), false);
  truncate->AddRef();
  truncate->Release();

  g.Log = new TLog();
  g.Log->Print(TText("---===<<<Vortaine v 1.9a>>>===---"));
  g.Log->TimerOn();

  // Scene utilities: the math library, then the camera.
  g.Math = new TMath();
  g.Camera = new TCamera();
}

TEngine::~TEngine() {
  if (g.Engine == this) g.Engine = nullptr;
}

void VT_CALL TEngine::SetProc(uint8_t kind, TEngineProc proc) {
  if (kind <= PROC_MESSAGE) Procs[kind] = proc;
}

void VT_CALL TEngine::GetLog(ILog** out) { HandOut<ILog>(out, g.Log); }
void VT_CALL TEngine::GetWindow(IWindow** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetInput(IInput** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetFileSystem(IFileSystem** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetOpenGL(IOpenGL** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetTexture(ITexture** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetTexture1D(ITexture1D** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetTexture3D(ITexture3D** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetTextureCompressed(ITextureCompressed** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetTextureQube(ITextureQube** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetModel(IModel** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetVertexBufferObject(IVertexBufferObject** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetFrameBufferObject(IFrameBufferObject** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetVertexFragmentProgram(IVertexFragmentProgram** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetParticleSystem(IParticleSystem** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetOcclusion(IOcclusion** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetOpenAL(IOpenAL** out) { HandOutNothing(out); }
void VT_CALL TEngine::GetCamera(ICamera** out) { HandOut<ICamera>(out, g.Camera); }
void VT_CALL TEngine::GetMath(IMath** out) { HandOut<IMath>(out, g.Math); }

void VT_CALL TEngine::Run(int32_t updatesPerSecond) { (void)updatesPerSecond; }

}  // namespace vt

// ---- Exports ------------------------------------------------------------------

void VT_CALL VortaineInit(IEngine** out) { VortaineInit_mode(nullptr, out); }

void VT_CALL VortaineInit_mode(const TDisplayMode* mode, IEngine** out) {
  TDisplayMode copy;
  if (mode) memcpy(&copy, mode, sizeof copy);
  if (!vt::g.Engine) vt::g.Engine = new vt::TEngine(mode ? &copy : nullptr);
  vt::HandOut<IEngine>(out, vt::g.Engine);
}
