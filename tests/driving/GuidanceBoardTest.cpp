// The stand guidance board: what it shows for aircraft poses, and the board in LEVEL1 along the
// scripted park.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level/controller/JControlledCar.h"
#include "level/guidance/GuideBoard.h"
#include "level/guidance/standguide.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "platform/render/Camera.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

using Show = GuideBoard::Show;

const char* name(Show s) {
  switch (s) {
    case Show::Off:
      return "off";
    case Show::Left:
      return "left";
    case Show::Right:
      return "right";
    case Show::Closing:
      return "closing";
    case Show::Stop:
      return "stop";
  }
  return "?";
}

std::string parkScript() {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// A bay of two 7 m volumes either side of its centre, as LEVEL1 paints it, entered along +x (the
// pilot's right is then +z) or along -z (the aircraft's own heading: right is +x). The aircraft is
// 7.6 m from nose to tail, so both checks can first hold with the nose 0.35 m past the centre.
TEST(GuidanceBoard, ShowsArrowsTheClosingBarAndStopForAircraftPoses) {
  GuideBoard::Bay alongX{{3.75f, 1.5f, 0.f}, {-3.75f, 1.5f, 0.f}, 3.5f, 5.75f};
  GuideBoard::Bay alongMinusZ{{0.f, 1.5f, -3.75f}, {0.f, 1.5f, 3.75f}, 3.5f, 5.75f};
  const glm::vec3 x(1, 0, 0), z(0, 0, 1);
  struct Case {
    const char* what;
    const GuideBoard::Bay* bay;
    glm::vec3 nose, heading;  // the tail stands 7.6 m behind the nose, against the heading
    bool checksHold;
    Show show;
    float toGo, bar;
  } cases[] = {
      {"far away", &alongX, {-60, 1, 0}, x, false, Show::Off, 60.35f, 1.f},
      {"on the line, 20 m out", &alongX, {-20, 1, 0}, x, false, Show::Closing, 20.35f, 1.f},
      {"on the line, 10 m to go", &alongX, {-9.65f, 1, 0}, x, false, Show::Closing, 10.f, 0.5f},
      {"within the tolerance", &alongX, {-9.65f, 1, 0.9f}, x, false, Show::Closing, 10.f, 0.5f},
      {"right of the line", &alongX, {-9.65f, 1, 2}, x, false, Show::Left, 10.f, 0.5f},
      {"left of the line", &alongX, {-9.65f, 1, -2}, x, false, Show::Right, 10.f, 0.5f},
      {"there, checks not up yet", &alongX, {1, 1, 0}, x, false, Show::Closing, 0.f, 0.f},
      {"parked", &alongX, {1, 1, 0}, x, true, Show::Stop, 0.f, 0.f},
      {"parked off the line", &alongX, {1, 1, 3}, x, true, Show::Stop, 0.f, 0.f},
      {"heading -z, right of the line", &alongMinusZ, {2, 1, 9.65f}, -z, false, Show::Left, 10.f, 0.5f},
      {"heading -z, 5 m to go", &alongMinusZ, {0, 1, 4.65f}, -z, false, Show::Closing, 5.f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GuideBoard::Reading r = GuideBoard::read(*c.bay, c.nose, c.nose - c.heading * 7.6f, c.checksHold);
    EXPECT_STREQ(name(r.show), name(c.show));
    EXPECT_NEAR(r.toGo, c.toGo, 1e-3f);
    EXPECT_NEAR(r.bar, c.bar, 1e-3f);
  }
}

// Along the scripted park the board is lit with the bar shrinking as the aircraft rolls in, and
// shows STOP (its stop face up, the rest dark) once the level controller's check holds. With
// guidance off there is no board and the park is the same.
TEST(GuidanceBoard, FollowsTheScriptedParkInLevel1AndIsAbsentWhenSwitchedOff) {
  for (const int guidance : {1, 0}) {
    SCOPED_TRACE(guidance);
    GameRun run;
    if (guidance == 0) {
      run.afterFrame = [](std::int64_t, rwd::Engine& e) { e.store->setInt(rwd::settings::kGuidance, 0); };
      ASSERT_EQ(run.run("settingsnew", 1), 0);
    }
    float barAt700 = -1.f, barAt900 = -1.f;
    Show last = Show::Off;
    bool boardThere = false, stopUp = false, arrowUp = true, parked = false;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      auto* g = componentOn<standguide>(e, "drivingcontrols");
      if (!g) return;
      if (f == 700) barAt700 = g->reading.bar;
      if (f == 900) barAt900 = g->reading.bar;
      last = g->reading.show;
      if (f == 1300) {
        parked = JControlledCar::levelcomplete;
        rwd::SceneObject* board = objectNamed(e, "guideboard");
        boardThere = board != nullptr;
        if (board) {
          stopUp = board->findChild("stop")->activeSelf();
          arrowUp = board->findChild("arrowleft")->activeSelf() || board->findChild("arrowright")->activeSelf();
        }
      }
    };
    ASSERT_EQ(run.run("LEVEL1", 1301, parkScript()), 0);
    EXPECT_TRUE(parked);
    EXPECT_EQ(boardThere, guidance == 1);
    if (guidance == 1) {
      EXPECT_GT(barAt700, barAt900);
      EXPECT_GT(barAt700, 0.f);
      EXPECT_STREQ(name(last), "stop");
      EXPECT_TRUE(stopUp);
      EXPECT_FALSE(arrowUp);
    } else {
      EXPECT_STREQ(name(last), "off");
    }
  }
}

// The parked fly-around circles the aircraft: while the camera is behind the board (where the
// board would stand between it and the aircraft) the board is put away, and it is back as soon
// as the camera comes round in front of it.
TEST(GuidanceBoard, StepsAsideWhileTheFlyAroundIsBehindIt) {
  GameRun run;
  int behindHidden = 0, frontShown = 0, wrong = 0;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f < 1000 || !JControlledCar::levelcomplete) return;
    rwd::SceneObject* board = objectNamed(e, "guideboard");
    rwd::Camera* camera = rwd::Camera::main(*e.scenes);
    if (!board || !camera) return;
    const glm::vec3 face = board->rotation() * glm::vec3(0.f, 0.f, 1.f);
    const bool behind = glm::dot(camera->object().position() - board->position(), face) < 0.f;
    if (behind && !board->activeSelf()) ++behindHidden;
    if (!behind && board->activeSelf()) ++frontShown;
    // The board follows the camera of the frame before: one frame late at each crossing.
    if (behind == board->activeSelf()) ++wrong;
  };
  ASSERT_EQ(run.run("LEVEL1", 1560, parkScript()), 0);
  EXPECT_GT(behindHidden, 30);
  EXPECT_GT(frontShown, 30);
  EXPECT_LE(wrong, 4);
}
