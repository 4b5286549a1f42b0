#pragma once
#include "platform/scene/Behaviour.h"

// The on-screen steering wheel.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class steerworking : public rwd::Behaviour {
 public:
  // The wheel's turn in degrees (-80 to 80 by default), positive when turned to the left.
  inline static float wheelAngle = 0.f;
  // The steering wheel is drawn.
  inline static bool Shownow = false;
};
