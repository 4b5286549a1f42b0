#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// Loads another scene a set time after its own scene starts: the start-up scene uses it to
// move on, and so do the stand-in result screens until the real ones exist.
class SceneAutoLoad : public rwd::Behaviour {
 public:
  // Scene values: the scene to load and the wait in seconds of game time.
  std::string scene;
  float delay = 0.f;

  // Schedules the scene change when the scene starts.
  void onStart() override;
};

}  // namespace game
