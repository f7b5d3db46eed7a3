#include "frame_rate.h"

namespace demo {

namespace {
const double kWindowSeconds = 0.5;
}

int RoundedRate(int frames, double seconds) {
  if (frames <= 0 || seconds <= 0) return 0;
  return static_cast<int>(frames / seconds + 0.5);
}

void TFrameRate::Tick() {
  TClock::time_point now = TClock::now();
  if (!Started_) {
    // The first frame starts the clock: the rate counts the frames after it.
    Started_ = true;
    Start_ = WindowStart_ = now;
    return;
  }
  ++WindowFrames_;
  double seconds = std::chrono::duration<double>(now - WindowStart_).count();
  if (seconds >= kWindowSeconds) {
    Value_ = RoundedRate(WindowFrames_, seconds);
    WindowStart_ = now;
    WindowFrames_ = 0;
    WindowDone_ = true;
  } else if (!WindowDone_) {
    Value_ = RoundedRate(WindowFrames_, seconds);
  }
}

}  // namespace demo
