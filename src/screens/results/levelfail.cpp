#include "screens/results/levelfail.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/Content.h"
#include "foundation/SceneNames.h"
#include "foundation/Loading.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/tween/Tweens.h"
#include "remote/GameConfigs.h"
#include "screens/results/ResultWidgets.h"

namespace game {

namespace {
constexpr const char* kScreen = "levelfail";
}

void levelfail::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  rwd::Scenes& s = scenes();
  lvltext = layOutWidget(s, kScreen, "leveltext", {0.f, 0.f, W / 2.75f, static_cast<float>(W / 15)});
  background = layOutWidget(s, kScreen, "BG", {0.f, 0.f, static_cast<float>(W), static_cast<float>(H)});
  home = layOutWidget(s, kScreen, "home", {0.f, 0.f, static_cast<float>(W / 6), static_cast<float>(W / 21)});
  // W/20 high here, a little taller than on the level-complete screen.
  retry = layOutWidget(s, kScreen, "retry", {0.f, 0.f, static_cast<float>(W / 5), static_cast<float>(W / 20)});

  rwd::Tweens* tweens = engine().tweens;
  if (background) tweens->fade(*background, 1.f, {0.5f, 0.f, rwd::Easing::EaseInCubic});
  if (lvltext) tweens->moveY(*lvltext, _lvltxtpos.y, {0.5f, 1.f, rwd::Easing::EaseOutQuint});
  if (home) tweens->moveY(*home, _homepos.y, {0.5f, 1.f, rwd::Easing::EaseOutQuint});
  // Retry takes 0.75 against 0.5 for home, so Enter and Space become active later than Escape.
  if (retry) tweens->moveY(*retry, _retrypos.y, {0.75f, 1.f, rwd::Easing::EaseOutQuint});
}

void levelfail::onFrame() {
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  // Escape (the back button on a phone) leaves as the home button does, once it is shown.
  if (input().keyDown(rwd::Key::Escape) && home && !leaving_ && home->anchor.y >= _homepos.y) goHome();
  // Enter or Space is the forward button, retry, once it has slid in.
  const bool forward = input().keyDown(rwd::Key::Enter) || input().keyDown(rwd::Key::Space);
  // Escape is checked first and sets leaving_, so Escape and Enter in the same frame lead home
  // without also starting a retry.
  if (forward && retry && !leaving_ && retry->anchor.y >= _retrypos.y) retryLevel();
}

std::string levelfail::causeLine(const std::string& lostTo) {
  // An obstacle of no known kind is "an obstacle", not "the obstacle".
  std::string line = lostTo.empty() || lostTo == "obstacle" ? std::string("YOU HIT AN OBSTACLE") : "YOU HIT THE " + lostTo;
  for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return line;
}

void levelfail::onGui() {
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  const float shown = fadedIn(background);
  rwd::GuiStyle big;
  big.alignment = rwd::TextAlign::MiddleCenter;
  big.font = "ALLSTAR4_2";  // the game's heavy display face
  big.fontSize = static_cast<int>(H / 13.f);
  big.textColor = {1.f, 1.f, 1.f, shown};
  engine().gui->label({0.f, H * 0.36f, W, H * 0.12f}, causeLine(JControlledCar::lostTo), big);
  rwd::GuiStyle small = big;
  small.fontSize = static_cast<int>(H / 26.f);
  small.textColor = {1.f, 0.82f, 0.f, shown};
  // Empty when the screen was started on its own, after no level.
  engine().gui->label({0.f, H * 0.48f, W, H * 0.07f}, Content::current().levelHeading(JControlledCar::currentlevel), small);
}

void levelfail::goHome() {
  leaving_ = true;
  GameConfigs::showAdThenLoad(scenes(), "levelfail", scene::kMenu);
}

void levelfail::MovementControl(glm::vec2 position) {
  if (pressed(*engine().audio, home, position)) goHome();
  if (pressed(*engine().audio, retry, position)) retryLevel();
}

void levelfail::retryLevel() {
  leaving_ = true;
  game::retryLevel(scenes(), "levelfail");
}

}  // namespace game
