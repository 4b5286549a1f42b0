#include "platform/time/Clock.h"

namespace rwd {

int Clock::beginFrame(float unscaledSeconds) {
  if (unscaledSeconds < 0.f) unscaledSeconds = 0.f;
  ++frame_;
  unscaledDelta_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * timeScale_;
  gameTime_ += deltaTime_;
  realTime_ += unscaledSeconds;
  if (timeScale_ <= 0.f) return 0;
  accumulator_ += static_cast<double>(deltaTime_);
  // A small tolerance keeps 1/60-second frames from losing a step to rounding.
  constexpr double step = kFixedStep;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    if (++steps == kMaxStepsPerFrame) {
      accumulator_ = 0.0;
      break;
    }
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  return steps;
}

}  // namespace rwd
