// The touch controls on their own: pedals, steering wheel and gear lever, driven by input scripts
// on a 1280 x 720 screen with only the driving-controls prefab in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "foundation/ControlsActivate.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/controls/multitouch.h"
#include "level/controls/steerworking.h"
#include "platform/overlay/ScreenWidget.h"

using namespace game;

namespace {

// Screen points (origin bottom-left) of the prefab's controls at 1280 x 720.
constexpr float kAccelX = 1191.f, kAccelY = 139.f;
constexpr float kBrakeX = 1038.f, kBrakeY = 96.f;
constexpr float kSlotX = 912.f, kSlotY = 150.f;
// The wheel: a GUI square of W/5.5 centred at (222.2, 502.2), so its centre on screen is (222.2, 217.8).
constexpr float kWheelX = 80.f + 1280.f / 4.5f * 0.5f;
constexpr float kWheelY = 720.f - 360.f - 1280.f / 4.5f * 0.5f;

std::string at(int frame, const std::string& verb, float x, float y, int id) {
  std::ostringstream s;
  s << frame << ' ' << verb << ' ' << x << ' ' << y << ' ' << id << '\n';
  return s.str();
}

// Runs the controls scene; `showFrom` >= 0 shows the controls group from that frame on.
struct ControlsRun {
  DriveAssets assets;
  GameRun run;
  std::map<std::int64_t, float> wheel;  // steerworking.wheelAngle after each frame
  std::map<std::int64_t, bool> accel, brake, reverse;
  std::map<std::int64_t, float> knobY;

  explicit ControlsRun(int showFrom = 1, const std::function<void(nlohmann::json&)>& edit = {}) {
    assets.scene("controls", "LEVEL1", edit);
    assets.use(run);
    run.afterFrame = [this, showFrom](std::int64_t f, rwd::Engine& e) {
      // The level controller shows the wheel with the controls once the intro is over.
      if (showFrom >= 0 && f >= showFrom) {
        ControlsActivate::showControls(true);
        steerworking::Shownow = true;
      }
      wheel[f] = steerworking::wheelAngle;
      accel[f] = multitouch::accelG;
      brake[f] = multitouch::deAccelG;
      reverse[f] = changetexture::swipegear;
      if (auto* k = componentOn<rwd::ScreenWidget>(e, "gearknob")) knobY[f] = k->inset.y;
    };
  }
  void go(int frames, const std::string& script) { ASSERT_EQ(run.run("LEVEL1", frames, script), 0); }
};

}  // namespace

TEST(Pedals, TwoFingersOnTwoPedalsSetBothFlagsOnlyWhileTheyRest) {
  ControlsRun r;
  r.go(12, at(5, "down", kAccelX, kAccelY, 1) + at(5, "down", kBrakeX, kBrakeY, 2) + "8 up 1\n8 up 2\n");
  EXPECT_FALSE(r.accel[4]);
  EXPECT_TRUE(r.accel[6]);
  EXPECT_TRUE(r.brake[6]);
  EXPECT_FALSE(r.accel[10]);
  EXPECT_FALSE(r.brake[10]);
}

TEST(Pedals, HiddenControlsIgnoreFingersButNotTheUpArrow) {
  ControlsRun r(-1);
  r.go(12, at(3, "down", kAccelX, kAccelY, 1) + "6 keydown up\n");
  EXPECT_FALSE(r.accel[4]);
  EXPECT_TRUE(r.accel[7]);
}

TEST(Pedals, MousePointerPressesAPedal) {
  ControlsRun r;
  r.go(8, at(4, "down", kBrakeX, kBrakeY, 0));
  EXPECT_TRUE(r.brake[5]);
  EXPECT_FALSE(r.accel[5]);
}

TEST(Wheel, QuarterTurnClockwiseFromTheTopIsClampedToTheLimit) {
  struct Case {
    float limit;
    float expected;
  };
  for (const Case c : {Case{80.f, -80.f}, Case{120.f, -90.f}}) {
    SCOPED_TRACE(c.limit);
    // The scene carries a copy of the prefab with the wheel's limit changed.
    ControlsRun r(1, [&](nlohmann::json& scene) {
      std::ifstream in(std::string(RWD_DEFAULT_ASSETS) + "/prefabs/drivingcontrols.json");
      nlohmann::json prefab = nlohmann::json::parse(in);
      for (auto& comp : prefab["components"]) {
        if (comp["class"] == "steerworking") comp["maximumAngle"] = c.limit;
      }
      scene["objects"][1] = prefab;
    });
    const float rad = 100.f;  // grabbed inside the wheel, near its rim
    std::string s = at(5, "down", kWheelX, kWheelY + rad, 1);
    // Clockwise round the right half, in six steps of 15 degrees.
    for (int i = 1; i <= 6; ++i) {
      const float a = i * 15.f * 3.14159265f / 180.f;
      s += at(5 + i, "move", kWheelX + rad * std::sin(a), kWheelY + rad * std::cos(a), 1);
    }
    r.go(13, s);
    EXPECT_NEAR(r.wheel[11], c.expected, 0.05f);
  }
}

