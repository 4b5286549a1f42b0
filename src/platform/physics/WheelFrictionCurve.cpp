/*
 * Turns tyre slip into a friction coefficient along two straight pieces and a flat tail.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace rwd {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  float v;
  if (s <= extremumSlip) {
    // With the default fields, slip 0.2 gives 1 × 0.2 / 0.4 = 0.5; an extremumSlip of 0 skips the
    // division.
    v = extremumSlip > 0.f ? extremumValue * s / extremumSlip : extremumValue;
  } else if (s < asymptoteSlip) {
    // The branch conditions keep this divisor above 0.
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    v = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    v = asymptoteValue;
  }
  return std::max(v, 0.f) * std::max(stiffness, 0.f);
}

float WheelFrictionCurve::peak() const { return std::max({extremumValue, asymptoteValue, 0.f}) * std::max(stiffness, 0.f); }

WheelFrictionCurve WheelFrictionCurve::sideways() {
  WheelFrictionCurve c;
  c.extremumSlip = 0.2f;
  c.extremumValue = 1.f;
  c.asymptoteSlip = 0.5f;
  c.asymptoteValue = 0.75f;
  return c;
}

}  // namespace rwd
