#pragma once
#include <glm/vec2.hpp>

namespace rwd {

// Where a frame of one size sits when shown in an output (a window) of another: scaled to fit
// whole, centred, with bars on the two sides that are left over. Screens lay themselves out
// for the size they had when their scene started, so a window resized during a scene shows
// that frame scaled instead of a layout that no longer matches it.
struct FrameFit {
  // The frame's rectangle in output pixels, origin bottom-left.
  int x = 0, y = 0, w = 1, h = 1;
  // The two sizes it was fitted for (at least 1 each).
  int frameW = 1, frameH = 1, outW = 1, outH = 1;

  // Fits a frameW x frameH frame into an outW x outH output (sizes below 1 count as 1).
  static FrameFit fit(int frameW, int frameH, int outW, int outH);
  // A point of the output, measured in a unit in which the whole output is `extent` with the
  // origin top-left (window points for the mouse, fractions for fingers), in frame pixels
  // with the origin bottom-left; outside the frame for a point on a bar.
  glm::vec2 toFrame(glm::vec2 point, glm::vec2 extent) const;
};

}  // namespace rwd
