#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace rwd {

class BulletWorld;
class Collider;
class WheelCollider;
struct BodySlot;

// The physics world's record of one collider: the state it was built in and its Bullet shape
// and, for static colliders and triggers, its own collision object. Physics internals only.
struct ColliderSlot {
  BulletWorld* world = nullptr;
  Collider* component = nullptr;
  WheelCollider* wheel = nullptr;  // set when the collider is a wheel
  std::uint32_t seq = 0;           // creation order within the world
  bool attached = false;           // built into the world in the state below
  BodySlot* owner = nullptr;       // rigid body it belongs to; null = static
  bool trigger = false;
  std::uint32_t version = 0;  // shape version it was built from
  int childIndex = -1;        // index in the owner's compound shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> scaledChild;  // inner shape of a scaled triangle mesh
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshTriangles;
  std::unique_ptr<btCollisionObject> object;       // own object: static colliders and triggers
  btTransform local = btTransform::getIdentity();  // pose relative to the owner's object
  glm::vec3 center{0.f};                           // collider centre in its object's own space
  glm::vec3 centroid{0.f};                         // middle of a hull's points relative to its pose
  float volume = 0.f;
  glm::mat4 lastWorld{0.f};  // object matrix of a static collider when last placed
};

}  // namespace rwd
