#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// A placeholder component that scenes may carry; it does nothing.
class setupscript : public rwd::Behaviour {
 public:
  // Names the screen; has no effect.
  void screenname(const std::string& scenename);
};

}  // namespace game
