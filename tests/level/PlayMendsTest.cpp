// The first level as a player meets it: the skip only during the intro, the clock that stops on
// parking, controls that act only when shown, buttons for every finger, a pause that freezes
// everything, and an aircraft that is always there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <glm/geometric.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "LevelAssets.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "level/props/Rotate.h"
#include "platform/physics/WheelCollider.h"
#include "level/parking/frontcheck.h"
#include "level/parking/backcheck.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Camera.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "screens/aircraft/selectedBikeData.h"

using namespace game;

using namespace rwd;

namespace {

// The skip tap of every run below: the intro ends on frame 60 and the level is taxiing by 62.
const std::string kSkip = "60 down 700 300\n61 up\n";
// The camera button's centre on a 1280 x 720 screen: GUI rectangle (14, 14, 128, 72).
constexpr float kCameraX = 78.f, kCameraY = 670.f;
// The wheel's centre and the lever slot (the driving-controls prefab at 1280 x 720).
constexpr float kWheelX = 80.f + 1280.f / 4.5f * 0.5f;
constexpr float kWheelY = 720.f - 360.f - 1280.f / 4.5f * 0.5f;
constexpr float kSlotX = 912.f, kSlotY = 150.f;

std::string at(int frame, const std::string& verb, float x, float y, int id) {
  std::ostringstream s;
  s << frame << ' ' << verb << ' ' << x << ' ' << y << ' ' << id << '\n';
  return s.str();
}

SceneObject* aircraft(Engine& e) {
  SceneObject* t = objectNamed(e, "truck");
  return t ? t->parent() : nullptr;
}

// Puts the landed aircraft nose-in on the bay, standing still.
void parkInTheBay(Engine& e) {
  SceneObject* a = aircraft(e);
  a->setPosition(objectNamed(e, "Destination8")->position() + glm::vec3(0.f, 0.1f, 0.f));
  a->setRotation(eulerDegreesToQuat({0.f, -90.f, 0.f}));
  if (auto* b = a->getComponent<RigidBody>()) {
    b->setVelocity(glm::vec3(0.f));
    b->setAngularVelocity(glm::vec3(0.f));
  }
}

struct Pose {
  std::string name;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  bool operator==(const Pose&) const = default;
};

// Where everything in the running scene stands, in the scene's order.
std::vector<Pose> poses(Engine& e) {
  std::vector<Pose> out;
  for (const auto& o : runningScene(e).objects()) {
    if (!o->destroyed()) out.push_back({o->name(), o->position(), o->rotation()});
  }
  return out;
}

}  // namespace

TEST(Skip, ATapOnTheCameraCornerEndsTheIntroWithoutClickingTheCameraButtonDrawnAfterIt) {
  GameRun run;
  // Held for a quarter second: the camera button appears under the finger before it lifts.
  run.run("LEVEL1", 90, at(60, "down", kCameraX, kCameraY, 0) + "75 up 0\n");
  EXPECT_TRUE(run.logged("skiptrue"));
  EXPECT_EQ(run.state["JControlledCar.camview"], 4);
}

// The panel's close button lies over the full-screen skip widget: with the Escape key pausing
// the intro, the press that closes the panel leaves the landing running, whichever of the panel
// and the controller steps first.
TEST(Skip, ClosingThePanelDuringTheIntroDoesNotEndIt) {
  GameRun run;
  run.run("LEVEL1", 60, "5 keydown escape\n6 keyup escape\n15 press close\n16 up\n");
  EXPECT_FALSE(run.logged("skiptrue"));
  EXPECT_EQ(run.state["waypoints.islanded"], false);
  EXPECT_EQ(run.state["JControlledCar.gamepause"], false);
}

