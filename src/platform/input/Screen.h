#pragma once

namespace rwd {

// The size of the drawing surface in pixels (W and H of the screen layouts).
struct Screen {
  int width = 1280;
  int height = 720;
};

}  // namespace rwd
