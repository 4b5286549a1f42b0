/*
 * Turns the frame's touches into presses and lets each widget call draw its quad and answer from
 * those presses at once. beginPass refreshes the press list from the Input, the widget calls read
 * and extend it, and endPass drops the finished ones, so each frame's calls belong between the
 * two. Drawing and hit testing share one orientation matrix, which keeps a turned button and its
 * touch area together. A press remembers the buttons it began on, by rectangle and image or text,
 * and a button reports true only when it finds itself there.
 */
#include "platform/overlay/Gui.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/Text.h"

namespace rwd {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
}  // namespace

Gui::Gui(Input& input, Screen& screen, OverlayDrawList& out, Text* text)
    : input_(input), screen_(screen), out_(out), text_(text) {}

void Gui::beginPass() {
  inPass_ = true;
  matrix_ = glm::mat3(1.f);
  const std::vector<Touch>& touches = input_.touches();
  // A finger that left the list without an end (input dropped) takes its press with it.
  std::erase_if(presses_, [&](const Press& p) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.finger; });
  });
  for (const Touch& t : touches) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
      // A finger id that begins again replaces its old press, which therefore can't click any
      // more.
      if (it != presses_.end()) presses_.erase(it);
      Press p;
      p.finger = t.fingerId;
      p.start = p.now = t.position;
      p.fresh = true;
      presses_.push_back(std::move(p));
      continue;
    }
    if (it == presses_.end()) continue;  // began before the GUI saw it (no pass that frame)
    it->now = t.position;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      it->ending = true;
      it->canceled = t.phase == TouchPhase::Canceled;
    }
  }
}

void Gui::endPass() {
  inPass_ = false;
  matrix_ = glm::mat3(1.f);
  // Lifted presses stay in the list through the whole pass so that clicked() can see them, and go
  // only here.
  std::erase_if(presses_, [](const Press& p) { return p.ending; });
  // From the next pass on, track() ignores these presses, so a button drawn later can't claim
  // them.
  for (Press& p : presses_) p.fresh = false;
}

glm::vec2 Gui::screenToGui(glm::vec2 p) const { return {p.x, static_cast<float>(screen_.height) - p.y}; }

glm::vec2 Gui::guiToScreen(glm::vec2 p) const { return {p.x, static_cast<float>(screen_.height) - p.y}; }

glm::vec4 Gui::guiRectToScreen(const glm::vec4& r) const {
  // The screen rectangle starts at its bottom edge, hence the height is taken off too: on a 600
  // pixel high screen (10, 20, 40, 30) becomes (10, 550, 40, 30).
  return {r.x, static_cast<float>(screen_.height) - r.y - r.w, r.z, r.w};
}

bool Gui::contains(const glm::vec4& rect, glm::vec2 p) {
  // The right and bottom edges are outside, so of two boxes meeting at x = 10 only the right one
  // holds a point there.
  return p.x >= rect.x && p.x < rect.x + rect.z && p.y >= rect.y && p.y < rect.y + rect.w;
}

glm::vec4 Gui::inner(const glm::vec4& rect, const GuiStyle& style) {
  const GuiMargin& m = style.margin;
  return {rect.x + m.left, rect.y + m.top, rect.z - m.left - m.right, rect.w - m.top - m.bottom};
}

bool Gui::hits(const glm::vec4& rect, glm::vec2 screenPoint) const {
  const glm::vec3 g(screenToGui(screenPoint), 1.f);
  // The rectangle is given in the coordinates before the turn, so the point is turned back instead
  // of turning the rectangle.
  const glm::vec3 local = glm::inverse(matrix_) * g;
  return contains(rect, {local.x, local.y});
}

void Gui::rotateAroundPivot(float angleDeg, glm::vec2 pivot) {
  const float a = angleDeg * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  // With y pointing down, the standard rotation turns clockwise on screen for positive angles.
  glm::mat3 turn(1.f);
  turn[0][0] = c;
  turn[0][1] = s;
  turn[1][0] = -s;
  turn[1][1] = c;
  glm::mat3 to(1.f), back(1.f);
  to[2] = glm::vec3(pivot, 1.f);
  back[2] = glm::vec3(-pivot, 1.f);
  // Read from right to left: the earlier orientation comes first, then the turn about the pivot,
  // so the pivot isn't affected by earlier turns. With 90 degrees about (100, 100), the point
  // (110, 100) goes to (10, 0), then (0, 10), then (100, 110), which is below the pivot.
  matrix_ = to * turn * back * matrix_;
}

