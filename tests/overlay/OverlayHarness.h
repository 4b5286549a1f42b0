#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/OverlayClasses.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/render/Textures.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

// Textures that keep every image put into them, so tests can look at rendered text.
struct KeepingTextures : rwd::Textures {
  std::map<std::string, rwd::ImageData, std::less<>> images;
  int puts = 0;
  bool has(std::string_view name) override { return images.find(name) != images.end(); }
  glm::ivec2 size(std::string_view name) override {
    auto it = images.find(name);
    return it == images.end() ? glm::ivec2(0) : glm::ivec2(it->second.width, it->second.height);
  }
  void put(std::string_view name, rwd::ImageData image) override {
    ++puts;
    images[std::string(name)] = std::move(image);
  }
};

// The core services with the overlay classes registered, over the fixture scenes.
struct OverlayHarness : rwd::CoreServices {
  std::unique_ptr<rwd::SceneManager> scenes;

  OverlayHarness() {
    rwd::registerOverlayClasses(registry);
    scenes = std::make_unique<rwd::SceneManager>(engine, std::string(RWD_TEST_DIR) + "/fixtures");
    engine.scenes = scenes.get();
  }
  ~OverlayHarness() { scenes.reset(); }
  // Builds a fixture scene now; an error fails the calling test.
  bool load(const std::string& name, std::string& error) { return scenes->loadNow(name, error); }
};
