#pragma once
#include <glm/vec2.hpp>

namespace rwd {
class Behaviour;
class SceneObject;
}  // namespace rwd

namespace game {

// The tap on a 3D selection screen: the nearest solid object that a ray from the main camera
// through a screen pixel meets (triggers are passed through, so pickable objects carry solid
// colliders).
class ScreenPick {
 public:
  // The object whose collider is hit first within `maxDistance` world units of the camera; null
  // when nothing is hit or the scene has no camera.
  static rwd::SceneObject* nearest(const rwd::Behaviour& from, glm::vec2 pixel, float maxDistance);
};

}  // namespace game
