#include "screens/ScreensClasses.h"

#include "platform/scene/ClassRegistry.h"
#include "screens/SceneButton.h"
#include "screens/aircraft/SelectCar.h"
#include "screens/aircraft/flightselection.h"
#include "screens/aircraft/selectedBikeData.h"
#include "screens/levels/Levelselection.h"
#include "screens/menu.h"
#include "screens/mute.h"
#include "screens/pause/pausescreen.h"
#include "screens/results/Ingame.h"
#include "screens/results/Levelcomplete.h"
#include "screens/results/gameWin.h"
#include "screens/results/levelfail.h"

namespace rwd {

// SceneButton is a stand-in for the menu screens. The result screens and the pause panel have
// behaviour; the others hold shared values only so far: they join with registry.addValues<T>, which keeps
// them out of what scene files may name. Each becomes registry.add<T>("T", ...) once it has
// behaviour of its own.
void registerScreensClasses(ClassRegistry& registry) {
  registry.add<SceneButton>("SceneButton", [](ClassBuilder<SceneButton>& c) {
    c.field("button", &SceneButton::button)
        .field("scene", &SceneButton::scene)
        .field("viaLoading", &SceneButton::viaLoading)
        .field("placement", &SceneButton::placement);
  });
  registry.add<Levelcomplete>("Levelcomplete", [](ClassBuilder<Levelcomplete>& c) {
    c.shared("nextlevel", &Levelcomplete::nextlevel);
    c.shared("unlocklevel", &Levelcomplete::unlocklevel);
    c.shared("levelcomplete", &Levelcomplete::levelcomplete);
    c.field("scoreFont", &Levelcomplete::scoreFont);
  });
  registry.add<levelfail>("levelfail");
  registry.add<gameWin>("gameWin");
  registry.add<pausescreen>("pausescreen");
  registry.add<Ingame>("Ingame");
  registry.add<selectedBikeData>("selectedBikeData", [](ClassBuilder<selectedBikeData>& c) {
    c.shared("selectedbike", &selectedBikeData::selectedbike);
    c.shared("cameFromLevelCompeter", &selectedBikeData::cameFromLevelCompeter);
    c.handler("checkBikesLockStatus", &selectedBikeData::checkBikesLockStatus);
    c.handler("goToOtherLevel", &selectedBikeData::goToOtherLevel);
  });
  registry.add<Levelselection>("Levelselection", [](ClassBuilder<Levelselection>& c) {
    c.field("before", &Levelselection::before).field("after", &Levelselection::after);
    c.shared("selectedbike", &Levelselection::selectedbike);
    c.handler("checkBikesLockStatus", &Levelselection::checkBikesLockStatus);
    c.handler("goToOtherLevel", &Levelselection::goToOtherLevel);
  });
  registry.add<SelectCar>("SelectCar", [](ClassBuilder<SelectCar>& c) {
    c.field("Bikes", &SelectCar::Bikes)
        .field("increase", &SelectCar::increase)
        .field("totalBikes", &SelectCar::totalBikes)
        .field("next", &SelectCar::next)
        .field("prev", &SelectCar::prev);
    c.shared("clickCount", &SelectCar::clickCount);
  });
  registry.addValues<flightselection>("flightselection", [](ClassBuilder<flightselection>& c) {
    c.shared("selectedflight", &flightselection::selectedflight);
  });
  registry.addValues<menu>("menu", [](ClassBuilder<menu>& c) { c.shared("showedtimes", &menu::showedtimes); });
  registry.addValues<mute>("mute", [](ClassBuilder<mute>& c) { c.shared("mute1", &mute::mute1); });
}

}  // namespace rwd
