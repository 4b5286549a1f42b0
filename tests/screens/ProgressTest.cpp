/*
 * Checks the rules that keep a player's progress in a key-value store: the defaults written at a
 * menu start, best times, score and unlocked levels after a win, and which levels and aircraft are
 * open. The storing rules run against CountingStore, which lets a test tell an entry that was left
 * alone from one written again with the same value. Some rules also set static members of the
 * screen classes, which the ProgressTest fixture resets around each test. The open-or-closed
 * checks at the end work on plain numbers and need neither.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "foundation/gameEnum.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SharedState.h"
#include "platform/store/KeyValueStore.h"
#include "screens/results/Levelcomplete.h"
#include "screens/Progress.h"
#include "screens/ScreensClasses.h"
#include "screens/menu/menu.h"

using namespace game;

namespace {

// A memory store that also counts the writes per key, to show which entries were touched.
class CountingStore : public rwd::KeyValueStore {
 public:
  bool hasKey(std::string_view k) override { return inner->hasKey(k); }
  int getInt(std::string_view k) override { return inner->getInt(k); }
  std::string getString(std::string_view k) override { return inner->getString(k); }
  // Counts the call and not a change, so storing the value already present counts too. The key is
  // copied into a std::string because a view kept in the map could outlive its text.
  void setInt(std::string_view k, int v) override {
    ++writes[std::string(k)];
    inner->setInt(k, v);
  }
  void setString(std::string_view k, std::string_view v) override {
    ++writes[std::string(k)];
    inner->setString(k, v);
  }
  int totalWrites() const {
    int n = 0;
    for (auto& [k, c] : writes) n += c;
    return n;
  }
  std::unique_ptr<rwd::KeyValueStore> inner = rwd::createMemoryStore();
  // Kept apart from the values in inner, so a test can clear the counts after its setup without
  // losing the entries.
  std::map<std::string, int> writes;
};

class ProgressTest : public ::testing::Test {
 protected:
  // Registration comes first because resetSharedState works from what the registry holds. The
  // reset gives menu::showedtimes the same start in each test, which the exact counts below depend
  // on.
  void SetUp() override {
    game::registerScreensClasses(screens);
    rwd::resetSharedState(screens);
  }
  void TearDown() override { rwd::resetSharedState(screens); }
  rwd::ClassRegistry screens;  // the screens' shared values, which the rules write
  CountingStore store;
};

// Several members share a key, so a write through one is seen through the others:
// flight31unlocked, flight41unlocked and flight51unlocked all lead to "bike4data". The texts are
// the names of stored entries, so changing one would lose sight of progress saved under the old
// name.
TEST(GameEnum, MembersHoldTheirExactKeys) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {gameEnum::Score, "Score"},
      {gameEnum::LevelsUnlocked, "LevelsUnlocked"},
      {gameEnum::flight21unlocked, "bike1data"},
      {gameEnum::flight22unlocked, "bike2data"},
      {gameEnum::flight23unlocked, "bike3data"},
      {gameEnum::flight31unlocked, "bike4data"},
      {gameEnum::flight32unlocked, "bike5data"},
      {gameEnum::flight33unlocked, "bike5data"},
      {gameEnum::flight41unlocked, "bike4data"},
      {gameEnum::flight42unlocked, "bike5data"},
      {gameEnum::flight43unlocked, "bike5data"},
      {gameEnum::flight51unlocked, "bike4data"},
      {gameEnum::flight52unlocked, "bike5data"},
      {gameEnum::flight53unlocked, "bike5data"},
      {gameEnum::gplusclicked, "false"},
  };
  for (auto& [member, key] : pairs) EXPECT_EQ(member, key);
}

TEST_F(ProgressTest, FirstMenuStartWritesEachDefaultOnceWithItsType) {
  writeMenuDefaults(store);
  EXPECT_EQ(store.getInt("LevelsUnlocked"), 1);
  EXPECT_TRUE(store.hasKey("Score"));
  EXPECT_EQ(store.getInt("Score"), 0);
  for (const char* k : {"bike1data", "bike2data", "bike3data", "bike4data", "bike5data", "false"}) {
    EXPECT_EQ(store.getString(k), "false") << k;
    EXPECT_EQ(store.writes[k], 1) << k << " is tested several times but written once";
  }
  EXPECT_EQ(store.getString("newgamename"), "somegame");
  // Two numbers, the six texts of the loop and "newgamename" make 9.
  EXPECT_EQ(store.totalWrites(), 9);
  EXPECT_FALSE(store.hasKey("isFirstTime")) << "the ad manager writes that one";
  EXPECT_EQ(menu::showedtimes, 1);
}

TEST_F(ProgressTest, LaterMenuStartsKeepProgress) {
  writeMenuDefaults(store);
  store.setInt("LevelsUnlocked", 7);
  store.setInt("Score", 1200);
  store.setString("bike4data", "true");
  store.setString("newgamename", "");  // an empty text is still an entry
  store.writes.clear();
  writeMenuDefaults(store);
  writeMenuDefaults(store);
  EXPECT_EQ(store.totalWrites(), 0);
  EXPECT_EQ(store.getInt("LevelsUnlocked"), 7);
  EXPECT_EQ(store.getInt("Score"), 1200);
  EXPECT_EQ(store.getString("bike4data"), "true");
  EXPECT_EQ(store.getString("newgamename"), "");
  // The counter rises with each call even when nothing is written: one first start and two later
  // ones.
  EXPECT_EQ(menu::showedtimes, 3);
}

// A level's best time is the shortest won time so far, per level; a slower win keeps it and
// writes nothing; a level never won has none.
TEST_F(ProgressTest, TheBestTimeIsTheShortestWinPerLevel) {
  EXPECT_EQ(bestTime(store, 3), -1);
  // The return value is the best time after the call, not the time passed in, so 52 after 40 still
  // gives 40.
  EXPECT_EQ(recordBestTime(store, 3, 40), 40);
  EXPECT_EQ(recordBestTime(store, 3, 52), 40);
  const int writes = store.totalWrites();
  EXPECT_EQ(recordBestTime(store, 3, 45), 40);
  EXPECT_EQ(store.totalWrites(), writes) << "a slower win writes nothing";
  EXPECT_EQ(recordBestTime(store, 3, 31), 31);
  EXPECT_EQ(bestTime(store, 3), 31);
  EXPECT_EQ(bestTime(store, 4), -1);
  // The key is "besttime" followed by the level number. A negative entry is read as no record and
  // gives -1.
  store.setInt("besttime4", -7);  // an edited file
  EXPECT_EQ(bestTime(store, 4), -1);
}

TEST_F(ProgressTest, WonLevelAddsScoreAndNeverLowersLevelsUnlocked) {
  struct Case {
    const char* label;
    int level;
    bool stored;  // false: the store holds neither entry
    int unlocked, score, points;
    int wantUnlocked, wantScore;
  };
  const Case cases[] = {
      {"raises the next level", 3, true, 2, 100, 500, 4, 600},
      {"replay keeps a higher value", 3, true, 7, 600, 200, 7, 800},
      {"equal value stays", 3, true, 4, 0, 100, 4, 100},
      {"missing entries", 1, false, 0, 0, 500, 2, 500},
      {"edited huge score saturates", 2, true, 3, INT_MAX - 10, 500, 3, INT_MAX},
      {"edited unlock above 10 is kept", 9, true, 50, 0, 100, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CountingStore s;
    if (c.stored) {
      s.setInt("LevelsUnlocked", c.unlocked);
      s.setInt("Score", c.score);
    }
    // Drops the counts of the setup writes, so the last check of the loop sees only what
    // recordLevelWon wrote.
    s.writes.clear();
    // Winning level 3 asks for 4 unlocked, and the larger of that and the stored value stays. The
    // score stops at INT_MAX, since INT_MAX - 10 plus 500 would overflow an int.
    recordLevelWon(s, c.level, c.points);
    // These two follow the level just won even when the store keeps a higher unlocked value.
    EXPECT_EQ(Levelcomplete::nextlevel, c.level);
    EXPECT_EQ(Levelcomplete::unlocklevel, c.level + 1);
    EXPECT_EQ(s.getInt("LevelsUnlocked"), c.wantUnlocked);
    EXPECT_EQ(s.getInt("Score"), c.wantScore);
    // A missing entry counts as 0. One write is expected when the value must rise, as from 2 to 4,
    // and none when 7 is kept. Reading an unwritten key through operator[] gives 0.
    EXPECT_EQ(s.writes["LevelsUnlocked"], c.wantUnlocked != (c.stored ? c.unlocked : 0) ? 1 : 0);
  }
}

TEST_F(ProgressTest, AircraftRecordsFollowLevelsUnlocked) {
  struct Case {
    int unlocked;
    bool opened;  // "bike4data" and "bike5data" say "true"
  };
  // 3 and 4 lie on either side of the change, where both records turn to "true" together.
  for (Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{7, true}, Case{10, true}}) {
    SCOPED_TRACE(c.unlocked);
    CountingStore s;
    writeMenuDefaults(s);
    s.setInt("LevelsUnlocked", c.unlocked);
    recordAircraftLocks(s);
    for (const char* k : {"bike1data", "bike2data", "bike3data"}) EXPECT_EQ(s.getString(k), "false") << k;
    EXPECT_EQ(s.getString("bike4data"), c.opened ? "true" : "false");
    EXPECT_EQ(s.getString("bike5data"), c.opened ? "true" : "false");
    s.writes.clear();
    recordAircraftLocks(s);
    EXPECT_EQ(s.totalWrites(), 0) << "a record that already says true is not written again";
  }
}

TEST(ProgressRules, OpenLevelsAndAircraft) {
  // With "LevelsUnlocked" = 4: level 4 may be chosen, level 5 not; aircraft 3 open, 4 not.
  EXPECT_TRUE(isLevelOpen(4, 4));
  // The level must lie within 1 to 10 and be no higher than the stored value, where a stored value
  // below 1 counts as 1.
  EXPECT_FALSE(isLevelOpen(4, 5));
  EXPECT_TRUE(isLevelOpen(1, 1));
  EXPECT_TRUE(isLevelOpen(0, 1));  // a store without "LevelsUnlocked" still plays level 1
  EXPECT_TRUE(isLevelOpen(-5, 1));
  EXPECT_FALSE(isLevelOpen(0, 2));
  EXPECT_TRUE(isLevelOpen(11, 10));
  EXPECT_FALSE(isLevelOpen(11, 11));  // no level 11
  EXPECT_FALSE(isLevelOpen(10, 0));
  // The rows show types 1 and 2 open from the start, type 3 open at 4, type 4 at 7 and type 5 at
  // 10.
  const struct {
    int unlocked;
    bool open[5];
  } table[] = {
      {0, {true, true, false, false, false}}, {3, {true, true, false, false, false}}, {4, {true, true, true, false, false}},
      {7, {true, true, true, true, false}},   {10, {true, true, true, true, true}},
  };
  for (auto& row : table) {
    for (int type = 1; type <= 5; ++type) {
      EXPECT_EQ(isAircraftOpen(row.unlocked, type), row.open[type - 1]) << row.unlocked << " type " << type;
    }
  }
  // Types outside 1 to 5 stay closed even with all ten levels unlocked.
  EXPECT_FALSE(isAircraftOpen(10, 0));
  EXPECT_FALSE(isAircraftOpen(10, 6));
}

}  // namespace
