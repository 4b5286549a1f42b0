#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "platform/audio/Audio.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "remote/GameConfigs.h"
#include "screens/menu/menu.h"
#include "screens/mute.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

using namespace rwd;

namespace {

// Stands in for the ad manager: notes each placement asked for with the number of scene
// requests made before it, so a test sees which came first.
struct AdProbe : Behaviour {
  struct Call {
    std::string placement;
    std::size_t requestsBefore;
  };
  inline static std::vector<Call> calls;
  void showAd(const std::any& a) {
    calls.push_back({std::any_cast<std::string>(a), static_cast<SceneManager&>(scenes()).requests().size()});
  }
};

// A run of one screen with the probe added to it in frame 0, after the screen has started.
struct ScreenRun {
  GameRun run;
  ScreenRun() {
    AdProbe::calls.clear();
    GameConfigs::mee = {};
    run.registerExtra = [](ClassRegistry& r) {
      r.add<AdProbe>("AdProbe", [](ClassBuilder<AdProbe>& c) { c.handler("ShowAd", &AdProbe::showAd); });
    };
  }
  // Runs `scene`; `each` sees every frame. The probe is created in frame 0.
  int go(const std::string& scene, int frames, const std::string& script,
         const std::function<void(std::int64_t, Engine&)>& each = {}) {
    run.afterFrame = [each](std::int64_t f, Engine& e) {
      if (f == 0) {
        SceneObject* ads = runningScene(e).createObject("Ads");
        ads->addComponent<AdProbe>();
        GameConfigs::mee = ads;
      }
      if (each) each(f, e);
    };
    return run.run(scene, frames, script);
  }
};

glm::vec2 centreOf(Engine& e, const std::string& name) {
  const glm::vec4 r = componentOn<ScreenWidget>(e, name)->screenRect();
  return {r.x + r.z / 2, r.y + r.w / 2};
}

TEST(MainMenu, WritesTheFirstRunDefaultsAndCountsTheVisitOnce) {
  ScreenRun s;
  int counted = -1;
  std::string unlocked, aircraft, name;
  ASSERT_EQ(s.go("Menu", 5, "",
                 [&](std::int64_t f, Engine& e) {
                   if (f != 0) return;
                   counted = menu::showedtimes;
                   unlocked = std::to_string(e.store->getInt(gameEnum::LevelsUnlocked));
                   aircraft = e.store->getString(gameEnum::flight53unlocked);
                   name = e.store->getString("newgamename");
                 }),
            0);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(unlocked, "1");
  EXPECT_EQ(aircraft, "false");
  EXPECT_EQ(name, "somegame");
}

// Each button, pressed as the widget stands after its tweens, and Enter or Space for play: the ad
// placement is asked for in the same frame and before the scene request; play hands the aircraft
// selection to the loading screen.
TEST(MainMenu, ButtonsAndTheirKeysAskForTheMenuPlacementThenChangeScene) {
  struct Case {
    const char* script;
    const char* request;
    const char* levelName;
  } cases[] = {{"150 press PlayBtn\n151 up\n", "Loading", "TruckSelection"},
               {"150 press SettingsBtn\n151 up\n", "settingsnew", ""},
               {"150 keydown enter\n151 keyup enter\n", "Loading", "TruckSelection"},
               {"150 keydown space\n151 keyup space\n", "Loading", "TruckSelection"},
               // A second finger's tap while a thumb rests on the screen.
               {"140 down 640 690 0\n150 press PlayBtn 1\n151 up 1\n", "Loading", "TruckSelection"},
               {"140 down 640 690 0\n150 press SettingsBtn 1\n151 up 1\n", "settingsnew", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScreenRun s;
    Loading::levelName.clear();
    std::vector<std::string> requests;
    ASSERT_EQ(s.go("Menu", 160, c.script,
                   [&](std::int64_t f, Engine& e) {
                     if (f == 150) requests = sceneRequests(e);
                   }),
              0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back(), c.request);
    ASSERT_EQ(AdProbe::calls.size(), 1u);
    EXPECT_EQ(AdProbe::calls[0].placement, "menu");
    EXPECT_EQ(AdProbe::calls[0].requestsBefore, 0u);
    EXPECT_EQ(Loading::levelName, c.levelName);
  }
}

TEST(MainMenu, APressOutsideTheButtonsAndEscapeLeaveTheMenuAsItIs) {
  ScreenRun s;
  ASSERT_EQ(s.go("Menu", 200, "150 down 5 715\n151 up\n160 keydown escape\n162 keyup escape\n"), 0);
  EXPECT_EQ(s.run.state["scene"], "Menu");
  EXPECT_EQ(s.run.state["frames"], 200);
  EXPECT_TRUE(AdProbe::calls.empty());
  EXPECT_TRUE(s.run.state["requests"].empty());
}

// While the play button waits below the screen in its 1 s delay no tap can reach it, and Enter
// and Space do nothing either; a key still held when the button arrives is not a new press.
TEST(MainMenu, EnterAndSpaceWaitForThePlayButtonToComeOnTheScreen) {
  for (const char* script :
       {"30 keydown enter\n31 keyup enter\n50 keydown space\n51 keyup space\n", "30 keydown enter\n150 keyup enter\n"}) {
    SCOPED_TRACE(script);
    ScreenRun s;
    ASSERT_EQ(s.go("Menu", 160, script), 0);
    EXPECT_EQ(s.run.state["scene"], "Menu");
    EXPECT_TRUE(AdProbe::calls.empty());
    EXPECT_TRUE(s.run.state["requests"].empty());
  }
}

// The layout on the two screen shapes: insets from W, then the tweens' resting places.
TEST(MainMenu, LaysOutFromTheScreenWidthAndTweensIntoPlace) {
  ScreenRun s;
  s.run.options.width = 1280;
  s.run.options.height = 720;
  glm::vec4 play{0.f}, title{0.f}, bg{0.f};
  float startY = 0.f;
  ASSERT_EQ(s.go("Menu", 200, "",
                 [&](std::int64_t f, Engine& e) {
                   if (f == 30) startY = componentOn<ScreenWidget>(e, "PlayBtn")->anchor.y;
                   if (f != 199) return;
                   play = componentOn<ScreenWidget>(e, "PlayBtn")->screenRect();
                   title = componentOn<ScreenWidget>(e, "Title")->screenRect();
                   bg = componentOn<ScreenWidget>(e, "MenuBg")->screenRect();
                 }),
            0);
  EXPECT_FLOAT_EQ(startY, -0.3f);  // waits where the scene put it during its 1 s delay
  EXPECT_NEAR(play.y, 0.49f * 720, 0.01f);
  EXPECT_NEAR(play.z, 1280 / 4.75f, 0.01f);
  EXPECT_FLOAT_EQ(play.w, 85.f);
  EXPECT_NEAR(title.z, 1280 / 2.25f + 128.f, 0.01f);  // grown by its scale tween to 0.1 W
  EXPECT_EQ(bg, glm::vec4(0, 0, 1280, 720));
}

TEST(SoundButton, TwoPressesSwitchTheSoundOffThenOnAgain) {
  ScreenRun s;
  std::vector<float> volume;
  std::vector<std::string> picture;
  std::vector<bool> flag;
  ASSERT_EQ(s.go("settingsnew", 160, "150 press mute\n151 up\n153 press mute\n154 up\n",
                 [&](std::int64_t, Engine& e) {
                   volume.push_back(e.audio->masterVolume());
                   picture.push_back(componentOn<ScreenWidget>(e, "mute")->image);
                   flag.push_back(mute::mute1);
                 }),
            0);
  EXPECT_EQ(picture[149], "soundon");
  EXPECT_TRUE(flag[150]);
  EXPECT_FLOAT_EQ(volume[150], 0.f);
  EXPECT_EQ(picture[150], "soundoff");
  EXPECT_FALSE(flag[153]);
  EXPECT_FLOAT_EQ(volume[153], 1.f);
  EXPECT_EQ(picture[153], "soundon");
  EXPECT_EQ(s.run.state["scene"], "settingsnew");
}

// The button shows the sound's real state whenever it is drawn: muted before this scene (on
// the settings screen of an earlier visit, or the pause panel), it says SOUND OFF, and the first
// press switches the sound on and says so. (It used to start with the scene's picture, SOUND ON.)
TEST(SoundButton, ShowsTheRealStateWhileMutedAndTheFirstPressSwitchesTheSoundOn) {
  ScreenRun s;
  std::string shown, afterPress;
  ASSERT_EQ(s.go("settingsnew", 160, "150 press mute\n151 up\n",
                 [&](std::int64_t f, Engine& e) {
                   if (f == 0) {
                     mute::mute1 = true;  // muted before this scene, as the pause panel leaves it
                     e.audio->setMasterVolume(0.f);
                   }
                   if (f == 2) shown = componentOn<ScreenWidget>(e, "mute")->image;
                   if (f == 155) afterPress = componentOn<ScreenWidget>(e, "mute")->image;
                 }),
            0);
  EXPECT_EQ(shown, "soundoff");
  EXPECT_EQ(afterPress, "soundon");
  EXPECT_EQ(s.run.state["mute.mute1"], false);
}

// The same in a level's pause panel: muted on the settings screen, the panel says SOUND OFF.
TEST(SoundButton, ThePausePanelShowsTheRealStateToo) {
  GameRun run;
  std::string shown;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 0) mute::mute1 = true;
    if (f == 100) shown = componentOn<ScreenWidget>(e, "mute")->image;
  };
  ASSERT_EQ(run.run("LEVEL1", 102, "60 down 700 300\n61 up\n90 keydown escape\n91 keyup escape\n"), 0);
  EXPECT_EQ(run.state["JControlledCar.gamepause"], true);
  EXPECT_EQ(shown, "soundoff");
}

