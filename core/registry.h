// The module-wide registry every manager reads: the engine singleton, one
// plain pointer per manager (no reference held), the host's callback slots,
// the application-active flag and the version text. It sits below every
// manager folder and names their classes only, so any of them can reach any
// other without including it (and without including the engine object).
#ifndef VT_CORE_REGISTRY_H
#define VT_CORE_REGISTRY_H

#include "vortaine/engine.h"

namespace vt {

class TEngine;
class TLog;
class TWindow;
class TInput;
class TFileSystem;
class TOpenGL;
class TTexture;
class TTexture1D;
class TTexture3D;
class TTextureCompressed;
class TTextureQube;
class TModel;
class TVertexBufferObject;
class TFrameBufferObject;
class TVertexFragmentProgram;
class TParticleSystem;
class TOcclusion;
class TMath;
class TCamera;
class TOpenAL;

struct TManagers {
  TEngine* Engine = nullptr;
  TLog* Log = nullptr;
  TWindow* Window = nullptr;
  TInput* Input = nullptr;
  TFileSystem* FileSystem = nullptr;
  TOpenGL* OpenGL = nullptr;
  TTexture* Texture = nullptr;
  TTexture1D* Texture1D = nullptr;
  TTexture3D* Texture3D = nullptr;
  TTextureCompressed* TextureCompressed = nullptr;
  TTextureQube* TextureQube = nullptr;
  TModel* Model = nullptr;
  TVertexBufferObject* VertexBufferObject = nullptr;
  TFrameBufferObject* FrameBufferObject = nullptr;
  TVertexFragmentProgram* VertexFragmentProgram = nullptr;
  TParticleSystem* ParticleSystem = nullptr;
  TOcclusion* Occlusion = nullptr;
  TMath* Math = nullptr;
  TCamera* Camera = nullptr;
  TOpenAL* OpenAL = nullptr;
};

extern TManagers g;

// Host callbacks, indexed by PROC_INIT .. PROC_MESSAGE.
extern TEngineProc Procs[5];
// Written by the window procedure, read by the main loop.
extern bool AppActive;

// The library's version text; also the window class name, caption and the
// message-box caption.
extern const char kVersion[];
// The line that opens every log: the version text in its frame.
extern const char kBanner[];

}  // namespace vt

#endif
