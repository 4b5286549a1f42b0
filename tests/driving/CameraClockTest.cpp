// The follow camera and the level clock in the drive fixture: clock text and rounding, the clock
// standing still in the intro and in pause, the skip frame, the cockpit view, a missing aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "level/controller/JControlledCar.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/cameras/smooth.h"
#include "level/intro/waypoints.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "screens/aircraft/selectedBikeData.h"

using namespace game;

namespace {

// A tap in frame 3, released in frame 4, which ends the intro early. Tests that use it can treat
// the frames from about 10 on as play with the clock running.
const std::string kSkip = "3 down 640 360\n4 up\n";

// The callers use the result without a null check, so the fixture scene has to hold a "Main
// Camera" object with this component.
newsmoothfollow* cameraOf(rwd::Engine& e) { return componentOn<newsmoothfollow>(e, "Main Camera"); }

}  // namespace

// The text drops the sign, so time left and time over look the same: -75 and 75 would both read
// "01:15". Minutes are not capped or wrapped at an hour: 6000 s gives "100:00".
TEST(Clock, TextShowsMagnitudesOfMinutesAndSeconds) {
  struct Case {
    int rounded;
    const char* text;
  };
  for (const Case c : {Case{-59, "00:59"}, Case{-60, "01:00"}, Case{125, "02:05"}, Case{-75, "01:15"}, Case{0, "00:00"},
                       Case{-6000, "100:00"}}) {
    int m = -1, s = -1;
    EXPECT_EQ(newsmoothfollow::clockText(c.rounded, m, s), c.text) << c.rounded;
  }
}

TEST(Clock, CountdownTableThroughTheGuiPass) {
  struct Case {
    int countDown;
    double elapsed;
    const char* text;
    int rounded;
  };
  for (const Case c :
       {Case{0, 75.4, "01:15", -75}, Case{90, 0.3, "01:30", 90}, Case{90, 90.5, "00:00", 0}, Case{90, 91.2, "00:01", -1}}) {
    SCOPED_TRACE(testing::Message() << c.countDown << " after " << c.elapsed);
    DriveAssets a;
    a.scene("drive", "LEVEL1");
    GameRun run;
    a.use(run);
    std::string text;
    // Neither start value can come from a table row, so a callback that never reaches its frame
    // fails the checks below.
    int rounded = 99999;
    float timeseconds = -1.f;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      newsmoothfollow* cam = cameraOf(e);
      if (f == 10) {
        // Set after frame 10 has run, so the next frame's pass is the first to see both values.
        // The reading is then taken in frame 11 only, before the clock has moved on from the
        // intended elapsed time.
        cam->countDownSeconds = c.countDown;
        // The next frame's GUI pass runs one frame (1/60 s) later.
        newsmoothfollow::startTime = static_cast<float>(e.clock->timePrecise() + 1.0 / 60.0 - c.elapsed);
      }
      if (f == 11) {
        text = cam->text;
        rounded = newsmoothfollow::roundedRestSeconds;
      }
      if (f == 12) timeseconds = JControlledCar::timeseconds;  // copied by the level controller's next frame
    };
    ASSERT_EQ(run.run("LEVEL1", 13, kSkip), 0);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(rounded, c.rounded);
    // The level time is the time taken, whatever the clock started at.
    EXPECT_FLOAT_EQ(timeseconds, static_cast<float>(c.countDown - c.rounded));
  }
}

