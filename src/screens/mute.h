#pragma once
#include "platform/scene/Behaviour.h"

// The sound on/off button.
class mute : public rwd::Behaviour {
 public:
  // Sound is muted: the master volume is 0 while set and 1 otherwise.
  inline static bool mute1 = false;
};
