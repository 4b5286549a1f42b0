/*
 * Checks the game's shared static values through one JSON snapshot: resetSharedState() puts them
 * at their start values, sharedStateJson() reads them under "Class.field" keys, and kInitial says
 * what each key must hold. The first test compares snapshot and table in both directions. The
 * second writes values of several kinds, reads them back through the snapshot, then resets and
 * compares again. Being static, the values outlive a test, so both tests reset before they compare
 * with the table. A shared value that is added, removed or given another start value needs the
 * same edit in kInitial.
 */
#include <gtest/gtest.h>

#include <memory>

#include "events/CustomEvents.h"
#include "foundation/Loading.h"
#include "foundation/SharedState.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/multitouch.h"
#include "level/cameras/newsmoothfollow.h"
#include "platform/scene/SceneObject.h"
#include "remote/LoadXML.h"
#include "screens/selectedBikeData.h"

namespace {

using nlohmann::json;

// The initial value of every shared value, as the game starts with it.
const json kInitial = {
    {"JControlledCar.currentlevel", 0},     {"JControlledCar.levelcomplete", false},
    {"JControlledCar.levelfail", false},    {"JControlledCar.lvlcomplete", false},
    {"JControlledCar.skip", false},         {"JControlledCar.gamepause", false},
    {"JControlledCar.disableLoadDrag", false}, {"JControlledCar.timeseconds", 0.0},
    {"JControlledCar.HelpPop", nullptr},    {"JControlledCar.camview", 0},
    {"JControlledCar.drivepos", {0.0, 0.0, 0.0}}, {"JControlledCar.driverrotation", {0.0, 0.0, 0.0, 0.0}},
    {"waypoints.islanded", false},          {"waypoints.camerachange", false},
    {"waypoints.cam8", false},              {"waypoints.tyrestraight", false},
    {"frontcheck.isfront", false},          {"backcheck.isback", false},
    {"Levelcomplete.nextlevel", 0},         {"Levelcomplete.unlocklevel", 0},
    {"Levelcomplete.levelcomplete", false}, {"multitouch.accelG", false},
    {"multitouch.deAccelG", false},         {"multitouch.gearG", false},
    {"multitouch.controls", nullptr},       {"multitouch1.accelG", false},
    {"multitouch1.deAccelG", false},        {"multitouch1.gearG", false},
    {"multitouch1.angle", 0.0},             {"steerworking.wheelAngle", 0.0},
    {"steerworking.Shownow", false},        {"changetexture.swipegear", false},
    {"changetexture.park", false},          {"newsmoothfollow.angle", 176.0},
    {"newsmoothfollow.showbtns", false},    {"newsmoothfollow.startTime", 0.0},
    {"newsmoothfollow.restSeconds", 0.0},   {"newsmoothfollow.roundedRestSeconds", 0},
    {"smooth.startTime", 0.0},              {"smooth.restSeconds", 0.0},
    {"smooth.roundedRestSeconds", 0},       {"player.camview", 1},
    {"player.drivepos", {0.0, 0.0, 0.0}},   {"player.driverrotation", {0.0, 0.0, 0.0, 0.0}},
    {"player.currentlevel", 0},             {"Loading.levelName", ""},
    {"selectedBikeData.selectedbike", ""},  {"selectedBikeData.cameFromLevelCompeter", false},
    {"Levelselection.selectedbike", ""},    {"SelectCar.clickCount", 0},
    {"flightselection.selectedflight", ""}, {"menu.showedtimes", 0},
    {"mute.mute1", false},                  {"ControlsActivate.instance", nullptr},
    {"GameConfigs.mee", nullptr},           {"CustomEvents.event01", "testevent"},
    {"EventManager.instance", nullptr},     {"EventManager._created", false},
    {"fittext.xval", 0.0},                  {"fittext.xdashval", 0.0},
    {"fittext.ydashval", 0.0},              {"fittext.zval", 0.0},
    {"LoadXML.MENUfs", json::array()},      {"LoadXML.INGAMEfs", json::array()},
    {"LoadXML.LEVELCOMPLETEfs", json::array()}, {"LoadXML.LEVELFAILfs", json::array()},
    {"LoadXML.MENU_page", "menupage"},      {"LoadXML.INGAME_page", "ingamepage"},
    {"LoadXML.LEVELCOMPLETE_page", "levelcompletpage"}, {"LoadXML.LEVELFAIL_page", "levelfailpage"},
    {"LoadXML.ADMOB_ID", ""},               {"LoadXML.CHARTBOOST_ID", ""},
    {"LoadXML.CHARTBOOST_ID2", ""},         {"LoadXML.ACTION_Admob", "Actionadmob"},
    {"LoadXML.ACTION_Chart", "Actionchartboost"}, {"LoadXML.ACTION_Rate", "Actionrate"},
    {"LoadXML.ACTION_Promo", "Actionpromo"}, {"LoadXML.AdmobTimer", 60},
    {"LoadXML.AdmobMaxReq", 5},             {"LoadXML.imgPath", nullptr},
    {"LoadXML.imgLinkTo", nullptr},         {"LoadXML.promoRequire", false},
    {"LoadXML.needChartBoost", nullptr},    {"LoadXML.newgamename", ""},
    {"LoadXML.exitGame", ""},               {"LoadXML.promoImage", nullptr},
};

TEST(SharedState, EveryValueStartsAtItsInitialValue) {
  // An earlier test in the same process may have written to these values, so what is compared is
  // the state after a reset, not the state at load.
  resetSharedState();
  json state = sharedStateJson();
  for (auto& [key, want] : kInitial.items()) {
    // This has to stop the test: state[key] on a missing key would insert a null, and entries
    // whose start value is null, such as GameConfigs.mee, would then pass.
    ASSERT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state[key], want) << key;
    // 0 and 0.0 compare equal as JSON: the kind of number tells an int from a real.
    EXPECT_EQ(state[key].is_number_float(), want.is_number_float()) << key << " int or real";
  }
  // The opposite direction: a value that is in the snapshot but not in the table fails here, so a
  // new one cannot go unlisted.
  for (auto& [key, v] : state.items()) EXPECT_TRUE(kInitial.contains(key)) << "unexpected " << key;
}

