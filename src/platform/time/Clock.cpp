/*
 * Advances the clock by one frame and turns scaled time into a count of fixed steps, carrying the
 * remainder over: 0.05 s at scale 1 gives two steps and leaves 0.01.
 */
#include "platform/time/Clock.h"

namespace rwd {

int Clock::beginFrame(float unscaledSeconds) {
  if (unscaledSeconds < 0.f) unscaledSeconds = 0.f;
  ++now_.frame;
  now_.unscaledDelta = unscaledSeconds;
  now_.deltaTime = unscaledSeconds * now_.timeScale;
  now_.gameTime += now_.deltaTime;
  now_.realTime += unscaledSeconds;
  if (now_.timeScale <= 0.f) return 0;
  now_.accumulator += static_cast<double>(now_.deltaTime);
  // A small tolerance keeps 1/60-second frames from losing a step to rounding.
  constexpr double step = kFixedStep;
  int steps = 0;
  while (now_.accumulator + 1e-9 >= step) {
    now_.accumulator -= step;
    if (++steps == kMaxStepsPerFrame) {
      now_.accumulator = 0.0;
      break;
    }
  }
  // The tolerance can overdraw the accumulator by up to 1e-9.
  if (now_.accumulator < 0.0) now_.accumulator = 0.0;
  return steps;
}

}  // namespace rwd
