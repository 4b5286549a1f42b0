/*
 * Turns a screen pixel into a ray from the scene's main camera and casts it through the physics
 * world; a missing physics world, a missing camera and a ray that meets nothing all give null.
 */
#include "screens/ScreenPick.h"

#include <glm/vec2.hpp>

#include "platform/input/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"

namespace game {

rwd::SceneObject* ScreenPick::nearest(const rwd::Behaviour& from, glm::vec2 pixel, float maxDistance) {
  rwd::PhysicsWorld* physics = from.engine().physics;
  rwd::Camera* camera = rwd::Camera::main(from.scenes());
  if (!physics || !camera) return nullptr;
  const rwd::Ray ray = camera->screenPointToRay(pixel, {from.screen().width, from.screen().height});
  rwd::RayHit hit;
  if (!physics->raycast(ray.origin, ray.direction, maxDistance, hit)) return nullptr;
  return hit.object;
}

}  // namespace game
