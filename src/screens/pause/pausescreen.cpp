#include "screens/pause/pausescreen.h"

#include "foundation/SceneNames.h"
#include "foundation/ControlsActivate.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "remote/GameConfigs.h"
#include "screens/mute.h"
#include "screens/results/ResultWidgets.h"

namespace game {

rwd::ScreenWidget* pausescreen::button(const char* name, float x, float y, float w, float h) {
  rwd::SceneObject* o = object().findChild(name);
  rwd::ScreenWidget* wdg = rwd::widgetOf(o);
  if (!wdg) {
    rwd::Log::error(std::string("pausescreen: the panel has no button \"") + name + "\"");
    return nullptr;
  }
  wdg->setInset(x, y, w, h);
  return wdg;
}

void pausescreen::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  const float bw = static_cast<float>(W / 5);
  const float bh = static_cast<float>(W / 20);
  const float bx = static_cast<float>(W / 7);
  resetBtn = button("retry", bx, static_cast<float>(H / 15), bw, bh);
  audioBtn = button("mute", bx, static_cast<float>(H / -20), bw, bh);
  homeBtn = button("home", bx, H / 5.5f, bw, bh);
  mGamesBtn = button("mgames", bx, static_cast<float>(-H / 6), bw, bh);
  closeBtn = button("close", W / 2.5f, H / 2.6f, bh, bh);
  // With no store page set the more-games button leads nowhere: it is not shown.
  const bool store = engine().ads && !engine().ads->settings().moreGamesUrl.empty();
  if (rwd::SceneObject* o = object().findChild("mgames"); o && !store) o->setActive(false);
  // Resume first, then the panel's buttons top to bottom.
  focus_.set({object().findChild("close"), object().findChild("home"), object().findChild("retry"), object().findChild("mute"),
              object().findChild("mgames")});
}

void pausescreen::onFrame() {
  // Hooks run only while the panel is shown, and they run with the game time at 0.
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  const int pressedButton = focus_.update(input());
  if (pressedButton < 0) return;
  rwd::ScreenWidget* buttons[] = {closeBtn, homeBtn, resetBtn, audioBtn, mGamesBtn};
  rwd::ScreenWidget* b = buttons[pressedButton];
  if (b == audioBtn) {
    if (auto* m = b ? b->object().getComponent<mute>() : nullptr) m->toggle();
    return;
  }
  // The focused button's action is the one a tap at its centre runs.
  if (b) {
    const glm::vec4 r = b->screenRect();
    MovementControl({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
  }
}

void pausescreen::restoreVolume() { engine().audio->setMasterVolume(mute::mute1 ? 0.f : 1.f); }

void pausescreen::MovementControl(glm::vec2 position) {
  if (pressed(*engine().audio, resetBtn, position)) {
    GameConfigs::showAdAt("pause");
    ControlsActivate::showControls(true);
    scenes().reload();
    waypoints::islanded = false;
    time().setTimeScale(1.f);
    restoreVolume();
  }
  if (pressed(*engine().audio, closeBtn, position)) {
    // During the landing intro the controls stay hidden; the level brings them back when the
    // aircraft is down.
    if (waypoints::islanded) ControlsActivate::showControls(true);
    JControlledCar::gamepause = false;
    time().setTimeScale(1.f);
    object().setActive(false);
    restoreVolume();
  }
  if (pressed(*engine().audio, homeBtn, position)) {
    GameConfigs::showAdAt("pause");
    time().setTimeScale(1.f);
    scenes().load(scene::kMenu);
    restoreVolume();
  }
  if (pressed(*engine().audio, mGamesBtn, position)) {
    if (rwd::SceneObject* ads = GameConfigs::mee.get()) ads->sendMessage("ShowMoreGames");
  }
  // "mute": the sound button on that widget switches the sound itself.
}

}  // namespace game
