#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The loading screen, which loads the scene named in levelName.
class Loading : public rwd::Behaviour {
 public:
  // The scene that the loading screen loads next.
  inline static std::string levelName;
};