TEST(Clock, ReadsItsFullLengthInTheFrameTheIntroEnds) {
  // Whatever the game time of the tap, the frame that starts the clock reads countDownSeconds
  // exactly: never a second more, which the level time would carry as -1.
  for (int tap = 20; tap < 36; ++tap) {
    // Sixteen taps one frame apart start the clock at different game times, so a rounding error
    // that shows only at some of them is still met.
    SCOPED_TRACE(tap);
    DriveAssets a;
    a.scene("drive", "LEVEL1");
    GameRun run;
    a.use(run);
    std::string firstText;
    float firstRest = -1.f;
    // Both extremes start beyond what the run can reach, so the first landed frame replaces them.
    int highest = -99;
    float lowestTime = 99.f;
    run.afterFrame = [&](std::int64_t, rwd::Engine& e) {
      if (!waypoints::islanded) return;
      // The empty text doubles as the mark that nothing is recorded yet, so only the first landed
      // frame is kept. The two extremes below still follow each later frame.
      if (firstText.empty()) {
        firstText = cameraOf(e)->text;
        firstRest = newsmoothfollow::restSeconds;
      }
      highest = std::max(highest, newsmoothfollow::roundedRestSeconds);
      lowestTime = std::min(lowestTime, JControlledCar::timeseconds);
    };
    ASSERT_EQ(run.run("LEVEL1", tap + 5, std::to_string(tap) + " down 640 360\n" + std::to_string(tap + 1) + " up\n"), 0);
    EXPECT_EQ(firstText, "00:00");
    EXPECT_EQ(firstRest, 0.f);
    // The countdown is 0 here, so a rest even slightly above zero would round up to 1 and fail
    // this check.
    EXPECT_EQ(highest, 0);
    EXPECT_GE(lowestTime, 0.f);
  }
}

TEST(Clock, StandsStillDuringTheIntroAndWhilePaused) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  std::vector<std::string> text(200);
  std::vector<float> rest(200, 0.f);
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f >= 200) return;
    text[f] = cameraOf(e)->text;
    rest[f] = newsmoothfollow::restSeconds;
    // The callback runs after its frame, so frame 131 is the first one paused. That is why the
    // last frames are compared with 131 and not with 130.
    if (f == 130) e.clock->setTimeScale(0.f);
  };
  // The intro runs until the tap at frame 60; the clock starts there from countDownSeconds (0).
  ASSERT_EQ(run.run("LEVEL1", 199, "60 down 640 360\n61 up\n"), 0);
  EXPECT_EQ(text[59], "");
  EXPECT_FLOAT_EQ(rest[59], 0.f);
  EXPECT_EQ(text[62], "00:00");
  EXPECT_EQ(text[129], "00:01");  // -1.1 s rounds up to -1
  EXPECT_EQ(text[198], text[131]);
  EXPECT_FLOAT_EQ(rest[198], rest[131]);
}

// The pair 60 and 61 brackets the condition: the message must come at a reading of sixty and stay
// away one second above it.
TEST(Clock, FixedChaseCameraLogsTheLastMinuteOnlyAtExactlySixty) {
  for (const int countDown : {60, 61}) {
    SCOPED_TRACE(countDown);
    DriveAssets a;
    // Adds an object with the fixed camera's component to the scene before it is loaded, so each
    // pass of the loop gets its own countdown.
    a.scene("controls", "LEVEL1", [&](nlohmann::json& scene) {
      scene["objects"].push_back({{"name", "chase"}, {"components", {{{"class", "smooth"}, {"countDownSeconds", countDown}}}}});
    });
    GameRun run;
    a.use(run);
    std::string text;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      // Paused, the clock reads the same value in every GUI pass: countDownSeconds exactly.
      if (f == 3) e.clock->setTimeScale(0.f);
      // Done two frames after the pause, when game time no longer moves. The elapsed time is
      // therefore zero and stays so until the text is read in frame 8.
      if (f == 5) smooth::startTime = static_cast<float>(e.clock->timePrecise());
      if (f == 8) text = componentOn<smooth>(e, "chase")->text;
    };
    ASSERT_EQ(run.run("LEVEL1", 9), 0);
    EXPECT_EQ(run.loggedLine("One Minute Left"), countDown == 60);
    EXPECT_EQ(text, countDown == 60 ? "01:00" : "01:01");
  }
}