// Home works during the tweens' 1 s delay, wherever the widget then stands, and Escape goes home too.
TEST(SettingsScreen, HomeDuringTheDelayAndEscapeGoBackToTheMenu) {
  for (const std::string script : {"10 press home\n11 up\n", "10 keydown escape\n12 keyup escape\n"}) {
    SCOPED_TRACE(script);
    ScreenRun s;
    s.run.options.logLevel = "info";
    ASSERT_EQ(s.go("settingsnew", 14, script), 0);
    EXPECT_EQ(s.run.state["requests"].back(), "Menu");
    EXPECT_EQ(s.run.state["scene"], "Menu");
    EXPECT_EQ(s.run.loggedLine("homebtn...."), script.find("home") != std::string::npos);
  }
}

TEST(SettingsScreen, AMissPressGoesNowhere) {
  ScreenRun s;
  ASSERT_EQ(s.go("settingsnew", 100, "90 down 2 2\n91 up\n"), 0);
  EXPECT_EQ(s.run.state["scene"], "settingsnew");
}

// The second layout acts on a held pointer: a finger that went down elsewhere and slides onto
// home triggers in the first frame it is there, tinting the button.
TEST(SecondSettingsLayout, AHeldPointerOnHomeTintsItAndGoesToTheMenu) {
  ScreenRun s;
  glm::vec4 tint{0.f};
  std::size_t requestsAt199 = 9, requestsAt200 = 0, requestsAt201 = 0;
  ASSERT_EQ(s.go("settings", 203, "190 down 2 700\n",
                 [&](std::int64_t f, Engine& e) {
                   if (f == 199) {
                     requestsAt199 = sceneRequests(e).size();
                     const glm::vec2 c = centreOf(e, "home");
                     e.input->moveFinger(0, c);
                   }
                   if (f == 200) {
                     requestsAt200 = sceneRequests(e).size();
                     tint = componentOn<ScreenWidget>(e, "home")->tint;
                   }
                   if (f == 201) requestsAt201 = sceneRequests(e).size();
                 }),
            0);
  EXPECT_EQ(requestsAt199, 0u);  // held off the button: nothing
  EXPECT_EQ(requestsAt200, 1u);
  EXPECT_EQ(requestsAt201, 1u);  // the screen is gone after that frame
  EXPECT_EQ(tint, glm::vec4(1.f, 0.54f, 0.f, 1.f));
  EXPECT_EQ(s.run.state["scene"], "Menu");
}

