#include <gtest/gtest.h>

#include <vector>

#include "LevelAssets.h"
#include "support/LogLines.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "level/obstacles/wpobstacle.h"
#include "platform/audio/AudioSource.h"
#include "platform/overlay/ScreenWidget.h"

using namespace game;

using namespace rwd;
using nlohmann::json;

namespace {

const glm::vec3 kW1{0, 30, 100}, kW2{0, 20, 60}, kW3{0, 8, 30}, kW4{0, 0.05f, 0};

struct Sample {
  glm::vec3 pos{0.f};
  bool landed = false;
  bool cameraChange = false;
  bool tapShown = false;
  bool steering = false;
  bool soundPlaying = false;
  float clockStart = 0.f;
};

// Runs the intro fixture as LEVEL1 and samples the aircraft after every frame.
std::vector<Sample> fly(GameRun& run, LevelAssets& a, int frames, const std::string& script = {}) {
  a.scene("intro", "LEVEL1");
  a.use(run);
  std::vector<Sample> out;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    Sample s;
    if (SceneObject* p = objectNamed(e, "Plane")) s.pos = p->position();
    s.landed = waypoints::islanded;
    s.cameraChange = waypoints::camerachange;
    s.tapShown = objectNamed(e, "tap")->activeSelf();
    s.steering = steerworking::Shownow;
    s.soundPlaying = objectNamed(e, "LandingSound")->getComponent<AudioSource>()->isPlaying();
    s.clockStart = newsmoothfollow::startTime;
    out.push_back(s);
  };
  run.run("LEVEL1", frames, script);
  return out;
}

int countLogged(const GameRun& run, const std::string& line) { return countLinesEqual(run.log, line); }

}  // namespace

TEST(LandingIntro, FliesAtFortyFiveThenAtTheFinalSpeedAndLandsOnW4) {
  LevelAssets a;
  GameRun run;
  const auto s = fly(run, a, 260);
  // Starting 0.5 from w1 (inside the arrival radius), the first step already heads for w2.
  const glm::vec3 start{0, 30, 100.5f};
  EXPECT_NEAR(glm::distance(s[0].pos, start), 0.75f, 1e-3f);
  EXPECT_GT(glm::dot(s[0].pos - start, glm::normalize(kW2 - kW1)), 0.74f);
  // 45 units per second on the first legs, 150/7 on the last: 0.75 and 0.357 per frame at 60.
  EXPECT_NEAR(glm::distance(s[20].pos, s[19].pos), 0.75f, 1e-3f);
  EXPECT_NEAR(glm::distance(s[80].pos, s[79].pos), 0.75f, 1e-3f);
  EXPECT_TRUE(s[80].cameraChange);  // heading for w3
  int lastLeg = -1;
  for (int f = 1; f < 200; ++f) {
    if (glm::distance(s[f].pos, kW3) < 20.f && s[f].pos.z < kW3.z) {
      lastLeg = f;
      break;
    }
  }
  ASSERT_GT(lastLeg, 0);
  EXPECT_NEAR(glm::distance(s[lastLeg + 5].pos, s[lastLeg + 4].pos), 150.f / 7.f / 60.f, 1e-3f);
  // Landed: on w4 exactly, flags set, the skip pulse raised once by the flight itself.
  int landedAt = -1;
  for (int f = 0; f < 260; ++f) {
    if (s[f].landed) {
      landedAt = f;
      break;
    }
  }
  ASSERT_GT(landedAt, 0);
  EXPECT_LT(glm::distance(s[landedAt].pos, kW4), 1e-4f);
  EXPECT_FALSE(s[landedAt].cameraChange);
  EXPECT_FALSE(s[landedAt].soundPlaying);  // the landing sound stops with the intro
  EXPECT_TRUE(s[landedAt - 1].soundPlaying);
  EXPECT_EQ(countLogged(run, "speed decrease"), 1);
  EXPECT_TRUE(s.back().landed);
  EXPECT_EQ(run.state["JControlledCar.skip"], false);
  // Ending by itself takes the skip widget away as a tap would.
  EXPECT_TRUE(s[landedAt - 1].tapShown);
  EXPECT_FALSE(s[landedAt].tapShown);
}

