#include "platform/overlay/ScreenText.h"

#include "platform/scene/SceneObject.h"

namespace rwd {

glm::vec2 ScreenText::screenPoint(int width, int height) const {
  return {anchor.x * static_cast<float>(width) + offset.x, anchor.y * static_cast<float>(height) + offset.y};
}

glm::vec4 ScreenText::screenRect(int width, int height, glm::vec2 textSize) const {
  const glm::vec2 p = screenPoint(width, height);
  // The alignment names a point of the text in reading terms (upper = top), so it is placed in
  // a zero-size box at the point in top-down coordinates and flipped back.
  const glm::vec2 topLeft = alignInBox(alignment, {p.x, -p.y, 0.f, 0.f}, textSize);
  return {topLeft.x, -topLeft.y - textSize.y, textSize.x, textSize.y};
}

bool ScreenText::shown() const { return enabled() && object().activeInHierarchy(); }

}  // namespace rwd
