#pragma once

namespace rwd {
class KeyValueStore;
}

namespace game {

// The points a won level adds to the saved "Score", by its star rating.
inline constexpr int kScoreOneStar = 100;
inline constexpr int kScoreTwoStars = 200;
inline constexpr int kScoreThreeStars = 500;

// Writes the default of every saved-progress key the store does not hold yet (existing entries
// are kept) and counts the visit in menu::showedtimes; the main menu calls it first when its
// scene starts.
void writeMenuDefaults(rwd::KeyValueStore& store);

// Records a won level: sets Levelcomplete::nextlevel to `level` (the level's
// JControlledCar::currentlevel) and Levelcomplete::unlocklevel to the level after it, adds
// `score` to the saved "Score" and raises the saved "LevelsUnlocked" to unlocklevel (never lowers
// it); the level-complete screen calls it when its scene starts.
void recordLevelWon(rwd::KeyValueStore& store, int level, int score);

// Writes "true" into the lock records of the aircraft that "LevelsUnlocked" has opened (each
// aircraft's rule in the content list: the third above 3, the fourth above 6, the fifth above 9);
// the aircraft selection calls it when its scene starts.
void recordAircraftLocks(rwd::KeyValueStore& store);

// Keeps `seconds` as level `level`'s best time when it beats the stored one (or none is stored);
// returns the best time after it, in whole seconds. Stored under "besttime<level>".
int recordBestTime(rwd::KeyValueStore& store, int level, int seconds);
// Level `level`'s best time in whole seconds, or -1 when it was never won.
int bestTime(rwd::KeyValueStore& store, int level);

// True when level `level` (1 to the content's level count) may be chosen with this "LevelsUnlocked" value: level 1
// always, level k once "LevelsUnlocked" is at least k; no other number is a level.
bool isLevelOpen(int levelsUnlocked, int level);

// True when aircraft type `type` (1 to the content's aircraft count) is open with this
// "LevelsUnlocked" value by its unlock rule; the first two are always open.
bool isAircraftOpen(int levelsUnlocked, int type);

}  // namespace game
