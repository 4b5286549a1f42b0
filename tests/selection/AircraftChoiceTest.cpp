// The aircraft selection says what the player chose and what stands in the way: the chosen
// colour's swatch is marked (full and larger, the others dimmed), and a locked aircraft in
// front carries a lock and the rule that opens it, which flashes when it is tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Engine.h"
#include "screens/aircraft/selectedBikeData.h"
#include "support/GameRun.h"
#include "support/NamingText.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

TEST(AircraftChoice, TheChosenColoursSwatchIsMarked) {
  // The swatch is pressed by a second finger while a thumb rests on the screen: every finger's
  // press counts, not the first finger's alone.
  GameRun run;
  std::vector<float> alpha, side;
  int chosen = 0;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f != 70) return;
    chosen = componentOn<selectedBikeData>(e, "Selection") ? componentOn<selectedBikeData>(e, "Selection")->chosenColour() : -1;
    for (const char* s : {"f11", "f12", "f13"}) {
      auto* w = componentOn<rwd::ScreenWidget>(e, s);
      alpha.push_back(w->tint.r);
      side.push_back(w->screenRect().z);
    }
  };
  ASSERT_EQ(run.run("TruckSelection", 71, "50 down 200 450 0\n60 press f12 1\n61 up 1\n"), 0);
  ASSERT_EQ(alpha.size(), 3u);
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(alpha[1], 1.f);
  EXPECT_LT(alpha[0], 0.8f);
  EXPECT_LT(alpha[2], 0.8f);
  EXPECT_GT(side[1], side[0]);
  EXPECT_EQ(side[0], side[2]);
}

// Keys and a controller's d-pad choose the colour too: up the next, down the one before, round.
TEST(AircraftChoice, UpAndDownStepTheColour) {
  struct Case {
    const char* script;
    int colour;
  } cases[] = {{"60 keydown up\n61 keyup up\n", 2},
               {"60 keydown up\n61 keyup up\n62 keydown w\n63 keyup w\n64 keydown up\n65 keyup up\n", 1},
               {"60 keydown down\n61 keyup down\n", 3},
               {"60 keydown s\n61 keyup s\n62 keydown down\n63 keyup down\n", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    GameRun run;
    int chosen = 0;
    bool shown = false;  // the aircraft in front wears the chosen colour
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      if (f != 70) return;
      chosen = componentOn<selectedBikeData>(e, "Selection")->chosenColour();
      rwd::SceneObject* model = objectNamed(e, selectedBikeData::modelName(1, chosen));
      shown = model && model->activeSelf();
    };
    ASSERT_EQ(run.run("TruckSelection", 71, c.script), 0);
    EXPECT_EQ(chosen, c.colour);
    EXPECT_TRUE(shown);
  }
}

// With a thumb resting on the screen, a second finger's tap on home goes home, once.
TEST(AircraftChoice, HomeTakesASecondFingersTap) {
  GameRun run;
  ASSERT_EQ(run.run("TruckSelection", 40, "10 down 640 690 0\n20 press home 1\n21 up 1\n"), 0);
  EXPECT_EQ(run.state["requests"], nlohmann::json::array({"Menu"}));
}

TEST(AircraftChoice, ALockedAircraftInFrontShowsItsLockAndItsRuleWhichFlashesWhenTried) {
  EXPECT_EQ(selectedBikeData::unlockRule(3), "WIN 3 LEVELS TO UNLOCK");
  EXPECT_EQ(selectedBikeData::unlockRule(1), "WIN 1 LEVEL TO UNLOCK");
  struct Seen {
    bool lock = false;
    bool rule = false;
    glm::vec4 colour{0.f};
  };
  std::vector<Seen> seen;  // at frames 50 (aircraft 1, open), 150 (aircraft 3, locked), 175 (tried)
  GameRun run;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f != 50 && f != 150 && f != 175) return;
    auto* data = componentOn<selectedBikeData>(e, "Selection");
    ASSERT_NE(data, nullptr);
    Seen s;
    for (const rwd::OverlayQuad& q : guiPassOf(*data, e).quads) {
      if (q.texture == "lock") s.lock = true;
      if (q.texture == "text:" + selectedBikeData::unlockRule(3)) {
        s.rule = true;
        s.colour = q.tint;
      }
    }
    seen.push_back(s);
  };
  ASSERT_EQ(run.run("TruckSelection", 176, "90 keydown right\n91 keyup right\n130 keydown right\n131 keyup right\n170 keydown enter\n171 keyup enter\n"), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].lock);
  EXPECT_FALSE(seen[0].rule);
  EXPECT_TRUE(seen[1].lock);
  EXPECT_TRUE(seen[1].rule);
  EXPECT_TRUE(seen[2].rule);
  EXPECT_NE(seen[1].colour, seen[2].colour) << "the rule flashes when the locked aircraft is tried";
  EXPECT_TRUE(run.state["requests"].empty()) << "a locked aircraft is not picked";
}

}  // namespace
