#include "remote/RemoteClasses.h"

#include <string>

#include "platform/scene/ClassRegistry.h"
#include "remote/GameConfigs.h"

namespace rwd {

// Each behaviour of this folder joins here once it has behaviour of its own:
// registry.add<T>("T", [](ClassBuilder<T>& c) { ... });
void registerRemoteClasses(ClassRegistry& registry) {
  // The ad manager's operations are reachable by name: its own delayed calls use them, and so
  // do the screens, which send "ShowAd" with the placement name to GameConfigs.mee.
  registry.add<GameConfigs>("GameConfigs", [](ClassBuilder<GameConfigs>& c) {
    c.field("placementId", &GameConfigs::placementId);
    c.handler("ShowAd", [](GameConfigs& g, const std::any& a) {
      if (const auto* s = std::any_cast<std::string>(&a)) {
        g.ShowAd(*s);
      } else if (const auto* p = std::any_cast<const char*>(&a)) {
        g.ShowAd(*p ? *p : "");
      } else {
        g.ShowAd("");
      }
    });
    c.handler("ShowMoreGames", &GameConfigs::ShowMoreGames);
    c.handler("LoadMenu", &GameConfigs::LoadMenu);
    c.handler("RequestAd", &GameConfigs::RequestAd);
    c.handler("RequestAdMob", &GameConfigs::RequestAdMob);
    c.handler("RequestIronSourceAd", &GameConfigs::RequestIronSourceAd);
    c.handler("LoadFBInterstitial", &GameConfigs::LoadFBInterstitial);
    c.handler("ShowAdMob", &GameConfigs::ShowAdMob);
    c.handler("ShowIronSourceAd", &GameConfigs::ShowIronSourceAd);
    c.handler("ShowFBInterstitial", &GameConfigs::ShowFBInterstitial);
    c.handler("ShowVideoAd", &GameConfigs::ShowVideoAd);
  });
}

}  // namespace rwd
