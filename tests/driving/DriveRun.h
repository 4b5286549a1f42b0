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
#include "support/FixtureAssets.h"
#include "support/GameRun.h"

// A throw-away game data folder with this suite's fixture scenes.
struct DriveAssets : FixtureAssets {
  DriveAssets() : FixtureAssets("rwd-drive-") {}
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

// True when the run wrote exactly this log line.
inline bool loggedLine(const GameRun& run, const std::string& line) {
  for (const std::string& l : run.log) {
    if (l == line) return true;
  }
  return false;
}
