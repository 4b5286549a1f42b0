#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "LevelAssets.h"
#include "level/controller/JControlledCar.h"
#include "level/props/crashfire.h"
#include "level/parking/backcheck.h"
#include "level/parking/frontcheck.h"
#include "level/controls/multitouch.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "platform/audio/Audio.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Clock.h"

using namespace game;

using namespace rwd;
using nlohmann::json;

namespace {

// Null when the running scene has no "Plane" or the object has no body, so a callback that may
// outlast the level has to test the result.
RigidBody* planeBody(Engine& e) {
  SceneObject* p = objectNamed(e, "Plane");
  return p ? p->getComponent<RigidBody>() : nullptr;
}

// The first frame in which `pred` held, if any.
struct FirstFrame {
  std::optional<std::int64_t> at;
  // Later calls change nothing once a frame is stored: (3, false), (4, true), (5, true) leaves 4.
  void note(std::int64_t f, bool pred) {
    if (pred && !at) at = f;
  }
};

}  // namespace

// The first five characters are skipped without being compared, so "level7" works as well. All
// that follows must be a number: "LEVEL3b" is refused, as are "LEVEL" with nothing left and
// "Menu", which is too short. The number is compared only on success.
TEST(LevelNumber, ComesFromTheSceneNameAfterItsFirstFiveCharacters) {
  struct Case {
    const char* name;
    bool ok;
    int level;
  } cases[] = {{"LEVEL1", true, 1},  {"LEVEL10", true, 10}, {"level7", true, 7}, {"LEVEL", false, 0},
               {"LEVELx", false, 0}, {"LEVEL3b", false, 0}, {"Menu", false, 0}};
  for (const Case& c : cases) {
    int n = 0;
    EXPECT_EQ(JControlledCar::parseLevelNumber(c.name, n), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(n, c.level) << c.name;
    }
  }
}

TEST(ObstacleHit, ShowsTheFireAtTheContactAndTheCrashForAMomentThenLoadsTheFailedScene) {
  LevelAssets a;
  a.scene("crash", "LEVEL2");
  GameRun run;
  a.use(run);
  FirstFrame fireShown, failScene;
  glm::vec3 firePos{0.f}, planePos{0.f}, planeBeforeFail{0.f};
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (SceneObject* fire = objectNamed(e, "BackFire"); fire && fire->activeSelf() && !fireShown.at) {
      fireShown.note(f, true);
      firePos = fire->position();
      planePos = objectNamed(e, "Plane")->position();
    }
    if (SceneObject* p = objectNamed(e, "Plane"); p && e.scenes->activeName() == "LEVEL2") planeBeforeFail = p->position();
    failScene.note(f, e.scenes->activeName() == "levelfail");
  };
  run.run("LEVEL2", 300);
  ASSERT_TRUE(fireShown.at);
  ASSERT_TRUE(failScene.at);
  // The crash stays on screen for 1.5 s of game time (90 frames) before the failed screen.
  EXPECT_NEAR(static_cast<double>(*failScene.at - *fireShown.at), JControlledCar::kCrashPause * 60.0 + 1.0, 2.0);
  // The fire burns at the contact, on the aircraft's skin, and the aircraft stands in it.
  EXPECT_GT(glm::distance(firePos, planePos), 1e-3f);
  EXPECT_LT(glm::distance(firePos, planePos), 5.f);
  EXPECT_LT(glm::distance(planeBeforeFail, planePos), 0.05f);
  EXPECT_TRUE(run.logged("hitPlane"));
  EXPECT_FALSE(JControlledCar::lostTo.empty()) << "the failed screen is told what was hit";
  EXPECT_TRUE(run.logged("levelFailed"));
  EXPECT_TRUE(run.requested("levelfail"));
  EXPECT_EQ(run.state["JControlledCar.levelfail"], true);
  EXPECT_EQ(run.state["waypoints.islanded"], false);
}

