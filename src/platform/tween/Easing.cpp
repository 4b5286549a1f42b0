/*
 * Turns a tween's time fraction into a value on one of four curves, and scene text into a curve.
 * ease scales the result of easeProgress to the range between from and to.
 */
#include "platform/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace rwd {

float easeProgress(Easing easing, float t) {
  if (!(t > 0.f)) return 0.f;  // also NaN
  if (t >= 1.f) return 1.f;
  switch (easing) {
    case Easing::EaseInCubic:
      return t * t * t;
    case Easing::EaseOutQuint: {
      // At t = 0.5, u is -0.5 and its fifth power -0.03125, giving 0.96875.
      const float u = t - 1.f;
      return u * u * u * u * u + 1.f;
    }
    case Easing::EaseOutElastic: {
      constexpr float kPeriod = 0.3f;
      constexpr float kShift = kPeriod / 4.f;  // amplitude equal to the change
      constexpr float kTwoPi = 6.28318530717958647692f;
      // At t = 0.15 the sine is 1 and the power about 0.354, so progress overshoots to about
      // 1.354.
      return std::pow(2.f, -10.f * t) * std::sin((t - kShift) * kTwoPi / kPeriod) + 1.f;
    }
    case Easing::EaseOutExpo:
      // Just below t = 1 this gives about 0.999; the early return above closes the gap.
      return 1.f - std::pow(2.f, -10.f * t);
  }
  return 1.f;
}

float ease(Easing easing, float from, float to, float t) {
  if (t >= 1.f) return to;  // exactly the target, whatever the rounding of the curve
  return from + (to - from) * easeProgress(easing, t);
}

bool parseEasing(std::string_view name, Easing& out) {
  std::string key;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // tolower is undefined for negative char values, hence the unsigned cast.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (key == "easeincubic")
    out = Easing::EaseInCubic;
  else if (key == "easeoutquint")
    out = Easing::EaseOutQuint;
  else if (key == "easeoutelastic")
    out = Easing::EaseOutElastic;
  else if (key == "easeoutexpo")
    out = Easing::EaseOutExpo;
  else
    return false;
  return true;
}

}  // namespace rwd
