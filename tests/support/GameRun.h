#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"

namespace rwd {
struct Engine;
class ClassRegistry;
}  // namespace rwd

// Runs the whole game in-process, headless by default, with the built assets, a fresh data
// folder, an optional input script, and collects the log and the final shared state.
struct GameRun {
  rwd::Options options;
  std::vector<std::string> log;  // every log line of the run, in order
  nlohmann::json state;          // what --state-out writes: "Class.field" values, "scene", "frames", "requests"
  int status = -1;
  // Called after every frame (inspect objects, change values).
  std::function<void(std::int64_t frame, rwd::Engine&)> afterFrame;
  // Adds test classes to the registry before the first scene loads.
  std::function<void(rwd::ClassRegistry&)> registerExtra;

  GameRun();
  ~GameRun();
  // Starts in `scene` and runs `frames` frames; `script` is input-script text (may be empty).
  int run(const std::string& scene, std::int64_t frames, const std::string& script = {});
  // True when a line of the run's log contains `needle`.
  bool logged(const std::string& needle) const;
  // True when the run wrote exactly this log line.
  bool loggedLine(const std::string& line) const;
  // True when the run asked for that scene (exact spelling as asked).
  bool requested(const std::string& scene) const;
  std::string dataDir;  // a fresh folder per run, removed afterwards
};
