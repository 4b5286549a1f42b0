#pragma once
#include <glm/vec2.hpp>

#include "foundation/FocusRing.h"
#include "platform/scene/Behaviour.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The pause panel inside every level: restart, resume, home, more games and the sound button.
// The level controller shows it (and pauses the game) when the pause button is hit.
class pausescreen : public rwd::Behaviour {
 public:
  // The panel's buttons ("retry", "mute", "home", "mgames", "close"), found when it starts.
  rwd::ScreenWidget* resetBtn = nullptr;
  rwd::ScreenWidget* audioBtn = nullptr;
  rwd::ScreenWidget* homeBtn = nullptr;
  rwd::ScreenWidget* mGamesBtn = nullptr;
  rwd::ScreenWidget* closeBtn = nullptr;

  // Lays out the buttons; runs the first time the panel is shown.
  void onStart() override;
  // While the panel is shown, a press goes to MovementControl; the arrows move the keyboard's
  // and a controller's focus over resume ("close"), then home, restart, sound and more games as
  // they stand top to bottom, and
  // Enter or Space (a controller's A) presses the focused button.
  void onFrame() override;
  // Runs the action of every button under the point, in the order retry, close, home, more
  // games, mute (the sound button carries its own behaviour).
  void MovementControl(glm::vec2 position);

 private:
  rwd::ScreenWidget* button(const char* name, float x, float y, float w, float h);
  // The master volume the player chose: 0 while muted, else 1.
  void restoreVolume();
  FocusRing focus_;
};

}  // namespace game
