/*
 * Makes the two components of this folder known to the engine by name, with the methods and values
 * that can be reached through those names. Delayed calls and messages elsewhere use the same
 * strings, so a handler renamed here must be renamed at its callers too. Static members are
 * registered as shared values, the per-object placementId as a field.
 */
#include "remote/RemoteClasses.h"

#include "platform/render/ImageDataCodec.h"
#include "platform/scene/ClassRegistry.h"
#include "remote/GameConfigs.h"
#include "remote/LoadXML.h"

namespace game {

using namespace rwd;

void registerRemoteClasses(ClassRegistry& registry) {
  // The ad manager's operations are reachable by name: its own delayed calls use them, and so
  // do the screens, which send "ShowAd" with the placement name to GameConfigs.mee.
  registry.add<GameConfigs>("GameConfigs", [](ClassBuilder<GameConfigs>& c) {
    c.field("placementId", &GameConfigs::placementId);
    c.shared("mee", &GameConfigs::mee);
    // The argument arrives as std::any, so its type has to be tested. The pointer form of any_cast
    // gives null on a mismatch instead of throwing, which lets the branches try one type after
    // another.
    c.handler("ShowAd", [](GameConfigs& g, const std::any& a) {
      if (const auto* s = std::any_cast<std::string>(&a)) {
        g.ShowAd(*s);
      } else if (const auto* p = std::any_cast<const char*>(&a)) {
        // Building a std::string from a null pointer is undefined, so null becomes an empty
        // placement.
        g.ShowAd(*p ? *p : "");
      } else {
        // A message without a usable placement still shows an advertisement: ShowAd gives the
        // empty name its general order, A, B, C, then video.
        g.ShowAd("");
      }
    });
    c.handler("ShowMoreGames", &GameConfigs::ShowMoreGames);
    c.handler("LoadMenu", &GameConfigs::LoadMenu);
    c.handler("RequestAd", &GameConfigs::RequestAd);
    // GameConfigs schedules this one and the next two by exactly these strings after a showing.
    c.handler("RequestAdMob", &GameConfigs::RequestAdMob);
    c.handler("RequestIronSourceAd", &GameConfigs::RequestIronSourceAd);
    c.handler("LoadFBInterstitial", &GameConfigs::LoadFBInterstitial);
    c.handler("ShowAdMob", &GameConfigs::ShowAdMob);
    c.handler("ShowIronSourceAd", &GameConfigs::ShowIronSourceAd);
    c.handler("ShowFBInterstitial", &GameConfigs::ShowFBInterstitial);
    c.handler("ShowVideoAd", &GameConfigs::ShowVideoAd);
  });
  registry.add<LoadXML>("LoadXML", [](ClassBuilder<LoadXML>& c) {
    // onStart reaches LoadImage through this name once a document has asked for a promotion.
    c.handler("LoadImage", &LoadXML::LoadImage);
    // These are static members of LoadXML, so the values outlive the start-up component and can
    // still be read in later scenes.
    c.shared("MENUfs", &LoadXML::MENUfs);
    c.shared("INGAMEfs", &LoadXML::INGAMEfs);
    c.shared("LEVELCOMPLETEfs", &LoadXML::LEVELCOMPLETEfs);
    c.shared("LEVELFAILfs", &LoadXML::LEVELFAILfs);
    c.shared("MENU_page", &LoadXML::MENU_page);
    c.shared("INGAME_page", &LoadXML::INGAME_page);
    c.shared("LEVELCOMPLETE_page", &LoadXML::LEVELCOMPLETE_page);
    c.shared("LEVELFAIL_page", &LoadXML::LEVELFAIL_page);
    c.shared("ADMOB_ID", &LoadXML::ADMOB_ID);
    c.shared("CHARTBOOST_ID", &LoadXML::CHARTBOOST_ID);
    c.shared("CHARTBOOST_ID2", &LoadXML::CHARTBOOST_ID2);
    c.shared("ACTION_Admob", &LoadXML::ACTION_Admob);
    c.shared("ACTION_Chart", &LoadXML::ACTION_Chart);
    c.shared("ACTION_Rate", &LoadXML::ACTION_Rate);
    c.shared("ACTION_Promo", &LoadXML::ACTION_Promo);
    c.shared("AdmobTimer", &LoadXML::AdmobTimer);
    c.shared("AdmobMaxReq", &LoadXML::AdmobMaxReq);
    c.shared("imgPath", &LoadXML::imgPath);
    c.shared("imgLinkTo", &LoadXML::imgLinkTo);
    c.shared("promoRequire", &LoadXML::promoRequire);
    c.shared("needChartBoost", &LoadXML::needChartBoost);
    c.shared("newgamename", &LoadXML::newgamename);
    c.shared("exitGame", &LoadXML::exitGame);
    c.shared("promoImage", &LoadXML::promoImage);
  });
}

}  // namespace game
