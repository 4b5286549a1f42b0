#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The loading screen, which loads the scene named in levelName.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class Loading : public rwd::Behaviour {
 public:
  // The scene that the loading screen loads next.
  inline static std::string levelName;
};