// The change takes three frames: the intro view at its normal rate, the skip frame with the same
// view at rate 6, then view 4 with the normal rate back. Recording each frame lets the test find
// the skip frame and look at both neighbours.
TEST(FollowCamera, SkipFrameStillRunsTheIntroViewFastThenTheHighView) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  std::vector<int> view(30, 0);
  std::vector<float> rate(30, 0.f);
  std::vector<bool> skip(30, false);
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f >= 30) return;
    view[f] = cameraOf(e)->camviewvalue;
    rate[f] = cameraOf(e)->smooth1;
    skip[f] = newsmoothfollow::showbtns;
  };
  ASSERT_EQ(run.run("LEVEL1", 30, kSkip), 0);
  int first = -1;
  for (int f = 0; f < 30 && first < 0; ++f) {
    if (skip[f]) first = f;
  }
  // Zero is refused as well as -1 (never seen), because the frame before this one is read below.
  ASSERT_GT(first, 0);
  EXPECT_EQ(view[first], 1);
  EXPECT_FLOAT_EQ(rate[first], 6.f);
  EXPECT_FLOAT_EQ(rate[first - 1], newsmoothfollow::kIntroLookSpeed);
  EXPECT_EQ(view[first + 1], 4);
  EXPECT_FLOAT_EQ(rate[first + 1], newsmoothfollow::kIntroLookSpeed);
}

TEST(FollowCamera, LeavingTheCockpitRestoresTheFieldOfViewAndHidesTheOverlay) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  struct Seen {
    float fov = 0.f;
    bool overlay = false;
  };
  std::vector<Seen> seen(40);
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f >= 40) return;
    // Each view is set after its frame and sampled five frames later, which leaves time for the
    // change to take effect. View 2 is the cockpit; 3 and 4 are both checked, so the field of view
    // has to stay restored after a further switch.
    if (f == 10) JControlledCar::camview = 2;
    if (f == 20) JControlledCar::camview = 3;
    if (f == 30) JControlledCar::camview = 4;
    seen[f].fov = componentOn<rwd::Camera>(e, "Main Camera")->fieldOfView;
    seen[f].overlay = componentOn<rwd::ScreenWidget>(e, "driver")->shown();
  };
  ASSERT_EQ(run.run("LEVEL1", 40, kSkip), 0);
  EXPECT_FLOAT_EQ(seen[15].fov, 70.f);
  EXPECT_TRUE(seen[15].overlay);
  EXPECT_FLOAT_EQ(seen[25].fov, 60.f);
  EXPECT_FALSE(seen[25].overlay);
  EXPECT_FLOAT_EQ(seen[35].fov, 60.f);
  EXPECT_FALSE(seen[35].overlay);
}

TEST(FollowCamera, HighViewSettlesBehindTheAircraftAtItsDistance) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  glm::vec3 cam(0.f), plane(0.f), forward(0.f);
  // Each frame overwrites the last, so only the final one is judged, after 300 frames for the
  // smoothing to settle.
  run.afterFrame = [&](std::int64_t, rwd::Engine& e) {
    cam = objectNamed(e, "Main Camera")->position();
    plane = objectNamed(e, "truck")->position();
    forward = objectNamed(e, "flight51")->forward();
  };
  ASSERT_EQ(run.run("LEVEL1", 300, kSkip), 0);
  // Height is left out, so the 32 m is a distance along the ground and the 25 m is checked on its
  // own.
  const glm::vec3 flat(cam.x - plane.x, 0.f, cam.z - plane.z);
  EXPECT_NEAR(glm::length(flat), 32.f, 0.01f);
  EXPECT_NEAR(cam.y - plane.y, 25.f, 0.5f);
  // Behind: the camera lies against the aircraft's forward direction, 4 degrees off it.
  EXPECT_NEAR(glm::dot(glm::normalize(flat), forward), -std::cos(glm::radians(4.f)), 0.01f);
}

