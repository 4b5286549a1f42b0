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

  // What a host's test reads while the run goes on: every shared game value, the scene, the
  // frame count (what --state-out writes at the end) and the frame's size as JSON; the screen rectangle of
  // the widget of object `name` (x, y from the bottom left, width, height, in the frame's
  // pixels), false when no such widget stands in the scene.
  std::string stateJson() const;
  bool widgetRect(const std::string& name, float rect[4]) const;
  // Where the scene's main camera draws a world point, in the frame's pixels (x, y from the
  // bottom left); false without a camera.
  bool screenPoint(const float world[3], float point[2]) const;
  // The world position of the object `name` (shown or hidden); false when there is none.
  bool objectPosition(const std::string& name, float world[3]) const;
  // The saved progress's integer under `key` (0 when none).
  int savedInt(const std::string& key) const;
  // From now on each frame lasts `seconds` of game time whatever the real clock says (a host
  // stepping frames one by one for a repeatable test).
  void setFrameSeconds(float seconds);
  // Called after every frame with the frame number (tests inspect or drive the game).
  std::function<void(std::int64_t frame, Engine& engine)> afterFrame;
  // Called once after the game's classes joined the registry (tests add classes of their own).
  std::function<void(ClassRegistry&)> registerExtra;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rwd
