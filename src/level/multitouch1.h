#pragma once
#include "platform/scene/Behaviour.h"

// The second pedal variant, with its own accelerate, brake and gear toggle.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class multitouch1 : public rwd::Behaviour {
 public:
  // The second variant's accelerate flag.
  inline static bool accelG = false;
  // The second variant's brake flag.
  inline static bool deAccelG = false;
  // The second variant's gear toggle.
  inline static bool gearG = false;
  // Turn of the second variant's steering drawing; never written, so always 0.
  inline static float angle = 0.f;
};
