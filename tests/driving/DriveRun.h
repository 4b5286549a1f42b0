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
#include "support/SceneLookup.h"

// A throw-away game data folder with this suite's fixture scenes.
struct DriveAssets : FixtureAssets {
  DriveAssets() : FixtureAssets("rwd-drive-") {}
};
