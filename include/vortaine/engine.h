// IEngine: the root interface a host receives from VortaineInit.
#ifndef VORTAINE_ENGINE_H
#define VORTAINE_ENGINE_H

#include <stddef.h>

#include "abi.h"
#include "text.h"

// The display settings record, 28 bytes, shared with the window and the device.
struct TDisplayMode {
  int32_t ResX;      // client width in pixels
  int32_t ResY;      // client height in pixels
  uint8_t Bpp;       // colour depth
  TBool Fullscreen;  // switch the display mode, borderless window
  uint8_t Pad0[2];
  int32_t Frequency;   // refresh rate in Hz; -1 leaves it to the system
  TBool AntiAliasing;  // ask for a multisampled pixel format
  uint8_t Pad1[3];
  int32_t Samples;   // samples per pixel; -1 chooses automatically
  TBool Anisotropy;  // allow anisotropic filtering up to the device's maximum
  TBool VSync;       // swap interval at every buffer swap
  uint8_t Pad2[2];
};
static_assert(sizeof(TDisplayMode) == 28, "TDisplayMode is 28 bytes");
static_assert(offsetof(TDisplayMode, ResY) == 4, "ResY");
static_assert(offsetof(TDisplayMode, Bpp) == 8, "Bpp");
static_assert(offsetof(TDisplayMode, Fullscreen) == 9, "Fullscreen");
static_assert(offsetof(TDisplayMode, Frequency) == 12, "Frequency");
static_assert(offsetof(TDisplayMode, AntiAliasing) == 16, "AntiAliasing");
static_assert(offsetof(TDisplayMode, Samples) == 20, "Samples");
static_assert(offsetof(TDisplayMode, Anisotropy) == 24, "Anisotropy");
static_assert(offsetof(TDisplayMode, VSync) == 25, "VSync");

// Host callbacks.
typedef void(VT_CALL* TEngineProc)();
// The message hook: the message, its wParam and its lParam (TMessageParam:
// pointer-sized on x64 Windows, 32 bits elsewhere).
typedef void(VT_CALL* TMessageProc)(uint32_t message, TMessageParam wParam, TMessageParam lParam);

// Callback kinds for SetProc.
const uint8_t PROC_INIT = 0;
const uint8_t PROC_FINISH = 1;
const uint8_t PROC_UPDATE = 2;
const uint8_t PROC_RENDER = 3;
const uint8_t PROC_MESSAGE = 4;  // the proc is a TMessageProc

struct ILog;
struct IWindow;
struct IInput;
struct IFileSystem;
struct IOpenGL;
struct ITexture;
struct ITexture1D;
struct ITexture3D;
struct ITextureCompressed;
struct ITextureQube;
struct IModel;
struct IVertexBufferObject;
struct IFrameBufferObject;
struct IVertexFragmentProgram;
struct IParticleSystem;
struct IOcclusion;
struct IOpenAL;
struct ICamera;
struct IMath;

// Every getter stores the manager's interface with one reference added, or
// null when that manager does not exist.
struct IEngine : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xF9E31496, 0xB3DD, 0x449E, {0xB0, 0xF7, 0xEE, 0xF7, 0xB1, 0xC5, 0x50, 0x5F}};
    return id;
  }
  virtual void VT_CALL SetProc(uint8_t kind, TEngineProc proc) = 0;                 // 3
  virtual void VT_CALL GetLog(ILog** out) = 0;                                      // 4
  virtual void VT_CALL GetWindow(IWindow** out) = 0;                                // 5
  virtual void VT_CALL GetInput(IInput** out) = 0;                                  // 6
  virtual void VT_CALL GetFileSystem(IFileSystem** out) = 0;                        // 7
  virtual void VT_CALL GetOpenGL(IOpenGL** out) = 0;                                // 8
  virtual void VT_CALL GetTexture(ITexture** out) = 0;                              // 9
  virtual void VT_CALL GetTexture1D(ITexture1D** out) = 0;                          // 10
  virtual void VT_CALL GetTexture3D(ITexture3D** out) = 0;                          // 11
  virtual void VT_CALL GetTextureCompressed(ITextureCompressed** out) = 0;          // 12
  virtual void VT_CALL GetTextureQube(ITextureQube** out) = 0;                      // 13
  virtual void VT_CALL GetModel(IModel** out) = 0;                                  // 14
  virtual void VT_CALL GetVertexBufferObject(IVertexBufferObject** out) = 0;        // 15
  virtual void VT_CALL GetFrameBufferObject(IFrameBufferObject** out) = 0;          // 16
  virtual void VT_CALL GetVertexFragmentProgram(IVertexFragmentProgram** out) = 0;  // 17
  virtual void VT_CALL GetParticleSystem(IParticleSystem** out) = 0;                // 18
  virtual void VT_CALL GetOcclusion(IOcclusion** out) = 0;                          // 19
  virtual void VT_CALL GetOpenAL(IOpenAL** out) = 0;                                // 20
  virtual void VT_CALL GetCamera(ICamera** out) = 0;                                // 21
  virtual void VT_CALL GetMath(IMath** out) = 0;                                    // 22
  virtual int32_t VT_CALL GetFPS() = 0;                                             // 23
  virtual void VT_CALL Run(int32_t updatesPerSecond) = 0;                           // 24
  virtual void VT_CALL Quit() = 0;                                                  // 25
  virtual const char* VT_CALL GetVersion() = 0;                                     // 26

  // Convenience for hosts: registers the window-message hook.
  void SetMessageProc(TMessageProc proc) { SetProc(PROC_MESSAGE, reinterpret_cast<TEngineProc>(proc)); }
};

extern "C" {
// Creates the engine on the first call (display settings from "Params.ini"
// next to the host executable) and hands it out.
VORTAINE_EXPORT void VT_CALL VortaineInit(IEngine** out);
// The same with the given display mode; the settings file is not touched. When
// the engine already exists, the mode is ignored.
VORTAINE_EXPORT void VT_CALL VortaineInit_mode(const TDisplayMode* mode, IEngine** out);
}

// For hosts that resolve the exports at run time.
typedef void(VT_CALL* TVortaineInitProc)(IEngine** out);
typedef void(VT_CALL* TVortaineInitModeProc)(const TDisplayMode* mode, IEngine** out);

#endif