// A crash reads as a crash: once the fire is lit at the contact, a flash swells to its full size
// and is gone after twice its swelling time, the flames flicker and the smoke rises and loops.
TEST(ObstacleHit, TheFireFlashesFlickersAndSmokes) {
  LevelAssets a;
  a.scene("crash", "LEVEL2", [](json& j) {
    // The level's fire as every generated level carries it (tools/levelgen/kit.py).
    std::ifstream in(std::string(RWD_DEFAULT_ASSETS) + "/scenes/LEVEL2.json");
    const json level = json::parse(in);
    for (const json& o : level["objects"])
      if (o.value("name", "") == "BackFire") fixtureObject(j, "BackFire") = o;
  });
  GameRun run;
  a.use(run);
  std::optional<std::int64_t> lit;
  std::vector<float> burst, flame, smokeY;
  bool burstGone = false;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    SceneObject* fire = objectNamed(e, "BackFire");
    if (!fire || !fire->activeSelf() || e.scenes->activeName() != "LEVEL2") return;
    if (!lit) lit = f;
    SceneObject* b = fire->findChild("burst");
    burst.push_back(b->activeSelf() ? b->localScale().x : 0.f);
    if (f - *lit > 50 && !b->activeSelf()) burstGone = true;
    flame.push_back(fire->findChild("flame1")->localScale().y);
    smokeY.push_back(fire->findChild("smoke1")->localPosition().y);
  };
  run.run("LEVEL2", 300);
  ASSERT_TRUE(lit);
  ASSERT_GT(burst.size(), 60u);
  // 0.35 s in (21 frames): the flash at its widest.
  EXPECT_NEAR(burst[21], crashfire::kBurstRadius, 0.3f);
  EXPECT_LT(burst[1], burst[10]);
  EXPECT_TRUE(burstGone);
  // The flames change from frame to frame; the smoke climbs, then starts again low down.
  EXPECT_NE(flame[5], flame[6]);
  EXPECT_GT(smokeY[30], smokeY[10]);
  EXPECT_LT(*std::min_element(smokeY.begin() + 10, smokeY.end()), smokeY[10]);
}

// With an empty prefab name the title falls back on the object's name, passed second; "barrier"
// comes back unchanged.
TEST(ObstacleHit, TheCrashCardNamesWhatWasHit) {
  struct Case {
    const char* prefab;
    const char* title;
  };
  for (const Case c : {Case{"fueltruck", "fuel truck"}, Case{"parkedplane", "parked aircraft"}, Case{"", "obstacle"},
                       Case{"barrier", "barrier"}}) {
    EXPECT_EQ(JControlledCar::obstacleTitle(c.prefab, "obstacle"), c.title) << c.prefab;
  }
}

// Uses the same fixture as the crash test with another start velocity, so the contact is with the
// fence and not with the obstacle.
TEST(ObstacleHit, AnyOtherObjectNeverFailsTheLevel) {
  LevelAssets a;
  a.scene("crash", "LEVEL2", [](json& j) {
    fixtureObject(j, "Plane")["components"][0]["velocity"] = json::array({0, 0, 8});  // into the fence
  });
  GameRun run;
  a.use(run);
  float z = 0.f;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    if (SceneObject* p = objectNamed(e, "Plane")) z = p->position().z;
  };
  run.run("LEVEL2", 300);
  EXPECT_LT(z, 20.f);  // it did reach the fence and stop there
  EXPECT_FALSE(run.requested("levelfail"));
  EXPECT_EQ(run.state["JControlledCar.levelfail"], false);
}

// The win comes within the first five frames and the hit after it. The run lasts 600 frames,
// longer than the 420 a win waits for its result, so a levelcomplete still pending after the crash
// would have time to be requested.
TEST(ObstacleHit, FailsEvenAfterTheLevelWasWon) {
  LevelAssets a;
  a.scene("parkhit", "LEVEL2");
  GameRun run;
  a.use(run);
  FirstFrame won;
  run.afterFrame = [&](std::int64_t f, Engine&) { won.note(f, JControlledCar::levelcomplete); };
  run.run("LEVEL2", 600);
  ASSERT_TRUE(won.at);
  EXPECT_LT(*won.at, 5);
  EXPECT_TRUE(run.requested("levelfail"));
  EXPECT_FALSE(run.requested("levelcomplete"));
  EXPECT_EQ(run.state["scene"], "levelfail");
}

