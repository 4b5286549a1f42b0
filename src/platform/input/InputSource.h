#pragma once

namespace rwd {

// Where a frame's raw input comes from: the window's events, or nothing at all (headless runs,
// whose input comes only from a script).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Takes in the input that arrived since the last frame; false when the window was closed.
  virtual bool pump() = 0;
};

}  // namespace rwd
