#pragma once
#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/overlay/TextAlign.h"
#include "platform/scene/Behaviour.h"

namespace rwd {

// One line of text laid over the 3D view. Scene values: "anchor" [fx, fy] (fractions of the
// screen, origin bottom-left), "offset" [dx, dy] pixels added to the anchor point, "text",
// "font" (a game font name), "size" (points), "heightShare" (when above 0, the size is this share
// of the screen's height instead, so a title keeps its proportions in any window), "color"
// [r, g, b, a], "layer" (drawn with the
// widgets by layer, above a widget of the same layer) and "alignment" (which point of the
// text sits on the anchor point: "upperleft" by default, "middlecenter", "lowerright", ...).
class ScreenText : public Behaviour {
 public:
  // Point size of a text whose scene gives none.
  static constexpr int kDefaultSize = 16;

  glm::vec2 anchor{0.f};                       // fractions of W and H, origin bottom-left
  glm::vec2 offset{0.f};                       // pixels added to the anchor point
  std::string text;                            // the line shown; empty draws nothing
  std::string font;                            // a game font name; empty is the default face
  int size = kDefaultSize;                     // points
  float heightShare = 0.f;                     // > 0: the size as a share of the screen height
  // The point size on a screen `height` pixels high.
  int pointSize(int height) const {
    return heightShare > 0.f ? std::max(1, static_cast<int>(heightShare * static_cast<float>(height))) : size;
  }
  glm::vec4 color{1.f};                        // a is the opacity
  float layer = 0.f;                           // drawing order shared with the widgets
  TextAlign alignment = TextAlign::UpperLeft;  // which point of the text sits on the anchor point

  // The anchor point plus the pixel offset, in screen pixels (origin bottom-left).
  glm::vec2 screenPoint(int width, int height) const;
  // Bottom-left corner rectangle (x, y, w, h) of a text of `textSize` pixels placed at the
  // screen point by the alignment.
  glm::vec4 screenRect(int width, int height, glm::vec2 textSize) const;

  // Shown in the hierarchy and enabled.
  bool shown() const;
  // Replaces the line shown.
  void setText(std::string t) { text = std::move(t); }
  // Replaces the pixel offset.
  void setOffset(const glm::vec2& o) { offset = o; }
  // Replaces the colour (a is the opacity) and the anchor.
  void setColor(const glm::vec4& c) { color = c; }
  void setAnchor(const glm::vec2& a) { anchor = a; }
};

}  // namespace rwd
