// Damaged game data must give a clear error or a playable scene, never a crash: the real level
// and aircraft files are damaged in many seeded ways and each result is run headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every value of a JSON tree, addressed by pointer, so one can be picked at random.
void collect(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) collect(v, at / k, out);
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) collect(j[i], at / i, out);
  }
}

// One seeded damage: a value replaced by one of the wrong type or size, a key or element
// removed, or the text cut short.
std::string damage(const json& original, std::mt19937& rng) {
  json j = original;
  std::vector<json::json_pointer> nodes;
  collect(j, json::json_pointer(), nodes);
  const auto& at = nodes[std::uniform_int_distribution<std::size_t>(1, nodes.size() - 1)(rng)];
  const json replacements[] = {nullptr,
                               -1,
                               0,
                               1e30,
                               -1e30,
                               "",
                               "x",
                               json::array(),
                               json::object(),
                               true,
                               json::array({1, 2}),
                               json::array({"a", "b", "c"})};
  switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0:
    case 1:
      j[at] = replacements[std::uniform_int_distribution<std::size_t>(0, std::size(replacements) - 1)(rng)];
      break;
    case 2: {
      json& parent = j[at.parent_pointer()];
      if (parent.is_object())
        parent.erase(at.back());
      else if (parent.is_array())
        parent.erase(parent.begin() + std::stoi(at.back()));
      break;
    }
    default: {
      std::string text = j.dump(1);
      return text.substr(0, std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng));
    }
  }
  return j.dump(1);
}

struct DamagedFolder {
  fs::path dir;
  DamagedFolder() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("rwd-damaged-" + std::to_string(rd()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / "ui", dir / "ui");
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / "sounds", dir / "sounds");
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / "content", dir / "content");
    for (auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "prefabs")) fs::copy(e.path(), dir / "prefabs");
    for (auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "scenes")) fs::copy(e.path(), dir / "scenes");
  }
  ~DamagedFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const char* kDrive = "30 down 640 360\n32 up\n40 down 1180 150 1\n90 up 1\n95 keydown left\n120 keyup left\n";

struct Case {
  const char* file;  // the file to damage, under the assets folder
  bool atStart;      // a broken scene stops the start; a broken prefab only its creation
};

class DamagedData : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedData, GivesAClearErrorOrAPlayableSceneNeverACrash) {
  DamagedFolder folder;
  const fs::path target = folder.dir / GetParam().file;
  const json original = json::parse(readText(target));
  std::mt19937 rng(20261223);
  int refused = 0;
  for (int round = 0; round < 60; ++round) {
    std::ofstream(target, std::ios::trunc) << damage(original, rng);
    GameRun run;
    run.options.assetsDir = folder.dir.string();
    const int status = run.run("LEVEL1", 150, kDrive);
    ASSERT_TRUE(status == 0 || status == 1) << "round " << round << " status " << status;
    if (status == 1) {
      ++refused;
      std::string lines;
      for (auto& l : run.log) lines += l + "\n";
      EXPECT_TRUE(run.logged(target.filename().string())) << "round " << round << ": the error must name the file\n" << lines;
    }
  }
  if (GetParam().atStart) {
    EXPECT_GT(refused, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedData,
                         ::testing::Values(Case{"scenes/LEVEL1.json", true}, Case{"prefabs/flight51.json", false},
                                           Case{"prefabs/drivingcontrols.json", true}),
                         [](const auto& param) { return fs::path(param.param.file).stem().string(); });

}  // namespace
