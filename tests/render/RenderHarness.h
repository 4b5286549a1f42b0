#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderClasses.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "support/LogCapture.h"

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
  LogCapture log;

  explicit RenderHarness(const std::string& assetsDir = std::string(RWD_TEST_DIR) + "/fixtures") {
    engine.clock = &clock;
    engine.input = &input;
    engine.screen = &screen;
    engine.routines = &routines;
    engine.registry = &registry;
    rwd::registerRenderClasses(registry);
    scenes = std::make_unique<rwd::SceneManager>(engine, assetsDir);
    engine.scenes = scenes.get();
  }
  ~RenderHarness() { scenes.reset(); }
  // Builds a scene now; false with `error` when its file is bad.
  bool load(const std::string& name, std::string& error) { return scenes->loadNow(name, error); }
  rwd::Scene& scene() { return scenes->active(); }
};
