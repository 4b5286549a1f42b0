/*
 * Finds and sizes the widgets of the result screens, tests presses against them and starts the
 * retry. A widget the scene lacks is a null pointer from layout on, and the press and fade helpers
 * accept null, so a screen runs on without it.
 */
#include "screens/results/ResultWidgets.h"

#include <algorithm>

#include <string>

#include "foundation/Content.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "remote/GameConfigs.h"

namespace game {

rwd::ScreenWidget* layOutWidget(rwd::Scenes& scenes, std::string_view screen, std::string_view name, const glm::vec4& inset) {
  rwd::SceneObject* o = scenes.findIncludingHidden(name);
  rwd::ScreenWidget* w = rwd::widgetOf(o);
  if (!w) {
    rwd::Log::error(std::string(screen) + ": the scene has no screen widget \"" + std::string(name) + "\"");
    return nullptr;
  }
  w->setInset(inset);
  return w;
}

void retryLevel(rwd::Scenes& scenes, std::string_view placement) {
  // This shared static outlives the scene, so a landing in the last try would still be set when
  // the level loads again.
  waypoints::islanded = false;
  GameConfigs::showAdThenLoadVia(scenes, placement, Content::current().levelScene(JControlledCar::currentlevel));
}

bool hits(const rwd::ScreenWidget* w, glm::vec2 point) { return w && w->hitTest(point); }

bool pressed(rwd::Audio& audio, const rwd::ScreenWidget* w, glm::vec2 point) {
  // A miss returns before the sound, so only a hit clicks.
  if (!hits(w, point)) return false;
  audio.play("click", false, kClickVolume);
  return true;
}

float fadedIn(const rwd::ScreenWidget* background) {
  return background ? std::clamp(background->alpha(), 0.f, 1.f) : 1.f;
}

}  // namespace game
