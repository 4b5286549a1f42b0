/*
 * Loads a fixture scene and advances it by hand, one frame() call at a time. The scenes pointer
 * and engine.scenes must be set first, by start() or by the test itself. Each frame applies a
 * waiting scene change, then runs input, fixed steps, the frame step, routines and gui.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "support/LogCapture.h"

// The core services and a frame loop without physics or drawing, over the fixture scenes.
struct Harness : rwd::CoreServices {
  std::unique_ptr<rwd::SceneManager> scenes;
  LogCapture log;

  // Drops the scenes while the log still exists; by member order alone the log would be destroyed
  // first.
  ~Harness() { scenes.reset(); }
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
};
