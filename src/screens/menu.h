#pragma once
#include "platform/scene/Behaviour.h"

// The main menu.
class menu : public rwd::Behaviour {
 public:
  // How often the main menu was shown in this run; nothing reads it.
  inline static int showedtimes = 0;
};