TEST(FollowCamera, MissingAircraftIsLoggedAndTheLevelStays) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  // The hook serves only to name an aircraft that does not exist; the class registry it is handed
  // is not used.
  run.registerExtra = [](rwd::ClassRegistry&) { selectedBikeData::selectedbike = "flight99"; };
  ASSERT_EQ(run.run("LEVEL1", 60, kSkip), 0);
  EXPECT_TRUE(run.logged("the aircraft \"flight99\" could not be created"));
  EXPECT_EQ(run.state["scene"], "LEVEL1");
  EXPECT_EQ(run.state["selectedBikeData.selectedbike"], "flight99");
}

TEST(FollowCamera, NoAircraftPickedCreatesFlight51) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  bool made = false;
  // Overwritten in each frame, so the aircraft must still exist after the last one.
  run.afterFrame = [&](std::int64_t, rwd::Engine& e) { made = objectNamed(e, "flight51") != nullptr; };
  ASSERT_EQ(run.run("LEVEL1", 2), 0);
  EXPECT_TRUE(made);
  EXPECT_TRUE(run.logged("truckflight51"));
}

TEST(Keys, SpaceOrEnterSkipsTheIntroAndCChangesTheViewOnceLanded) {
  for (const char* key : {"space", "enter"}) {
    SCOPED_TRACE(key);
    DriveAssets a;
    a.scene("drive", "LEVEL1");
    GameRun run;
    a.use(run);
    std::vector<int> view(40, 0);
    std::vector<bool> landed(40, false);
    run.afterFrame = [&](std::int64_t f, rwd::Engine&) {
      if (f >= 40) return;
      view[f] = JControlledCar::camview;
      landed[f] = waypoints::islanded;
    };
    // C during the intro does nothing; after the skip each press moves on one view.
    const std::string k(key);
    ASSERT_EQ(run.run("LEVEL1", 40,
                      "2 keydown c\n3 keyup c\n5 keydown " + k + "\n6 keyup " + k +
                          "\n20 keydown c\n21 keyup c\n30 keydown c\n31 keyup c\n"),
              0);
    // Views are read a few frames after each press: still 1 after the C at frame 2, 4 after the
    // skip, 2 after the C at frame 20 and 3 after the one at frame 30.
    EXPECT_EQ(view[4], 1);
    EXPECT_FALSE(landed[4]);
    EXPECT_TRUE(landed[10]);
    EXPECT_EQ(view[19], 4);
    EXPECT_EQ(view[25], 2);  // 4 -> 2, as the camera button does
    EXPECT_EQ(view[35], 3);
  }
}

// A countdown that runs out counts the time over it with the same figures, as overtime: LEVEL2's
// 45 s read "00:04" after 50 s as if 4 s were left. A level that counts up is never over time.
TEST(Clock, ARunOutCountdownShowsAsOvertime) {
  struct Case {
    const char* level;
    int atSeconds;
    bool over;
    const char* shows;
  } cases[] = {{"LEVEL2", 30, false, "00:15"}, {"LEVEL2", 50, true, "00:05"}, {"LEVEL1", 50, false, "00:50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " at " + std::to_string(c.atSeconds) + " s");
    GameRun run;
    // Starts as the opposite of what is expected, so a run that never reaches the sampled frame
    // fails.
    bool over = !c.over;
    std::string shown;
    std::int64_t landedAt = -1;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      if (landedAt < 0 && waypoints::islanded) landedAt = f;
      // Counts from the frame the intro ended, at 60 frames a second: 50 s is 3000 frames after
      // landing. LEVEL2's 45 s then stand at 45 - 50 = -5, shown as "00:05" in overtime.
      if (landedAt < 0 || f != landedAt + c.atSeconds * 60) return;
      auto* follow = e.scenes->find("Main Camera")->getComponent<newsmoothfollow>();
      over = follow->inOvertime();
      shown = follow->text;
    };
    // The tap comes at frame 60, and two seconds are added past the sampled moment so that a
    // slightly later landing still leaves the sample inside the run.
    run.run(c.level, 60 + 60 * (c.atSeconds + 2), "60 down 700 300\n61 up\n");
    EXPECT_EQ(over, c.over);
    EXPECT_EQ(shown, c.shows);
  }
}
