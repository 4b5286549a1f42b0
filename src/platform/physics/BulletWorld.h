#pragma once
// The Bullet implementation of the physics world; physics internals only (game code sees
// PhysicsWorld.h and the component headers).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BodySlot.h"
#include "platform/physics/ColliderSlot.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"

namespace rwd {

// The physics world on Bullet: one single-threaded discrete world per scene, bodies and
// colliders kept in creation order, one Bullet step of exactly dt per fixed step, the
// game's drag and the wheels applied by hand around it, and contact and trigger entries
// collected after the step and delivered in the order of the colliders' creation.
class BulletWorld final : public PhysicsWorld {
 public:
  BulletWorld();
  ~BulletWorld() override;
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Steps the world once by dt: poses in, forces and wheels, Bullet step, poses out, contacts.
  void fixedStep(float dt) override;
  // Hands the entries collected by the last steps to the objects' hooks, then forgets them.
  void deliverEvents(SceneManager& scenes) override;
  // Starts a fresh Bullet world; components that are still registered join it again.
  void reset() override;
  // Nearest non-trigger hit along a ray within maxDistance; false when nothing is hit.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit) override;
  // The same ray, passing through every collider of `ignore`'s own body.
  bool raycastPast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const RigidBody* ignore,
                   RayHit& hit) override;
  // Many rays past `ignore`'s body, with one structure update for all of them.
  void raycastPastMany(const RayQuery* rays, std::size_t count, const RigidBody* ignore, RayHit* hits, bool* found) override;
  // Registers a rigid body; it is built into Bullet before the next step or query.
  void addBody(RigidBody& body) override;
  // Drops a rigid body; its colliders become static or join a body further up.
  void removeBody(RigidBody& body) override;
  // Registers a collider; it is built into Bullet before the next step or query.
  void addCollider(Collider& collider) override;
  // Drops a collider.
  void removeCollider(Collider& collider) override;
  // The gravity vector of the world.
  glm::vec3 gravity() const override { return gravity_; }
  // Changes the gravity for every body that uses gravity.
  void setGravity(const glm::vec3& g) override;

  // Component side ----------------------------------------------------------------------
  // Asks for ownership and shapes to be worked out again before the next step or query.
  void markDirty() { dirty_ = true; }
  // Builds into Bullet what was added, removed or changed since the last call.
  void syncStructure();
  // Puts a body's Bullet object into the mode (kinematic or dynamic) its component asks for.
  void applyMode(BodySlot& slot);
  // Gives the Bullet body the mass and gravity its component asks for.
  void applyMassAndGravity(BodySlot& slot);
  // Rebuilds the body's shape and centre of mass at once (the centre was moved).
  void rebuildNow(BodySlot& slot);
  // The rigid body a Bullet object belongs to (its own body or the body a trigger follows).
  static BodySlot* ownerOf(const btCollisionObject* obj);
  // The collider of a Bullet object hit at a compound child index.
  static ColliderSlot* colliderOf(const btCollisionObject* obj, int childIndex);
  // The Bullet world, for the wheels' ray casts.
  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  // Number of live bodies and collision objects (for tests and benchmarks).
  int collisionObjectCount() const { return world_->getNumCollisionObjects(); }

 private:
  // One ray past `ignore` on a world whose structure is up to date.
  bool castPast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const RigidBody* ignore, RayHit& hit);
  void createWorld();
  void destroyWorld();
  void scanLiveness();
  void resolveCollider(ColliderSlot& c);
  void attachCollider(ColliderSlot& c, BodySlot* owner);
  void detachCollider(ColliderSlot& c);
  bool buildShape(ColliderSlot& c, const glm::vec3& scale);
  void rebuildBody(BodySlot& b);
  void setBodyLive(BodySlot& b, bool live);
  void addBodyToWorld(BodySlot& b);
  void removeBodyFromWorld(BodySlot& b);
  void readPoses();
  void applyForces(float dt);
  void writePoses();
  void collectContacts();
  BodySlot* findOwner(const Collider& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;         // index = creation number
  std::vector<std::unique_ptr<ColliderSlot>> colliders_;  // index = creation number
  ContactTracker contacts_;
  std::vector<ContactEvent> events_;
  glm::vec3 gravity_{0.f, -9.81f, 0.f};
  float dt_ = 0.02f;
  bool dirty_ = false;
};

}  // namespace rwd
