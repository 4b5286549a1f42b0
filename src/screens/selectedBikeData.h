#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The aircraft selection screen: colour swatches, lock marks and the pick of an aircraft model.
class selectedBikeData : public rwd::Behaviour {
 public:
  // Resource name of the picked aircraft ("flight11" to "flight53"); empty means "flight51".
  inline static std::string selectedbike;
  // After a pick, go straight to level Levelcomplete::nextlevel instead of the level selection.
  inline static bool cameFromLevelCompeter = false;
};
