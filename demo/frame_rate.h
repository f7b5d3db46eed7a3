// The overlay's frame rate, measured by the host's own clock. The engine's
// count covers whole seconds only, so a run shorter than a second would show
// the first frame's count; this one is the rate of the frames drawn so far
// until half a second has passed, then that of each half second.
#ifndef VT_DEMO_FRAME_RATE_H
#define VT_DEMO_FRAME_RATE_H

#include <chrono>

namespace demo {

class TFrameRate {
 public:
  // Called once for every frame drawn.
  void Tick();
  // Frames per second, rounded; 0 before the second frame.
  int Value() const { return Value_; }

 private:
  typedef std::chrono::steady_clock TClock;
  bool Started_ = false;
  TClock::time_point Start_;
  TClock::time_point WindowStart_;
  int WindowFrames_ = 0;
  bool WindowDone_ = false;
  int Value_ = 0;
};

// The rate of frames drawn in seconds, rounded to the nearest whole number.
int RoundedRate(int frames, double seconds);

}  // namespace demo

#endif
