#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "support/GameRun.h"

// A throw-away game data folder for one test: the built images, sounds and prefabs, and the
// fixture scenes of the including suite (RWD_TEST_DIR/fixtures/scenes) copied under the scene
// names the test wants ("LEVEL3"), so a level's number and its day or night set come from the
// copy's name.
struct FixtureAssets {
  std::string dir;

  explicit FixtureAssets(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device rd;
    dir = (fs::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(dir + "/scenes");
    for (const char* sub : {"ui", "sounds", "prefabs"}) {
      const fs::path from = fs::path(RWD_DEFAULT_ASSETS) / sub;
      if (fs::exists(from)) fs::create_directory_symlink(from, fs::path(dir) / sub);
    }
  }
  ~FixtureAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

  // Copies fixtures/scenes/<fixture>.json as scene `as`, after `edit` changed it.
  void scene(const std::string& fixture, const std::string& as, const std::function<void(nlohmann::json&)>& edit = {}) {
    std::ifstream in(std::string(RWD_TEST_DIR) + "/fixtures/scenes/" + fixture + ".json");
    nlohmann::json j = nlohmann::json::parse(in);
    if (edit) edit(j);
    std::ofstream(dir + "/scenes/" + as + ".json") << j.dump(1);
  }
  // Points a run at this folder.
  void use(GameRun& run) const { run.options.assetsDir = dir; }
};