TEST(Clock, StopsWhenTheAircraftParksAndTheRatedTimeIsTheParkedTime) {
  // A tap during the circling afterwards changes nothing either.
  for (const bool tapDuringOrbit : {false, true}) {
    SCOPED_TRACE(tapDuringOrbit);
    GameRun run;
    int clockAtParking = 0;
    std::string labelAtParking, labelAtEnd;
    bool wasParked = false;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 660) parkInTheBay(e);  // ten seconds after the skip
      if (JControlledCar::levelcomplete && !wasParked) {
        wasParked = true;
        clockAtParking = newsmoothfollow::roundedRestSeconds;
        labelAtParking = e.scenes->findIncludingHidden("Main Camera")->getComponent<newsmoothfollow>()->text;
      }
      if (f == 660 + 7 * 60 - 5) labelAtEnd = e.scenes->findIncludingHidden("Main Camera")->getComponent<newsmoothfollow>()->text;
    };
    run.run("LEVEL1", 660 + 7 * 60 + 10, kSkip + (tapDuringOrbit ? "800 down 700 300\n801 up\n" : ""));
    ASSERT_TRUE(wasParked);
    EXPECT_TRUE(run.requested("levelcomplete"));
    EXPECT_NEAR(-clockAtParking, 10, 1);
    EXPECT_EQ(run.state["JControlledCar.timeseconds"].get<float>(), static_cast<float>(-clockAtParking));
    EXPECT_EQ(labelAtEnd, labelAtParking);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "skiptrue"), 1);
  }
}

TEST(HiddenControls, TheLeverAndTheWheelTakeNoFingerDuringTheIntroOrUnderThePausePanel) {
  struct Case {
    const char* name;
    std::string before;  // what happens before the fingers come
    bool acts;
  };
  const Case cases[] = {
      {"intro", "", false},
      {"paused", kSkip + "80 press pause 0\n81 up 0\n", false},
      {"taxiing", kSkip, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From frame 100: a downward swipe on the lever with one finger, a quarter turn of the
    // wheel clockwise with another.
    std::string s = c.before + at(100, "down", kSlotX, kSlotY, 2) + at(102, "move", kSlotX, kSlotY - 10.f, 2) + "104 up 2\n";
    s += at(100, "down", kWheelX, kWheelY + 90.f, 3);
    for (int i = 1; i <= 6; ++i) {
      const float a = i * 15.f * 3.14159265f / 180.f;
      s += at(100 + i, "move", kWheelX + 90.f * std::sin(a), kWheelY + 90.f * std::cos(a), 3);
    }
    bool reverse = false;
    float turned = 0.f;
    GameRun run;
    run.afterFrame = [&](std::int64_t f, Engine&) {
      if (f < 100 || f > 110) return;
      reverse = reverse || changetexture::swipegear;
      turned = std::max(turned, std::fabs(steerworking::wheelAngle));
    };
    run.run("LEVEL1", 112, s);
    EXPECT_EQ(reverse, c.acts);
    EXPECT_EQ(turned > 40.f, c.acts) << turned;
  }
}

TEST(SecondFinger, PausesAndChangesTheViewWhileTheFirstHoldsThePedal) {
  GameRun run;
  std::map<std::int64_t, int> view;
  std::map<std::int64_t, float> scale;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    view[f] = JControlledCar::camview;
    scale[f] = e.clock->timeScale();
  };
  const std::string s = kSkip + "100 press accelerate 1\n" + at(120, "down", kCameraX, kCameraY, 2) + "122 up 2\n" +
                        "140 press pause 2\n141 up 2\n";
  run.run("LEVEL1", 150, s);
  EXPECT_EQ(view[119], 4);
  EXPECT_EQ(view[123], 2);
  EXPECT_EQ(scale[139], 1.f);
  EXPECT_EQ(scale[141], 0.f);
  EXPECT_EQ(run.state["JControlledCar.gamepause"], true);
}

// A press on the pause button once the aircraft is down, by the first finger, the mouse or the
// second finger, is the whole pause, as Escape is: the panel, time stopped, the sound silenced
// and the pause flag raised (the ground dynamics used to show the panel alone, which left the
// sound on and the flag down).
TEST(Pause, TheButtonAfterLandingPausesAndSilencesLikeEscape) {
  for (const char* press : {"100 press pause 0\n101 up 0\n", "100 press pause 1\n101 up 1\n", "100 keydown escape\n101 keyup escape\n"}) {
    SCOPED_TRACE(press);
    GameRun run;
    float volume = -1.f, scaleAfter = -1.f;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f != 110) return;
      volume = e.audio->masterVolume();
      scaleAfter = e.clock->timeScale();
    };
    run.run("LEVEL1", 112, kSkip + press);
    EXPECT_EQ(scaleAfter, 0.f);
    EXPECT_EQ(volume, 0.f);
    EXPECT_EQ(run.state["JControlledCar.gamepause"], true);
    EXPECT_EQ(run.state["waypoints.islanded"], true);
  }
}