TEST(Wheel, MovesNearTheCentreOnlyRefreshTheReferenceAngle) {
  ControlsRun r;
  std::string s = at(5, "down", kWheelX, kWheelY + 100.f, 1);
  s += at(6, "move", kWheelX + 10.f, kWheelY + 5.f, 1);  // inside the 20-pixel circle, at 63.4 degrees
  s += at(7, "move", kWheelX + 60.f, kWheelY, 1);        // out again, at 90 degrees
  r.go(10, s);
  EXPECT_FLOAT_EQ(r.wheel[6], 0.f);
  EXPECT_NEAR(r.wheel[7], -(90.f - std::atan2(10.f, 5.f) * 180.f / 3.14159265f), 0.05f);
}

TEST(Wheel, ReleasedAtEightyDegreesReturnsToExactlyZeroWithoutOvershoot) {
  ControlsRun r;
  // Counter-clockwise from the top to the left side: +90, held at the limit of 80.
  std::string s = at(5, "down", kWheelX, kWheelY + 100.f, 1) + at(6, "move", kWheelX - 100.f, kWheelY, 1) + "8 up 1\n";
  r.go(40, s);
  ASSERT_FLOAT_EQ(r.wheel[7], 80.f);
  EXPECT_FLOAT_EQ(r.wheel[8], 80.f);  // the release frame still belongs to the finger
  // 80 / 220 s is 21.8 frames of 1/60 s: still turned after 21, exactly straight after 22.
  EXPECT_GT(r.wheel[8 + 21], 0.f);
  EXPECT_EQ(r.wheel[8 + 22], 0.f);
  for (int f = 8; f < 40; ++f) EXPECT_GE(r.wheel[f], 0.f) << f;
}

TEST(Wheel, OfTwoFingersLandingOnItInOneFrameTheLaterOneSteers) {
  struct Case {
    int mover;  // the finger that then swings to the right side
    float expected;
  };
  for (const Case c : {Case{2, -80.f}, Case{1, 0.f}}) {
    SCOPED_TRACE(c.mover);
    ControlsRun r;
    std::string s = at(5, "down", kWheelX, kWheelY + 100.f, 1) + at(5, "down", kWheelX, kWheelY + 110.f, 2);
    s += at(6, "move", kWheelX + 100.f, kWheelY, c.mover);
    r.go(9, s);
    EXPECT_NEAR(r.wheel[6], c.expected, 0.05f);
  }
}

TEST(Wheel, AFingerLostRightAfterLandingLeavesTheWheelStraight) {
  // Focus loss drops every finger without an end phase; the wheel stays held where the finger
  // landed instead of steering toward an old or unset finger position.
  ControlsRun r;
  r.run.afterFrame = [&r, inner = r.run.afterFrame](std::int64_t f, rwd::Engine& e) {
    if (f == 5) e.input->reset();
    inner(f, e);
  };
  r.go(9, at(5, "down", kWheelX, kWheelY + 100.f, 1));
  for (int f = 5; f <= 8; ++f) EXPECT_FLOAT_EQ(r.wheel[f], 0.f) << f;
}

TEST(Wheel, ATinyLeftoverTurnIsStraightenedOnRelease) {
  ControlsRun r;
  r.run.afterFrame = [&r, inner = r.run.afterFrame](std::int64_t f, rwd::Engine& e) {
    inner(f, e);
    if (f == 4) steerworking::wheelAngle = 5e-7f;
  };
  r.go(7, "");
  EXPECT_EQ(r.wheel[5], 0.f);
}

TEST(Lever, OnePixelDoesNothingTwoPixelsSelectReverseAndBack) {
  ControlsRun r;
  std::string s = at(5, "down", kSlotX, kSlotY, 1);
  s += at(6, "move", kSlotX, kSlotY - 1.f, 1);
  s += at(7, "move", kSlotX, kSlotY - 2.f, 1);
  s += at(8, "move", kSlotX, kSlotY + 2.f, 1);
  r.go(10, s);
  const float W = 1280.f;
  EXPECT_FALSE(r.reverse[6]);
  EXPECT_FLOAT_EQ(r.knobY[6], W / 7.f / 1.5f);
  EXPECT_TRUE(r.reverse[7]);
  EXPECT_FLOAT_EQ(r.knobY[7], W / 7.f / -9.f);
  EXPECT_FALSE(r.reverse[8]);
  EXPECT_FLOAT_EQ(r.knobY[8], W / 7.f / 1.5f);
}

