#pragma once
#include "platform/scene/Behaviour.h"

// The main menu.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class menu : public rwd::Behaviour {
 public:
  // How often the main menu was shown in this run; nothing reads it.
  inline static int showedtimes = 0;
};
