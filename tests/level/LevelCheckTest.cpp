// The level check over copies of the first level, each lacking one thing the game relies on.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "LevelAssets.h"
#include "level/check/LevelCheck.h"

using namespace game;

using namespace rwd;
using nlohmann::json;

namespace {

// Parses a fresh copy of a built asset on every call, so an edit changes only the value in memory.
// A missing file or broken JSON throws and fails the test, instead of leaving an empty level to
// check.
json builtFile(const std::string& rel) {
  std::ifstream in(std::string(RWD_DEFAULT_ASSETS) + "/" + rel);
  if (!in) throw std::runtime_error("missing " + rel);
  return json::parse(in);
}

// The top-level object of that name; throws when the level has none.
json& object(json& scene, const std::string& name) { return fixtureObject(scene, name); }

// Only top-level objects are tested; children stay with their parent. erase already returns the
// iterator after the removed object, so the loop steps forward itself only past objects it keeps.
// A plain increment after erase would skip the next one.
void drop(json& scene, const std::function<bool(const json&)>& which) {
  auto& objs = scene["objects"];
  for (auto it = objs.begin(); it != objs.end();) it = which(*it) ? objs.erase(it) : it + 1;
}
// Removes every top-level object of that name, and does nothing when there is none.
void dropNamed(json& scene, const std::string& name) {
  drop(scene, [&](const json& o) { return o.value("name", "") == name; });
}
// Looks at direct children only, not at deeper descendants. An object without children just gains
// a null "children" entry, over which the loop runs zero times.
void dropChild(json& o, const std::string& name) {
  auto& kids = o["children"];
  for (auto it = kids.begin(); it != kids.end();) it = it->value("name", "") == name ? kids.erase(it) : it + 1;
}
// Points at the first top-level copy of the prefab inside the scene's own array, so the pointer
// holds only until objects are added or removed. The table's edits dereference it at once and so
// rely on the first level having such a copy.
json* prefabCopy(json& scene, const std::string& prefab) {
  for (auto& o : scene["objects"]) {
    if (o.value("prefab", "") == prefab) return &o;
  }
  return nullptr;
}

// One row of the table. Rows are filled by position, so the order of the fields matters and a new
// optional field belongs at the end.
struct Case {
  const char* label;
  const char* as;  // the level's scene name: its number picks the level's own rules
  std::function<void(json& level)> edit;
  std::vector<std::string> expected;  // a problem line containing each; none: the level passes
  // Left out, this is an empty function that tests as false, and the row runs with the prefabs the
  // fixture folder already has.
  std::function<void(json& aircraft)> editAircraft = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label << " as " << c.as; }

class LevelCheckTable : public ::testing::TestWithParam<Case> {};

// Each row edits a fresh copy of the first level, saves it under the row's scene name, runs the
// game on it for a few frames and compares the problems found in the running scene with the
// expected ones.
TEST_P(LevelCheckTable, NamesWhatTheLevelLacks) {
  const Case& c = GetParam();
  LevelAssets assets;
  json level = builtFile("scenes/LEVEL1.json");
  c.edit(level);
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // the game loads it.
  std::ofstream(assets.dir + "/scenes/" + c.as + ".json") << level.dump(1);
  if (c.editAircraft) {
    // A prefab folder of its own, with the changed aircraft.
    namespace fs = std::filesystem;
    const fs::path prefabs = fs::path(assets.dir) / "prefabs";
    // Removing a symbolic link leaves its target alone, while a folder with content would make
    // this throw. The name must be free before the folder is created.
    fs::remove(prefabs);
    fs::create_directory(prefabs);
    // Links every built prefab, so that only the aircraft differs from the normal set.
    for (const auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "prefabs"))
      fs::create_symlink(e.path(), prefabs / e.path().filename());
    json aircraft = builtFile("prefabs/flight51.json");
    c.editAircraft(aircraft);
    // The link has to go first: opening it for writing would follow it and overwrite the built
    // aircraft itself.
    fs::remove(prefabs / "flight51.json");
    std::ofstream(prefabs / "flight51.json") << aircraft.dump(1);
  }
  GameRun run;
  assets.use(run);
  std::vector<std::string> problems;
  bool checked = false;
  // The engine is examined from inside the run, and the result is copied out for the assertions
  // that follow.
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f != 2) return;
    problems = LevelCheck(e).run(runningScene(e));
    checked = true;
  };
  // Four frames, counted from 0, take the run past frame 2, where the check happens. The name must
  // be the one the level was saved under.
  run.run(c.as, 4);
  // Without this, a level that never loaded would leave the problem list empty and pass the rows
  // that expect none.
  ASSERT_TRUE(checked) << "the level did not load";
  std::string all;
  for (auto& p : problems) all += "\n  " + p;
  if (c.expected.empty()) {
    EXPECT_TRUE(problems.empty()) << all;
  }
  // Each expected text must occur within some problem line. Further problems are allowed, since
  // one missing object can cause several.
  for (const std::string& want : c.expected) {
    bool found = false;
    for (auto& p : problems) found |= p.find(want) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << want << "\" among:" << all;
  }
}

