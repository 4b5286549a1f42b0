#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/RenderClasses.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

// The scene services with the render classes registered, over a folder of scene files; log
// lines are captured for the tests.
struct RenderHarness {
  rwd::Clock clock;
  rwd::Input input;
  rwd::Screen screen;
  rwd::Routines routines;
  rwd::ClassRegistry registry;
  rwd::Engine engine;
  std::unique_ptr<rwd::SceneManager> scenes;
  std::vector<std::string> log;

  explicit RenderHarness(const std::string& assetsDir = std::string(RWD_TEST_DIR) + "/fixtures") {
    engine.clock = &clock;
    engine.input = &input;
    engine.screen = &screen;
    engine.routines = &routines;
    engine.registry = &registry;
    rwd::registerRenderClasses(registry);
    rwd::Log::setSink([this](rwd::LogLevel, std::string_view l) { log.emplace_back(l); });
    scenes = std::make_unique<rwd::SceneManager>(engine, assetsDir);
    engine.scenes = scenes.get();
  }
  ~RenderHarness() {
    scenes.reset();
    rwd::Log::setSink({});
  }
  // Builds a scene now; false with `error` when its file is bad.
  bool load(const std::string& name, std::string& error) { return scenes->loadNow(name, error); }
  rwd::Scene& scene() { return scenes->active(); }
  int logged(const std::string& needle) const {
    int n = 0;
    for (auto& l : log) n += l.find(needle) != std::string::npos;
    return n;
  }
};
