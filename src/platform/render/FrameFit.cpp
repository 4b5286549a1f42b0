/*
 * Fits one rectangle into another with its shape kept, and maps points back through that fit.
 * fit() stores sizes of at least 1, which keeps the divisions in toFrame() away from zero.
 */
#include "platform/render/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace rwd {

FrameFit FrameFit::fit(int frameW, int frameH, int outW, int outH) {
  frameW = std::max(frameW, 1);
  frameH = std::max(frameH, 1);
  outW = std::max(outW, 1);
  outH = std::max(outH, 1);
  FrameFit f;
  f.frameW = frameW;
  f.frameH = frameH;
  f.outW = outW;
  f.outH = outH;
  if (frameW == outW && frameH == outH) {
    f.w = outW;
    f.h = outH;
    return f;
  }
  // The smaller ratio lets both sides fit: 800x600 in 1920x1080 gives min(2.4, 1.8) = 1.8, so
  // 1440x1080 with x = 240.
  const double scale = std::min(static_cast<double>(outW) / frameW, static_cast<double>(outH) / frameH);
  f.w = std::clamp(static_cast<int>(std::lround(frameW * scale)), 1, outW);
  f.h = std::clamp(static_cast<int>(std::lround(frameH * scale)), 1, outH);
  f.x = (outW - f.w) / 2;
  f.y = (outH - f.h) / 2;
  return f;
}

glm::vec2 FrameFit::toFrame(glm::vec2 point, glm::vec2 extent) const {
  const float ow = static_cast<float>(outW), oh = static_cast<float>(outH);
  const float ex = extent.x > 0.f ? extent.x : 1.f, ey = extent.y > 0.f ? extent.y : 1.f;
  // Multiplied before dividing, so whole pixels of an unscaled window map exactly.
  const float px = point.x * ow / ex;
  // Output y runs down and frame y runs up, hence the flip.
  const float py = oh - point.y * oh / ey;
  return {(px - static_cast<float>(x)) * static_cast<float>(frameW) / static_cast<float>(w),
          (py - static_cast<float>(y)) * static_cast<float>(frameH) / static_cast<float>(h)};
}

}  // namespace rwd
