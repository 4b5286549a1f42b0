#include "screens/results/gameWin.h"

#include "foundation/SceneNames.h"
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
}

void gameWin::onFrame() {
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  // Escape (the back button on a phone) leaves as the home button does, once it is shown.
  // Enter or Space is the forward button, which here is home as well.
  const bool key = input().keyDown(rwd::Key::Escape) || input().keyDown(rwd::Key::Enter) || input().keyDown(rwd::Key::Space);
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
}

void gameWin::MovementControl(glm::vec2 position) {
  if (pressed(*engine().audio, home, position)) goHome();
}

}  // namespace game
