// The showcase's effects: each one shows one of the engine's managers in the
// hall, can be switched off and on with its key, and comes to nothing (with
// a log line saying why) when its manager, the driver's extension or one of
// its files is missing.
#ifndef VT_DEMO_SHOWCASE_H
#define VT_DEMO_SHOWCASE_H

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_parts.h"

namespace demo {

// The effects and the world draw in two passes: the window's view, and the
// monitor's view of the hall rendered into its frame buffer.
enum class TPass { Window, Monitor };

// What the effects may use: the engine's managers (null where a manager does
// not exist), the package's directory and the world's clock.
struct TShowcase {
  IEngine* Engine = 0;
  ILog* Log = 0;
  IOpenGL* GL = 0;
  ITexture* Texture = 0;
  ITexture1D* Texture1D = 0;
  ITexture3D* Texture3D = 0;
  ITextureQube* TextureQube = 0;
  IModel* Model = 0;
  IFrameBufferObject* FrameBuffer = 0;
  IVertexFragmentProgram* Programs = 0;
  IParticleSystem* Particles = 0;
  IOcclusion* Occlusion = 0;
  IOpenAL* Sound = 0;
  ICamera* Camera = 0;

  std::string DataDir;        // where the package is, as the engine spells it
  double Seconds = 0;         // the world's clock: animation, waves, the walker's path
  int Width = 0, Height = 0;  // the window's client size

  // Draws the world, effects included, under the current projection and
  // view: what the monitor films.
  std::function<void(TPass)> DrawWorld;

  std::string File(const char* name) const { return DataDir + "\\" + name; }
};

// The texture group of everything the effects load, freed at the end.
const int32_t kEffectGroup = 7;

void ShowcaseLog(const TShowcase& s, const std::string& text);

class TEffect {
 public:
  explicit TEffect(const char* name) : Name(name) {}
  virtual ~TEffect() {}
  // Makes what the effect needs; false (after logging why) when it cannot run.
  virtual bool Init(TShowcase& s) = 0;
  // Once per update, while the effect is on.
  virtual void Update(TShowcase&) {}
  // Renders that need the window's target to themselves, before the frame's
  // world is drawn (the monitor's frame buffer).
  virtual void PreRender(TShowcase&) {}
  // In the lit world, under the pass's projection and view.
  virtual void Draw(TShowcase&, TPass) {}
  // What stays of it while it is off or cannot run (drawn in Draw's place).
  virtual void DrawOff(TShowcase&, TPass) {}
  // Blended things, after every opaque one.
  virtual void DrawBlended(TShowcase&, TPass) {}
  // While the context is still current.
  virtual void Free(TShowcase&) {}
  // Switched off: stop what runs by itself (sound).
  virtual void Pause(TShowcase&) {}
  virtual void Resume(TShowcase&) {}
  // A line of its own for the overlay, or empty.
  virtual std::string Status() const { return std::string(); }

  const char* const Name;
  uint8_t Key = 0;  // the virtual-key code that switches it: '1' for the first effect, and so on
  bool Ready = false;
  bool On = true;
};

typedef std::vector<std::unique_ptr<TEffect>> TEffects;

// Every effect of the showcase, in the order of their keys 1, 2, ...
TEffects MakeEffects();

// Effects draw through IOpenGL; the matrix stack is plain OpenGL, as the
// light's direction is.
void PushMatrix();
void PopMatrix();

}  // namespace demo

#endif
