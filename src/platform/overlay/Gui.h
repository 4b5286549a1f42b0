#pragma once

namespace rwd {

// The immediate-mode GUI pass: labels, image buttons, repeat buttons and rotated images
// drawn by behaviours' onGui hooks. Rectangles have their origin top-left.
class Gui {
 public:
  // Engine side: starts and ends the pass of a frame.
  void beginPass();
  void endPass();
};

}  // namespace rwd