TEST(Lever, KnobImageFollowsTheNightLevels) {
  for (const auto& [scene, image] : std::vector<std::pair<std::string, std::string>>{{"LEVEL3", "bup1"}, {"LEVEL2", "bup"}}) {
    SCOPED_TRACE(scene);
    DriveAssets a;
    a.scene("controls", scene);
    GameRun run;
    a.use(run);
    std::string seen;
    run.afterFrame = [&](std::int64_t, rwd::Engine& e) {
      if (auto* k = componentOn<rwd::ScreenWidget>(e, "gearknob")) seen = k->image;
    };
    // The level number comes from the level controller, which this scene has not: set it as a
    // level scene would before the lever starts.
    run.registerExtra = [&](rwd::ClassRegistry&) { JControlledCar::currentlevel = scene == "LEVEL3" ? 3 : 2; };
    ASSERT_EQ(run.run(scene, 3), 0);
    EXPECT_EQ(seen, image);
  }
}

TEST(SecondPedalVariant, LogsItsGearFlagEveryFrame) {
  ControlsRun r(1, [](nlohmann::json& scene) {
    scene["objects"].push_back({{"name", "pedals2"}, {"components", {{{"class", "multitouch1"}}}}});
  });
  r.go(4, "");
  EXPECT_TRUE(r.run.loggedLine("value of gearfalse"));
}

TEST(Keys, RFlipsTheGearAndMovesTheKnobOnlyWhileTheLeverIsShown) {
  ControlsRun hidden(-1);
  hidden.go(10, "4 keydown r\n5 keyup r\n");
  EXPECT_FALSE(hidden.reverse[8]);

  ControlsRun r;
  r.go(30, "4 keydown r\n12 keyup r\n20 keydown r\n21 keyup r\n");
  // One press is one flip, however long it is held.
  EXPECT_FALSE(r.reverse[3]);
  EXPECT_TRUE(r.reverse[4]);
  EXPECT_TRUE(r.reverse[11]);
  EXPECT_LT(r.knobY[11], r.knobY[3]);  // the knob is down in reverse
  EXPECT_FALSE(r.reverse[20]);
  EXPECT_EQ(r.knobY[20], r.knobY[3]);
  EXPECT_STREQ(changetexture::gearLetter(true), "R");
  EXPECT_STREQ(changetexture::gearLetter(false), "F");
}

TEST(Keys, WAndSArePedalsTheRightButtonAcceleratesOnlyWhileTheControlsAreShown) {
  ControlsRun r;
  r.go(20, "3 keydown w\n5 keyup w\n6 keydown s\n8 keyup s\n10 keydown rightbutton\n12 keyup rightbutton\n");
  EXPECT_TRUE(r.accel[4]);
  EXPECT_TRUE(r.brake[7]);
  EXPECT_FALSE(r.accel[7]);
  EXPECT_TRUE(r.accel[11]);
  EXPECT_FALSE(r.accel[14]);
  ControlsRun hidden(-1);
  hidden.go(8, "3 keydown rightbutton\n");
  EXPECT_FALSE(hidden.accel[5]);
}

TEST(Pedals, APressedPedalSinksAndComesBackWhenLetGo) {
  ControlsRun r;
  glm::vec4 rest{0.f}, pressed{0.f}, after{0.f}, tint{0.f};
  r.run.afterFrame = [&, inner = r.run.afterFrame](std::int64_t f, rwd::Engine& e) {
    inner(f, e);
    auto* w = componentOn<rwd::ScreenWidget>(e, "accelerate");
    if (!w) return;
    if (f == 3) rest = w->screenRect();
    if (f == 6) {
      pressed = w->screenRect();
      tint = w->tint;
    }
    if (f == 10) after = w->screenRect();
  };
  r.go(12, at(5, "down", kAccelX, kAccelY, 1) + "8 up 1\n");
  EXPECT_LT(pressed.z, rest.z);
  EXPECT_LT(tint.r, 1.f);
  // Shrunk about its centre.
  EXPECT_NEAR(pressed.x + pressed.z / 2.f, rest.x + rest.z / 2.f, 0.01f);
  EXPECT_EQ(after, rest);
}
