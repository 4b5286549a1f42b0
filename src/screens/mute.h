#pragma once
#include "platform/scene/Behaviour.h"

// The sound on/off button.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class mute : public rwd::Behaviour {
 public:
  // Sound is muted: the master volume is 0 while set and 1 otherwise.
  inline static bool mute1 = false;
};
