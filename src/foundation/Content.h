#pragma once
#include <string>
#include <vector>

namespace game {

// What the game holds: its levels in play order and its aircraft in carousel order, read at
// start-up from the game data's content/levels.json and content/aircraft.json (written by
// tools/levelgen/levels.py and tools/aircraftgen/aircraft.py). Every level count, the last level,
// the night levels, the aircraft count and the unlock rules come from here.
class Content {
 public:
  struct Level {
    std::string scene;  // "LEVEL3": the scene the level is played in
    int number = 0;     // 3: its place in the play order, from 1
    std::string title;  // the airport's name
    bool night = false;
    bool help = false;  // the level shows the how-to-taxi card
    int countdown = 0;  // the level clock's start in seconds (0: counts up)
  };
  struct Livery {
    std::string key;     // "flight23": the prefab flown and the carousel part a tap picks
    std::string model;   // "flight2.3": the carousel model
    std::string record;  // the saved-progress key of its lock record; empty for none
  };
  struct Aircraft {
    int type = 0;  // 1, 2, ...: its place in the carousel and its pictures' number
    std::string name;
    std::vector<Livery> liveries;
    int caption = 25;         // the name plate is W/5 wide and W/caption high
    int opensAbove = 0;       // open once "LevelsUnlocked" exceeds this; 0: always open
  };

  // Levels are numbered from here in play order; the first is always open.
  static constexpr int kFirstLevel = 1;

  std::vector<Level> levels;
  std::vector<Aircraft> aircraft;
  std::string defaultAircraft;  // the prefab flown when none was picked

  // Reads both lists from `assetsDir`; false with `error` naming the file and the field.
  static bool load(const std::string& assetsDir, Content& out, std::string& error);
  // Makes the content of `assetsDir` the game's; false (and the game's content unchanged) with
  // `error` when it cannot be read.
  static bool use(const std::string& assetsDir, std::string& error);
  // The game's content: the last one use() took, else the built game data's.
  static const Content& current();

  int levelCount() const { return static_cast<int>(levels.size()); }
  int aircraftCount() const { return static_cast<int>(aircraft.size()); }
  // The level numbered `number`, or null.
  const Level* level(int number) const;
  // "LEVEL 3  ·  Regional field by night" ("LEVEL 3" when it has no title); "" for no level.
  std::string levelHeading(int number) const;
  // The level played in scene `scene` (letter case ignored, as scene names are), or null.
  const Level* levelOfScene(const std::string& scene) const;
  // The scene of level `number`: its content entry's, else the level scene rule's ("LEVEL" and
  // the number), so a level scene outside the list still plays again after a retry.
  std::string levelScene(int number) const;
  bool isLastLevel(int number) const { return number >= 1 && number == levelCount(); }
  bool isNight(int number) const;
  // The aircraft of carousel type `type`, or null.
  const Aircraft* aircraftOfType(int type) const;
  // The aircraft one of whose liveries is picked by `key` ("flight23"), or null.
  const Aircraft* aircraftOfKey(const std::string& key) const;
  // The prefab flown for a pick: the pick itself, or the default aircraft when nothing was picked.
  std::string aircraftFlown(const std::string& picked) const { return picked.empty() ? defaultAircraft : picked; }
};

}  // namespace game
