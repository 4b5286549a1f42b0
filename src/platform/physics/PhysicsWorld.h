#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace rwd {

class SceneManager;
class SceneObject;
class Collider;

struct RayHit {
  SceneObject* object = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
};

// The rigid-body world of the running scene. The frame loop calls fixedStep once per fixed
// step of 0.02 s, then deliverEvents; contacts are collected while stepping and handed to the
// behaviours only afterwards. Rigid bodies and colliders are components (see RigidBody.h,
// Collider.h) that join the world when they are created.
class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  // Steps the world once by dt (always Clock::kFixedStep), collecting enter events.
  virtual void fixedStep(float dt) = 0;
  // Hands the collected collision-enter and trigger-enter events to the objects' hooks.
  virtual void deliverEvents(SceneManager& scenes) = 0;
  // Drops every body and starts an empty world (called between scenes).
  virtual void reset() = 0;
  // Nearest non-trigger hit along a ray within maxDistance; false when nothing is hit.
  virtual bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit) = 0;
};

// The Bullet-backed world used in every mode.
std::unique_ptr<PhysicsWorld> createPhysicsWorld();

}  // namespace rwd