// The inner function captures by value because x, y and z are gone once moveBay has returned.
// Height is y: (85, 6, 150) lifts the bay above the spot where truckInTheBay puts its truck, (85,
// 0, 150).
auto moveBay = [](float x, float y, float z) { return [=](json& l) { object(l, "Destination8")["position"] = {x, y, z}; }; };

// The label becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelCheckTable,
    ::testing::Values(Case{"level1", "LEVEL1", [](json&) {}, {}},
                      Case{"level2WithoutHelpAndLight",
                           "LEVEL2",
                           [](json& l) {
                             // The same two removals are reported for LEVEL1 (helpPop) and LEVEL3
                             // (Spotlight) in rows below; as LEVEL2 the level passes without
                             // either.
                             dropNamed(l, "helpPop");
                             dropNamed(l, "Spotlight");
                           },
                           {}},
                      Case{"noWaypoint", "LEVEL1", [](json& l) { dropNamed(l, "w3"); }, {"w3: missing"}},
                      Case{"noSpawn", "LEVEL1", [](json& l) { dropNamed(l, "Playerpos"); }, {"Playerpos: missing"}},
                      Case{"noHelpInLevel1", "LEVEL1", [](json& l) { dropNamed(l, "helpPop"); }, {"helpPop: missing"}},
                      Case{"noLightAtNight", "LEVEL3", [](json& l) { dropNamed(l, "Spotlight"); }, {"Spotlight: missing"}},
                      Case{"noSkipWidget",
                           "LEVEL1",
                           [](json& l) { object(l, "tap")["components"] = json::array(); },
                           {"tap: has no ScreenWidget"}},
                      Case{"noPausePanel", "LEVEL1", [](json& l) { dropNamed(l, "pausescreen"); }, {"pausescreen: missing"}},
                      Case{"noPanelButton",
                           "LEVEL1",
                           [](json& l) { dropChild(object(l, "pausescreen"), "home"); },
                           {"pausescreen/home: missing"}},
                      Case{"noControls",
                           "LEVEL1",
                           [](json& l) {
                             // The holder and every copy of the controls prefab go together, which
                             // gives four separate problems.
                             dropNamed(l, "controlsholder");
                             drop(l, [](const json& o) { return o.value("prefab", "") == "drivingcontrols"; });
                           },
                           {"no multitouch", "no ControlsActivate", "NewPlayareabtns: missing", "accelerate: missing"}},
                      Case{"nightControlsServeToo",
                           "LEVEL1",
                           [](json& l) { (*prefabCopy(l, "drivingcontrols"))["prefab"] = "drivingcontrolsnight"; },
                           {}},
                      Case{"noBay", "LEVEL1", [](json& l) { dropNamed(l, "Destination8"); }, {"Destination: missing"}},
                      Case{"noFrontVolume",
                           "LEVEL1",
                           [](json& l) { object(l, "Destination8")["children"][0].erase("tag"); },
                           {"Destination8: has no child tagged \"Front\""}},
                      Case{"backVolumeNotATrigger",
                           "LEVEL1",
                           [](json& l) { object(l, "Destination8")["children"][1]["components"][0]["isTrigger"] = false; },
                           {"Destination8/BackZone: the \"Back\" volume needs a trigger collider"}},
                      Case{"bayInTheHangar", "LEVEL1", moveBay(180, 0.05f, 125), {"Hangar1"}},
                      Case{"bayOutsideTheFence", "LEVEL1", moveBay(230, 0.05f, 150), {"the bay lies outside the fence"}},
                      Case{"bayInTheAir", "LEVEL1", moveBay(85, 6, 150), {"the bay floats above the ground"}},
                      Case{"truckInTheBay",
                           "LEVEL1",
                           [](json& l) {
                             (*prefabCopy(l, "fueltruck"))["position"] = {85, 0, 150};
                           },
                           {"\"obstacle\" stands in the bay"}},
                      Case{"noFence",
                           "LEVEL1",
                           [](json& l) { drop(l, [](const json& o) { return o.value("name", "").rfind("Fence", 0) == 0; }); },
                           {"Fence: no fence"}},
                      Case{"aircraftWithoutCockpit",
                           "LEVEL1",
                           [](json&) {},
                           {"aircraft \"flight51\": has no \"Driverposition\""},
                           [](json& a) { dropChild(a, "Driverposition"); }},
                      Case{"aircraftWithoutBody",
                           "LEVEL1",
                           [](json&) {},
                           {"aircraft \"flight51\": has no \"truck\""},
                           [](json& a) { dropChild(a, "truck"); }}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.label); });