// A paused level rests: nothing turning changes its picture, whatever angle the tower's radar
// stood at (a turn by zero used to move the last bit of the radar's rotation on about one start
// angle in six, so a window redrew the still level at full speed).
TEST(Pause, ThePausedRadarDoesNotMoveABitAtAnyAngle) {
  std::mt19937 rng(27);
  std::uniform_int_distribution<int> pauseAt(100, 700);
  int changes = 0;
  for (int round = 0; round < 20; ++round) {
    // The radar has turned for a while when the level is paused: its rotation is wherever the
    // sums of its turns left it. From the first paused frame on, nothing may change.
    const int p = pauseAt(rng);
    GameRun run;
    std::vector<glm::mat4> last;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f < p + 1 || f > p + 40) return;
      std::vector<glm::mat4> now;
      for (Rotate* r : runningScene(e).componentsOfType<Rotate>()) now.push_back(r->object().worldMatrix());
      now.push_back(Camera::main(*e.scenes)->viewMatrix());
      if (!last.empty() && now != last) ++changes;
      last = now;
    };
    run.run("LEVEL1", p + 42, kSkip + std::to_string(p) + " keydown escape\n" + std::to_string(p + 1) + " keyup escape\n");
    EXPECT_EQ(run.state["JControlledCar.gamepause"], true);
  }
  EXPECT_EQ(changes, 0);
}

// Space and Enter skip the landing only while the skip widget is up: once taxiing they neither
// put the aircraft back on "w4" nor start the clock again.
TEST(KeySkip, SpaceOrEnterOnceTaxiingChangesNothing) {
  for (const char* key : {"space", "enter"}) {
    SCOPED_TRACE(key);
    GameRun run;
    float startBefore = -1.f, startAfter = -2.f;
    glm::vec3 before{0.f}, after{0.f}, w4{0.f};
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 199) {
        startBefore = newsmoothfollow::startTime;
        before = JControlledCar::drivepos;
        w4 = objectNamed(e, "w4")->position();
      }
      if (f == 205) {
        startAfter = newsmoothfollow::startTime;
        after = JControlledCar::drivepos;
      }
    };
    run.run("LEVEL1", 206, kSkip + "100 press accelerate 1\n200 keydown " + key + "\n201 keyup " + key + "\n");
    EXPECT_EQ(startAfter, startBefore) << "the clock started again";
    EXPECT_LT(glm::distance(after, before), 1.f) << "the aircraft jumped";
    EXPECT_GT(glm::distance(after, w4), 3.f) << "the aircraft is back on w4";
  }
}

// The brake takes the drive off every wheel and brakes all four; the pedal drives the rear
// wheels and brakes none. Every wheel is looked at, so a swap on one of them shows.
TEST(Brake, BrakesAllFourWheelsAndDrivesNone) {
  GameRun run;
  std::map<std::string, std::pair<float, float>> accelerating, braking;  // wheel: motor, brake
  auto read = [](Engine& e, std::map<std::string, std::pair<float, float>>& into) {
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
      auto* wheel = componentOn<WheelCollider>(e, w);
      ASSERT_TRUE(wheel) << w;
      into[w] = {wheel->motorTorque, wheel->brakeTorque};
    }
  };
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 150) read(e, accelerating);
    if (f == 190) read(e, braking);
  };
  run.run("LEVEL1", 192, kSkip + "100 press accelerate 1\n170 up 1\n171 press brake 2\n");
  for (const char* w : {"FL", "FR", "RL", "RR"}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(braking[w].first, 0.f) << "a braked wheel is driven";
    EXPECT_GT(braking[w].second, 0.f) << "a wheel is not braked";
    EXPECT_EQ(accelerating[w].second, 0.f) << "the pedal brakes a wheel";
  }
  EXPECT_NE(accelerating["RL"].first + accelerating["RR"].first + accelerating["FL"].first + accelerating["FR"].first, 0.f);
}

