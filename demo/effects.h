// The showcase's effects, one maker each, in the order of their keys.
#ifndef VT_DEMO_EFFECTS_H
#define VT_DEMO_EFFECTS_H

#include <memory>

#include "showcase.h"

namespace demo {

typedef std::unique_ptr<TEffect> (*TEffectMaker)();

std::unique_ptr<TEffect> MakeWater();    // a GLSL program: the pool's waves
std::unique_ptr<TEffect> MakeMonitor();  // a frame buffer: the hall seen from above on a screen
std::unique_ptr<TEffect> MakeCulling();  // occlusion queries: the crates hidden behind the pillars
std::unique_ptr<TEffect> MakeWalker();   // a frame-animated model
std::unique_ptr<TEffect> MakeFire();     // a particle system of flame sprites
std::unique_ptr<TEffect> MakeSphere();   // a cube map reflected by a sphere
std::unique_ptr<TEffect> MakeSky();      // a 1D texture: the sky's ramp
std::unique_ptr<TEffect> MakeCrystal();  // a 3D texture cut by a cube's faces
std::unique_ptr<TEffect> MakeSound();    // an OpenAL source and the music player

const TEffectMaker kEffectMakers[] = {MakeWater,  MakeMonitor, MakeCulling, MakeWalker, MakeFire,
                                      MakeSphere, MakeSky,     MakeCrystal, MakeSound};

}  // namespace demo

#endif
