#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "platform/overlay/GuiStyle.h"
#include "platform/scene/Behaviour.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The game-won screen after level 10: a title and the way home. It saves nothing.
class gameWin : public rwd::Behaviour {
 public:
  // The screen's widgets, found by name when the scene starts (null when the scene lacks one).
  rwd::ScreenWidget* background = nullptr;
  rwd::ScreenWidget* home = nullptr;
  rwd::ScreenWidget* lvltext = nullptr;
  // Where the move tweens take the widgets (x, y, z); only y is used.
  glm::vec3 _homepos{0.84f, 0.25f, 1.f};
  glm::vec3 _lvltxtpos{0.06f, 0.5f, 1.f};
  // Set every GUI pass (W/35 points, black); the screen draws no text with it.
  rwd::GuiStyle textStyle;

  // Lays out the widgets and starts their tweens.
  void onStart() override;
  // A press of the primary pointer goes to MovementControl; Escape, Enter and Space are home,
  // once it has slid in.
  void onFrame() override;
  // Under the sign: the total score and each level's stars (rated by its best time).
  void onGui() override;
  static std::string totalLine(int score);
  // "7 ★★☆": the level's number and its stars, all empty for a level with no best time.
  static std::string levelStars(int level, int bestSeconds);
  // The home button: the debug line "homebtn...." and the main menu.
  void MovementControl(glm::vec2 position);

 private:
  // The home button's action; Escape, Enter and Space run it too.
  void goHome();
  bool leaving_ = false;
  std::string total_;               // the total score line
  std::vector<std::string> stars_;  // each level's stars line, in level order
};

}  // namespace game
