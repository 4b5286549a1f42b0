#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "support/GameRun.h"

// A throw-away game data folder for one test: the built images, sounds, prefabs and content lists, and the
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
    for (const char* sub : {"ui", "sounds", "prefabs", "content"}) {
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
  // Gives the folder content lists of its own: the built ones after `edit` changed them (the
  // lists are {"levels": [...]} and {"default": ..., "aircraft": [...]}, as the generators write
  // them), standing in for a run of the generators over other descriptions.
  void content(const std::function<void(nlohmann::json& levels, nlohmann::json& aircraft)>& edit) {
    namespace fs = std::filesystem;
    const fs::path own = fs::path(dir) / "content";
    fs::remove(own);
    fs::create_directories(own);
    auto read = [](const char* name) {
      std::ifstream in(fs::path(RWD_DEFAULT_ASSETS) / "content" / name);
      return nlohmann::json::parse(in);
    };
    nlohmann::json levels = read("levels.json"), aircraft = read("aircraft.json");
    edit(levels, aircraft);
    std::ofstream(own / "levels.json") << levels.dump(1);
    std::ofstream(own / "aircraft.json") << aircraft.dump(1);
  }
  // Points a run at this folder.
  void use(GameRun& run) const { run.options.assetsDir = dir; }
};
