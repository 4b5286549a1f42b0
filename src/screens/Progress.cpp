#include "screens/Progress.h"

#include <climits>
#include <string>
#include <string_view>

#include "foundation/Content.h"
#include "foundation/gameEnum.h"
#include "platform/store/KeyValueStore.h"
#include "screens/menu/menu.h"
#include "screens/results/Levelcomplete.h"

namespace game {

namespace {

// The one saved key that has no gameEnum member.
constexpr std::string_view kNewGameNameKey = "newgamename";

// The gplusclicked record's key is literally "false"; its default, like every lock record's, is
// the text "false".
constexpr std::string_view kFalse = "false";

}  // namespace

// The order is the one the main menu has always tested the keys in: the level and the score,
// then every lock record of the aircraft in carousel order (members share keys, so "bike4data"
// and "bike5data" come up several times), then the two other records.
void writeMenuDefaults(rwd::KeyValueStore& store) {
  if (!store.hasKey(gameEnum::LevelsUnlocked)) store.setInt(gameEnum::LevelsUnlocked, 1);
  if (!store.hasKey(gameEnum::Score)) store.setInt(gameEnum::Score, 0);
  for (const Content::Aircraft& a : Content::current().aircraft) {
    for (const Content::Livery& l : a.liveries) {
      if (!l.record.empty() && !store.hasKey(l.record)) store.setString(l.record, kFalse);
    }
  }
  if (!store.hasKey(kNewGameNameKey)) store.setString(kNewGameNameKey, "somegame");
  if (!store.hasKey(gameEnum::gplusclicked)) store.setString(gameEnum::gplusclicked, kFalse);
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
  const int unlocked = store.getInt(gameEnum::LevelsUnlocked);
  for (const Content::Aircraft& a : Content::current().aircraft) {
    if (a.opensAbove == 0 || unlocked <= a.opensAbove) continue;
    for (const Content::Livery& l : a.liveries) {
      // The members share two keys; skipping a record that already says "true" saves a
      // committed write (each one waits for the disk) without changing what is stored.
      if (!l.record.empty() && store.getString(l.record) != "true") store.setString(l.record, "true");
    }
  }
}

namespace {
std::string bestTimeKey(int level) { return "besttime" + std::to_string(level); }
}  // namespace

int recordBestTime(rwd::KeyValueStore& store, int level, int seconds) {
  const int best = bestTime(store, level);
  if (best >= 0 && best <= seconds) return best;
  store.setInt(bestTimeKey(level), seconds);
  return seconds;
}

int bestTime(rwd::KeyValueStore& store, int level) {
  const std::string key = bestTimeKey(level);
  if (!store.hasKey(key)) return -1;
  const int v = store.getInt(key);
  return v < 0 ? -1 : v;
}

bool isLevelOpen(int levelsUnlocked, int level) {
  if (!Content::current().level(level)) return false;
  // The first level is always open, even before the main menu has written "LevelsUnlocked" (a store
  // without it reads 0); the others open as the previous one is won.
  return level == Content::kFirstLevel || levelsUnlocked >= level;
}

bool isAircraftOpen(int levelsUnlocked, int type) {
  const Content::Aircraft* a = Content::current().aircraftOfType(type);
  return a && (a->opensAbove == 0 || levelsUnlocked > a->opensAbove);
}

}  // namespace game