// The command line: one line per scene, "ok" or a problem naming the file and the object; the
// exit status says whether every scene passed.
TEST(LevelCheckCommand, ReportsEachSceneAndFailsOnAnyProblem) {
  LevelAssets assets;
  json good = builtFile("scenes/LEVEL1.json");
  // The two differ only in the waypoint w2, so a failing scene has exactly one line to report.
  json bad = good;
  dropNamed(bad, "w2");
  std::ofstream(assets.dir + "/scenes/LEVEL1.json") << good.dump(1);
  // By text LEVEL12 would sort before LEVEL2. With both failing, the expected output further down
  // also proves that scenes are reported in list order.
  std::ofstream(assets.dir + "/scenes/LEVEL12.json") << bad.dump(1);
  std::ofstream(assets.dir + "/scenes/LEVEL2.json") << bad.dump(1);  // on disk, but no level of this game
  // A game of levels 1 and 12: the content list says which scenes are levels, and in what order.
  assets.content([](json& levels, json&) {
    // A copy, not a reference, because the next line replaces the array it comes from.
    json first = levels["levels"][0];
    levels["levels"] = json::array({first});
    for (int n = 2; n <= 12; ++n) {
      json l = first;
      l["scene"] = "LEVEL" + std::to_string(n);
      l["number"] = n;
      l["help"] = false;
      levels["levels"].push_back(l);
    }
  });
  for (int n = 3; n <= 11; ++n) std::ofstream(assets.dir + "/scenes/LEVEL" + std::to_string(n) + ".json") << good.dump(1);
  // Its name starts like a level's, but it is not in the content list, so the exact comparison
  // below fails if it is reported.
  std::ofstream(assets.dir + "/scenes/LEVELSELECTION.json") << "{ \"objects\": [] }";  // not a level
  // Runs the game binary as a separate process, collects its standard output and returns its exit
  // status, or -1 if it could not be started. Error output is discarded, so it never mixes with
  // the compared text.
  auto run = [](const std::string& args, std::string& out) {
    FILE* p = popen((std::string(RWD_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    char buf[512];
    out.clear();
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    return p ? WEXITSTATUS(pclose(p)) : -1;
  };
  std::string out;
  const std::string scenes = assets.dir + "/scenes/";
  EXPECT_EQ(run("--check-scene " + scenes + "LEVEL1.json", out), 0);
  EXPECT_EQ(out, scenes + "LEVEL1.json: ok\n");
  EXPECT_EQ(run("--check-scene " + scenes + "LEVEL12.json", out), 1);
  EXPECT_EQ(out, scenes + "LEVEL12.json: w2: missing (waypoint of the landing approach)\n");
  // No file: every level of the data folder's content list, in play order.
  EXPECT_EQ(run("--assets " + assets.dir + " --check-scene", out), 1);
  // The problem in LEVEL2 must not end the run: ten more scenes, 3 to 12, are still reported after
  // it.
  std::string expected = scenes + "LEVEL1.json: ok\n" + scenes + "LEVEL2.json: w2: missing (waypoint of the landing approach)\n";
  for (int n = 3; n <= 11; ++n) expected += scenes + "LEVEL" + std::to_string(n) + ".json: ok\n";
  EXPECT_EQ(out, expected + scenes + "LEVEL12.json: w2: missing (waypoint of the landing approach)\n");
  // A scene that does not exist gives status 2, distinct from the 1 of a scene with problems.
  EXPECT_EQ(run("--check-scene " + scenes + "LEVEL99.json", out), 2);

  // A value of the wrong kind: the file once, the path and the line the value stands on.
  json typo = good;
  typo["objects"][3]["position"] = "high";
  const std::string typoText = typo.dump(1);
  // This overwrites a good level, so it has to come after the run over the whole list, which
  // expects LEVEL3 to be ok.
  std::ofstream(assets.dir + "/scenes/LEVEL3.json") << typoText;
  const std::size_t at = typoText.find("\"high\"");
  const long line = 1 + std::count(typoText.begin(), typoText.begin() + static_cast<long>(at), '\n');
  EXPECT_EQ(run("--check-scene " + scenes + "LEVEL3.json", out), 1);
  EXPECT_EQ(out, scenes + "LEVEL3.json: /objects/3/position: expected an array of 3 numbers (line " + std::to_string(line) + ")\n");
}

}  // namespace
