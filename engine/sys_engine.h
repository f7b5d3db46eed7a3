// TEngine: the engine singleton behind IEngine.
#ifndef VT_ENGINE_SYS_ENGINE_H
#define VT_ENGINE_SYS_ENGINE_H

#include <vector>

#include "core/interfaced.h"
#include "core/registry.h"
#include "vortaine/engine.h"

namespace vt {

// The main loop's update interval in milliseconds: 1000 / UPS rounded to the
// nearest integer, ties to even; a rate of 0 or below counts as 1.
int32_t UpdateInterval(int32_t updatesPerSecond);

class TEngine final : public TInterfacedObject<IEngine> {
 public:
  // Creates every manager in the engine's fixed order. Without a mode the
  // window reads (or writes) the settings file.
  explicit TEngine(const TDisplayMode* mode);
  ~TEngine() override;

  void VT_CALL SetProc(uint8_t kind, TEngineProc proc) override;
  void VT_CALL GetLog(ILog** out) override;
  void VT_CALL GetWindow(IWindow** out) override;
  void VT_CALL GetInput(IInput** out) override;
  void VT_CALL GetFileSystem(IFileSystem** out) override;
  void VT_CALL GetOpenGL(IOpenGL** out) override;
  void VT_CALL GetTexture(ITexture** out) override;
  void VT_CALL GetTexture1D(ITexture1D** out) override;
  void VT_CALL GetTexture3D(ITexture3D** out) override;
  void VT_CALL GetTextureCompressed(ITextureCompressed** out) override;
  void VT_CALL GetTextureQube(ITextureQube** out) override;
  void VT_CALL GetModel(IModel** out) override;
  void VT_CALL GetVertexBufferObject(IVertexBufferObject** out) override;
  void VT_CALL GetFrameBufferObject(IFrameBufferObject** out) override;
  void VT_CALL GetVertexFragmentProgram(IVertexFragmentProgram** out) override;
  void VT_CALL GetParticleSystem(IParticleSystem** out) override;
  void VT_CALL GetOcclusion(IOcclusion** out) override;
  void VT_CALL GetOpenAL(IOpenAL** out) override;
  void VT_CALL GetCamera(ICamera** out) override;
  void VT_CALL GetMath(IMath** out) override;
  int32_t VT_CALL GetFPS() override { return FPS; }
  void VT_CALL Run(int32_t updatesPerSecond) override;
  void VT_CALL Quit() override { Quitting = true; }
  const char* VT_CALL GetVersion() override { return kVersion; }

  // Published by the OpenGL device's Flip, through PublishFPS.
  void SetFPS(int32_t fps) { FPS = fps; }

 private:
  // The engine holds one reference on every manager it creates until its own
  // end, so its work never depends on what the host still holds.
  template <class T>
  T* Keep(T* manager) {
    Held.push_back(manager);
    manager->AddRef();
    return manager;
  }

  void StartLoop(int32_t updatesPerSecond);
  void RunPass(int32_t interval);
  void RenderFrame();
  void AgeTextureNameCaches();
  void EndLoop();

  int32_t NextUpdate = 0;
  bool Quitting = false;
  void* ProcessHandle = nullptr;
  void* ThreadHandle = nullptr;
  int32_t SavedPriorityClass = 0;
  int32_t SavedThreadPriority = 0;
  // A raise the system refused once (a process without the right to raise
  // itself) is not asked for again in this loop.
  bool ProcessRaiseRefused = false;
  bool ThreadRaiseRefused = false;
  int32_t FPS = 0;
  std::vector<IInterface*> Held;
};

}  // namespace vt

#endif
