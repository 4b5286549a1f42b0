// The whole game as a player meets it, headless, with a real progress file: from the start-up
// scene through the menu and both selection screens into LEVEL1, parked, rated and saved, on to
// the next level; then the game is started again and the progress is still there, a crash fails
// the level, retry plays it again, and the pause panel pauses and resumes it. Every tap lands on
// a real button or a real 3D object, where the player would put a finger.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/gameEnum.h"
#include "level/controller/JControlledCar.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptInput.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

using namespace rwd;

namespace {

std::string readScript(const std::string& file) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/" + file);
  EXPECT_TRUE(in) << file << " is missing";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<glm::vec2> widgetCentre(Engine& e, const std::string& name) {
  SceneObject* o = objectNamed(e, name);
  ScreenWidget* w = o ? o->getComponent<ScreenWidget>() : nullptr;
  if (!w) return std::nullopt;
  const glm::vec4 r = w->screenRect();
  return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
}

// A player who waits for each screen and then acts on it. A visit names the scene it waits for
// and what to do there, by frames counted from the first frame that scene ran; scenes in between
// (start-up, the ad manager, the loading screen) are only watched.
class Player {
 public:
  using Act = std::function<void(Engine&)>;
  struct Visit {
    std::string scene;
    std::vector<std::pair<std::int64_t, Act>> acts;
    std::string script;  // input-script text played from the scene's first frame
  };

  std::vector<Visit> plan;
  std::vector<std::string> scenes;  // every scene that ran, in order, each once per stay

  // A tap (down, then up a frame later) on a screen widget's centre, as it stands now.
  static Act tapWidget(std::string name, std::int64_t& failures) {
    return [name, &failures](Engine& e) {
      if (auto at = widgetCentre(e, name)) {
        e.input->pressFinger(0, *at);
      } else {
        ++failures;
        ADD_FAILURE() << "no widget \"" << name << "\" in " << e.scenes->activeName();
      }
    };
  }
  // A tap where a world point is drawn.
  static Act tapWorld(glm::vec3 point) {
    return [point](Engine& e) {
      const glm::vec3 p = Camera::main(*e.scenes)->worldToScreenPoint(point, {e.screen->width, e.screen->height});
      e.input->pressFinger(0, {p.x, p.y});
    };
  }
  static Act tapObject(std::string name) {
    return [name](Engine& e) {
      SceneObject* o = objectNamed(e, name);
      ASSERT_TRUE(o) << name;
      tapWorld(o->position())(e);
    };
  }
  static Act lift() {
    return [](Engine& e) { e.input->releaseFinger(0); };
  }

  // Plays the plan after every frame.
  void afterFrame(std::int64_t frame, Engine& e) {
    const std::string name = e.scenes->activeName();
    if (scenes.empty() || scenes.back() != name) {
      scenes.push_back(name);
      if (next_ < plan.size() && plan[next_].scene == name) start(plan[next_++], frame, e);
    }
    // Work noted for after this frame; what it presses is read by the next frame.
    const std::int64_t since = frame - entered_;
    if (current_) {
      for (auto& [at, act] : current_->acts) {
        if (at == since) act(e);
      }
      if (script_) script_->apply(since + 1, *e.input);
    }
  }

  bool finished() const { return next_ == plan.size(); }

 private:
  void start(Visit& v, std::int64_t frame, Engine& e) {
    current_ = &v;
    entered_ = frame;
    script_.reset();
    if (!v.script.empty()) {
      script_ = std::make_unique<ScriptInput>();
      std::string error;
      EXPECT_TRUE(script_->parse(v.script, v.scene, error)) << error;
      Engine* engine = &e;
      script_->setLocator([engine](const std::string& w) { return widgetCentre(*engine, w); });
    }
  }

  std::size_t next_ = 0;
  Visit* current_ = nullptr;
  std::int64_t entered_ = 0;
  std::unique_ptr<ScriptInput> script_;
};

// The aircraft on the carousel's front stand, where a tap picks it.
const glm::vec3 kFrontAircraft{0.f, 1.6f, 0.f};

TEST(WholeGame, FromLaunchThroughALevelAndOnAfterARestartWithTheProgressKept) {
  GameRun run;
  std::int64_t missing = 0;

  // First launch: a fresh progress file.
  Player first;
  int scoreOnScreen = -1, unlockedOnScreen = -1;
  float parkedSeconds = -1.f;
  auto readStore = [&](Engine& e) {
    scoreOnScreen = e.store->getInt(gameEnum::Score);
    unlockedOnScreen = e.store->getInt(gameEnum::LevelsUnlocked);
  };
  first.plan = {
      {"Menu", {{240, Player::tapWidget("PlayBtn", missing)}, {241, Player::lift()}}, {}},
      {"TruckSelection", {{60, Player::tapWorld(kFrontAircraft)}, {61, Player::lift()}}, {}},
      {"LEVELSELECTION", {{30, Player::tapObject("Level1")}, {31, Player::lift()}}, {}},
      {"LEVEL1", {}, readScript("../driving/park_level1_keyboard.txt")},
      {"levelcomplete", {{180, readStore}, {180, Player::tapWidget("nextlevel", missing)}, {181, Player::lift()}}, {}},
      {"TruckSelection", {{60, Player::tapWorld(kFrontAircraft)}, {61, Player::lift()}}, {}},
  };
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (parkedSeconds < 0.f && JControlledCar::levelcomplete) parkedSeconds = JControlledCar::timeseconds;
    first.afterFrame(f, e);
  };
  ASSERT_EQ(run.run("", 3600), 0);
  EXPECT_TRUE(first.finished()) << "stopped in " << first.scenes.back();
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(first.scenes,
            (std::vector<std::string>{"Startup", "GameConfig", "Menu", "Loading", "TruckSelection", "Loading", "LEVELSELECTION",
                                      "Loading", "LEVEL1", "levelcomplete", "Loading", "TruckSelection", "LEVEL2"}));
  // Parked well inside the three-star time: 500 points saved and level 2 opened, then the next
  // button's pick on the aircraft selection went straight into level 2.
  EXPECT_GT(parkedSeconds, 0.f);
  EXPECT_LE(parkedSeconds, 40.f);
  EXPECT_EQ(scoreOnScreen, 500);
  EXPECT_EQ(unlockedOnScreen, 2);
  EXPECT_TRUE(run.requested("LEVEL2"));
  EXPECT_EQ(run.state["selectedBikeData.selectedbike"], "flight11");

