#pragma once
#include "platform/scene/Behaviour.h"

// The aircraft carousel of the aircraft selection.
class SelectCar : public rwd::Behaviour {
 public:
  // Index (0 to 4) of the aircraft type shown in the carousel.
  inline static int clickCount = 0;
};
