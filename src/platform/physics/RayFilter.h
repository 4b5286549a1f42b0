#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace rwd {

struct BodySlot;

// Closest-hit ray query that passes through triggers, bodies without a solid shape and,
// optionally, one body's own parts (a wheel's ray must not hit its own aircraft); it also
// keeps the compound child index of the hit so the hit collider can be named.
class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayFilter(const btVector3& from, const btVector3& to, const BodySlot* ignore);
  // Bullet asks this for every candidate object along the ray.
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  // Bullet reports each nearer hit here; the last call is the nearest.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
  // Compound child index of the nearest hit; -1 when the hit object is not a compound.
  int childIndex() const { return childIndex_; }

 private:
  const BodySlot* ignore_;
  int childIndex_ = -1;
};

}  // namespace rwd
