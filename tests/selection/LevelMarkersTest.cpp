// The level selection's markers tell what was earned: over each open level that was won, its
// stars (rated by the best time kept for it) and that best time; nothing over a level never
// won or still locked.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/Content.h"
#include "foundation/gameEnum.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/Text.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "screens/levels/Levelselection.h"
#include "support/GameRun.h"
#include "support/NamingText.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

TEST(LevelMarkers, AWonLevelShowsItsStarsAndBestTimeAboveItsMarker) {
  EXPECT_EQ(Levelselection::wonLine(37), "\u2605\u2605\u2605  00:37");
  EXPECT_EQ(Levelselection::wonLine(95), "\u2605\u2605\u2606  01:35");
  EXPECT_EQ(Levelselection::wonLine(150), "\u2605\u2606\u2606  02:30");

  GameRun run;
  // The saved progress the screen opens on (a run of its own on the same data folder): levels 1
  // and 2 won, level 3 open and not won yet, level 5 locked with a time planted.
  run.afterFrame = [](std::int64_t, rwd::Engine& e) {
    e.store->setInt(gameEnum::LevelsUnlocked, 3);
    e.store->setInt("besttime1", 37);
    e.store->setInt("besttime2", 95);
    e.store->setInt("besttime5", 20);
  };
  ASSERT_EQ(run.run("settingsnew", 1), 0);
  std::map<std::string, glm::vec4> drawn;
  glm::vec3 marker1(0.f), marker2(0.f);
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f != 5) return;
    auto* ls = componentOn<Levelselection>(e, "Selection");
    ASSERT_NE(ls, nullptr);
    const rwd::OverlayDrawList list = guiPassOf(*ls, e);
    // The won lines only (the caption under the board names the highlighted level).
    for (const rwd::OverlayQuad& q : list.quads) {
      if (q.texture.rfind("text:LEVEL ", 0) != 0) drawn[q.texture.substr(5)] = q.rect;
    }
    marker1 = objectNamed(e, "Level1")->position();
    marker2 = objectNamed(e, "Level2")->position();
  };
  ASSERT_EQ(run.run("LEVELSELECTION", 6), 0);
  ASSERT_EQ(drawn.size(), 2u) << "only the open levels that were won";
  ASSERT_TRUE(drawn.count(Levelselection::wonLine(37)));
  ASSERT_TRUE(drawn.count(Levelselection::wonLine(95)));
  // Each over its own marker, in the top half of the screen (the first row), left to right.
  const glm::vec4 a = drawn[Levelselection::wonLine(37)], b = drawn[Levelselection::wonLine(95)];
  EXPECT_LT(a.x + a.z / 2, b.x + b.z / 2);
  EXPECT_NEAR(a.y, b.y, 1.f);
  EXPECT_GT(a.y, 360.f);
  EXPECT_LT(a.y + a.w, 720.f);
  EXPECT_LT(marker1.x, marker2.x);
}

// The screen has a way back besides Escape, and says under the board which level the highlight
// is on and its airport.
TEST(LevelMarkers, TheBackButtonGoesBackAndTheCaptionNamesTheHighlightedLevel) {
  EXPECT_EQ(Content::current().levelHeading(3), "LEVEL 3  \u00b7  " + Content::current().level(3)->title);
  EXPECT_EQ(Content::current().levelHeading(99), "");
  GameRun run;
  std::string captionShown;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f != 5) return;
    for (const rwd::OverlayQuad& q : guiPassOf(*componentOn<Levelselection>(e, "Selection"), e).quads) {
      if (q.texture.rfind("text:LEVEL ", 0) == 0) captionShown = q.texture.substr(5);
    }
  };
  ASSERT_EQ(run.run("LEVELSELECTION", 12, "8 press back\n9 up\n"), 0);
  EXPECT_EQ(captionShown, Content::current().levelHeading(1)) << "a new player's highlight is on level 1";
  EXPECT_EQ(run.state["requests"], nlohmann::json::array({"Loading"}));
  EXPECT_EQ(run.state["Loading.levelName"], "TruckSelection");

  // With a thumb resting on the screen, a second finger's tap goes back all the same, once.
  GameRun twoFingers;
  ASSERT_EQ(twoFingers.run("LEVELSELECTION", 20, "5 down 640 200 0\n10 press back 1\n11 up 1\n"), 0);
  EXPECT_EQ(twoFingers.state["requests"], nlohmann::json::array({"Loading"}));
  EXPECT_EQ(twoFingers.state["Loading.levelName"], "TruckSelection");
}

}  // namespace
