#pragma once
#include <glm/vec3.hpp>

namespace rwd {

class SceneObject;
class Collider;

// A contact that began during the last physics step, as seen from one of its two objects.
struct Collision {
  SceneObject* other = nullptr;       // the other body's object
  Collider* otherCollider = nullptr;  // the collider of the other object that touched
  Collider* thisCollider = nullptr;   // this object's collider that touched
  glm::vec3 point{0.f};               // first contact point, world space
  glm::vec3 normal{0.f};              // contact normal, pointing away from the other object
  glm::vec3 relativeVelocity{0.f};
};

}  // namespace rwd
