#include "screens/menu/menu.h"

#include "foundation/SceneNames.h"
#include "foundation/Loading.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "remote/GameConfigs.h"
#include "platform/store/KeyValueStore.h"
#include "screens/Progress.h"

namespace game {

namespace {

rwd::ScreenWidget* widgetOf(const rwd::ObjectRef& ref, const char* name) {
  rwd::SceneObject* o = ref.get();
  auto* w = rwd::widgetOf(o);
  if (!w) rwd::Log::warning(std::string("Main menu: no widget \"") + name + "\" in the scene");
  return w;
}


}  // namespace

void menu::onStart() {
  // The defaults come first; writing them also counts this visit.
  writeMenuDefaults(*engine().store);

  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  rwd::ScreenWidget* bg = widgetOf(menuBg, "MenuBg");
  rwd::ScreenWidget* play = widgetOf(playBtn, "PlayBtn");
  rwd::ScreenWidget* settings = widgetOf(settingsBtn, "SettingsBtn");
  rwd::ScreenWidget* head = widgetOf(title, "Title");
  rwd::ScreenWidget* badge = widgetOf(box, "box");
  if (bg) bg->setInset(0.f, 0.f, fw, static_cast<float>(H));
  if (play) play->setInset(0.f, 0.f, fw / 4.75f, static_cast<float>(W / 15));
  if (settings) settings->setInset(0.f, 0.f, fw / 4.75f, static_cast<float>(W / 15));
  if (head) head->setInset(0.f, 0.f, fw / 2.25f, static_cast<float>(W / 8));
  if (badge) badge->setInset(0.f, 0.f, fw / 4.25f, static_cast<float>(W / 4));

  rwd::Tweens& tw = *engine().tweens;
  using rwd::Easing;
  if (bg) tw.fade(*bg, 1.f, {0.5f, 0.f, Easing::EaseInCubic});
  if (head) {
    tw.fade(*head, 1.f, {1.f, 0.2f, Easing::EaseInCubic});
    tw.scale(*head, {0.1f, 0.1f}, {1.f, 0.f, Easing::EaseOutElastic});
    tw.moveY(*head, _titlePos.y, {1.f, 0.f, Easing::EaseOutElastic});
  }
  if (play) tw.moveY(*play, _playPos.y, {0.5f, 1.f, Easing::EaseOutQuint});
  if (settings) tw.moveY(*settings, _settingsPos.y, {1.5f, 1.f, Easing::EaseOutQuint});
  if (badge) tw.moveY(*badge, _boxpos.y, {0.5f, 1.f, Easing::EaseOutQuint});
  focus_.set({playBtn, settingsBtn});
}

void menu::onFrame() {
  // Escape (a phone's back key) is left alone here: the hub has nowhere to go back to, and
  // leaving the game by a stray key would be a surprise.
  // Every finger's press, not the first finger's alone: a thumb resting on the screen must not
  // hide a tap on PLAY or SETTINGS.
  for (const glm::vec2 p : input().pressesBegun()) {
    focus_.clear();
    MovementControl(p);
  }
  // A player without a pointer: the arrows move the focus between PLAY and SETTINGS, Enter or
  // Space presses the focused one (PLAY to begin with), once a tap could reach it.
  const int pressedButton = focus_.update(input());
  if (pressedButton == 0 && playReachable()) play();
  if (pressedButton == 1 && reachable(settingsBtn)) GameConfigs::showAdThenLoad(scenes(), "menu", scene::kSettings);
}

bool menu::playReachable() const { return reachable(playBtn); }

bool menu::reachable(const rwd::ObjectRef& button) const {
  auto* w = rwd::widgetOf(button);
  if (!w) return false;
  // A tap lands somewhere on the screen, so the button answers one once any of it is there.
  const glm::vec4 r = w->screenRect();
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  return r.z > 0.f && r.w > 0.f && r.x < W && r.x + r.z > 0.f && r.y < H && r.y + r.w > 0.f;
}

void menu::play() {
  GameConfigs::showAdThenLoadVia(scenes(), "menu", scene::kAircraftSelection);
}

void menu::MovementControl(glm::vec2 position) {
  rwd::SceneObject* o = playBtn.get();
  if (auto* w = rwd::widgetOf(o); w && w->hitTest(position)) play();
  o = settingsBtn.get();
  if (auto* w = rwd::widgetOf(o); w && w->hitTest(position)) {
    GameConfigs::showAdThenLoad(scenes(), "menu", scene::kSettings);
  }
}

}  // namespace game
