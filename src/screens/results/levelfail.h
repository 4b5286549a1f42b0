#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The level-failed screen: home or retry.
class levelfail : public rwd::Behaviour {
 public:
  // The screen's widgets, found by name when the scene starts (null when the scene lacks one).
  rwd::ScreenWidget* background = nullptr;
  rwd::ScreenWidget* home = nullptr;
  rwd::ScreenWidget* retry = nullptr;
  rwd::ScreenWidget* lvltext = nullptr;
  // Where the move tweens take the widgets (x, y, z); only y is used.
  glm::vec3 _homepos{0.84f, 0.11f, 1.f};
  glm::vec3 _retrypos{0.84f, 0.11f, 1.f};
  glm::vec3 _lvltxtpos{0.06f, 0.68f, 1.f};

  // Lays out the widgets and starts their tweens.
  void onStart() override;
  // A press of the primary pointer goes to MovementControl; Escape is home and Enter or Space
  // is retry, each once that button has slid in.
  void onFrame() override;
  // Over the middle of the card: what was hit, and the level and its airport.
  void onGui() override;
  // "YOU HIT THE FUEL TRUCK" ("YOU HIT AN OBSTACLE" when what was hit is not known).
  static std::string causeLine(const std::string& lostTo);
  // Runs the action of every button under the point, in the order home, retry.
  void MovementControl(glm::vec2 position);

 private:
  // The buttons' actions: home (Escape runs it too) and retry (Enter and Space run it too).
  // Each marks the screen as leaving, so no key acts after it.
  void goHome();
  void retryLevel();
  bool leaving_ = false;
};

}  // namespace game