TEST(LandingIntro, TapHalfwayPutsTheAircraftOnW4AndShowsTheSteering) {
  LevelAssets a;
  GameRun run;
  // Frame 80 is on the leg toward w3 (camerachange raised); the press is held for two frames.
  const auto s = fly(run, a, 120, "80 down 640 300\n82 up\n");
  ASSERT_TRUE(s[79].cameraChange);
  EXPECT_FALSE(s[79].landed);
  EXPECT_FALSE(s[80].tapShown);  // hidden by the press itself
  EXPECT_TRUE(s[80].steering);
  // The pulse raised in frame 80 is acted on by everyone in frame 81.
  EXPECT_LT(glm::distance(s[81].pos, kW4), 1e-4f);
  EXPECT_TRUE(s[81].landed);
  EXPECT_FALSE(s[81].cameraChange);
  EXPECT_FALSE(s[81].soundPlaying);
  EXPECT_TRUE(run.logged("skiptrue"));
  EXPECT_EQ(countLogged(run, "skiptrue"), 1);  // a hidden widget takes no second press
  EXPECT_EQ(run.state["JControlledCar.skip"], false);
  EXPECT_EQ(run.state["waypoints.islanded"], true);
}

TEST(LandingIntro, APressAfterAnUnskippedLandingIsNoSkip) {
  LevelAssets a;
  GameRun run;
  // Once the intro has ended by itself a press anywhere is a press, not a second skip: the
  // clock keeps its start.
  const auto s = fly(run, a, 320, "300 down 900 200\n302 up\n");
  ASSERT_TRUE(s[299].landed);
  EXPECT_FALSE(s[299].tapShown);
  EXPECT_EQ(countLogged(run, "skiptrue"), 0);
  EXPECT_EQ(s[319].clockStart, s[299].clockStart);
}

TEST(MovingObstacle, WaitsOnItsFirstPointThenLoopsOrStopsAfterTheLast) {
  LevelAssets a;
  a.scene("movers", "Movers");
  GameRun run;
  a.use(run);
  std::vector<glm::vec3> loopy, once;
  glm::vec3 idle{1.f};
  bool onceEnabled = true;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    loopy.push_back(objectNamed(e, "loopy")->position());
    SceneObject* o = objectNamed(e, "once");
    once.push_back(o->position());
    onceEnabled = o->getComponent<wpobstacle>()->enabled();
    idle = objectNamed(e, "idle")->position();
  };
  run.run("Movers", 960);
  const glm::vec3 a1{0, 0, 0}, a2{10, 0, 0}, a3{10, 0, 10};
  // Placed 10 away, it reaches a1 in about a second and waits there until 5 s have passed.
  EXPECT_LT(glm::distance(loopy[90], a1), 1e-4f);
  EXPECT_LT(glm::distance(loopy[290], a1), 1e-4f);
  EXPECT_GT(glm::distance(loopy[320], a1), 1.f);
  // The looping one comes back near a1 and sets off for a2 again, lap after lap.
  int laps = 0;
  bool nearA2 = false;
  for (std::size_t f = 300; f < loopy.size(); ++f) {
    const bool n = glm::distance(loopy[f], a2) <= 1.f;
    if (n && !nearA2) ++laps;
    nearA2 = n;
  }
  EXPECT_GE(laps, 3);
  // The one-way one stops for good one step after reaching a3's radius, turned toward a1.
  EXPECT_FALSE(onceEnabled);
  const glm::vec3 rest = once.back();
  EXPECT_EQ(once[once.size() - 200], rest);
  EXPECT_LE(glm::distance(rest, a3), 1.f + 10.f / 60.f + 1e-3f);
  EXPECT_GT(glm::distance(rest, a3), 0.5f);
  EXPECT_LT(glm::distance(rest, a1), glm::distance(a3, a1));
  // No points: nothing moves.
  EXPECT_EQ(idle, glm::vec3(0.f));
}
