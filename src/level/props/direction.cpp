#include "level/props/direction.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/time/Clock.h"

namespace game {

void direction::onStart() {
  rwd::SceneObject* t = scenes().find("target");
  if (!t) t = scenes().findIncludingHidden("target");
  Player1 = t;
  if (t) rwd::Log::info("taget fineded");
}

void direction::onFrame() { SmoothLookAt(); }

void direction::SmoothLookAt() {
  rwd::SceneObject* t = Player1.get();
  if (!t) return;
  const glm::vec3 up(0.f, 1.f, 0.f);
  const glm::vec3 to = t->position() - object().position();
  const float len = glm::length(to);
  // Standing on the target, or straight above or below it, has no look rotation to turn to.
  if (len < 1e-6f || glm::length(glm::cross(to / len, up)) < 1e-6f) return;
  const glm::quat wanted = glm::quatLookAt(to / len, up);
  glm::quat current = object().rotation();
  const float f = std::clamp(kTurnRate * time().deltaTime(), 0.f, 1.f);
  // Blend along the shorter way round: q and -q are the same rotation.
  glm::quat goal = glm::dot(current, wanted) < 0.f ? -wanted : wanted;
  glm::quat q(current.w + (goal.w - current.w) * f, current.x + (goal.x - current.x) * f, current.y + (goal.y - current.y) * f,
              current.z + (goal.z - current.z) * f);
  const float n = glm::length(q);
  if (n < 1e-6f || !std::isfinite(n)) return;
  object().setRotation(q / n);
}

}  // namespace game
