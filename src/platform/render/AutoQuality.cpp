#include "platform/render/AutoQuality.h"

#include <algorithm>

namespace rwd {

bool AutoQuality::frame(double seconds) {
  if (done_) return false;
  if (skip_ > 0) {
    --skip_;
    return false;
  }
  frames_.push_back(seconds);
  measured_ += seconds;
  if (measured_ < kMeasureSeconds || static_cast<int>(frames_.size()) < kMinFrames) return false;
  // The median, so one hitch (a texture loading late, another program) does not decide it.
  std::nth_element(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2), frames_.end());
  const double median = frames_[frames_.size() / 2];
  frames_.clear();
  measured_ = 0.0;
  if (median <= kBudgetSeconds || level_ == QualityLevel::Low) {
    done_ = true;
    return false;
  }
  level_ = Quality::lower(level_);
  skip_ = kWarmFrames;
  done_ = level_ == QualityLevel::Low;  // nothing lower to try
  return true;
}

}  // namespace rwd
