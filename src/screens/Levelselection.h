#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The level selection screen, where open levels are picked from ten markers.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class Levelselection : public rwd::Behaviour {
 public:
  // The level scene chosen ("LEVEL1" to "LEVEL10"); empty until one is picked.
  inline static std::string selectedbike;
};
