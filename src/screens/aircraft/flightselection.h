#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// The older aircraft picker.
class flightselection : public rwd::Behaviour {
 public:
  // "flight1" or "flight3" once picked; nothing reads it.
  inline static std::string selectedflight;
};

}  // namespace game
