#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// The propeller: spins about its own y axis, faster with the throttle and faster still in the
// air (1000 to 2500 degrees per second).
class fan : public rwd::Behaviour {
 public:
  // The first turn's rate in degrees per second, with and without the accelerator held.
  static constexpr float kThrottleRate = 1000.f;
  static constexpr float kIdleRate = 500.f;
  // The second turn's rate in degrees per second, landed and in the landing intro.
  static constexpr float kLandedRate = 500.f;
  static constexpr float kFlyingRate = 1500.f;

  // The propeller's total speed in degrees per second for a throttle and landing state.
  static float degreesPerSecond(bool accelerating, bool landed);

  // Every frame: the two turns about the object's own y axis.
  void onFrame() override;
};

}  // namespace game