// Level 10 must lead to gamewin where level 4 leads to levelcomplete, so each row also checks that
// the other result was not requested.
TEST(Parked, LoadsTheResultSevenSecondsOfGameTimeLaterWhileTheCameraCircles) {
  struct Case {
    const char* level;
    const char* result;
    const char* other;
  } cases[] = {{"LEVEL4", "levelcomplete", "gamewin"}, {"LEVEL10", "gamewin", "levelcomplete"}};
  for (const Case& c : cases) {
    LevelAssets a;
    a.scene("park", c.level);
    GameRun run;
    a.use(run);
    FirstFrame won, result;
    float angleAtWin = 0.f, lastAngle = 0.f;
    int viewWhileWon = 0;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      // Must come before the note below, which fills won.at: the angle is wanted from the very
      // frame of the win.
      if (JControlledCar::levelcomplete && !won.at) angleAtWin = newsmoothfollow::angle;
      won.note(f, JControlledCar::levelcomplete);
      result.note(f, e.scenes->activeName() == c.result);
      // Sampling stops once the result scene is active, so the last angle and view are those of
      // the level's final frame.
      if (!result.at) {
        lastAngle = newsmoothfollow::angle;
        if (won.at) viewWhileWon = JControlledCar::camview;
      }
    };
    run.run(c.level, 500);
    ASSERT_TRUE(won.at) << c.level;
    ASSERT_TRUE(result.at) << c.level;
    const std::int64_t waited = *result.at - *won.at;  // frames of 1/60 s
    // Seven seconds at 60 frames a second are 420 frames; the bounds leave room for the frames in
    // which the flag is set and the scene changes.
    EXPECT_GE(waited, 419) << c.level;
    EXPECT_LE(waited, 422) << c.level;
    EXPECT_FALSE(run.requested(c.other)) << c.level;
    EXPECT_EQ(viewWhileWon, 3) << c.level;
    // The angle grows by one per frame. With a win in frame 3 and the result in frame 423,
    // `waited` is 420, the last sample is from frame 422, and the difference is 419.
    EXPECT_NEAR(lastAngle - angleAtWin, static_cast<float>(waited - 1), 1.5f) << c.level;
    EXPECT_EQ(run.state["steerworking.Shownow"], false) << c.level;
  }
}

// The run goes on for 840 frames after the press, twice the wait for a result, so only a stopped
// clock can keep the result scene from loading.
TEST(Pause, PressingThePauseButtonFreezesTheWinAndMutes) {
  LevelAssets a;
  a.scene("park", "LEVEL4");
  GameRun run;
  a.use(run);
  bool panelShown = false, tapShown = true;
  float scale = 1.f, volume = 1.f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    // The last of the 900 frames, which shows that the pause lasts and does not merely begin.
    if (f != 899) return;
    panelShown = objectNamed(e, "pausescreen")->activeSelf();
    tapShown = objectNamed(e, "tap")->activeSelf();
    scale = e.clock->timeScale();
    volume = e.audio->masterVolume();
  };
  // Parked on the first frames; the press comes 1 s into the 7 s wait and is held on.
  run.run("LEVEL4", 900, "60 press pause\n");
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(tapShown);  // the press lies inside the full-screen skip widget too
  EXPECT_EQ(scale, 0.f);
  EXPECT_EQ(volume, 0.f);
  EXPECT_FALSE(run.requested("levelcomplete"));
  // The win had been registered, so the missing result is the pause's doing and not a failure to
  // park.
  EXPECT_EQ(run.state["JControlledCar.levelcomplete"], true);
}

