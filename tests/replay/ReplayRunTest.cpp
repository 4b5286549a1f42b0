// Level attempts played again: a kept replay ends in the state its attempt ended in, and a
// replay from another build, for a changed level or aircraft file, or damaged, is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level/controller/JControlledCar.h"
#include "app/LevelAttempts.h"
#include "game/Game.h"
#include "platform/scene/GameHooks.h"
#include "platform/input/ScriptInput.h"
#include "platform/replay/ReplayFile.h"
#include "support/GameRun.h"

using namespace game;

namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string script(const char* file) { return readText(std::string(RWD_TEST_DIR) + "/../driving/" + file); }

std::string replaysOf(const GameRun& run) { return run.dataDir + "/replays"; }

// The state a replay must reproduce: everything the level's attempt can change.
const char* const kLevelKeys[] = {"JControlledCar.drivepos",    "JControlledCar.driverrotation",
                                  "JControlledCar.timeseconds", "JControlledCar.levelcomplete",
                                  "JControlledCar.camview",     "waypoints.islanded",
                                  "frontcheck.isfront",         "backcheck.isback"};

// A replay's text with its lines edited by `edit` and a fresh end line, so only the edit is wrong.
std::string resealed(const std::string& text, const std::function<std::string(std::string)>& edit) {
  const std::size_t end = text.rfind("#@ end ");
  std::istringstream words(text.substr(end + 7));
  long long frames = 0;
  words >> frames;
  const std::string body = edit(text.substr(0, end));
  return body + rwd::ReplayFile::endLine(frames, body);
}

std::string replaceLine(std::string text, const std::string& key, const std::string& value) {
  const std::size_t at = text.find("#@ " + key + " ");
  const std::size_t eol = text.find('\n', at);
  return text.replace(at, eol - at, "#@ " + key + " " + value);
}

}  // namespace

TEST(Replay, AParkRunPlayedBackEndsInTheSameStateBitForBit) {
  for (const char* file : {"park_level1.txt", "park_level1_keyboard.txt", "park_level1_mouse.txt"}) {
    SCOPED_TRACE(file);
    GameRun original;
    ASSERT_EQ(original.run("LEVEL1", 1100, script(file)), 0);
    ASSERT_EQ(original.state["JControlledCar.levelcomplete"], true);
    // Parked within the run: it is the level's best run.
    const std::string best = replaysOf(original) + "/LEVEL1_flight51_best.rwdr";
    ASSERT_TRUE(fs::is_regular_file(best));
    EXPECT_LT(fs::file_size(best), 8000u);

    GameRun replay;
    replay.options.replay = best;
    ASSERT_EQ(replay.run("", -1), 0);
    // Every value, the frame count and the scene requests, the poses as the same bits.
    EXPECT_EQ(replay.state, original.state);
    // A replay leaves nothing in the data folder, not even a replay of itself.
    EXPECT_FALSE(fs::exists(replay.dataDir));
  }
}

TEST(Replay, AnAttemptBegunAfterOtherScenesReplaysFromItsOwnStart) {
  // Parked, the result card, retry through the loading screen, then a second attempt that taxis
  // off with a turn: it starts late in the run's clock, which its replay must start from too.
  std::string text = script("park_level1.txt");
  text += "\n1600 press retry\n1601 up\n1700 down 640 360\n1701 up\n1710 press accelerate 1\n";
  text += "1800 down 222 330 2\n1801 move 335 218 2\n1900 up 2\n1950 up 1\n";
  GameRun original;
  ASSERT_EQ(original.run("LEVEL1", 2000, text), 0);
  const std::string second = replaysOf(original) + "/LEVEL1_flight51_0.rwdr";
  ASSERT_TRUE(fs::is_regular_file(second));

  GameRun replay;
  replay.options.replay = second;
  ASSERT_EQ(replay.run("", -1), 0);
  EXPECT_EQ(replay.state["scene"], "LEVEL1");
  for (const char* key : kLevelKeys) EXPECT_EQ(replay.state[key], original.state[key]) << key;
  EXPECT_GT(replay.state["frames"].get<int>(), 300);
}

