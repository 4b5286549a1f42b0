#pragma once
#include "platform/tween/Easing.h"

namespace rwd {

// How a tween runs: its length, the wait before it starts (both in seconds of game time) and
// its curve. A tween that names no curve follows ease-out-expo.
struct TweenOptions {
  float duration = 1.f;                 // seconds from start value to target
  float delay = 0.f;                    // seconds before the start value is taken
  Easing easing = Easing::EaseOutExpo;  // the curve followed in between
};

}  // namespace rwd
