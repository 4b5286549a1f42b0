#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

// The core services and a frame loop without physics or drawing, over the fixture scenes.
struct Harness : rwd::CoreServices {
  std::unique_ptr<rwd::SceneManager> scenes;
  std::vector<std::string> log;

  Harness() {
    rwd::Log::setSink([this](rwd::LogLevel, std::string_view l) { log.emplace_back(l); });
  }
  ~Harness() {
    scenes.reset();
    rwd::Log::setSink({});
  }
  void start(const std::string& scene) {
    scenes = std::make_unique<rwd::SceneManager>(engine, std::string(RWD_TEST_DIR) + "/fixtures");
    engine.scenes = scenes.get();
    std::string err;
    if (!scene.empty() && !scenes->loadNow(scene, err)) throw std::runtime_error(err);
  }
  void frame(float dt = 1.f / 60.f) {
    scenes->applyPending();
    input.beginFrame(dt);
    const int steps = clock.beginFrame(dt);
    for (int i = 0; i < steps; ++i) {
      clock.setInFixedStep(true);
      scenes->runPhysicsStep();
      clock.setInFixedStep(false);
    }
    scenes->runFrame();
    routines.tick(clock.timePrecise());
    scenes->runGui();
    scenes->endFrame();
  }
  bool logged(const std::string& needle) const {
    for (auto& l : log) {
      if (l.find(needle) != std::string::npos) return true;
    }
    return false;
  }
};
