#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/GameRun.h"

// A throw-away game data folder with the built images, sounds and prefabs and this suite's
// fixture scenes, copied under the name a test wants (a level's number comes from the name).
struct DriveAssets {
  std::string dir;

  DriveAssets() {
    namespace fs = std::filesystem;
    std::random_device rd;
    dir = (fs::temp_directory_path() / ("rwd-drive-" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(dir + "/scenes");
    for (const char* sub : {"ui", "sounds", "prefabs"}) {
      const fs::path from = fs::path(RWD_DEFAULT_ASSETS) / sub;
      if (fs::exists(from)) fs::create_directory_symlink(from, fs::path(dir) / sub);
    }
  }
  ~DriveAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  DriveAssets(const DriveAssets&) = delete;
  DriveAssets& operator=(const DriveAssets&) = delete;

  // Copies fixtures/scenes/<fixture>.json as scene `as`, after `edit` changed it.
  void scene(const std::string& fixture, const std::string& as, const std::function<void(nlohmann::json&)>& edit = {}) {
    std::ifstream in(std::string(RWD_TEST_DIR) + "/fixtures/scenes/" + fixture + ".json");
    nlohmann::json j = nlohmann::json::parse(in);
    if (edit) edit(j);
    std::ofstream(dir + "/scenes/" + as + ".json") << j.dump(1);
  }
  void use(GameRun& run) const { run.options.assetsDir = dir; }
};

// A live object of the running scene by name, hidden ones included; null before the first scene.
inline rwd::SceneObject* objectNamed(rwd::Engine& e, const std::string& name) {
  return e.scenes && e.scenes->hasActive() ? e.scenes->findIncludingHidden(name) : nullptr;
}

template <class T>
T* componentOn(rwd::Engine& e, const std::string& name) {
  rwd::SceneObject* o = objectNamed(e, name);
  return o ? o->getComponent<T>() : nullptr;
}