TEST(SharedState, ResetUndoesWritesOfEveryKind) {
  // Owned by a unique_ptr so that the test can destroy the object later while HelpPop still refers
  // to it.
  auto obj = std::make_unique<rwd::SceneObject>(nullptr, "helpPop");
  JControlledCar::currentlevel = 7;
  JControlledCar::skip = true;
  JControlledCar::HelpPop = obj.get();
  JControlledCar::drivepos = {1.f, 2.f, 3.f};
  JControlledCar::driverrotation = glm::quat(0.5f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
  newsmoothfollow::angle = 12.f;
  Loading::levelName = "LEVEL7";
  selectedBikeData::selectedbike = "flight32";
  CustomEvents::event01 = "other";
  LoadXML::MENUfs = {"Actionadmob"};
  LoadXML::imgPath = "http://127.0.0.1/promo.png";
  LoadXML::AdmobTimer = 15;
  // Setting a size is enough for the snapshot to show the image as an object; at the start it
  // reads as null.
  LoadXML::promoImage.width = LoadXML::promoImage.height = 2;

  json changed = sharedStateJson();
  EXPECT_EQ(changed["JControlledCar.HelpPop"], "helpPop");
  // 1, 2 and 3 are exact in both float and double, so plain equality works here.
  EXPECT_EQ(changed["JControlledCar.drivepos"], json({1.0, 2.0, 3.0}));
  json rot = changed["JControlledCar.driverrotation"];
  // Guards the indexing below: on a shorter array rot[3] would append a null, and get<float>()
  // would throw on it.
  ASSERT_EQ(rot.size(), 4u);
  // 0.1f is not the same number as the double 0.1, so the value is read back as a float. The
  // quaternion (w 0.5, x 0.1, y 0.2, z 0.3) comes out as 0.1, 0.2, 0.3, 0.5.
  EXPECT_FLOAT_EQ(rot[0].get<float>(), 0.1f);  // x first, w last
  EXPECT_FLOAT_EQ(rot[3].get<float>(), 0.5f);
  EXPECT_EQ(changed["LoadXML.imgPath"], "http://127.0.0.1/promo.png");
  EXPECT_EQ(changed["LoadXML.promoImage"], json({{"width", 2}, {"height", 2}}));
  EXPECT_EQ(changed["LoadXML.MENUfs"], json({"Actionadmob"}));

  obj.reset();
  // Needs a new snapshot, since "changed" is a copy that still holds the name.
  EXPECT_EQ(sharedStateJson()["JControlledCar.HelpPop"], nullptr) << "a destroyed object reads as missing";

  resetSharedState();
  json state = sharedStateJson();
  // Goes through the whole table, not just the values written above, so a reset that disturbs
  // another value shows as well.
  for (auto& [key, want] : kInitial.items()) EXPECT_EQ(state[key], want) << key;
}

}  // namespace
