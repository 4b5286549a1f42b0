#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "platform/overlay/TextAlign.h"

namespace rwd {

// Inner margin of a GUI-pass box, in pixels.
struct GuiMargin {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
};

// How the GUI pass draws a label or a button: font, size in points, text colour, inner margin
// and alignment. A default style draws black text of the default size at the upper left and
// lets an image fill the whole rectangle (margin 0).
struct GuiStyle {
  // Point size used when the style names none.
  static constexpr int kDefaultFontSize = 16;

  std::string font;  // a game font name ("ALLSTAR4_2"); empty is the default face
  int fontSize = 0;  // points; 0 or less means kDefaultFontSize
  glm::vec4 textColor{0.f, 0.f, 0.f, 1.f};
  GuiMargin margin;
  TextAlign alignment = TextAlign::UpperLeft;
  std::string background;  // image behind a text button; empty draws `backgroundColor` alone
  glm::vec4 backgroundColor{0.f, 0.f, 0.f, 0.f};

  // The point size the text is drawn at.
  int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

  // The look of a text button: white centred text on a dark translucent box.
  static GuiStyle textButton() {
    GuiStyle s;
    s.textColor = {1.f, 1.f, 1.f, 1.f};
    s.alignment = TextAlign::MiddleCenter;
    s.margin = {4.f, 4.f, 4.f, 4.f};
    s.backgroundColor = {0.15f, 0.15f, 0.15f, 0.8f};
    return s;
  }
};

}  // namespace rwd
