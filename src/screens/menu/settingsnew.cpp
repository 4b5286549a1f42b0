#include "screens/menu/settingsnew.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {

rwd::ScreenWidget* widgetOf(const rwd::ObjectRef& ref, const char* name) {
  rwd::SceneObject* o = ref.get();
  auto* w = o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
  if (!w) rwd::Log::warning(std::string("Settings screen: no widget \"") + name + "\" in the scene");
  return w;
}

}  // namespace

void settingsnew::onStart() {
  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  rwd::ScreenWidget* bg = widgetOf(background, "BG");
  rwd::ScreenWidget* sound = widgetOf(mute, "mute");
  rwd::ScreenWidget* homeBtn = widgetOf(home, "home");
  rwd::ScreenWidget* caption = widgetOf(lvltext, "leveltext");
  if (bg) bg->setInset(0.f, 0.f, fw, static_cast<float>(H));
  if (sound) sound->setInset(0.f, 0.f, static_cast<float>(W / 5), static_cast<float>(W / 22));
  if (homeBtn) homeBtn->setInset(0.f, 0.f, static_cast<float>(W / 7), static_cast<float>(W / 21));
  if (caption) caption->setInset(0.f, 0.f, static_cast<float>(W / 4), static_cast<float>(W / 12));

  rwd::Tweens& tw = *engine().tweens;
  using rwd::Easing;
  if (bg) tw.fade(*bg, 1.f, {0.5f, 0.f, Easing::EaseInCubic});
  if (homeBtn) tw.moveY(*homeBtn, _homepos.y, {0.5f, 1.f, Easing::EaseOutQuint});
  if (sound) tw.moveY(*sound, _mutepos.y, {1.5f, 1.f, Easing::EaseOutQuint});
  if (caption) tw.moveY(*caption, _lvltxtpos.y, {0.5f, 1.f, Easing::EaseOutQuint});
}

void settingsnew::onFrame() {
  if (input().keyDown(rwd::Key::Escape)) {
    scenes().load("Menu");
    return;
  }
  if (input().pointerDown()) MovementControl(input().pointerPosition());
}

void settingsnew::MovementControl(glm::vec2 position) {
  rwd::SceneObject* o = home.get();
  auto* w = o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
  if (w && w->hitTest(position)) {
    rwd::Log::info("homebtn....");
    scenes().load("Menu");
  }
}