TEST(Pause, TheDrivingControlsStayHiddenUnderThePanel) {
  LevelAssets a;
  a.scene("park", "LEVEL4", [](json& j) {
    // Adds a holder with the ControlsActivate component and the group of controls that it names.
    j["objects"].push_back(
        {{"name", "controlsholder"}, {"components", {{{"class", "ControlsActivate"}, {"controlbtn", "NewPlayareabtns"}}}}});
    j["objects"].push_back({{"name", "NewPlayareabtns"}});
  });
  GameRun run;
  a.use(run);
  std::vector<bool> shown;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    // Landed with the controls allowed, as the follow camera leaves it after the intro.
    waypoints::islanded = true;
    newsmoothfollow::showbtns = true;
    SceneObject* group = objectNamed(e, "NewPlayareabtns");
    // One entry per frame, so the index is the frame number; the size check after the run guards
    // this. The sample is taken before the group is forced on in frame 100, so the effect of that
    // can first be seen in entry 101.
    shown.push_back(group && group->activeSelf());
    // The follow camera shows them in its frame step when a pause press also ended the intro.
    if (group && f == 100) group->setActive(true);
  };
  run.run("LEVEL4", 120, "60 press pause\n61 up\n");
  ASSERT_EQ(shown.size(), 120u);
  // Shows that the controls do appear before the pause; otherwise the three checks below would
  // pass for a group that is never shown.
  EXPECT_TRUE(shown[50]);
  EXPECT_FALSE(shown[61]);  // every GUI pass since the press left them hidden
  EXPECT_FALSE(shown[101]);
  EXPECT_FALSE(shown[119]);
}

TEST(Pedals, DragFollowsTheLastPedalAndKeepsItWithNoPedal) {
  LevelAssets a;
  // The aircraft stands still, so no crash cuts the pedal sequence short.
  a.scene("crash", "LEVEL2", [](json& j) { fixtureObject(j, "Plane")["components"][0]["velocity"] = json::array({0, 0, 0}); });
  GameRun run;
  a.use(run);
  std::vector<float> drag(80, -1.f);
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    // The drag is read before the flags are set, so a flag set in frame f shows from f + 1. The
    // accelerate flag is up after frames 10 to 19 and gives 0.5, which lasts through the gap; the
    // brake flag is up after frames 40 to 49 and gives 2, still there in frame 79.
    if (RigidBody* b = planeBody(e); b && f < 80) drag[f] = b->drag();
    // The pedal flags as the controls would publish them for the next frame.
    multitouch::accelG = f >= 10 && f < 20;
    multitouch::deAccelG = f >= 40 && f < 50;
  };
  run.run("LEVEL2", 80);
  EXPECT_FLOAT_EQ(drag[5], 0.3f);  // the scene's value before any pedal
  EXPECT_FLOAT_EQ(drag[15], 0.5f);
  EXPECT_FLOAT_EQ(drag[35], 0.5f);  // released: unchanged
  EXPECT_FLOAT_EQ(drag[45], 2.f);
  EXPECT_FLOAT_EQ(drag[79], 2.f);
}

