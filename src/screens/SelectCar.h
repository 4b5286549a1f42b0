#pragma once
#include "platform/scene/Behaviour.h"

// The aircraft carousel of the aircraft selection.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class SelectCar : public rwd::Behaviour {
 public:
  // Index (0 to 4) of the aircraft type shown in the carousel.
  inline static int clickCount = 0;
};
