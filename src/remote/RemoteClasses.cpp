#include "remote/RemoteClasses.h"

#include "platform/render/ImageDataCodec.h"
#include "platform/scene/ClassRegistry.h"
#include "remote/GameConfigs.h"
#include "remote/LoadXML.h"

namespace rwd {

// The remote classes hold shared values only so far: they join with registry.addValues<T>,
// which keeps them out of what scene files may name. Each becomes registry.add<T>("T", ...) once
// it has behaviour of its own.
void registerRemoteClasses(ClassRegistry& registry) {
  registry.addValues<GameConfigs>("GameConfigs", [](ClassBuilder<GameConfigs>& c) { c.shared("mee", &GameConfigs::mee); });
  registry.addValues<LoadXML>("LoadXML", [](ClassBuilder<LoadXML>& c) {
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

}  // namespace rwd
