#pragma once

namespace rwd {

// Tyre friction as a function of slip: it rises from 0 to `extremumValue` at `extremumSlip`,
// falls to `asymptoteValue` at `asymptoteSlip` and stays there; `stiffness` scales it all.
// Values are friction coefficients (force ÷ wheel load).
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;

  // The friction coefficient at a slip (its sign is ignored); the wheel model calls it
  // every physics step for a wheel that slides.
  float evaluate(float slip) const;
  // The highest coefficient of the curve (grip before the wheel starts to slide).
  float peak() const;
  // The default curve of the sideways direction.
  static WheelFrictionCurve sideways();
};

}  // namespace rwd
