/*
 * Turns a widget's anchor, scale and inset into a pixel rectangle, on which hit testing and the
 * clamp to the screen both build. The rectangle is worked out afresh on each call, so a changed
 * field counts at once.
 */
#include "platform/overlay/ScreenWidget.h"

#include "platform/input/Screen.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

glm::vec4 ScreenWidget::screenRect(int width, int height) const {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Only the scale part is centred on the anchor; the inset size grows right and up. With W 800,
  // anchor 0.5, scale 0.25, inset x 10 and w 0, x is 400 - 100 + 10 = 310.
  return {anchor.x * w - scale.x * w / 2.f + inset.x, anchor.y * h - scale.y * h / 2.f + inset.y, scale.x * w + inset.z,
          scale.y * h + inset.w};
}

void ScreenWidget::keepInside(int width, int height, float margin) {
  const glm::vec4 r = screenRect(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (w <= 0.f || h <= 0.f) return;
  // With a margin of 0 or more, a widget that fits crosses at most one of the two edges, so `r`
  // needs no refresh between the tests.
  if (r.z + 2.f * margin <= w) {
    if (r.x + r.z > w) anchor.x -= (r.x + r.z - (w - margin)) / w;
    if (r.x < 0.f) anchor.x += (margin - r.x) / w;
  }
  if (r.w + 2.f * margin <= h) {
    if (r.y + r.w > h) anchor.y -= (r.y + r.w - (h - margin)) / h;
    if (r.y < 0.f) anchor.y += (margin - r.y) / h;
  }
}

glm::vec4 ScreenWidget::pictureArea(float width, float height) const {
  // The negated tests also catch NaN.
  if (!(cover > 0.f) || !(width > 0.f) || !(height > 0.f)) return {0.f, 0.f, 1.f, 1.f};
  const float shape = width / height;
  if (shape > cover) {
    // A 200 x 100 widget with cover 1 gives f = 0.5, so v runs from 0.25 to 0.75.
    const float f = cover / shape;  // the share of the picture's height that shows
    return {0.f, 0.5f - f / 2.f, 1.f, 0.5f + f / 2.f};
  }
  const float f = shape / cover;  // the share of its width
  return {0.5f - f / 2.f, 0.f, 0.5f + f / 2.f, 1.f};
}

glm::vec4 ScreenWidget::screenRect() const {
  const Screen& s = screen();
  return screenRect(s.width, s.height);
}

bool ScreenWidget::hitTest(glm::vec2 point, int width, int height) const {
  const glm::vec4 r = screenRect(width, height);
  return point.x >= r.x && point.x < r.x + r.z && point.y >= r.y && point.y < r.y + r.w;
}

bool ScreenWidget::hitTest(glm::vec2 point) const {
  const Screen& s = screen();
  return hitTest(point, s.width, s.height);
}

bool ScreenWidget::shown() const { return enabled() && object().activeInHierarchy(); }

// Switches the object only: a disabled widget, or one under an inactive parent, still reports
// false from shown().
void ScreenWidget::setShown(bool on) { object().setActive(on); }

ScreenWidget* widgetOf(const SceneObject* o) { return o ? o->getComponent<ScreenWidget>() : nullptr; }

ScreenWidget* widgetOf(const ObjectRef& ref) { return widgetOf(ref.get()); }

}  // namespace rwd
