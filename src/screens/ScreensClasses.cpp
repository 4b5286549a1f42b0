#include "screens/ScreensClasses.h"

#include "platform/scene/ClassRegistry.h"
#include "screens/Levelcomplete.h"
#include "screens/Levelselection.h"
#include "screens/SelectCar.h"
#include "screens/flightselection.h"
#include "screens/menu/menu.h"
#include "screens/menu/promoAllignment.h"
#include "screens/menu/settings.h"
#include "screens/menu/settingsnew.h"
#include "screens/mute.h"
#include "screens/selectedBikeData.h"

namespace rwd {

// The main menu and settings screens have behaviour. The others hold shared values only so far: they join with registry.addValues<T>, which keeps
// them out of what scene files may name. Each becomes registry.add<T>("T", ...) once it has
// behaviour of its own.
void registerScreensClasses(ClassRegistry& registry) {
  registry.addValues<Levelcomplete>("Levelcomplete", [](ClassBuilder<Levelcomplete>& c) {
    c.shared("nextlevel", &Levelcomplete::nextlevel);
    c.shared("unlocklevel", &Levelcomplete::unlocklevel);
    c.shared("levelcomplete", &Levelcomplete::levelcomplete);
  });
  registry.addValues<selectedBikeData>("selectedBikeData", [](ClassBuilder<selectedBikeData>& c) {
    c.shared("selectedbike", &selectedBikeData::selectedbike);
    c.shared("cameFromLevelCompeter", &selectedBikeData::cameFromLevelCompeter);
  });
  registry.addValues<Levelselection>("Levelselection", [](ClassBuilder<Levelselection>& c) {
    c.shared("selectedbike", &Levelselection::selectedbike);
  });
  registry.addValues<SelectCar>("SelectCar", [](ClassBuilder<SelectCar>& c) { c.shared("clickCount", &SelectCar::clickCount); });
  registry.addValues<flightselection>("flightselection", [](ClassBuilder<flightselection>& c) {
    c.shared("selectedflight", &flightselection::selectedflight);
  });
  registry.add<menu>("menu", [](ClassBuilder<menu>& c) {
    c.field("menuBg", &menu::menuBg)
        .field("title", &menu::title)
        .field("playBtn", &menu::playBtn)
        .field("settingsBtn", &menu::settingsBtn)
        .field("box", &menu::box);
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
        .field("lvltext", &settingsnew::lvltext);
  });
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
  registry.add<promoAllignment>("promoAllignment", [](ClassBuilder<promoAllignment>& c) {
    c.field("promoAd", &promoAllignment::promoAd);
  });
}

}  // namespace rwd
