#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace rwd {

// Where a text sits in its box: three rows (upper, middle, lower) by three columns.
enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Reads a scene spelling ("upperleft", "MiddleCenter", "lower_right"; case and '_' ignored);
// false for an unknown name, `out` then unchanged.
bool parseTextAlign(std::string_view name, TextAlign& out);

// Top-left corner of a `size` box placed in `box` (x, y, w, h, origin top-left, y down) by the
// alignment; used by GUI labels.
glm::vec2 alignInBox(TextAlign align, const glm::vec4& box, const glm::vec2& size);

}  // namespace rwd
