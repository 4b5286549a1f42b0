#include "platform/physics/RayCaster.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rwd {

namespace {

// Passes Bullet's hits on a compound child to the caller's callback with the child's index,
// as Bullet itself does for compounds, so the hit collider can still be named.
struct ChildResult : btCollisionWorld::RayResultCallback {
  btCollisionWorld::RayResultCallback& user;
  int child;
  ChildResult(btCollisionWorld::RayResultCallback& u, int i) : user(u), child(i) {
    m_closestHitFraction = u.m_closestHitFraction;
    m_flags = u.m_flags;
    m_collisionFilterGroup = u.m_collisionFilterGroup;
    m_collisionFilterMask = u.m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info{-1, child};
    if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
    const btScalar out = user.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = user.m_closestHitFraction;
    return out;
  }
};

void castShape(const btVector3& from, const btVector3& to, const btCollisionObject* obj, const btCollisionShape* shape,
               const btTransform& pose, int child, btCollisionWorld::RayResultCallback& result) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto* box = static_cast<const btBoxShape*>(shape);
    btScalar fraction;
    btVector3 normal;
    if (RayCaster::hitBox(from, to, pose, box->getHalfExtentsWithMargin(), fraction, normal) &&
        fraction < result.m_closestHitFraction) {
      btCollisionWorld::LocalShapeInfo info{-1, child};
      btCollisionWorld::LocalRayResult hit(obj, child >= 0 ? &info : nullptr, normal, fraction);
      result.addSingleResult(hit, true);
    }
    return;
  }
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    // Children one by one: our bodies have a handful, so Bullet's child tree would not pay.
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes() && result.m_closestHitFraction > 0.f; ++i) {
      castShape(from, to, obj, compound->getChildShape(i), pose * compound->getChildTransform(i), i, result);
    }
    return;
  }
  btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
  a.setOrigin(from);
  b.setOrigin(to);
  if (child < 0) {
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, pose, result);
    return;
  }
  ChildResult wrapped(result, child);
  btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, pose, wrapped);
}

// Walks the broadphase along the ray, as Bullet's own ray test does, and casts against every
// object the callback accepts.
struct Walk : btBroadphaseRayCallback {
  btVector3 from, to;
  btCollisionWorld::RayResultCallback& result;
  Walk(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& r) : from(f), to(t), result(r) {
    const btVector3 dir = (t - f).length2() > 0.f ? (t - f).normalized() : btVector3(0, 0, 1);
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
    m_signs[0] = m_rayDirectionInverse[0] < 0.f;
    m_signs[1] = m_rayDirectionInverse[1] < 0.f;
    m_signs[2] = m_rayDirectionInverse[2] < 0.f;
    m_lambda_max = dir.dot(t - f);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == 0.f) return false;
    auto* p = const_cast<btBroadphaseProxy*>(proxy);
    if (!result.needsCollision(p)) return true;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    castShape(from, to, obj, obj->getCollisionShape(), obj->getWorldTransform(), -1, result);
    return true;
  }
};

}  // namespace

void RayCaster::cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result) {
  Walk walk(from, to, result);
  world.getBroadphase()->rayTest(from, to, walk);
}

bool RayCaster::hitBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& half,
                       btScalar& fraction, btVector3& normal) {
  // In the box's own frame, relative to its centre: the ray's height above a face then
  // keeps full float precision however far the box reaches sideways, which is what the
  // general convex cast loses on a ground box hundreds of metres wide.
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 o = (from - pose.getOrigin()) * basis;  // transpose: world to local
  const btVector3 d = (to - from) * basis;
  btScalar enter = 0.f, leave = 1.f;
  int axis = -1;
  btScalar side = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-30f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    const btScalar inv = 1.f / d[i];
    btScalar t0 = (-half[i] - o[i]) * inv;
    btScalar t1 = (half[i] - o[i]) * inv;
    btScalar s = -1.f;  // the face the ray enters through on this axis
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.f;
    }
    if (t0 > enter || (axis < 0 && t0 >= enter)) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // No entering face ahead of the start: the ray starts inside (or the box lies behind).
  if (axis < 0) return false;
  fraction = enter;
  normal = basis.getColumn(axis) * side;
  return true;
}

}  // namespace rwd
