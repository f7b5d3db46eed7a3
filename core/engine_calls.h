// What the managers ask of one another without knowing each other's class:
// each call is declared here, below every manager folder, and defined by the
// one that answers it (named beside each). A lower folder calls up through
// these and never includes the folder that answers.
#ifndef VT_CORE_ENGINE_CALLS_H
#define VT_CORE_ENGINE_CALLS_H

#include <stdint.h>

namespace vt {

// Ends the main loop after the current pass, as IEngine.Quit does. Nothing
// happens while there is no engine. Defined by the engine object.
void QuitMainLoop();

// The frames presented in the last second, as the device's Flip counts them:
// the value IEngine.GetFPS answers. Defined by the engine object.
void PublishFPS(int32_t framesPerSecond);

// The window procedure's part in looping music: the music device (a
// platform::MusicDevice) has played its track to the end, and the end was
// reported to the window (a platform::WindowHandle). The sound manager
// starts a looping current track again; nothing happens without one.
// Defined by the sound manager.
void MusicPlayedToEnd(void* window, uint16_t device);

}  // namespace vt

#endif
