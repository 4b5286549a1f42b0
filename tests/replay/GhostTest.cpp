// The ghost of the best run: it appears as the intro ends, follows the poses the best run
// recorded frame by frame, is drawn only, and changes nothing of the level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/controller/JControlledCar.h"
#include "level/controls/steerworking.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "support/GameRun.h"

using namespace game;

namespace {

std::string script(const char* file) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/../driving/" + file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Pose {
  glm::vec3 p;
  glm::quat q;
};

rwd::SceneObject* aircraft(rwd::Engine& e) {
  auto cars = static_cast<rwd::SceneManager*>(e.scenes)->active().componentsOfType<JControlledCar>();
  return cars.empty() ? nullptr : &cars.front()->object();
}

}  // namespace

TEST(Ghost, FollowsTheBestRunFrameByFrameAndChangesNothingOfTheLevel) {
  // The best run: the touch script parks; its aircraft's poses after the intro are kept here.
  GameRun best;
  std::vector<Pose> recorded;
  best.afterFrame = [&](std::int64_t, rwd::Engine& e) {
    EXPECT_EQ(e.scenes->find("ghost"), nullptr) << "no best run yet, so no ghost";
    if (!steerworking::Shownow && recorded.empty()) return;
    if (rwd::SceneObject* car = aircraft(e)) recorded.push_back({car->position(), car->rotation()});
  };
  ASSERT_EQ(best.run("LEVEL1", 1100, script("park_level1.txt")), 0);
  ASSERT_GT(recorded.size(), 900u);

  // The keyboard script, which ends its intro at another frame, once beside the ghost and once
  // without any best run.
  GameRun alone;
  ASSERT_EQ(alone.run("LEVEL1", 1100, script("park_level1_keyboard.txt")), 0);
  GameRun withGhost;
  withGhost.options.dataDir = best.dataDir;
  std::vector<Pose> followed;
  bool appearedAtIntroEnd = false;
  withGhost.afterFrame = [&](std::int64_t, rwd::Engine& e) {
    rwd::SceneObject* ghost = e.scenes->find("ghost");
    if (!ghost) {
      EXPECT_FALSE(steerworking::Shownow) << "the intro is over and there is no ghost";
      return;
    }
    if (followed.empty()) {
      appearedAtIntroEnd = steerworking::Shownow;
      // Drawn only: meshes in the transparent pass, no body, no collider, no behaviour.
      ASSERT_FALSE(ghost->children().empty());
      EXPECT_TRUE(ghost->components().empty());
      for (rwd::SceneObject* part : ghost->children()) {
        ASSERT_EQ(part->components().size(), 1u);
        auto* mr = dynamic_cast<rwd::MeshRenderer*>(part->components().front().get());
        ASSERT_NE(mr, nullptr);
        EXPECT_EQ(mr->material().shader, rwd::ShaderKind::TransparentDiffuse);
        EXPECT_LT(mr->material().color.a, 1.f);
        EXPECT_FALSE(mr->castShadows);
      }
    }
    followed.push_back({ghost->position(), ghost->rotation()});
  };
  ASSERT_EQ(withGhost.run("LEVEL1", 1100, script("park_level1_keyboard.txt")), 0);
  EXPECT_TRUE(appearedAtIntroEnd);
  EXPECT_EQ(withGhost.state, alone.state);

  // Frame k after the intro shows the best run's frame k; once that run is over, its last pose.
  ASSERT_GT(followed.size(), 900u);
  for (std::size_t k = 0; k < followed.size(); ++k) {
    const Pose& want = recorded[std::min(k, recorded.size() - 1)];
    ASSERT_EQ(followed[k].p, want.p) << "frame " << k;
    for (int i = 0; i < 4; ++i) ASSERT_NEAR(followed[k].q[i], want.q[i], 1e-4f) << "frame " << k;
  }
}

TEST(Ghost, TheSettingOffShowsNoGhost) {
  GameRun best;
  ASSERT_EQ(best.run("LEVEL1", 1100, script("park_level1.txt")), 0);
  rwd::openStore(best.dataDir)->setInt(rwd::settings::kGhost, 0);
  GameRun again;
  again.options.dataDir = best.dataDir;
  bool seen = false;
  again.afterFrame = [&](std::int64_t, rwd::Engine& e) { seen = seen || e.scenes->find("ghost"); };
  ASSERT_EQ(again.run("LEVEL1", 1100, script("park_level1.txt")), 0);
  EXPECT_FALSE(seen);
}
