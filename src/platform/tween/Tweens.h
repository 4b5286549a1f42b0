#pragma once

namespace rwd {

// Move, fade and scale tweens of widgets and scene objects (see Tween.h for starting one).
// They advance with game time, so they stand still while the time scale is 0.
class Tweens {
 public:
  // Engine side, once per frame after the frame steps: advances every tween by scaled dt.
  void update(float scaledDt);
  // Drops every tween (scene change drops tweens of discarded objects by itself).
  void clear();
};

}  // namespace rwd
