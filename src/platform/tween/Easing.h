#pragma once
#include <string_view>

namespace rwd {

// The four curves a tween follows from its start value to its target.
enum class Easing { EaseInCubic, EaseOutQuint, EaseOutElastic, EaseOutExpo };

// Progress of the curve at t in 0..1 (clamped): 0 at t = 0 and exactly 1 at t = 1; the
// elastic curve overshoots 1 in between. Penner's equations with a change of 1:
// in-cubic t^3, out-quint (t-1)^5 + 1, out-elastic with a period of 0.3 and an amplitude of
// the change, out-expo 1 - 2^(-10t).
float easeProgress(Easing easing, float t);
// The value between `from` and `to` at t in 0..1.
float ease(Easing easing, float from, float to, float t);
// Reads a scene spelling ("easeOutQuint", "ease-out-quint"; case ignored); false when unknown.
bool parseEasing(std::string_view name, Easing& out);

}  // namespace rwd
