#include <gtest/gtest.h>

#include <memory>

#include "events/CustomEvents.h"
#include "foundation/Loading.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controller/JControlledCar.h"
#include "app/GameClasses.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SharedState.h"
#include "remote/LoadXML.h"
#include "screens/aircraft/selectedBikeData.h"
#include "screens/menu/menu.h"

using namespace game;

namespace {

using nlohmann::json;

// The game's registry, built as the app builds it at start-up, and the shared values as they
// stood then.
class SharedStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rwd::registerGameClasses(registry);
    startup = rwd::sharedStateJson(registry);
  }
  void TearDown() override { rwd::resetSharedState(registry); }
  rwd::ClassRegistry registry;
  json startup;
};

TEST_F(SharedStateTest, InitialValuesThatTheGameReliesOn) {
  struct Case {
    const char* key;
    json want;
    bool real;  // 0 and 0.0 compare equal as JSON: the kind of number tells an int from a real
  };
  const Case cases[] = {
      {"JControlledCar.currentlevel", 0, false},
      {"player.camview", 1, false},
      {"newsmoothfollow.angle", 176.0, true},
      {"JControlledCar.timeseconds", 0.0, true},
      {"JControlledCar.drivepos", {0.0, 0.0, 0.0}, false},
      {"JControlledCar.driverrotation", {0.0, 0.0, 0.0, 0.0}, false},
      {"JControlledCar.HelpPop", nullptr, false},
      {"EventManager.instance", nullptr, false},
      {"CustomEvents.event01", "testevent", false},
      {"Loading.levelName", "", false},
      {"menu.showedtimes", 0, false},
      {"LoadXML.MENUfs", json::array(), false},
      {"LoadXML.MENU_page", "menupage", false},
      {"LoadXML.AdmobTimer", 60, false},
      {"LoadXML.AdmobMaxReq", 5, false},
      {"LoadXML.imgPath", nullptr, false},
      {"LoadXML.promoImage", nullptr, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(startup.contains(c.key)) << c.key;
    EXPECT_EQ(startup[c.key], c.want) << c.key;
    EXPECT_EQ(startup[c.key].is_number_float(), c.real) << c.key << " int or real";
  }
}

TEST_F(SharedStateTest, ClassesWithOnlySharedValuesAreNotLoadable) {
  for (const char* name : {"flightselection", "CustomEvents"}) {
    EXPECT_EQ(registry.find(name), nullptr) << name << " is not a scene component";
  }
  EXPECT_NE(registry.find("JControlledCar"), nullptr);
  EXPECT_NE(registry.find("Loading"), nullptr);  // the loading screen, the ad manager and the main menu are components now
  EXPECT_NE(registry.find("menu"), nullptr);
  EXPECT_NE(registry.find("GameConfigs"), nullptr);
  EXPECT_NE(registry.find("EventManager"), nullptr);
  EXPECT_NE(registry.find("Levelcomplete"), nullptr);     // the level-complete screen is a component now
  EXPECT_NE(registry.find("selectedBikeData"), nullptr);  // the aircraft selection screen
  EXPECT_TRUE(startup.contains("menu.showedtimes"));
  EXPECT_TRUE(startup.contains("EventManager._created"));
}

TEST_F(SharedStateTest, ResetUndoesWritesOfEveryKind) {
  auto obj = std::make_unique<rwd::SceneObject>(nullptr, "helpPop");
  JControlledCar::currentlevel = 7;
  JControlledCar::skip = true;
  JControlledCar::HelpPop = obj.get();
  JControlledCar::drivepos = {1.f, 2.f, 3.f};
  JControlledCar::driverrotation = glm::quat(0.5f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
  newsmoothfollow::angle = 12.f;
  Loading::levelName = "LEVEL7";
  selectedBikeData::selectedbike = "flight32";
  menu::showedtimes = 3;
  CustomEvents::event01 = "other";
  LoadXML::MENUfs = {"Actionadmob"};
  LoadXML::imgPath = "http://127.0.0.1/promo.png";
  LoadXML::AdmobTimer = 15;
  LoadXML::promoImage.width = LoadXML::promoImage.height = 2;

  json changed = rwd::sharedStateJson(registry);
  EXPECT_EQ(changed["JControlledCar.currentlevel"], 7);
  EXPECT_EQ(changed["JControlledCar.HelpPop"], "helpPop");
  EXPECT_EQ(changed["JControlledCar.drivepos"], json({1.0, 2.0, 3.0}));
  json rot = changed["JControlledCar.driverrotation"];
  ASSERT_EQ(rot.size(), 4u);
  EXPECT_FLOAT_EQ(rot[0].get<float>(), 0.1f);  // x first, w last
  EXPECT_FLOAT_EQ(rot[3].get<float>(), 0.5f);
  EXPECT_EQ(changed["menu.showedtimes"], 3);
  EXPECT_EQ(changed["LoadXML.imgPath"], "http://127.0.0.1/promo.png");
  EXPECT_EQ(changed["LoadXML.promoImage"], json({{"width", 2}, {"height", 2}}));
  EXPECT_EQ(changed["LoadXML.MENUfs"], json({"Actionadmob"}));

  obj.reset();
  EXPECT_EQ(rwd::sharedStateJson(registry)["JControlledCar.HelpPop"], nullptr) << "a destroyed object reads as missing";

  // A registry built now, as a second run of the game in this process builds one, still puts
  // the values back to those of start-up, not to what the first run left.
  rwd::ClassRegistry later;
  rwd::registerGameClasses(later);
  rwd::resetSharedState(later);
  EXPECT_EQ(rwd::sharedStateJson(later), startup);
  EXPECT_EQ(rwd::sharedStateJson(registry), startup);
}

}  // namespace
