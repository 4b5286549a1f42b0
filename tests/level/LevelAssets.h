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
#include "support/FixtureAssets.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

// Fixture scenes of this suite, with the result scenes a level loads at its end.
struct LevelAssets : FixtureAssets {
  LevelAssets() : FixtureAssets("rwd-level-") {
    for (const char* result : {"levelcomplete", "levelfail", "gamewin"}) scene(result, result);
  }
};

// The scene object of that name in the fixture JSON (top level).
inline nlohmann::json& fixtureObject(nlohmann::json& scene, const std::string& name) {
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") == name) return o;
  }
  throw std::runtime_error("no object " + name + " in the fixture");
}
