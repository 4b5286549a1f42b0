// Another game made from other content lists, as a new level and a dropped aircraft would make it:
// eleven levels and four aircraft, the fourth opening once ten levels are won. The selection
// scenes are written by the selection generator from those lists, as the recipe in tools/README.md
// says, and the game is played through them: no count, last level or unlock rule may come from
// anywhere but the lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/gameEnum.h"
#include "level/parking/backcheck.h"
#include "level/parking/frontcheck.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "screens/aircraft/SelectCar.h"
#include "screens/levels/Levelselection.h"
#include "support/FixtureAssets.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct ElevenLevelsFourAircraft : FixtureAssets {
  ElevenLevelsFourAircraft() : FixtureAssets("rwd-content-") {
    for (const auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "scenes")) fs::copy(e.path(), fs::path(dir) / "scenes");
    // The new level: level 2's field under a new number.
    fs::copy_file(fs::path(dir) / "scenes" / "LEVEL2.json", fs::path(dir) / "scenes" / "LEVEL11.json");
    content([](json& levels, json& aircraft) {
      json eleventh = levels["levels"][1];
      eleventh["scene"] = "LEVEL11";
      eleventh["number"] = 11;
      eleventh["title"] = "Eleventh field";
      levels["levels"].push_back(eleventh);
      aircraft["aircraft"].erase(4);
      aircraft["aircraft"][3]["opensAbove"] = 10;
      aircraft["default"] = "flight41";
    });
    const std::string regenerate = std::string(RWD_PYTHON) + " " + RWD_SOURCE_DIR + "/tools/selectiongen/screens.py --data " + dir;
    generated = std::system(regenerate.c_str()) == 0;
  }
  bool generated = false;
};

// Holds the aircraft parked from frame `from` of the run on: both bay checks report the bay.
void parkFrom(GameRun& run, std::int64_t from) {
  run.afterFrame = [from](std::int64_t f, rwd::Engine&) {
    if (f < from) return;
    frontcheck::isfront = true;
    backcheck::isback = true;
  };
}

TEST(ContentSet, TheListsGiveTheLevelCountTheLastLevelAndTheUnlocks) {
  ElevenLevelsFourAircraft data;
  ASSERT_TRUE(data.generated);
  GameRun run;
  data.use(run);

  // Level 10 is no longer the last: its win goes to the level-complete screen and opens level 11
  // and the fourth aircraft, whose lock is gone when the next button leads to the aircraft
  // selection; there the keyboard walks to the fourth aircraft (no further: there is no fifth)
  // and picks it, which starts level 11 with it.
  bool fifthStand = true;
  int frontAtEnd = -1;
  std::int64_t completeAt = -1, selectionAt = -1;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    const std::string scene = e.scenes->activeName();
    if (scene == "LEVEL10" && f >= 120) {
      frontcheck::isfront = true;
      backcheck::isback = true;
    }
    if (scene == "levelcomplete") {
      if (completeAt < 0) completeAt = f;
      if (f == completeAt + 150) e.input->pressKey(rwd::Key::Enter);
      if (f == completeAt + 151) e.input->releaseKey(rwd::Key::Enter);
    }
    if (scene == "TruckSelection") {
      if (selectionAt < 0) {
        selectionAt = f;
        fifthStand = e.scenes->findIncludingHidden("flight5.1") != nullptr;
      }
      // Right five times (one more than there are aircraft to the right), then Enter.
      const std::int64_t k = f - selectionAt - 30;
      if (k >= 0 && k < 100 && k % 20 == 0) e.input->pressKey(rwd::Key::Right);
      if (k >= 0 && k < 100 && k % 20 == 1) e.input->releaseKey(rwd::Key::Right);
      if (k == 140) frontAtEnd = SelectCar::clickCount;
      if (k == 140) e.input->pressKey(rwd::Key::Enter);
      if (k == 141) e.input->releaseKey(rwd::Key::Enter);
    }
  };
  ASSERT_EQ(run.run("LEVEL10", 1500), 0);
  EXPECT_TRUE(run.requested("levelcomplete"));
  EXPECT_FALSE(run.requested("gamewin"));
  EXPECT_FALSE(fifthStand) << "the regenerated carousel holds four aircraft";
  EXPECT_EQ(frontAtEnd, 3);
  EXPECT_TRUE(run.requested("LEVEL11"));
  EXPECT_EQ(run.state["selectedBikeData.selectedbike"], "flight41");
  EXPECT_EQ(run.state["scene"], "LEVEL11");

  // The saved progress now opens level 11: the level selection has its marker, the keyboard's
  // highlight starts on it and Enter plays it.
  int markers = 0;
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f == 5) {
      for (int n = 1; n <= 12; ++n) markers += e.scenes->findIncludingHidden("Level" + std::to_string(n)) != nullptr;
      EXPECT_EQ(e.store->getInt(gameEnum::LevelsUnlocked), 11);
    }
    if (f == 30) e.input->pressKey(rwd::Key::Enter);
    if (f == 31) e.input->releaseKey(rwd::Key::Enter);
  };
  ASSERT_EQ(run.run("LEVELSELECTION", 60), 0);
  EXPECT_EQ(markers, 11);
  EXPECT_EQ(run.state["Levelselection.selectedbike"], "LEVEL11");
  EXPECT_TRUE(run.requested("Loading"));

  // Level 11 is the last: its win ends the game.
  parkFrom(run, 120);
  ASSERT_EQ(run.run("LEVEL11", 700), 0);
  EXPECT_TRUE(run.requested("gamewin"));
  EXPECT_FALSE(run.requested("levelcomplete"));
}

