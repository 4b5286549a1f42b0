// The card at a level's start names the level and its airport, the clock to beat and the best
// run so far, and is gone once the landing has had a few seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Content.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "screens/levels/LevelTitleCard.h"
#include "support/GameRun.h"
#include "support/NamingText.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

TEST(LevelTitleCard, NamesTheLevelTheClockToBeatAndTheBestRunThenGoes) {
  EXPECT_EQ(LevelTitleCard::goalLine(90, -1), "BEAT 01:30");
  EXPECT_EQ(LevelTitleCard::goalLine(0, 37), "BEST \u2605\u2605\u2605 00:37");
  EXPECT_EQ(LevelTitleCard::goalLine(90, 150), "BEAT 01:30     BEST \u2605\u2606\u2606 02:30");
  EXPECT_EQ(LevelTitleCard::goalLine(0, -1), "");
  EXPECT_EQ(LevelTitleCard::opacity(2.f), 1.f);
  EXPECT_EQ(LevelTitleCard::opacity(LevelTitleCard::kShownFor), 0.f);

  GameRun run;
  // A best run of LEVEL3 already saved (a run of its own on the same data folder).
  run.afterFrame = [](std::int64_t, rwd::Engine& e) { e.store->setInt("besttime3", 72); };
  ASSERT_EQ(run.run("settingsnew", 1), 0);
  std::vector<std::string> early, late;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f != 60 && f != 300) return;
    auto* card = componentOn<LevelTitleCard>(e, "TitleCard");
    ASSERT_NE(card, nullptr);
    for (const rwd::OverlayQuad& q : guiPassOf(*card, e).quads) {
      if (q.texture.rfind("text:", 0) == 0) (f == 60 ? early : late).push_back(q.texture.substr(5));
    }
  };
  ASSERT_EQ(run.run("LEVEL3", 301), 0);
  EXPECT_EQ(early, (std::vector<std::string>{"LEVEL 3  \u00b7  " + Content::current().level(3)->title,
                                             LevelTitleCard::goalLine(90, 72)}));
  EXPECT_TRUE(late.empty());

  // A skipped landing takes it away at once: the controls come up where it stood.
  GameRun skipped;
  std::vector<std::string> after;
  skipped.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f != 60) return;
    for (const rwd::OverlayQuad& q : guiPassOf(*componentOn<LevelTitleCard>(e, "TitleCard"), e).quads) after.push_back(q.texture);
  };
  ASSERT_EQ(skipped.run("LEVEL3", 61, "10 down 40 40\n11 up\n"), 0);
  EXPECT_TRUE(after.empty());
}

}  // namespace
