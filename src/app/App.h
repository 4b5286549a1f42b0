#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"

namespace rwd {

class SceneManager;
class ClassRegistry;
struct Engine;

// The composition root: builds every engine service for the chosen mode, registers the
// game's classes, and runs the frame loop. Tests run it in-process with headless options.
class App {
 public:
  App();
  ~App();
  // Runs the game; the process exit status (0 ok, 1 failed to start, 2 bad command line).
  int run(const Options& options);

  // The same run in steps, for a host that owns the frame loop (a browser calls one frame per
  // display refresh): begin() sets the run up and returns kRunning, or the exit status when
  // it ended already (a command-line error, --check-scene); step() runs one frame and returns
  // false once the run is over; end() finishes it and returns the exit status.
  static constexpr int kRunning = -1;
  int begin(const Options& options);
  bool step();
  int end();
  // Called after every frame with the frame number (tests inspect or drive the game).
  std::function<void(std::int64_t frame, Engine& engine)> afterFrame;
  // Called once after the game's classes joined the registry (tests add classes of their own).
  std::function<void(ClassRegistry&)> registerExtra;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rwd
