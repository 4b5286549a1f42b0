/*
 * Decides which objects a ray may hit and remembers which compound child it hit.
 */
#include "platform/physics/RayFilter.h"

#include "platform/physics/BulletWorld.h"

namespace rwd {

RayFilter::RayFilter(const btVector3& from, const btVector3& to, const BodySlot* ignore)
    : ClosestRayResultCallback(from, to), ignore_(ignore) {}

bool RayFilter::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
  const BodySlot* owner = BulletWorld::ownerOf(obj);
  if (ignore_ && owner == ignore_) return false;
  // A body without member colliders has nothing solid to hit, though its Bullet object exists.
  if (owner && owner->members.empty() && obj == owner->body.get()) return false;
  return ClosestRayResultCallback::needsCollision(proxy);
}

btScalar RayFilter::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // For a compound hit this field carries the child index; without shape info, -1 replaces any
  // earlier child.
  childIndex_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace rwd
