#include "screens/Progress.h"

#include <climits>
#include <string_view>

#include "foundation/gameEnum.h"
#include "platform/store/KeyValueStore.h"
#include "screens/menu/menu.h"
#include "screens/results/Levelcomplete.h"

namespace {

// The one saved key that has no gameEnum member.
constexpr std::string_view kNewGameNameKey = "newgamename";

struct Default {
  std::string_view key;
  bool isString;
  int number;
  std::string_view text;
};

// The order is the one the main menu has always tested the keys in; the aircraft records go
// through every member, so "bike4data" and "bike5data" come up several times.
constexpr Default kDefaults[] = {
    {gameEnum::LevelsUnlocked, false, 1, {}},       {gameEnum::Score, false, 0, {}},
    {gameEnum::flight21unlocked, true, 0, "false"}, {gameEnum::flight22unlocked, true, 0, "false"},
    {gameEnum::flight23unlocked, true, 0, "false"}, {gameEnum::flight31unlocked, true, 0, "false"},
    {gameEnum::flight32unlocked, true, 0, "false"}, {gameEnum::flight33unlocked, true, 0, "false"},
    {gameEnum::flight41unlocked, true, 0, "false"}, {gameEnum::flight42unlocked, true, 0, "false"},
    {gameEnum::flight43unlocked, true, 0, "false"}, {gameEnum::flight51unlocked, true, 0, "false"},
    {gameEnum::flight52unlocked, true, 0, "false"}, {gameEnum::flight53unlocked, true, 0, "false"},
    {kNewGameNameKey, true, 0, "somegame"},         {gameEnum::gplusclicked, true, 0, "false"},
};

struct AircraftRecords {
  int opensAbove;
  std::string_view keys[3];
};

constexpr AircraftRecords kAircraftRecords[] = {
    {3, {gameEnum::flight31unlocked, gameEnum::flight32unlocked, gameEnum::flight33unlocked}},
    {6, {gameEnum::flight41unlocked, gameEnum::flight42unlocked, gameEnum::flight43unlocked}},
    {9, {gameEnum::flight51unlocked, gameEnum::flight52unlocked, gameEnum::flight53unlocked}},
};

}  // namespace

void writeMenuDefaults(rwd::KeyValueStore& store) {
  for (const Default& d : kDefaults) {
    if (store.hasKey(d.key)) continue;
    if (d.isString) {
      store.setString(d.key, d.text);
    } else {
      store.setInt(d.key, d.number);
    }
  }
  menu::showedtimes += 1;
}

void recordLevelWon(rwd::KeyValueStore& store, int level, int score) {
  Levelcomplete::nextlevel = level;
  Levelcomplete::unlocklevel = Levelcomplete::nextlevel + 1;
  // The stored total is not validated (an edited file is accepted), so the sum saturates
  // instead of overflowing into a negative score.
  long long total = static_cast<long long>(store.getInt(gameEnum::Score)) + score;
  store.setInt(gameEnum::Score, static_cast<int>(total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : total));
  if (store.getInt(gameEnum::LevelsUnlocked) < Levelcomplete::unlocklevel) {
    store.setInt(gameEnum::LevelsUnlocked, Levelcomplete::unlocklevel);
  }
}

void recordAircraftLocks(rwd::KeyValueStore& store) {
  int unlocked = store.getInt(gameEnum::LevelsUnlocked);
  for (const AircraftRecords& a : kAircraftRecords) {
    if (unlocked <= a.opensAbove) continue;
    for (std::string_view key : a.keys) {
      // The members share two keys; skipping a record that already says "true" saves a
      // committed write (each one waits for the disk) without changing what is stored.
      if (store.getString(key) != "true") store.setString(key, "true");
    }
  }
}

bool isLevelOpen(int levelsUnlocked, int level) {
  if (level < 1 || level > kLevelCount) return false;
  // Level 1 is always open, even before the main menu has written "LevelsUnlocked" (a store
  // without it reads 0); the others open as the previous one is won.
  return level == 1 || levelsUnlocked >= level;
}

bool isAircraftOpen(int levelsUnlocked, int type) {
  if (type == 1 || type == 2) return true;
  if (type < 1 || type > 5) return false;
  return levelsUnlocked > kAircraftRecords[type - 3].opensAbove;
}