TEST(Replay, AWrongOrDamagedReplayIsRefusedWithOneClearMessage) {
  GameRun original;
  ASSERT_EQ(original.run("LEVEL1", 1100, script("park_level1.txt")), 0);
  const std::string good = readText(replaysOf(original) + "/LEVEL1_flight51_best.rwdr");
  ASSERT_FALSE(good.empty());

  // A copy of the game data whose level and aircraft files each changed by one byte.
  const fs::path changed = original.dataDir + "-assets";
  fs::copy(RWD_DEFAULT_ASSETS, changed, fs::copy_options::recursive);
  std::ofstream(changed / "scenes" / "LEVEL1.json", std::ios::app) << "\n";
  const fs::path changedPlane = original.dataDir + "-assets2";
  fs::copy(RWD_DEFAULT_ASSETS, changedPlane, fs::copy_options::recursive);
  std::ofstream(changedPlane / "prefabs" / "flight51.json", std::ios::app) << "\n";

  struct Case {
    const char* name;
    std::string text;
    std::string assets;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"another build", resealed(good, [](std::string t) { return replaceLine(t, "build", "0123456789ab"); }), "",
       "was recorded by build 0123456789ab"},
      {"another version", resealed(good, [](std::string t) { return replaceLine(t, "version", "0.9"); }), "",
       "(version 0.9), this is build"},
      {"a changed level file", good, changed.string(), "was recorded with another level scene LEVEL1"},
      {"a changed aircraft file", good, changedPlane.string(), "was recorded with another aircraft flight51"},
      {"a level that is no level", resealed(good, [](std::string t) { return replaceLine(t, "scene", "../Menu"); }), "",
       "names no level scene"},
      {"cut short", good.substr(0, good.size() / 2), "", "is truncated (it has no end line)"},
      {"one byte changed",
       [&] {
         std::string t = good;
         t[t.find("down 640") + 5] = '7';
         return t;
       }(),
       "", "is damaged (its checksum does not match"},
      {"a bad event", resealed(good, [](std::string t) { return t + "12 fly 3 4\n"; }), "", "unknown verb \"fly\""},
      {"a bad clock", resealed(good, [](std::string t) { return replaceLine(t, "clock", "soon"); }), "",
       "is damaged (its clock line is malformed)"},
      // Resealed with the checksum anyone can recompute: every value is range-checked.
      {"a clock of 2^1000 s",
       resealed(good, [](std::string t) { return replaceLine(t, "clock", "0x1p+1000 0x0p+0 0x0p+0 0x1p+0 0x0p+0 0x0p+0 -1"); }), "",
       "its clock line holds a value no level start has"},
      {"a time scale of 3.4e38",
       resealed(good, [](std::string t) { return replaceLine(t, "clock", "0x0p+0 0x0p+0 0x0p+0 0x1.fffffep+127 0x0p+0 0x0p+0 -1"); }),
       "", "its clock line holds a value no level start has"},
      {"a frame of INT64_MAX",
       resealed(good, [](std::string t) { return replaceLine(t, "clock", "0x0p+0 0x0p+0 0x0p+0 0x1p+0 0x0p+0 0x0p+0 9223372036854775807"); }),
       "", "its clock line holds a value no level start has"},
      {"a frame count edited in the end line",
       [&] {
         const std::size_t end = good.rfind("#@ end ");
         std::istringstream words(good.substr(end + 7));
         long long frames = 0;
         std::string sum;
         words >> frames >> sum;
         return good.substr(0, end) + "#@ end " + std::to_string(frames * 1000) + " " + sum + "\n";
       }(),
       "", "is damaged (its checksum does not match"},
      {"a prefab that is no aircraft",
       resealed(good,
                [](std::string t) {
                  return replaceLine(replaceLine(t, "aircraft", "fueltruck"), "selectedbike", "fueltruck");
                }),
       "", "names no aircraft (aircraft \"fueltruck\")"},
      {"not a replay", "30 down 640 360\n31 up\n", "", "is not a replay"},
      {"empty", "", "", "is not a replay"},
      {"binary noise", std::string("\0\xff\x13", 3) + "#@ end 5 0000000000000000\n", "", "is not a replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = original.dataDir + "-case.rwdr";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    GameRun replay;
    replay.options.replay = path;
    if (!c.assets.empty()) replay.options.assetsDir = c.assets;
    EXPECT_EQ(replay.run("", -1), 1);
    EXPECT_TRUE(replay.logged(c.message)) << (replay.log.empty() ? "" : replay.log.back());
    fs::remove(path);
  }
  GameRun missing;
  missing.options.replay = original.dataDir + "/replays/none.rwdr";
  EXPECT_EQ(missing.run("", -1), 1);
  EXPECT_TRUE(missing.logged("cannot be read"));
  std::error_code ec;
  fs::remove_all(changed, ec);
  fs::remove_all(changedPlane, ec);
}

TEST(Replay, ScrambledReplaysAreReadOrRefusedAndNeverCrash) {
  GameRun original;
  ASSERT_EQ(original.run("LEVEL1", 1100, script("park_level1_mouse.txt")), 0);
  const std::string good = readText(replaysOf(original) + "/LEVEL1_flight51_best.rwdr");
  ASSERT_FALSE(good.empty());
  const std::string path = original.dataDir + "-scrambled.rwdr";
  // 400 seeded edits, each resealed so that the reader gets past the checksum: a byte changed,
  // a stretch cut out or a stretch doubled.
  std::mt19937 rng(14);
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    std::string body = good.substr(0, good.rfind("#@ end "));
    const std::size_t at = rng() % body.size();
    const std::size_t len = 1 + rng() % 24;
    switch (i % 3) {
      case 0:
        body[at] = static_cast<char>(rng() % 256);
        break;
      case 1:
        body.erase(at, len);
        break;
      default:
        body.insert(at, body.substr(at, len));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << body + rwd::ReplayFile::endLine(1100, body);
    rwd::LevelAttempts::Playback playback;
    std::string err;
    rwd::GameHooks game;
    fillGameHooks(game);
    if (!rwd::LevelAttempts::openReplay(path, RWD_DEFAULT_ASSETS, game, playback, err)) {
      EXPECT_NE(err.find("replay \"" + path + "\""), std::string::npos) << err;
      ++refused;
      continue;
    }
    rwd::ScriptInput events;
    if (!events.parse(playback.file.text, path, err)) ++refused;
  }
  EXPECT_GT(refused, 100);
  fs::remove(path);
}
