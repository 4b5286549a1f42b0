#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <cstddef>
#include <memory>

namespace rwd {

class SceneManager;
class SceneObject;
class Collider;
class RigidBody;

// What a ray cast found: the collider's own object, the collider, the point and surface
// normal in world space and the distance from the ray's origin.
struct RayHit {
  SceneObject* object = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
};

// One ray of a batch: from `origin` along `direction` (any length but zero) for `maxDistance`.
struct RayQuery {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, -1.f};
  float maxDistance = 0.f;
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
  // The same ray, passing through every collider of `ignore`'s own body (a camera looking for
  // what stands between it and its aircraft must not find the aircraft). A world that cannot
  // tell bodies apart answers like raycast.
  virtual bool raycastPast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const RigidBody* ignore,
                           RayHit& hit) {
    return raycast(origin, direction, maxDistance, hit);
  }
  // `count` rays at once, each answered like raycastPast: found[i] says whether rays[i] hit and
  // hits[i] holds what it hit. The world's structure is brought up to date once for the whole
  // batch, which keeps many short rays (sensors) cheap.
  virtual void raycastPastMany(const RayQuery* rays, std::size_t count, const RigidBody* ignore, RayHit* hits, bool* found) {
    for (std::size_t i = 0; i < count; ++i)
      found[i] = raycastPast(rays[i].origin, rays[i].direction, rays[i].maxDistance, ignore, hits[i]);
  }

  // Called by RigidBody::onCreate: the body joins the world (in creation order).
  virtual void addBody(RigidBody& body) {}
  // Called by RigidBody::onDestroy: the body leaves the world.
  virtual void removeBody(RigidBody& body) {}
  // Called by Collider::onCreate: the collider joins the world (static, or part of the
  // nearest rigid body up its parent chain).
  virtual void addCollider(Collider& collider) {}
  // Called by Collider::onDestroy: the collider leaves the world.
  virtual void removeCollider(Collider& collider) {}
  // The gravity vector of the world in m/s² (default (0, -9.81, 0)).
  virtual glm::vec3 gravity() const { return {0.f, -9.81f, 0.f}; }
  // Changes the gravity of the world; bodies with gravity switched on follow it.
  virtual void setGravity(const glm::vec3& g) {}
};

// The Bullet-backed world used in every mode.
std::unique_ptr<PhysicsWorld> createPhysicsWorld();

}  // namespace rwd
