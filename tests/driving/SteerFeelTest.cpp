// The steering feel setting: how far the wheel turns for full lock.
#include <gtest/gtest.h>

#include <string>

#include "level/controls/steerworking.h"
#include "level/dynamics/player.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

rwd::WheelCollider* frontLeft(rwd::Engine& e) {
  rwd::SceneObject* fl = objectNamed(e, "FL");
  return fl ? fl->getComponent<rwd::WheelCollider>() : nullptr;
}

}  // namespace

// LEVEL1 with the left key held from frame 100: a third of a second in, the wheel has turned the
// same 40 degrees whatever the feel, but the front wheels steer by the feel's full-lock turn;
// held on, the wheel stops at the feel's limit and the front wheels at full lock. A stored value
// out of range drives like normal.
TEST(SteerFeel, TheSettingScalesTheWheelTurnForFullLock) {
  struct Case {
    int stored;  // -1: nothing stored
    float limit;
  } cases[] = {{-1, 80.f}, {0, 112.f}, {1, 80.f}, {2, 56.f}, {9, 80.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameRun run;
    if (c.stored >= 0) {
      run.afterFrame = [&](std::int64_t, rwd::Engine& e) { e.store->setInt(rwd::settings::kSteering, c.stored); };
      ASSERT_EQ(run.run("settingsnew", 1), 0);
    }
    float wheelEarly = 0.f, steerEarly = 0.f, wheelLate = 0.f, steerLate = 0.f, strength = 0.f;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      rwd::WheelCollider* w = frontLeft(e);
      if (!w) return;
      if (auto* p = w->object().getComponentInParent<player>()) strength = p->steerstrength;
      if (f == 120) {
        wheelEarly = steerworking::wheelAngle;
        steerEarly = w->steerAngle;
      }
      if (f == 190) {
        wheelLate = steerworking::wheelAngle;
        steerLate = w->steerAngle;
      }
    };
    ASSERT_EQ(run.run("LEVEL1", 191, "30 down 640 360\n31 up\n100 keydown left\n191 keyup left\n"), 0);
    EXPECT_NEAR(wheelEarly, 40.f, 2.5f);
    // The front wheels follow the wheel at the physics step, a couple of frames behind it.
    EXPECT_NEAR(-steerEarly / strength * c.limit, wheelEarly, 5.f);
    EXPECT_FLOAT_EQ(wheelLate, c.limit);
    EXPECT_FLOAT_EQ(steerLate, -strength);
  }
}