TEST(DayAndNight, LevelsThreeAndNineUseTheNightSetAndTheSpotlight) {
  struct Case {
    const char* level;
    bool night;
  } cases[] = {{"LEVEL3", true}, {"LEVEL9", true}, {"LEVEL4", false}, {"LEVEL1", false}};
  for (const Case& c : cases) {
    LevelAssets a;
    a.scene("intro", c.level);
    GameRun run;
    a.use(run);
    // Starts at the opposite of what is expected, so the test fails if the callback never reaches
    // frame 2.
    bool spot = !c.night;
    std::string pauseImage, cam, rot, arot, bayTexture;
    ShaderKind bayShader = ShaderKind::Diffuse, arrowShader = ShaderKind::Diffuse;
    bool fireHidden = false, panelHidden = false;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f != 2) return;
      spot = objectNamed(e, "Spotlight")->activeSelf();
      pauseImage = objectNamed(e, "pause")->getComponent<ScreenWidget>()->image;
      auto* car = objectNamed(e, "Plane")->getComponent<JControlledCar>();
      cam = car->camsymbol;
      rot = car->crotate;
      arot = car->acrotate;
      auto* bay = objectNamed(e, "Destination8")->getComponent<MeshRenderer>();
      bayShader = bay->material().shader;
      bayTexture = bay->material().texture;
      arrowShader = objectNamed(e, "Arrow")->getComponent<MeshRenderer>()->material().shader;
      fireHidden = !objectNamed(e, "BackFire")->activeSelf();
      panelHidden = !objectNamed(e, "pausescreen")->activeSelf();
    };
    run.run(c.level, 3);
    EXPECT_EQ(spot, c.night) << c.level;
    EXPECT_EQ(pauseImage, c.night ? "pausenight" : "pause1") << c.level;
    EXPECT_EQ(cam, c.night ? "cameranight" : "camera") << c.level;
    EXPECT_EQ(rot, c.night ? "rotatenight" : "rotate") << c.level;
    EXPECT_EQ(arot, c.night ? "rotate1night" : "rotate1") << c.level;
    EXPECT_EQ(bayShader, c.night ? ShaderKind::SelfIlluminDiffuse : ShaderKind::TransparentDiffuse) << c.level;
    EXPECT_EQ(arrowShader, ShaderKind::SelfIlluminDiffuse) << c.level;
    EXPECT_EQ(bayTexture, "pbox") << c.level;
    EXPECT_TRUE(fireHidden) << c.level;
    EXPECT_TRUE(panelHidden) << c.level;
    // The pointer moves past the five letters of the name: "LEVEL3" must have logged "3curr".
    EXPECT_TRUE(run.logged(std::string(c.level + 5) + "curr")) << c.level;
  }
}

// The skip hint and the how-to card show the controls of the input last used, and switch as
// soon as another one is used.
TEST(Overlay, TheHintsShowTheControlsOfTheInputInHand) {
  struct Case {
    const char* script;
    bool controller;  // a controller has no script verb: the test says it was used
    const char* tap;
    const char* help;
  } cases[] = {
      {"", false, "tap", "helpPop"},
      {"3 down 40 40\n4 up\n", false, "tap", "helpPop"},
      {"3 keydown up\n4 keyup up\n", false, "tap_keys", "helpPop_keys"},
      {"3 scroll 1\n", false, "tap_mouse", "helpPop_mouse"},
      {"3 keydown rightbutton\n4 keyup rightbutton\n", false, "tap_mouse", "helpPop_mouse"},
      {"", true, "tap_pad", "helpPop_pad"},
      {"3 keydown up\n4 keyup up\n8 scroll 1\n", false, "tap_mouse", "helpPop_mouse"},  // the last one counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    LevelAssets a;
    a.scene("intro", "LEVEL1");
    GameRun run;
    a.use(run);
    std::string tap, help;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 3 && c.controller) e.input->used(rwd::InputDevice::Controller);
      if (f == 11) {
        tap = objectNamed(e, "tap")->getComponent<ScreenWidget>()->image;
        help = objectNamed(e, "helpPop")->getComponent<ScreenWidget>()->image;
      }
    };
    run.run("LEVEL1", 12, c.script);
    EXPECT_EQ(tap, c.tap);
    EXPECT_EQ(help, c.help);
  }
}

