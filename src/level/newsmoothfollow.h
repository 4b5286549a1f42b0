#pragma once
#include "platform/scene/Behaviour.h"

// The follow camera, which also runs the level clock.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class newsmoothfollow : public rwd::Behaviour {
 public:
  // Orbit angle of the camera about the aircraft, in degrees.
  inline static float angle = 176.f;
  // The intro is over; the driving controls and camera buttons may show.
  inline static bool showbtns = false;
  // Game time at which the level clock started, in seconds.
  inline static float startTime = 0.f;
  // Seconds left on the level clock; negative once it has run out.
  inline static float restSeconds = 0.f;
  // Whole seconds left on the level clock (restSeconds rounded up).
  inline static int roundedRestSeconds = 0;
};
