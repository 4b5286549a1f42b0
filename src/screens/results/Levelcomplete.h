#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/overlay/GuiStyle.h"
#include "platform/scene/Behaviour.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The level-complete screen: rates the time, adds the score and opens the next level, then
// offers home, retry and next.
class Levelcomplete : public rwd::Behaviour {
 public:
  // The level just won; after the next-level button, the level to play next.
  inline static int nextlevel = 0;
  // The value that the saved "LevelsUnlocked" is raised to (nextlevel + 1).
  inline static int unlocklevel = 0;
  // Set when the screen starts; nothing reads it.
  inline static bool levelcomplete = false;

  // The screen's widgets, found by name when the scene starts (null when the scene lacks one).
  rwd::ScreenWidget* background = nullptr;
  rwd::ScreenWidget* card = nullptr;  // the card behind the scores, fading in with the background
  rwd::ScreenWidget* home = nullptr;
  rwd::ScreenWidget* retry = nullptr;
  rwd::ScreenWidget* next = nullptr;
  rwd::ScreenWidget* lvltext = nullptr;
  rwd::ScreenWidget* star1 = nullptr;
  rwd::ScreenWidget* star2 = nullptr;
  rwd::ScreenWidget* star3 = nullptr;
  rwd::ScreenWidget* scoretxt = nullptr;
  rwd::ScreenWidget* totalscoretxt = nullptr;
  rwd::ScreenWidget* scoretxtbox = nullptr;
  rwd::ScreenWidget* totalscoretxtbox = nullptr;

  // Where the move tweens take the widgets (x, y, z); only y is used, x stays as placed.
  glm::vec3 _homepos{0.84f, 0.12f, 1.f};
  glm::vec3 _retrypos{0.84f, 0.12f, 1.f};
  glm::vec3 _nextpos{0.84f, 0.12f, 1.f};
  glm::vec3 _lvltxtpos{0.06f, 0.68f, 1.f};
  glm::vec3 _star1pos{0.2f, 0.58f, 1.f};
  glm::vec3 _star2pos{0.2f, 0.58f, 1.f};
  glm::vec3 _star3pos{0.2f, 0.58f, 1.f};
  glm::vec3 _scoretxtpos{0.15f, 0.51f, 1.f};
  glm::vec3 _totalscoretxtpos{0.15f, 0.51f, 1.f};
  glm::vec3 _scoretxtboxpos{0.15f, 0.43f, 1.f};
  glm::vec3 _totalscoretxtboxpos{0.15f, 0.43f, 1.f};

  // The rating earned: exactly one is set by showRating().
  bool draw1Stars = false;
  bool draw2Stars = false;
  bool draw3Stars = false;
  // The rated time in seconds and the points it earned.
  float _totalSecs = 0.f;
  int levelscore = 0;
  // Style of the two score labels, set every GUI pass; the font comes from the scene.
  rwd::GuiStyle textStyle;
  // The line along the card's top: "LEVEL 3   TIME 00:29   BEST 00:25".
  std::string summaryLine() const;
  std::string scoreFont;

  // Rates the level, saves the points and the unlock, lays out the widgets, starts the tweens.
  void onStart() override;
  // A press of the primary pointer goes to MovementControl; Escape is home and Enter or Space
  // is next, each once that button has slid in.
  void onFrame() override;
  // Draws the saved total and this level's points.
  void onGui() override;

  // Rates |JControlledCar.timeseconds| into _totalSecs, the star flags and levelscore.
  void showRating();
  // Runs the action of every button under the point (screen pixels), in the order home, retry,
  // next.
  void MovementControl(glm::vec2 position);

 private:
  // The buttons' actions: home (Escape runs it too), retry, and next (Enter and Space run it
  // too). Each marks the screen as leaving, so no key acts after it.
  void goHome();
  void retryLevel();
  void goNext();
  bool leaving_ = false;
  int best_ = -1;  // the level's best time after this win, in whole seconds
  float startedAt_ = 0.f;  // game time when the screen started: the figures count up from there

 public:
  // The points and the total count up while their boxes slide in: the share of the way
  // `seconds` after the screen started (0 before kCountFrom, 1 from kCountFrom + kCountFor).
  static constexpr float kCountFrom = 1.f;
  static constexpr float kCountFor = 0.6f;
  static float countedShare(float seconds);
};

}  // namespace game