TEST(Overlay, SkipWidgetCoversTheScreenAndTheHelpPopRisesInLevelOne) {
  LevelAssets a;
  a.scene("intro", "LEVEL1");
  GameRun run;
  a.use(run);
  glm::vec4 tapRect{0.f}, pauseRect{0.f}, panelInset{0.f}, helpRect{0.f};
  float helpY = 0.f, helpAnchorX = 0.f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 0) {
      tapRect = objectNamed(e, "tap")->getComponent<ScreenWidget>()->screenRect();
      pauseRect = objectNamed(e, "pause")->getComponent<ScreenWidget>()->screenRect();
      panelInset = objectNamed(e, "pausescreen")->getComponent<ScreenWidget>()->inset;
    }
    // Read at frame 50, when the card has finished rising.
    if (f == 50) {
      auto* w = objectNamed(e, "helpPop")->getComponent<ScreenWidget>();
      helpY = w->anchor.y;
      helpAnchorX = w->anchor.x;
      helpRect = w->inset;
    }
  };
  run.run("LEVEL1", 51);
  EXPECT_EQ(tapRect, glm::vec4(0, 0, 1280, 720));
  EXPECT_EQ(pauseRect.z, 80.f);  // W/16
  EXPECT_EQ(pauseRect.w, 80.f);
  // The pause panel: W/20 and -W/7 are whole-number divisions, W/2.5 and H/1.4 real ones.
  EXPECT_EQ(panelInset.x, 64.f);
  // On the 1280 x 720 screen, -1280 / 7 is about -182.86, which whole-number division cuts toward
  // zero to -182.
  EXPECT_EQ(panelInset.y, -182.f);
  EXPECT_FLOAT_EQ(panelInset.z, 512.f);
  EXPECT_FLOAT_EQ(panelInset.w, 720 / 1.4f);
  // The card settles centred in the strip along the top edge, clear of the landing aircraft.
  EXPECT_FLOAT_EQ(helpRect.z, 1280 / JControlledCar::kHelpWidthShare);
  EXPECT_FLOAT_EQ(helpRect.w, helpRect.z / 4.f);
  // The anchor is a share of the screen and the inset is in pixels, so both are brought to pixels
  // here. The card's top edge must lie 720 / 40 = 18 pixels below the top of the screen, at 702.
  EXPECT_NEAR(helpY * 720.f + helpRect.w, 720.f - 720.f / 40.f, 0.5f);
  EXPECT_NEAR(helpAnchorX * 1280.f + helpRect.z / 2.f, 640.f, 0.5f);
}

// The flags are static and outlive a scene change. The test therefore sets both by hand in level
// 5, then loads level 6 and watches for a win that nobody earned.
TEST(Flags, BothParkingFlagsStartFalseInEveryLevelWhateverTheLastOneLeft) {
  LevelAssets a;
  a.scene("crash", "LEVEL5", [](json& j) { fixtureObject(j, "Plane")["components"][0]["velocity"] = json::array({0, 0, 0}); });
  a.scene("crash", "LEVEL6", [](json& j) { fixtureObject(j, "Plane")["components"][0]["velocity"] = json::array({0, 0, 0}); });
  GameRun run;
  a.use(run);
  bool wonInSecond = false;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 3) {
      frontcheck::isfront = true;
      backcheck::isback = true;
      // Clears any win from the first level, so that one seen later must have come from LEVEL6.
      JControlledCar::levelcomplete = false;
      e.scenes->load("LEVEL6");
    }
    // The scene name is tested too, because a load requested in frame 3 need not be in effect in
    // the next callback.
    if (f > 3 && e.scenes->activeName() == "LEVEL6" && JControlledCar::levelcomplete) wonInSecond = true;
  };
  run.run("LEVEL5", 30);
  EXPECT_EQ(run.state["scene"], "LEVEL6");
  EXPECT_FALSE(wonInSecond);
  EXPECT_EQ(run.state["frontcheck.isfront"], false);
}