// Both parking flags start lowered when a level starts, whatever the last level left them at
// (both raised here, and both looked at).
TEST(ParkingFlags, BothStartLoweredAtTheLevelStart) {
  GameRun run;
  bool frontAt2 = true, backAt2 = true;
  run.registerExtra = [](rwd::ClassRegistry&) {
    frontcheck::isfront = true;
    backcheck::isback = true;
  };
  run.afterFrame = [&](std::int64_t f, Engine&) {
    if (f != 2) return;
    frontAt2 = frontcheck::isfront;
    backAt2 = backcheck::isback;
  };
  run.run("LEVEL1", 3);
  EXPECT_FALSE(frontAt2);
  EXPECT_FALSE(backAt2);
  EXPECT_EQ(run.state["JControlledCar.levelcomplete"], false);
}

// Closing the pause panel during the landing leaves the driving controls hidden: they come with
// the landing, not with the panel's close.
TEST(Pause, ClosedDuringTheIntroTheControlsStayHidden) {
  GameRun run;
  bool shownAt60 = true, landedAt60 = true;
  float scaleAt60 = 0.f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f != 60) return;
    rwd::SceneObject* controls = objectNamed(e, "NewPlayareabtns");
    shownAt60 = controls && controls->activeInHierarchy();
    landedAt60 = waypoints::islanded;
    scaleAt60 = e.clock->timeScale();
  };
  run.run("LEVEL1", 62, "20 keydown escape\n21 keyup escape\n40 press close 0\n41 up 0\n");
  EXPECT_FALSE(landedAt60);
  EXPECT_EQ(scaleAt60, 1.f) << "the close resumed the level";
  EXPECT_FALSE(shownAt60) << "the controls came with the close";
}

// Once the level is lost nothing pauses it: P or Escape during the crash banner used to open
// the pause panel under it.
TEST(Pause, NoneOnceTheLevelIsLost) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/../game/crash_level1.txt");
  ASSERT_TRUE(in);
  std::stringstream crash;
  crash << in.rdbuf();
  for (const rwd::Key key : {rwd::Key::P, rwd::Key::Escape}) {
    GameRun run;
    std::int64_t lostAt = -1;
    bool pausedAfter = false;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (lostAt < 0 && JControlledCar::levelfail) lostAt = f;
      if (lostAt >= 0 && f == lostAt + 5) e.input->pressKey(key);
      if (lostAt >= 0 && f == lostAt + 6) e.input->releaseKey(key);
      if (lostAt >= 0 && f > lostAt + 6 && f < lostAt + 30) pausedAfter = pausedAfter || JControlledCar::gamepause;
    };
    run.run("LEVEL1", 1400, crash.str());
    ASSERT_GE(lostAt, 0) << "the script crashes";
    EXPECT_FALSE(pausedAfter);
    EXPECT_TRUE(run.requested("levelfail"));
  }
}

TEST(Pause, FreezesEveryMovingThingAndTheCameraButton) {
  // Taxiing (props, the tug, the clock) and parked (the camera circling the aircraft).
  for (const bool parked : {false, true}) {
    SCOPED_TRACE(parked);
    GameRun run;
    std::vector<Pose> first, later;
    float angleFirst = 0.f, angleLater = 0.f;
    int clockFirst = 0, clockLater = 0;
    int viewLater = 0;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (parked && f == 200) parkInTheBay(e);
      if (f == 305) {
        first = poses(e);
        angleFirst = newsmoothfollow::angle;
        clockFirst = newsmoothfollow::roundedRestSeconds;
      }
      if (f == 420) {
        later = poses(e);
        angleLater = newsmoothfollow::angle;
        clockLater = newsmoothfollow::roundedRestSeconds;
        viewLater = JControlledCar::camview;
      }
    };
    // Paused on frame 300; the camera button is pressed under the panel.
    const std::string s = kSkip + "300 press pause 0\n301 up 0\n" + at(350, "down", kCameraX, kCameraY, 0) + "352 up 0\n";
    run.run("LEVEL1", 421, s);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), later.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i], later[i]) << first[i].name << " / " << later[i].name << " moved while paused";
    }
    EXPECT_EQ(angleLater, angleFirst);
    EXPECT_EQ(clockLater, clockFirst);
    EXPECT_EQ(viewLater, parked ? 3 : 4);
  }
}

