/*
 * Binds the screen classes to the names by which scene files refer to them. Each class is added
 * under a string, and a builder callback, where there is one, lists members in three ways: `field`
 * takes a member of each object, `shared` a static that the whole class has once, and `handler` a
 * method. The strings are what scenes depend on, so a C++ rename is harmless as long as its string
 * stays.
 */
#include "screens/ScreensClasses.h"

#include "platform/scene/ClassRegistry.h"
#include "screens/aircraft/SelectCar.h"
#include "screens/aircraft/flightselection.h"
#include "screens/aircraft/selectedBikeData.h"
#include "screens/levels/Levelselection.h"
#include "screens/levels/LevelTitleCard.h"
#include "screens/menu/menu.h"
#include "screens/menu/promoAllignment.h"
#include "screens/menu/settings.h"
#include "screens/menu/settingsnew.h"
#include "screens/menu/settingtoggle.h"
#include "screens/mute.h"
#include "screens/pause/pausescreen.h"
#include "screens/results/Ingame.h"
#include "screens/results/Levelcomplete.h"
#include "screens/results/gameWin.h"
#include "screens/results/levelfail.h"

namespace game {

using namespace rwd;

// Every screen here has behaviour except the flight selection, which holds a shared value only so
// far: it joins with registry.addValues<T>, which keeps it out of what scene files may name.
void registerScreensClasses(ClassRegistry& registry) {
  // The shared level numbers carry a result from one screen to the next: recordLevelWon sets them,
  // and selectedBikeData::goToOtherLevel reads nextlevel to choose the level scene.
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
  // goToOtherLevel is reachable by name here and is also called directly by pickModel, so it must
  // work without a fresh pick before it.
  registry.add<selectedBikeData>("selectedBikeData", [](ClassBuilder<selectedBikeData>& c) {
    c.shared("selectedbike", &selectedBikeData::selectedbike);
    c.shared("cameFromLevelCompeter", &selectedBikeData::cameFromLevelCompeter);
    c.handler("goToOtherLevel", &selectedBikeData::goToOtherLevel);
  });
  // The registered name differs from the type's, and scenes have to use "leveltitle".
  registry.add<LevelTitleCard>("leveltitle");
  // "selectedbike" and "goToOtherLevel" are registered for selectedBikeData too; each builder
  // belongs to one class, so the two sets stay apart.
  registry.add<Levelselection>("Levelselection", [](ClassBuilder<Levelselection>& c) {
    c.field("before", &Levelselection::before).field("after", &Levelselection::after);
    c.shared("selectedbike", &Levelselection::selectedbike);
    c.handler("checkBikesLockStatus", &Levelselection::checkBikesLockStatus);
    c.handler("goToOtherLevel", &Levelselection::goToOtherLevel);
  });
  // `increase` and `totalBikes` set how far the carousel travels: with 50 and 5, aircraft index 2
  // rests at x = -100 and stepNext starts no more slides at x = -300.
  registry.add<SelectCar>("SelectCar", [](ClassBuilder<SelectCar>& c) {
    c.field("Bikes", &SelectCar::Bikes)
        .field("increase", &SelectCar::increase)
        .field("totalBikes", &SelectCar::totalBikes)
        .field("next", &SelectCar::next)
        .field("prev", &SelectCar::prev);
    // Shared because selectedBikeData takes this index as the aircraft in front and resets it to 0
    // when its scene starts.
    c.shared("clickCount", &SelectCar::clickCount);
  });
  registry.addValues<flightselection>(
      "flightselection", [](ClassBuilder<flightselection>& c) { c.shared("selectedflight", &flightselection::selectedflight); });
  registry.add<menu>("menu", [](ClassBuilder<menu>& c) {
    c.field("menuBg", &menu::menuBg)
        .field("title", &menu::title)
        .field("playBtn", &menu::playBtn)
        .field("settingsBtn", &menu::settingsBtn)
        .field("box", &menu::box);
    // Counted up by writeMenuDefaults on each call, so it lasts for the run and not for one menu
    // object.
    c.shared("showedtimes", &menu::showedtimes);
  });
  registry.add<mute>("mute", [](ClassBuilder<mute>& c) {
    c.field("muteTex", &mute::muteTex).field("unMuteTex", &mute::unMuteTex);
    c.shared("mute1", &mute::mute1);
  });
  registry.add<settingsnew>("settingsnew", [](ClassBuilder<settingsnew>& c) {
    c.field("background", &settingsnew::background)
        .field("home", &settingsnew::home)
        .field("mute", &settingsnew::mute)
        .field("lvltext", &settingsnew::lvltext)
        .field("rows", &settingsnew::rows);
  });
  registry.add<settingtoggle>("settingtoggle", [](ClassBuilder<settingtoggle>& c) { c.field("key", &settingtoggle::key); });
  registry.add<settings>("settings", [](ClassBuilder<settings>& c) {
    c.field("settingsBg", &settings::settingsBg)
        .field("production", &settings::production)
        .field("mGamesBtn", &settings::mGamesBtn)
        .field("title", &settings::title)
        .field("zelvoLog", &settings::zelvoLog)
        .field("vantaroll", &settings::vantaroll)
        .field("google", &settings::google)
        .field("web", &settings::web)
        .field("mute", &settings::mute)
        .field("copyright", &settings::copyright)
        .field("resetbutton", &settings::resetbutton)
        .field("ShareonFB", &settings::ShareonFB)
        .field("homebtn", &settings::homebtn)
        .field("twit", &settings::twit)
        .field("selectedOverColor", &settings::selectedOverColor);
  });
  registry.add<promoAllignment>("promoAllignment",
                                [](ClassBuilder<promoAllignment>& c) { c.field("promoAd", &promoAllignment::promoAd); });
}

}  // namespace game