void Gui::drawTexture(const glm::vec4& rect, std::string_view image, const glm::vec4& tint) {
  if (!inPass_) return;
  // The quad carries one turn about one point, so the orientation is split into: scale the
  // rectangle about its centre, move the centre where the matrix takes it, turn about it.
  const glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  const glm::vec3 moved = matrix_ * glm::vec3(centre, 1.f);
  // The length of each matrix column is the scale along that axis; a pure turn gives 1.
  const float sx = glm::length(glm::vec2(matrix_[0]));
  const float sy = glm::length(glm::vec2(matrix_[1]));
  const float angle = std::atan2(matrix_[0][1], matrix_[0][0]) * kRadToDeg;
  const glm::vec2 size(rect.z * sx, rect.w * sy);
  const glm::vec4 placed(moved.x - size.x * 0.5f, moved.y - size.y * 0.5f, size.x, size.y);

  OverlayQuad q;
  q.rect = guiRectToScreen(placed);
  q.texture = std::string(image);
  q.tint = tint;
  // Rounding left over from turning and turning back counts as upright.
  q.angleDeg = std::abs(angle) < 1e-4f ? 0.f : angle;
  // The quad is already centred on this point, so its own turn leaves the centre where the matrix
  // put it.
  q.pivot = guiToScreen({moved.x, moved.y});
  out_.quads.push_back(std::move(q));
}

void Gui::drawRotated(const glm::vec4& rect, std::string_view image, float angleDeg, glm::vec2 pivot) {
  const glm::mat3 kept = matrix_;
  rotateAroundPivot(angleDeg, pivot);
  drawTexture(rect, image);
  matrix_ = kept;
}

void Gui::drawText(const glm::vec4& box, std::string_view text, const GuiStyle& style) {
  if (!text_ || text.empty()) return;
  const Text::Entry* e = text_->get(text, style.font, style.effectiveFontSize());
  if (!e) return;
  const glm::vec2 size(e->size);
  // The box only places the text: the quad keeps the texture's pixel size, so a long line is
  // neither shrunk nor clipped here.
  const glm::vec2 at = alignInBox(style.alignment, box, size);
  drawTexture({at.x, at.y, size.x, size.y}, e->texture, style.textColor);
}

void Gui::label(const glm::vec4& rect, std::string_view text, const GuiStyle& style) {
  if (!inPass_) return;
  drawText(inner(rect, style), text, style);
}

void Gui::track(const glm::vec4& rect, std::string_view image) {
  for (Press& p : presses_) {
    // Overlapping buttons each record the press, so one finger can click both.
    if (p.fresh && hits(rect, p.start)) p.beganOn.push_back(ButtonId{rect, std::string(image)});
  }
}

bool Gui::clicked(const glm::vec4& rect, std::string_view image) {
  track(rect, image);
  const ButtonId id{rect, std::string(image)};
  for (const Press& p : presses_) {
    // The finger may leave the button and come back, since only the beginning and the release
    // point count.
    if (!p.ending || p.canceled || !hits(rect, p.now)) continue;
    if (std::find(p.beganOn.begin(), p.beganOn.end(), id) != p.beganOn.end()) return true;
  }
  return false;
}

bool Gui::heldOn(const glm::vec4& rect, std::string_view image) {
  // Tracking comes first so that a press counts as held in the very pass in which it begins.
  track(rect, image);
  const ButtonId id{rect, std::string(image)};
  for (const Press& p : presses_) {
    if (p.ending || !hits(rect, p.now)) continue;
    if (std::find(p.beganOn.begin(), p.beganOn.end(), id) != p.beganOn.end()) return true;
  }
  return false;
}

bool Gui::button(const glm::vec4& rect, std::string_view image, const GuiStyle& style) {
  if (!inPass_) return false;
  drawTexture(inner(rect, style), image);
  // Presses use the full rectangle, margin included: with margins of 4 a 100 by 40 button draws
  // its image at 92 by 32.
  return clicked(rect, image);
}

bool Gui::textButton(const glm::vec4& rect, std::string_view text, const GuiStyle& style) {
  if (!inPass_) return false;
  if (!style.background.empty() || style.backgroundColor.a > 0.f) {
    // An image is drawn untinted; without one, the empty texture name lets the background colour
    // fill the box.
    drawTexture(rect, style.background, style.background.empty() ? style.backgroundColor : glm::vec4(1.f));
  }
  drawText(inner(rect, style), text, style);
  // The text takes the image's place in the button's identity, so a caption that changes during a
  // press loses that press.
  return clicked(rect, text);
}

bool Gui::repeatButton(const glm::vec4& rect, std::string_view image, const GuiStyle& style) {
  if (!inPass_) return false;
  drawTexture(inner(rect, style), image);
  return heldOn(rect, image);
}

}  // namespace rwd
