#pragma once
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace rwd {

class BulletWorld;
class RigidBody;
class WheelCollider;
struct ColliderSlot;

// The physics world's record of one rigid body: its Bullet body, its compound shape and the
// colliders, triggers and wheels that belong to it. Physics internals only.
struct BodySlot {
  BulletWorld* world = nullptr;
  RigidBody* component = nullptr;
  std::uint32_t seq = 0;     // creation order within the world
  bool live = false;         // in the Bullet world (object shown)
  bool kinematic = false;    // mode the Bullet body is in
  bool needsRebuild = true;  // shape, centre of mass or mass properties out of date
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;  // shape of a body that has no solid collider
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> members;   // solid colliders, in compound child order
  std::vector<ColliderSlot*> triggers;  // trigger colliders that follow the body
  std::vector<ColliderSlot*> wheels;
  glm::vec3 autoCenter{0.f};    // volume-weighted centre of the members, object space
  glm::vec3 center{0.f};        // centre of mass in use, object space
  glm::vec3 inertia{1.f};       // principal moments for the current mass, body axes
  glm::vec3 lastPosition{0.f};  // object pose as last written or read, to spot teleports
  glm::quat lastRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace rwd
