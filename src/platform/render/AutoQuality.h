#pragma once
#include <vector>

#include "platform/render/Quality.h"

namespace rwd {

// The automatic quality choice: starts at High when a level starts, measures about a second of
// its frames (after the first few, which load textures and meshes) and steps down one level
// while the median frame is slower than 30 frames a second, measuring again after each step.
// It is done when a level keeps up, or at Low.
class AutoQuality {
 public:
  static constexpr int kWarmFrames = 10;          // frames after a start or a step that are not measured
  static constexpr double kMeasureSeconds = 1.0;  // how much of the level is measured per level
  static constexpr int kMinFrames = 8;            // a measurement has at least this many frames
  static constexpr double kBudgetSeconds = 1.0 / 30.0;

  explicit AutoQuality(QualityLevel start = QualityLevel::High) : level_(start) {}
  // One frame of the level that took `seconds`; true when it stepped down (the renderer takes
  // level() from the next frame on).
  bool frame(double seconds);
  QualityLevel level() const { return level_; }
  bool done() const { return done_; }

 private:
  QualityLevel level_;
  bool done_ = false;
  int skip_ = kWarmFrames;
  double measured_ = 0.0;
  std::vector<double> frames_;
};

}  // namespace rwd
