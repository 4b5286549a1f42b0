#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/GameRun.h"

// A throw-away game data folder for one test: the built images, sounds and prefabs, and the
// fixture scenes of this suite copied under the scene names the test wants ("LEVEL3"), so that a
// level's number and its day or night set come from the copy's name.
struct LevelAssets {
  std::string dir;

  LevelAssets() {
    namespace fs = std::filesystem;
    std::random_device rd;
    dir = (fs::temp_directory_path() / ("rwd-level-" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(dir + "/scenes");
    for (const char* sub : {"ui", "sounds", "prefabs"}) {
      const fs::path from = fs::path(RWD_DEFAULT_ASSETS) / sub;
      if (fs::exists(from)) fs::create_directory_symlink(from, fs::path(dir) / sub);
    }
    for (const char* result : {"levelcomplete", "levelfail", "gamewin"}) scene(result, result);
  }
  ~LevelAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  LevelAssets(const LevelAssets&) = delete;
  LevelAssets& operator=(const LevelAssets&) = delete;

  // Copies tests/level/fixtures/scenes/<fixture>.json as scene `as`, after `edit` changed it.
  void scene(const std::string& fixture, const std::string& as, const std::function<void(nlohmann::json&)>& edit = {}) {
    std::ifstream in(std::string(RWD_TEST_DIR) + "/fixtures/scenes/" + fixture + ".json");
    nlohmann::json j = nlohmann::json::parse(in);
    if (edit) edit(j);
    std::ofstream(dir + "/scenes/" + as + ".json") << j.dump(1);
  }
  // Points a run at this folder.
  void use(GameRun& run) const { run.options.assetsDir = dir; }
};

// The scene object of that name in the fixture JSON (top level).
inline nlohmann::json& fixtureObject(nlohmann::json& scene, const std::string& name) {
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") == name) return o;
  }
  throw std::runtime_error("no object " + name + " in the fixture");
}

inline rwd::SceneObject* findObject(rwd::Engine& e, const std::string& name) {
  return e.scenes && e.scenes->hasActive() ? e.scenes->findIncludingHidden(name) : nullptr;
}
