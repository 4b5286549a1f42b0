#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The level selection screen, where open levels are picked from ten markers.
class Levelselection : public rwd::Behaviour {
 public:
  // The level scene chosen ("LEVEL1" to "LEVEL10"); empty until one is picked.
  inline static std::string selectedbike;
};