TEST(Pause, EscapeAndFocusLossPauseTheLevelAndEscapeOnThePanelResumes) {
  GameRun run;
  std::map<std::int64_t, float> scale, volume;
  std::map<std::int64_t, bool> panel, controls;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    scale[f] = e.clock->timeScale();
    volume[f] = e.audio->masterVolume();
    panel[f] = objectNamed(e, "pausescreen")->activeSelf();
    controls[f] = objectNamed(e, "NewPlayareabtns")->activeInHierarchy();
  };
  const std::string s =
      kSkip + "100 keydown escape\n101 keyup escape\n" + "150 keydown escape\n151 keyup escape\n" + "200 focuslost\n";
  run.run("LEVEL1", 210, s);
  EXPECT_EQ(scale[99], 1.f);
  EXPECT_TRUE(controls[99]);
  EXPECT_EQ(scale[100], 0.f);
  EXPECT_TRUE(panel[100]);
  EXPECT_EQ(volume[100], 0.f);
  EXPECT_FALSE(controls[100]);
  EXPECT_EQ(scale[150], 1.f);
  EXPECT_FALSE(panel[150]);
  EXPECT_EQ(volume[150], 1.f);
  EXPECT_TRUE(controls[151]);
  EXPECT_EQ(scale[200], 0.f);
  EXPECT_TRUE(panel[200]);
}

namespace {

// The built game data with a prefab folder of its own, so single prefabs can be broken.
struct OwnPrefabs : FixtureAssets {
  OwnPrefabs() : FixtureAssets("rwd-prefabs-") {
    namespace fs = std::filesystem;
    fs::remove(fs::path(dir) / "prefabs");
    fs::copy(fs::path(RWD_DEFAULT_ASSETS) / "prefabs", fs::path(dir) / "prefabs");
    fs::copy_file(fs::path(RWD_DEFAULT_ASSETS) / "scenes" / "LEVEL1.json", fs::path(dir) / "scenes" / "LEVEL1.json");
  }
  void prefab(const std::string& name, const std::string& text) const {
    std::ofstream(dir + "/prefabs/" + name + ".json") << text;
  }
};

const char* kBrokenPrefab = R"({"name": "plane", "components": [{"class": "NoSuchBehaviour"}]})";

}  // namespace

TEST(Aircraft, AMissingOrBrokenPickIsAnErrorAndFlight51FliesInstead) {
  for (const char* pick : {"nosuchplane", "brokenplane"}) {
    SCOPED_TRACE(pick);
    OwnPrefabs a;
    a.prefab("brokenplane", kBrokenPrefab);
    GameRun run;
    a.use(run);
    run.registerExtra = [&](ClassRegistry&) { selectedBikeData::selectedbike = pick; };
    bool hasAircraft = false;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 100) hasAircraft = aircraft(e) != nullptr;
    };
    ASSERT_EQ(run.run("LEVEL1", 120, kSkip), 0);
    EXPECT_TRUE(hasAircraft);
    EXPECT_TRUE(run.logged(std::string("the aircraft \"") + pick + "\" could not be created; flying \"flight51\" instead"));
    EXPECT_EQ(run.state["JControlledCar.camview"], 4);  // the level runs: the tap skipped the intro
  }
}

TEST(Aircraft, ABrokenFlight51RefusesTheLevelNamingTheFileAndPath) {
  OwnPrefabs a;
  a.prefab("flight51", kBrokenPrefab);
  GameRun run;
  a.use(run);
  EXPECT_EQ(run.run("LEVEL1", 10), 1);
  bool named = false;
  for (const std::string& l : run.log) {
    named = named || (l.find("LEVEL1.json: /objects/") != std::string::npos && l.find("flight51") != std::string::npos &&
                      l.find("NoSuchBehaviour") != std::string::npos);
  }
  EXPECT_TRUE(named);
}
