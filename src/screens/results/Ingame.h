#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// A test overlay for a level: two text buttons that jump straight to the level-failed and the
// level-complete screens. No shipped scene places it.
class Ingame : public rwd::Behaviour {
 public:
  void onGui() override;
};

}  // namespace game
