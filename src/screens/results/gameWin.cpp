#include "screens/results/gameWin.h"

#include <algorithm>

#include "foundation/Content.h"
#include "foundation/SceneNames.h"
#include "foundation/gameEnum.h"
#include "platform/overlay/Gui.h"
#include "platform/store/KeyValueStore.h"
#include "screens/Progress.h"
#include "screens/results/LevelRating.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/tween/Tweens.h"
#include "screens/results/ResultWidgets.h"

namespace game {

namespace {
constexpr const char* kScreen = "gamewin";
}

void gameWin::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  rwd::Scenes& s = scenes();
  background = layOutWidget(s, kScreen, "BG", {0.f, 0.f, static_cast<float>(W), static_cast<float>(H)});
  home = layOutWidget(s, kScreen, "home", {0.f, 0.f, static_cast<float>(W / 6), static_cast<float>(W / 21)});
  lvltext = layOutWidget(s, kScreen, "leveltext", {0.f, 0.f, W / 2.75f, static_cast<float>(W / 10)});

  rwd::Tweens* tweens = engine().tweens;
  if (background) tweens->fade(*background, 1.f, {0.5f, 0.f, rwd::Easing::EaseInCubic});
  if (home) tweens->moveY(*home, _homepos.y, {0.5f, 1.f, rwd::Easing::EaseOutQuint});
  if (lvltext) tweens->moveY(*lvltext, _lvltxtpos.y, {0.5f, 1.f, rwd::Easing::EaseOutQuint});
  // Nothing is won on this screen: its figures are read once.
  total_ = totalLine(engine().store->getInt(gameEnum::Score));
  stars_.clear();
  for (int level = 1; level <= Content::current().levelCount(); ++level) stars_.push_back(levelStars(level, bestTime(*engine().store, level)));
}

void gameWin::onFrame() {
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  // Escape (the back button on a phone) leaves as the home button does, once it is shown.
  // Enter or Space is the forward button, which here is home as well.
  const bool key = input().keyDown(rwd::Key::Escape) || input().keyDown(rwd::Key::Enter) || input().keyDown(rwd::Key::Space);
  // Keys count only once home exists, its anchor has reached the resting height and no exit has
  // begun.
  if (key && home && !leaving_ && home->anchor.y >= _homepos.y) goHome();
}

void gameWin::goHome() {
  leaving_ = true;
  rwd::Log::info("homebtn....");
  scenes().load(scene::kMenu);
}

void gameWin::onGui() {
  textStyle.fontSize = screen().width / 35;
  textStyle.textColor = {0.f, 0.f, 0.f, 1.f};
  // Under the sign: the total score, and each level's stars from its best time.
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  const float shown = fadedIn(background);
  rwd::GuiStyle total;
  total.alignment = rwd::TextAlign::MiddleCenter;
  total.font = "ALLSTAR4_2";  // the game's heavy display face
  total.fontSize = static_cast<int>(H / 18.f);
  total.textColor = {1.f, 0.82f, 0.f, shown};
  engine().gui->label({0.f, H * 0.495f, W, H * 0.07f}, total_, total);
  const int count = static_cast<int>(stars_.size());
  const float cell = W * 0.9f / static_cast<float>(std::max(1, count));
  rwd::GuiStyle row = total;
  // As large as the height allows, but never wider than its share of the row.
  row.fontSize = static_cast<int>(std::min(H / 32.f, cell / 5.f));
  row.textColor = {1.f, 1.f, 1.f, shown};
  for (int k = 0; k < count; ++k) engine().gui->label({W * 0.05f + cell * static_cast<float>(k), H * 0.57f, cell, H * 0.055f}, stars_[k], row);
}

std::string gameWin::totalLine(int score) { return "TOTAL SCORE " + std::to_string(score); }

std::string gameWin::levelStars(int level, int bestSeconds) { return std::to_string(level) + " " + bestTimeStars(bestSeconds); }

void gameWin::MovementControl(glm::vec2 position) {
  if (pressed(*engine().audio, home, position)) goHome();
}

}  // namespace game
