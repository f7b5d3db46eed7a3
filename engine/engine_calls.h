// What the managers ask of the engine object, without knowing its class.
#ifndef VT_ENGINE_ENGINE_CALLS_H
#define VT_ENGINE_ENGINE_CALLS_H

#include <stdint.h>

namespace vt {

// Ends the main loop after the current pass, as IEngine.Quit does. Nothing
// happens while there is no engine.
void QuitMainLoop();

// The frames presented in the last second, as the device's Flip counts them:
// the value IEngine.GetFPS answers.
void PublishFPS(int32_t framesPerSecond);

}  // namespace vt

#endif
