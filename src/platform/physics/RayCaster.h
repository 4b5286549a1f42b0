#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace rwd {

// Closest-hit ray queries on a Bullet world that are exact against box shapes, alone or as
// children of a compound; other shapes go to Bullet's own ray test.
class RayCaster {
 public:
  // Casts the segment from `from` to `to` through the world and reports hits to `result`,
  // like btCollisionWorld::rayTest; a ray that starts inside a shape does not hit it.
  static void cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& result);
  // Fraction along from..to where the segment enters the box of the given half extents at
  // `pose`, and the outward normal there in world space; false when it misses.
  static bool hitBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& halfExtents,
                     btScalar& fraction, btVector3& normal);
};

}  // namespace rwd
