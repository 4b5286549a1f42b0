#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/overlay/GuiStyle.h"

namespace rwd {

class Input;
struct Screen;
struct OverlayDrawList;
class Text;

// The immediate-mode GUI pass: labels, image buttons, repeat buttons and rotated images drawn
// by behaviours' onGui hooks. Rectangles (x, y, w, h) have their origin top-left with y
// downward: a rectangle covers screen rows H - y - h up to H - y. A point lies in a rectangle
// when x <= px < x + w and y <= py < y + h. Buttons answer every finger of the Input: a press
// counts for a button only when it began on that button while the button was drawn (in the
// pass of the frame the press began), so a button that appears under a finger already down is
// not clicked by it. The drawings go to the overlay's draw list after the widgets, in call
// order. Outside a pass nothing is drawn and every button reports false.
class Gui {
 public:
  // `text` renders labels (headless runs get NullText, which draws none); buttons work either way.
  Gui(Input& input, Screen& screen, OverlayDrawList& out, Text* text = nullptr);

  // Engine side: starts the pass of a frame (after the widgets were collected).
  void beginPass();
  // Engine side: ends the pass; the drawing orientation is put back upright.
  void endPass();
  // True between beginPass and endPass.
  bool inPass() const { return inPass_; }

  // Draws `text` in the rectangle, inside the style's margin, placed by its alignment.
  void label(const glm::vec4& rect, std::string_view text, const GuiStyle& style = {});
  // Draws the image inside the style's margin; true in the pass in which a press of any finger
  // that began on the shown button is released on it.
  bool button(const glm::vec4& rect, std::string_view image, const GuiStyle& style = {});
  // Draws the style's background and the text; clicks as button() does.
  bool textButton(const glm::vec4& rect, std::string_view text, const GuiStyle& style = GuiStyle::textButton());
  // Draws the image; true in every pass while a press that began on it is held on it.
  bool repeatButton(const glm::vec4& rect, std::string_view image, const GuiStyle& style = {});
  // Draws the image stretched over the rectangle, multiplied by `tint`.
  void drawTexture(const glm::vec4& rect, std::string_view image, const glm::vec4& tint = glm::vec4(1.f));
  // Draws the image turned by `angleDeg` (positive clockwise on screen) about `pivot` (a GUI
  // point); the turn applies to this drawing only.
  void drawRotated(const glm::vec4& rect, std::string_view image, float angleDeg, glm::vec2 pivot);

  // The drawing orientation that later drawings and buttons of this pass go through; a
  // behaviour may keep it, turn it and put it back.
  const glm::mat3& matrix() const { return matrix_; }
  // Puts back an orientation kept earlier with matrix().
  void setMatrix(const glm::mat3& m) { matrix_ = m; }
  // Turns the drawing orientation by `angleDeg` (clockwise on screen) about a GUI point.
  void rotateAroundPivot(float angleDeg, glm::vec2 pivot);

  // A screen point (origin bottom-left) in GUI coordinates (x, H - y), and back.
  glm::vec2 screenToGui(glm::vec2 p) const;
  glm::vec2 guiToScreen(glm::vec2 p) const;
  // A GUI rectangle as a screen rectangle (x, H - y - h, w, h).
  glm::vec4 guiRectToScreen(const glm::vec4& r) const;
  // The point-in-rectangle rule of the GUI pass.
  static bool contains(const glm::vec4& rect, glm::vec2 p);

 private:
  // The rectangle inside the style's margin.
  static glm::vec4 inner(const glm::vec4& rect, const GuiStyle& style);
  // True when the screen point, taken back through the drawing orientation, lies in `rect`.
  bool hits(const glm::vec4& rect, glm::vec2 screenPoint) const;
  void drawText(const glm::vec4& box, std::string_view text, const GuiStyle& style);
  // A button as the pass knows it: the same rectangle and image from pass to pass.
  struct ButtonId {
    glm::vec4 rect{0.f};
    std::string image;
    bool operator==(const ButtonId&) const = default;
  };
  // One finger's press, from the frame it began to the frame it ended.
  struct Press {
    int finger = 0;
    glm::vec2 start{0.f};           // screen pixels, where the press began
    glm::vec2 now{0.f};             // screen pixels, this frame
    bool fresh = false;             // began this frame
    bool ending = false;            // lifted (or taken away) this frame
    bool canceled = false;          // taken away by the system (focus lost, a gesture): no click
    std::vector<ButtonId> beganOn;  // the shown buttons the press began on
  };

  // Notes the button for the presses that began on it in this pass.
  void track(const glm::vec4& rect, std::string_view image);
  bool clicked(const glm::vec4& rect, std::string_view image);
  bool heldOn(const glm::vec4& rect, std::string_view image);

  Input& input_;
  Screen& screen_;
  OverlayDrawList& out_;
  Text* text_;
  glm::mat3 matrix_{1.f};
  bool inPass_ = false;
  std::vector<Press> presses_;
};

}  // namespace rwd
