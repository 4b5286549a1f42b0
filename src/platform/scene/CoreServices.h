#pragma once
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Settings.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

namespace rwd {

// The services every run needs whatever its mode (clock, input, screen, routines, class
// registry, settings), already wired into an Engine. The composition root adds the others
// (drawing, text, GUI, sound, physics, store, device, web, ads), real or null for the mode;
// tests and benchmarks of the core alone use it as it is.
struct CoreServices {
  Clock clock;
  Input input;
  Screen screen;
  Routines routines;
  ClassRegistry registry;
  Settings settings;
  Engine engine;

  CoreServices() {
    engine.clock = &clock;
    engine.input = &input;
    engine.screen = &screen;
    engine.routines = &routines;
    engine.registry = &registry;
    engine.settings = &settings;
  }
  CoreServices(const CoreServices&) = delete;
  CoreServices& operator=(const CoreServices&) = delete;
};

}  // namespace rwd