TEST(SecondSettingsLayout, OtherWidgetsArePicturesAndThePromotionIsSized) {
  ScreenRun s;
  s.run.options.width = 1280;
  s.run.options.height = 720;
  glm::vec4 promo{0.f}, copy{0.f};
  ASSERT_EQ(s.go("settings", 260, "250 hold reset 255\n",
                 [&](std::int64_t f, Engine& e) {
                   if (f == 1) {
                     promo = componentOn<ScreenWidget>(e, "promo")->inset;
                     copy = componentOn<ScreenWidget>(e, "copyright")->inset;
                   }
                 }),
            0);
  EXPECT_EQ(promo, glm::vec4(0, 0, 640, 320));
  EXPECT_EQ(copy, glm::vec4(0, 0, 320, 21));
  EXPECT_EQ(s.run.state["scene"], "settings");
}

}  // namespace

namespace {

// A player's round trip: menu → settings → sound off → home → menu. The second visit is counted
// once more and the sound stays off in the menu.
TEST(MenuScreens, ARoundTripThroughTheSettingsKeepsTheSoundOffAndCountsTwoVisits) {
  GameRun run;
  std::vector<std::string> shown;
  float volumeAtEnd = 1.f;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    if (shown.empty() || shown.back() != e.scenes->activeName()) shown.push_back(e.scenes->activeName());
    volumeAtEnd = e.audio->masterVolume();
  };
  ASSERT_EQ(run.run("Menu", 400, "150 press SettingsBtn\n151 up\n300 press mute\n301 up\n320 press home\n321 up\n"), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"Menu", "settingsnew", "Menu"}));
  EXPECT_EQ(run.state["menu.showedtimes"], 2);
  EXPECT_EQ(run.state["mute.mute1"], true);
  EXPECT_FLOAT_EQ(volumeAtEnd, 0.f);
}

}  // namespace