// A broken list stops the start with one line naming the file and the field, and plays nothing.
TEST(ContentSet, ABrokenListNamesTheFileAndTheField) {
  struct Case {
    const char* label;
    void (*edit)(json& levels, json& aircraft);
    const char* says;
  };
  const Case cases[] = {
      {"a gap in the numbers", [](json& l, json&) { l["levels"][2]["number"] = 4; },
       "content/levels.json: /levels/2/number: expected a whole number from 3 to 3"},
      {"a level in another scene", [](json& l, json&) { l["levels"][1]["scene"] = "LEVEL7"; },
       "content/levels.json: /levels/1/scene: level 2 is played in scene LEVEL2"},
      {"night not a flag", [](json& l, json&) { l["levels"][0]["night"] = "no"; },
       "content/levels.json: /levels/0/night: expected true or false"},
      {"no levels", [](json& l, json&) { l["levels"] = json::array(); },
       "content/levels.json: /levels: expected a list of at least one entry"},
      {"a default that is no aircraft", [](json&, json& a) { a["default"] = "flight99"; },
       "content/aircraft.json: /default: \"flight99\" is none of the aircraft's liveries"},
      {"a path for a name", [](json&, json& a) { a["aircraft"][1]["liveries"][0]["key"] = "../flight21"; },
       "content/aircraft.json: /aircraft/1/liveries/0/key: expected a name"},
      {"liveries that differ in number", [](json&, json& a) { a["aircraft"][2]["liveries"].erase(2); },
       "content/aircraft.json: /aircraft/2/liveries: every aircraft comes in the same number of liveries as the first"},
  };
  for (const Case& c : cases) {
    FixtureAssets data("rwd-content-bad-");
    fs::copy_file(fs::path(RWD_DEFAULT_ASSETS) / "scenes" / "Menu.json", fs::path(data.dir) / "scenes" / "Menu.json");
    data.content(c.edit);
    GameRun run;
    data.use(run);
    EXPECT_EQ(run.run("Menu", 5), 1) << c.label;
    EXPECT_TRUE(run.logged(c.says)) << c.label << ": " << (run.log.empty() ? std::string("(no log)") : run.log.back());
  }
}

}  // namespace
