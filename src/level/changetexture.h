#pragma once
#include "platform/scene/Behaviour.h"

// The gear lever: a downward swipe selects reverse, an upward one forward.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class changetexture : public rwd::Behaviour {
 public:
  // Reverse is selected on the gear lever.
  inline static bool swipegear = false;
  // Parking brake; no control sets it.
  inline static bool park = false;
};
