#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace rwd {

// One textured rectangle drawn over the 3D view. The overlay fills a list of these every
// frame (widgets by layer, then the GUI pass in call order); the renderer draws them in order.
struct OverlayQuad {
  glm::vec4 rect{0.f};               // x, y, w, h in screen pixels, origin bottom-left
  std::string texture;               // texture name (see Textures); empty draws the tint alone
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1 with v0 the top row of the image
  glm::vec4 tint{1.f};               // multiplies the image; a is the opacity
  float angleDeg = 0.f;              // turn about `pivot`, positive clockwise on screen
  glm::vec2 pivot{0.f};              // screen pixels, origin bottom-left
};

struct OverlayDrawList {
  std::vector<OverlayQuad> quads;
  void clear() { quads.clear(); }
};

}  // namespace rwd
