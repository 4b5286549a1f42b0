/*
 * Moves a due time forward one period per frame and returns the time left until it.
 */
#include "platform/time/FrameLimiter.h"

#include <algorithm>

namespace rwd {

void FrameLimiter::setRate(double fps) {
  fps_ = std::max(fps, 1.0);
  period_ = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / fps_));
  next_.reset();
}

FrameLimiter::Duration FrameLimiter::sleepFor(Time now) {
  // The first call after setRate waits one whole period.
  if (!next_) next_ = now;
  *next_ += period_;
  if (*next_ <= now) {
    next_ = now;
    return Duration::zero();
  }
  return *next_ - now;
}

}  // namespace rwd