  // Second launch on the same progress file: the menu's first-run defaults leave the saved
  // progress alone, level 2's marker is open, a crash fails level 1, retry starts it again, and
  // the pause panel's close resumes it.
  Player second;
  int scoreAtMenu = -1, unlockedAtMenu = -1;
  float pausedScale = -1.f, resumedScale = -1.f;
  std::string level2Face;
  auto readMenuStore = [&](Engine& e) {
    scoreAtMenu = e.store->getInt(gameEnum::Score);
    unlockedAtMenu = e.store->getInt(gameEnum::LevelsUnlocked);
  };
  second.plan = {
      {"Menu", {{10, readMenuStore}, {240, Player::tapWidget("PlayBtn", missing)}, {241, Player::lift()}}, {}},
      {"TruckSelection", {{60, Player::tapWorld(kFrontAircraft)}, {61, Player::lift()}}, {}},
      {"LEVELSELECTION",
       {{29,
         [&](Engine& e) {
           auto* mesh = componentOn<MeshRenderer>(e, "Level2");
           level2Face = mesh ? mesh->material().texture : "(no marker)";
         }},
        {30, Player::tapObject("Level1")},
        {31, Player::lift()}},
       {}},
      {"LEVEL1", {}, readScript("crash_level1.txt")},
      {"levelfail", {{180, Player::tapWidget("retry", missing)}, {181, Player::lift()}}, {}},
      // Paused during the landing (the press ends it, as any tap there does) and resumed, then
      // parked again: the crash left nothing behind.
      {"LEVEL1",
       {{5, Player::tapWidget("pause", missing)},
        {6, Player::lift()},
        {12, [&](Engine& e) { pausedScale = e.clock->timeScale(); }},
        {15, Player::tapWidget("close", missing)},
        {16, Player::lift()},
        {22, [&](Engine& e) { resumedScale = e.clock->timeScale(); }}},
       readScript("../driving/park_level1_keyboard.txt")},
      {"levelcomplete", {{180, readStore}}, {}},
  };
  run.afterFrame = [&](std::int64_t f, Engine& e) { second.afterFrame(f, e); };
  ASSERT_EQ(run.run("", 4000), 0);
  EXPECT_TRUE(second.finished()) << "stopped in " << second.scenes.back();
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(scoreAtMenu, 500);
  EXPECT_EQ(unlockedAtMenu, 2);
  EXPECT_EQ(level2Face, "unlock");
  EXPECT_TRUE(run.requested("levelfail"));
  EXPECT_EQ(pausedScale, 0.f);
  EXPECT_EQ(resumedScale, 1.f);
  EXPECT_EQ(second.scenes,
            (std::vector<std::string>{"Startup", "GameConfig", "Menu", "Loading", "TruckSelection", "Loading", "LEVELSELECTION",
                                      "Loading", "LEVEL1", "levelfail", "Loading", "LEVEL1", "levelcomplete"}));
  // The second three-star park adds its points; level 2 stays the furthest open.
  EXPECT_EQ(scoreOnScreen, 1000);
  EXPECT_EQ(unlockedOnScreen, 2);
}

}  // namespace

namespace {

// A player without a mouse: Enter on the menu, Right and Space on the aircraft selection (the
// second aircraft), Left and Enter on the level selection (level 1 from the highlight on the
// furthest open level), and the level runs. Progress has opened level 2 before the launch.
TEST(WholeGame, TheKeyboardAloneLeadsFromTheMenuIntoTheFirstLevel) {
  GameRun run;
  run.afterFrame = [](std::int64_t, Engine& e) { e.store->setInt(gameEnum::LevelsUnlocked, 2); };
  ASSERT_EQ(run.run("Menu", 2), 0);
  run.options.logLevel = "info";
  Player player;
  player.plan = {
      {"Menu", {}, "150 keydown enter\n151 keyup enter\n"},
      {"TruckSelection", {}, "30 keydown right\n31 keyup right\n70 keydown space\n71 keyup space\n"},
      {"LEVELSELECTION", {}, "30 keydown left\n31 keyup left\n40 keydown enter\n41 keyup enter\n"},
      {"LEVEL1", {}, {}},
  };
  std::int64_t level1Frames = 0;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    player.afterFrame(f, e);
    if (e.scenes->activeName() == "LEVEL1") ++level1Frames;
  };
  ASSERT_EQ(run.run("", 900), 0);
  EXPECT_TRUE(player.finished()) << "stopped in " << player.scenes.back();
  EXPECT_EQ(player.scenes, (std::vector<std::string>{"Startup", "GameConfig", "Menu", "Loading", "TruckSelection", "Loading",
                                                     "LEVELSELECTION", "Loading", "LEVEL1"}));
  EXPECT_GT(level1Frames, 60);
  EXPECT_EQ(run.state["selectedBikeData.selectedbike"], "flight21");
  EXPECT_EQ(run.state["Levelselection.selectedbike"], "LEVEL1");
  EXPECT_TRUE(run.loggedLine("LEVEL1got selected"));
}

}  // namespace
