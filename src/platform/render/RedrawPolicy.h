#pragma once
#include "platform/overlay/OverlayDrawList.h"

namespace rwd {

// Whether a window's frame is drawn at all: a screen that does not change (a card, the pause
// panel, a result screen whose tweens have ended) is drawn again only when something happens
// that may change it, and once a second besides (anything the list below misses shows within a
// second). Offscreen and headless runs draw every frame and do not ask.
class RedrawPolicy {
 public:
  static constexpr double kIdleRefreshSeconds = 1.0;

  // What happened in a frame.
  struct Frame {
    bool moving3D = false;       // the 3D scene differs from the last frame's (a camera, a mesh or a light moved)
    bool animating = false;      // a tween runs (with game time running)
    bool input = false;          // a key, button or finger is down or changed
    bool sceneStarted = false;   // a new scene became active
    bool windowChanged = false;  // the window was uncovered, restored or resized
    bool screenshot = false;     // the frame's picture is to be written
  };

  // True when the frame at `nowSeconds` (any steady clock) is to be drawn; `overlay` is the
  // frame's overlay list, compared with the one last drawn. A drawn frame is remembered.
  bool shouldDraw(const Frame& f, const OverlayDrawList& overlay, double nowSeconds);

 private:
  static bool sameQuads(const OverlayDrawList& a, const OverlayDrawList& b);
  OverlayDrawList last_;
  double lastDrawn_ = 0.0;
  bool drawnOnce_ = false;
};

}  // namespace rwd
