/*
 * Joins the engine to the game through a table of callbacks and a class registry. The callbacks
 * capture nothing: they read the loaded content, the level controller's static values and the
 * player's pick when called, so an answer follows the state at that moment. Only the two scene
 * names are stored as plain values. Registration fills the table first and then adds the classes
 * folder by folder.
 */
#include "game/Game.h"

#include <cmath>
#include <vector>

#include "events/EventsClasses.h"
#include "foundation/Content.h"
#include "foundation/FoundationClasses.h"
#include "foundation/PlayerChoices.h"
#include "foundation/SceneNames.h"
#include "level/LevelClasses.h"
#include "level/check/LevelCheck.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/steerworking.h"
#include "platform/scene/GameHooks.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "remote/LoadXML.h"
#include "remote/RemoteClasses.h"
#include "screens/ScreensClasses.h"

namespace game {

void fillGameHooks(rwd::GameHooks& h) {
  h.loadContent = [](const std::string& assets, std::string& error) { return Content::use(assets, error); };
  h.startScene = scene::kStartup;
  h.fallbackScene = scene::kFallback;
  // A scene that matches no level gives 0, so 0 must not become a real level number.
  h.levelNumber = [](const std::string& name) {
    const Content::Level* l = Content::current().levelOfScene(name);
    return l ? l->number : 0;
  };
  h.levelScenes = [] {
    std::vector<std::string> out;
    for (const Content::Level& l : Content::current().levels) out.push_back(l.scene);
    return out;
  };
  h.levelWon = [] { return JControlledCar::levelcomplete; };
  // The clock the level controller hands to the result screen; its magnitude is what is rated.
  h.ratedTime = [] { return std::fabs(JControlledCar::timeseconds); };
  // The driving controls show exactly when the intro is over (skipped or flown to its end).
  h.introEnded = [] { return steerworking::Shownow; };
  // Takes the object of the first level controller found, or null in a scene without one, such as
  // a menu. The vector holds only pointers, so the result outlives it.
  h.playerAircraft = [](rwd::Scene& s) -> rwd::SceneObject* {
    const std::vector<JControlledCar*> found = s.componentsOfType<JControlledCar>();
    return found.empty() ? nullptr : &found.front()->object();
  };
  // Returns the raw pick; aircraftFlown turns a pick into the aircraft the level really creates.
  h.chosenAircraft = [] { return PlayerChoices::selectedbike; };
  h.setChosenAircraft = [](const std::string& pick) { PlayerChoices::selectedbike = pick; };
  h.aircraftFlown = [](const std::string& pick) { return Content::current().aircraftFlown(pick); };
  h.isAircraft = [](const std::string& prefab) { return Content::current().aircraftOfKey(prefab) != nullptr; };
  h.checkLevel = [](rwd::Engine& e, rwd::Scene& s) { return LevelCheck(e).run(s); };
  // The written return type keeps this a reference to the shared image; a deduced one would return
  // a copy.
  h.promoImage = []() -> const rwd::ImageData& { return LoadXML::promoImage; };
  h.endRun = [] { clearEventRegistry(); };
}

void registerGame(rwd::ClassRegistry& registry, rwd::GameHooks& hooks) {
  fillGameHooks(hooks);
  registerFoundationClasses(registry);
  registerLevelClasses(registry);
  registerScreensClasses(registry);
  registerRemoteClasses(registry);
  registerEventsClasses(registry);
}

}  // namespace game
