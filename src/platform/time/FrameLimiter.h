#pragma once
#include <chrono>
#include <optional>

namespace rwd {

// Holds a window's frames to a rate by sleeping: after each frame it says how long to wait so
// that frames begin one period apart. A frame that ran late starts the schedule afresh rather
// than being followed by a hurried burst of frames.
class FrameLimiter {
 public:
  using Time = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  // `fps` frames a second (at least 1).
  explicit FrameLimiter(double fps = 60.0) { setRate(fps); }
  void setRate(double fps);
  double rate() const { return fps_; }
  // A frame has just ended at `now`: how long to sleep before the next one begins (zero when
  // the frame took its whole period or more).
  Duration sleepFor(Time now);

 private:
  double fps_ = 60.0;
  Duration period_{};
  std::optional<Time> next_;  // when the next frame is due to begin
};

}  // namespace rwd
