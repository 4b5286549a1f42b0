#pragma once
#include "platform/scene/Behaviour.h"

// The fixed chase camera, which keeps a clock of its own.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class smooth : public rwd::Behaviour {
 public:
  // Game time at which this camera's clock started, in seconds.
  inline static float startTime = 0.f;
  // Seconds left on this camera's clock.
  inline static float restSeconds = 0.f;
  // Whole seconds left on this camera's clock.
  inline static int roundedRestSeconds = 0;
};