TEST(CameraButtons, CycleTheViewsAndOrbitTheLowFollowView) {
  LevelAssets a;
  a.scene("crash", "LEVEL2", [](json& j) { fixtureObject(j, "Plane")["components"][0]["velocity"] = json::array({0, 0, 0}); });
  GameRun run;
  a.use(run);
  std::vector<int> view(200, 0);
  std::vector<float> angle(200, 0.f);
  run.afterFrame = [&](std::int64_t f, Engine&) {
    // Landed with the buttons allowed, as the follow camera leaves it after the intro.
    waypoints::islanded = true;
    newsmoothfollow::showbtns = true;
    view[f] = JControlledCar::camview;
    angle[f] = newsmoothfollow::angle;
  };
  // The camera button sits at (W/90, H/50) from the top-left, W/10 x H/10; the orbit buttons of
  // view 3 at (W/5, W/50) and (W/8, W/50), W/20 square.
  const char* script =
      "10 down 70 670\n12 up\n"
      "20 down 70 670\n22 up\n"
      "30 down 288 660\n60 up\n"
      "70 down 192 660\n80 up\n"
      "90 down 70 670\n92 up\n"
      "100 down 70 670\n102 up\n";
  // Script heights count from the bottom edge: 670 is 50 pixels below the top, inside the camera
  // button's span of 14.4 to 86.4. The orbit presses at x 288 and 192 fall in the spans 256 to 320
  // and 160 to 224. The sample vectors hold 200 entries, so the run must not be made longer than
  // that.
  run.run("LEVEL2", 110, script);
  EXPECT_EQ(view[9], 1);
  EXPECT_EQ(view[15], 2);
  EXPECT_EQ(view[25], 3);
  // Held from frame 30 until the release in frame 60, which makes 30 passes; the other button is
  // held for 10 and turns the opposite way.
  EXPECT_NEAR(angle[60] - angle[29], 30.f, 1.5f);  // +1 per GUI pass while held
  EXPECT_NEAR(angle[80] - angle[69], -10.f, 1.5f);
  EXPECT_EQ(view[95], 4);
  EXPECT_EQ(view[105], 2);  // from the high follow view back to the cockpit, never to the intro
}

TEST(Handover, GravityFollowsTheLandingAndTheBodyStaysKinematicUntilTheControlsShow) {
  LevelAssets a;
  // Switched on in the fixture so that its change to false at the handover can be seen.
  a.scene("intro", "LEVEL1", [](json& j) { fixtureObject(j, "Plane")["components"][2]["showStart"] = true; });
  GameRun run;
  a.use(run);
  struct Frame {
    bool gravity = true, kinematic = false, flying = false, loadDrag = true, showStart = false;
    float cockpitError = 1e9f, rotationError = 1e9f;
  };
  std::vector<Frame> s;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    SceneObject* p = objectNamed(e, "Plane");
    RigidBody* b = planeBody(e);
    auto* car = p->getComponent<JControlledCar>();
    Frame fr;
    fr.gravity = b->useGravity();
    fr.kinematic = b->isKinematic();
    fr.flying = p->getComponent<waypoints>()->enabled();
    fr.loadDrag = JControlledCar::disableLoadDrag;
    fr.showStart = car->showStart;
    fr.cockpitError = glm::distance(JControlledCar::drivepos, objectNamed(e, "Driverposition")->position());
    // Zero when both orientations agree. The absolute value is needed because a quaternion and its
    // negative describe the same rotation.
    fr.rotationError = 1.f - std::fabs(glm::dot(JControlledCar::driverrotation, p->rotation()));
    s.push_back(fr);
    // The follow camera allows the buttons some time after the landing; this scene has none.
    newsmoothfollow::showbtns = f >= 20;
  };
  // A tap in frame 10 ends the intro; the flight acts on it in frame 11.
  run.run("LEVEL1", 30, "10 down 640 300\n11 up\n");
  // Each row is sampled well inside its phase: the tap acts in frame 11, and the buttons are
  // allowed after frame 20, so frames 5, 15 and 25 stay clear of both changes.
  struct Expect {
    int frame;
    bool gravity, kinematic, flying, loadDrag, showStart;
  } cases[] = {
      {5, false, true, true, false, true},    // intro: no gravity, held kinematic, flown by the path
      {15, true, true, false, false, true},   // landed: gravity on, the flight off, still held
      {25, true, false, false, true, false},  // buttons allowed: the body is released to the player
  };
  for (const Expect& c : cases) {
    const Frame& fr = s[static_cast<std::size_t>(c.frame)];
    EXPECT_EQ(fr.gravity, c.gravity) << c.frame;
    EXPECT_EQ(fr.kinematic, c.kinematic) << c.frame;
    EXPECT_EQ(fr.flying, c.flying) << c.frame;
    EXPECT_EQ(fr.loadDrag, c.loadDrag) << c.frame;
    EXPECT_EQ(fr.showStart, c.showStart) << c.frame;
    EXPECT_LT(fr.cockpitError, 1e-4f) << c.frame;
    EXPECT_LT(fr.rotationError, 1e-5f) << c.frame;
  }
}
