/*
 * Mirrors the game's rigid bodies and colliders in a Bullet dynamics world. Registering a
 * component just records a slot and marks the structure dirty; syncStructure() later builds shapes
 * and bodies, before a step or a ray query. fixedStep() copies object poses in, applies forces,
 * steps, copies poses out and gathers contacts as events, which deliverEvents() hands to the scene
 * afterwards. A slot's seq is its index in its vector, and removal leaves a null entry there, so
 * the loops test for null and a seq stays valid until reset().
 */
#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/RayFilter.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelModel.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

namespace {

// userIndex of a Bullet object says what its userPointer is.
constexpr int kBodyObject = 1;      // a BodySlot
constexpr int kColliderObject = 2;  // a ColliderSlot (static collider or trigger)

constexpr float kPi = 3.14159265358979f;

bool isTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Decides which pairs of Bullet objects are looked at: never two parts of the same body,
// never two static colliders, triggers against anything that moves, solid pairs only when
// one side is a dynamic body (kinematic and static bodies never push each other).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const BodySlot* oa = BulletWorld::ownerOf(a);
    const BodySlot* ob = BulletWorld::ownerOf(b);
    // No owner on either side means two static colliders. Equal owners means two parts of one
    // body, such as its own trigger against its own compound.
    if (!oa && !ob) return false;
    if (oa == ob) return false;
    // A body without solid colliders carries just an empty shape, so pairing it is wasted work.
    // Its triggers are separate Bullet objects and still pass this test.
    const bool emptyA = oa && a == oa->body.get() && oa->members.empty();
    const bool emptyB = ob && b == ob->body.get() && ob->members.empty();
    if (emptyA || emptyB) return false;
    if (isTriggerObject(a) || isTriggerObject(b)) return true;
    // Only the body object itself can count as dynamic here, and a kinematic one does not, so
    // kinematic against static or kinematic against kinematic ends as false.
    const bool dynA = oa && a == oa->body.get() && !oa->kinematic;
    const bool dynB = ob && b == ob->body.get() && !ob->kinematic;
    return dynA || dynB;
  }
};

glm::vec3 scaleOf(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Velocity of the material point at world position p. A trigger has no velocity of its own and
// borrows its owner's body; a static collider gives zero. Spin counts too: turning at (0, 2, 0)
// with p one unit along x from the centre of mass adds (0, 0, -2).
btVector3 velocityAt(const btCollisionObject* o, const btVector3& p) {
  const btRigidBody* rb = nullptr;
  if (o->getUserIndex() == kBodyObject) {
    rb = btRigidBody::upcast(o);
  } else if (const BodySlot* owner = BulletWorld::ownerOf(o)) {
    rb = owner->body.get();
  }
  if (!rb) return btVector3(0, 0, 0);
  return rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition());
}

template <class T>
void eraseValue(std::vector<T>& v, const T& x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

template <class T>
void insertBySeq(std::vector<T*>& v, T* x) {
  // Sorting by creation order makes the list independent of the order in which colliders were
  // attached. For members this fixes the compound's child order and which collider supplies the
  // friction.
  auto it = std::lower_bound(v.begin(), v.end(), x, [](const T* a, const T* b) { return a->seq < b->seq; });
  v.insert(it, x);
}

}  // namespace

std::unique_ptr<PhysicsWorld> createPhysicsWorld() { return std::make_unique<BulletWorld>(); }

BulletWorld::BulletWorld() { createWorld(); }

BulletWorld::~BulletWorld() {
  // Components can outlive the world, so their slot pointers are cleared first. The Bullet objects
  // then leave the world before the slots that own them are freed, because the world holds plain
  // pointers to them.
  for (auto& b : bodies_) {
    if (b) b->component->slot_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c) c->component->slot_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c && c->object) world_->removeCollisionObject(c->object.get());
  }
  for (auto& b : bodies_) {
    if (b && b->live && b->body) world_->removeRigidBody(b->body.get());
  }
  colliders_.clear();
  bodies_.clear();
  destroyWorld();
}

void BulletWorld::createWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps plain pointers to the four parts made above, so they must exist first and
  // outlive it.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<PairFilter>();
  // The pair cache keeps a plain pointer to the filter, which is why the filter is a member. It is
  // in place before any object joins, so no pair is formed without it.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(bt::vec(gravity_));
  // Only moving objects need new bounds each step; static ones are refreshed when moved.
  world_->setForceUpdateAllAabbs(false);
  // Bullet then sorts the overlapping pairs before handling them, so the result does not hang on
  // the order in which they were found.
  world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
}

void BulletWorld::destroyWorld() {
  // The world goes first because its destructor still uses the broadphase and the dispatcher. The
  // dispatcher in turn goes before the configuration whose pools it uses.
  world_.reset();
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

void BulletWorld::reset() {
  // Survivors (objects kept across scenes) keep their components; they join the new world.
  std::vector<RigidBody*> keepBodies;
  // The components are copied out first, since removing them destroys the slots through which they
  // are reached.
  std::vector<Collider*> keepColliders;
  for (auto& b : bodies_) {
    if (b) keepBodies.push_back(b->component);
  }
  for (auto& c : colliders_) {
    if (c) keepColliders.push_back(c->component);
  }
  // removeBody() stores the current velocities in the component, and the rebuild in the new world
  // starts from them, so a surviving body keeps moving.
  for (RigidBody* rb : keepBodies) removeBody(*rb);
  for (Collider* c : keepColliders) removeCollider(*c);
  // Emptying the vectors restarts the seq numbers at 0. Contacts and waiting events refer to
  // colliders by seq, so they have to go as well or they would point at the wrong ones.
  bodies_.clear();
  colliders_.clear();
  contacts_.clear();
  events_.clear();
  destroyWorld();
  createWorld();
  dirty_ = false;
  for (RigidBody* rb : keepBodies) addBody(*rb);
  for (Collider* c : keepColliders) addCollider(*c);
}

void BulletWorld::setGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(bt::vec(g));
  for (auto& b : bodies_) {
    // Bodies are flagged to ignore the world's gravity and hold their own value, so the new one
    // must be given to each. This also returns a dynamic body without wheels to the active state.
    if (b && b->body) applyMassAndGravity(*b);
  }
}

// Registration ----------------------------------------------------------------------------

void BulletWorld::addBody(RigidBody& body) {
  if (body.slot_) return;
  auto slot = std::make_unique<BodySlot>();
  slot->world = this;
  slot->component = &body;
  // The seq doubles as the index into bodies_, which removeBody() relies on. Entries may be nulled
  // but must not be erased or moved.
  slot->seq = static_cast<std::uint32_t>(bodies_.size());
  slot->kinematic = body.kinematic_;
  body.slot_ = slot.get();
  bodies_.push_back(std::move(slot));
  // No Bullet body exists yet. It is made at the next syncStructure(), once the body's colliders
  // can be found.
  dirty_ = true;
}

void BulletWorld::removeBody(RigidBody& body) {
  BodySlot* s = body.slot_;
  if (!s || s->world != this) return;
  if (s->body) {
    // The Bullet body is about to be freed, so its motion is kept in the component for a later
    // registration.
    body.velocity_ = bt::vec(s->body->getLinearVelocity());
    body.angularVelocity_ = bt::vec(s->body->getAngularVelocity());
  }
  // Colliders point at this slot as their owner and must let go before it is freed. They stay
  // registered, and the dirty mark lets the next sync attach them to a body higher up or as static
  // colliders.
  for (auto& c : colliders_) {
    if (c && c->owner == s) detachCollider(*c);
  }
  removeBodyFromWorld(*s);
  body.slot_ = nullptr;
  bodies_[s->seq].reset();
  dirty_ = true;
}

void BulletWorld::addCollider(Collider& collider) {
  if (collider.slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->world = this;
  slot->component = &collider;
  slot->seq = static_cast<std::uint32_t>(colliders_.size());
  collider.slot_ = slot.get();
  colliders_.push_back(std::move(slot));
  dirty_ = true;
}

void BulletWorld::removeCollider(Collider& collider) {
  ColliderSlot* c = collider.slot_;
  if (!c || c->world != this) return;
  // Detaching a solid member marks its body for a rebuild and the world as dirty. A trigger or a
  // static collider needs neither, as it is a Bullet object of its own.
  detachCollider(*c);
  collider.slot_ = nullptr;
  colliders_[c->seq].reset();
}

BodySlot* BulletWorld::ownerOf(const btCollisionObject* obj) {
  if (obj->getUserIndex() == kBodyObject) return static_cast<BodySlot*>(obj->getUserPointer());
  if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(obj->getUserPointer())->owner;
  return nullptr;
}

ColliderSlot* BulletWorld::colliderOf(const btCollisionObject* obj, int childIndex) {
  if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodySlot*>(obj->getUserPointer());
  // Child indices match members because rebuildBody() adds the children in that order. If Bullet
  // reports no usable index, the answer is clear only when there is a single member; otherwise it
  // is null.
  if (childIndex >= 0 && childIndex < static_cast<int>(b->members.size())) return b->members[childIndex];
  return b->members.size() == 1 ? b->members[0] : nullptr;
}

BodySlot* BulletWorld::findOwner(const Collider& c) const {
  // The search starts at the collider's own object and climbs, so the nearest registered body
  // wins. Bodies that belong to another world are passed over.
  for (const SceneObject* o = &c.object(); o; o = o->parent()) {
    for (auto& comp : o->components()) {
      auto* rb = dynamic_cast<RigidBody*>(comp.get());
      if (rb && rb->slot_ && rb->slot_->world == this) return rb->slot_;
    }
  }
  return nullptr;
}

// Structure -------------------------------------------------------------------------------

void BulletWorld::scanLiveness() {
  // Hiding an object, disabling a collider or changing its shape is noticed by comparing the slots
  // with their components. The scan stops at the first difference, since a single one is enough to
  // make the full pass run.
  if (dirty_) return;
  for (auto& b : bodies_) {
    if (b && b->live != b->component->object().activeInHierarchy()) {
      dirty_ = true;
      return;
    }
  }
  for (auto& c : colliders_) {
    if (!c) continue;
    const Collider& comp = *c->component;
    const bool want = comp.enabled() && comp.object().activeInHierarchy();
    if (want != c->attached || (c->attached && (c->trigger != comp.isTrigger() || c->version != comp.shapeVersion()))) {
      dirty_ = true;
      return;
    }
  }
}

void BulletWorld::syncStructure() {
  scanLiveness();
  if (!dirty_) return;
  // Cleared before the work and not after it: detachCollider() may set the mark again during this
  // pass, and that request must survive until the next call.
  dirty_ = false;
  // The order of the three loops matters. Resolving a collider reads its owner's live flag, and
  // attaching or detaching one sets needsRebuild, so bodies are rebuilt last, once each, with
  // their final members.
  for (auto& b : bodies_) {
    if (!b) continue;
    const bool live = b->component->object().activeInHierarchy();
    if (b->live && !live) {
      if (b->body) world_->removeRigidBody(b->body.get());
      b->live = false;
    } else if (!b->live && live) {
      b->live = true;
      b->needsRebuild = true;
    }
  }
  for (auto& c : colliders_) {
    if (c) resolveCollider(*c);
  }
  for (auto& b : bodies_) {
    if (b && b->live && (b->needsRebuild || !b->body)) rebuildBody(*b);
  }
}

void BulletWorld::resolveCollider(ColliderSlot& c) {
  const Collider& comp = *c.component;
  bool want = comp.enabled() && comp.object().activeInHierarchy();
  BodySlot* owner = want ? findOwner(comp) : nullptr;
  if (owner && !owner->live) want = false;
  // An attached collider is taken off when it is no longer wanted or when its owner, trigger flag
  // or shape version differs. If it is still wanted, the next line attaches it again in the same
  // call with the new values.
  if (c.attached && (!want || owner != c.owner || c.trigger != comp.isTrigger() || c.version != comp.shapeVersion())) {
    detachCollider(c);
  }
  if (!c.attached && want) attachCollider(c, owner);
}

bool BulletWorld::buildShape(ColliderSlot& c, const glm::vec3& scaleIn) {
  ColliderShape d;
  c.component->describe(d);
  const glm::vec3 scale = glm::abs(scaleIn);
  c.center = d.center;
  // The centroid is measured from the shape's own origin. Boxes, spheres and capsules are placed
  // at their centre, so it stays zero for them; a hull sets it below.
  c.centroid = glm::vec3(0.f);
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 full = d.size * scale;
      // A flat box still needs some thickness for collision. Size (2, 0, 4) at scale 1 gives half
      // extents (1, 0.001, 2), while the volume uses the unclamped size and is 0.
      const glm::vec3 half = glm::max(full * 0.5f, glm::vec3(1e-3f));
      c.shape = std::make_unique<btBoxShape>(bt::vec(half));
      c.volume = full.x * full.y * full.z;
      return true;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale applies: radius 0.5 at scale (1,
      // 2, 1) becomes 1.
      const float r = std::max(d.radius * std::max({scale.x, scale.y, scale.z}), 1e-3f);
      c.shape = std::make_unique<btSphereShape>(r);
      c.volume = 4.f / 3.f * kPi * r * r * r;
      return true;
    }
    case ColliderShape::Kind::Capsule: {
      const int ax = std::clamp(d.axis, 0, 2);
      float across = 0.f;
      for (int i = 0; i < 3; ++i) {
        if (i != ax) across = std::max(across, scale[i]);
      }
      const float r = std::max(d.radius * across, 1e-3f);
      // The collider's height includes both round ends, while Bullet wants just the straight part.
      // Height 2 with radius 0.5 leaves 1; height 0.8 would leave -0.2, so it becomes 0 and the
      // capsule is a ball.
      const float cyl = std::max(d.height * scale[ax] - 2.f * r, 0.f);
      if (ax == 0)
        c.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (ax == 1)
        c.shape = std::make_unique<btCapsuleShape>(r, cyl);
      else
        c.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      c.volume = kPi * r * r * cyl + 4.f / 3.f * kPi * r * r * r;
      return true;
    }
    case ColliderShape::Kind::ConvexHull:
    case ColliderShape::Kind::TriangleMesh: {
      if (!d.vertices) return false;
      std::string why;
      if (!MeshCollider::validate(*d.vertices, d.triangles ? *d.triangles : std::vector<int>{},
                                  d.kind == ColliderShape::Kind::ConvexHull, why)) {
        Log::error("MeshCollider on \"" + c.component->object().name() + "\": " + why);
        return false;
      }
      if (d.vertices->empty()) return false;
      const bool mesh = d.kind == ColliderShape::Kind::TriangleMesh && d.triangles && !d.triangles->empty();
      // Bullet's triangle mesh shape is for objects that do not move, so it is built just for a
      // collider without a body. With an owner the same vertices become a convex hull below.
      if (mesh && !c.owner) {
        c.meshVertices.clear();
        for (const glm::vec3& v : *d.vertices) {
          const glm::vec3 s = v * scaleIn;
          c.meshVertices.insert(c.meshVertices.end(), {s.x, s.y, s.z});
        }
        // Bullet's vertex array refers to these buffers and does not copy them. They live in the
        // slot and must stay unchanged for as long as the shape exists.
        c.meshTriangles = *d.triangles;
        c.meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(c.meshTriangles.size() / 3), c.meshTriangles.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(d.vertices->size()), c.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true);
        c.volume = 0.f;
        return true;
      }
      if (mesh) {
        Log::info("MeshCollider on \"" + c.component->object().name() +
                  "\" belongs to a rigid body: its triangles are used as a convex hull");
      }
      auto hull = std::make_unique<btConvexHullShape>();
      glm::vec3 lo(1e30f), hi(-1e30f);
      for (const glm::vec3& v : *d.vertices) {
        const glm::vec3 s = v * scaleIn;
        // The false puts off updating the bounds for each point; recalcLocalAabb() does it once
        // after the loop.
        hull->addPoint(bt::vec(s), false);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
      }
      hull->recalcLocalAabb();
      hull->setMargin(0.01f);
      const glm::vec3 ext = hi - lo;
      // The bounding box stands in for the hull's true volume and centroid. Extents of 1, 2 and 3
      // give a weight of 6 even if the hull fills less; rebuildBody() uses both values to find the
      // automatic centre of mass.
      c.volume = ext.x * ext.y * ext.z;
      c.centroid = (lo + hi) * 0.5f;
      c.shape = std::move(hull);
      return true;
    }
    case ColliderShape::Kind::Wheel:
      return false;
  }
  return false;
}

void BulletWorld::attachCollider(ColliderSlot& c, BodySlot* owner) {
  Collider& comp = *c.component;
  c.trigger = comp.isTrigger();
  c.version = comp.shapeVersion();
  // The owner must be set before buildShape() runs, because that chooses between triangle mesh and
  // convex hull by it.
  c.owner = owner;
  // Set before the geometry is known to be usable. A collider that fails below therefore counts as
  // attached and is not retried and logged at every step, but again when something about it
  // changes.
  c.attached = true;
  ColliderShape d;
  comp.describe(d);
  SceneObject& o = comp.object();
  if (d.kind == ColliderShape::Kind::Wheel) {
    c.wheel = static_cast<WheelCollider*>(&comp);
    if (!owner) {
      Log::warning("WheelCollider on \"" + o.name() + "\" has no rigid body above it and does nothing");
      return;
    }
    insertBySeq(owner->wheels, &c);
    SceneObject& bo = owner->component->object();
    // The mount point is kept relative to the body's object, with its position and rotation
    // removed but not its scale.
    c.wheel->mount_ = glm::inverse(bo.rotation()) * (o.transformPoint(c.wheel->center) - bo.position());
    return;
  }
  const glm::mat4 m = o.worldMatrix();
  if (!buildShape(c, scaleOf(m))) {
    Log::error("collider on \"" + o.name() + "\" has no usable geometry and is left out of the physics world");
    return;
  }
  c.shape->setUserPointer(&c);
  // Hull points already carry their offset; other shapes sit at their centre.
  const bool pointsInObjectSpace = d.kind == ColliderShape::Kind::ConvexHull || d.kind == ColliderShape::Kind::TriangleMesh;
  const glm::vec3 worldPos = o.transformPoint(pointsInObjectSpace ? glm::vec3(0.f) : d.center);
  const glm::quat worldRot = o.rotation();
  if (owner) {
    SceneObject& bo = owner->component->object();
    const glm::quat inv = glm::inverse(bo.rotation());
    // This pose is relative to the body's object and not to its centre of mass. rebuildBody()
    // subtracts the centre for solid members, and triggers combine the pose with the object's pose
    // as it is.
    c.local = bt::pose(inv * (worldPos - bo.position()), inv * worldRot);
    if (c.trigger) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setCollisionShape(c.shape.get());
      // A trigger on a body is moved by hand each step, hence kinematic. With deactivation
      // disabled it stays active, so Bullet keeps refreshing its bounds and testing it.
      c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      c.object->forceActivationState(DISABLE_DEACTIVATION);
      c.object->setUserPointer(&c);
      c.object->setUserIndex(kColliderObject);
      c.object->setWorldTransform(bt::pose(bo.position(), bo.rotation()) * c.local);
      world_->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      insertBySeq(owner->triggers, &c);
    } else {
      // A solid member gets no Bullet object of its own. It becomes a child of the body's compound
      // when the body is rebuilt.
      insertBySeq(owner->members, &c);
      owner->needsRebuild = true;
    }
    return;
  }
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  c.object->setFriction(comp.friction());
  c.object->setRestitution(comp.bounciness());
  c.object->setUserPointer(&c);
  c.object->setUserIndex(kColliderObject);
  c.object->setWorldTransform(bt::pose(worldPos, worldRot));
  // The group and mask let everything through, so which pairs meet is left to PairFilter.
  world_->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Sleeping objects are left out of the per-step bounds update, which is why readPoses()
  // refreshes the bounds itself when a static collider has moved.
  c.object->setActivationState(ISLAND_SLEEPING);
  c.lastWorld = m;
}

void BulletWorld::detachCollider(ColliderSlot& c) {
  if (!c.attached) return;
  // The world has to forget the object before the object and its shape are freed.
  if (c.object) {
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (BodySlot* owner = c.owner) {
    if (c.wheel) {
      eraseValue(owner->wheels, &c);
    } else if (c.trigger) {
      eraseValue(owner->triggers, &c);
    } else {
      eraseValue(owner->members, &c);
      // The compound still points at this shape; take it out before the shape goes.
      if (owner->compound && c.shape) owner->compound->removeChildShape(c.shape.get());
      // Bullet fills the gap of a removed child with the last one, so child indices stop matching
      // members until the rebuild. The mass centre and inertia change too.
      owner->needsRebuild = true;
      dirty_ = true;
    }
  }
  // The shape goes before the mesh data it reads, and that goes before the buffers it points into.
  c.shape.reset();
  c.scaledChild.reset();
  c.meshData.reset();
  c.meshVertices.clear();
  c.meshTriangles.clear();
  c.owner = nullptr;
  c.wheel = nullptr;
  c.attached = false;
  c.childIndex = -1;
}

void BulletWorld::rebuildBody(BodySlot& b) {
  RigidBody& rb = *b.component;
  SceneObject& o = rb.object();
  // The body is taken out while its shape, mass and flags change, and joins again at the end if it
  // is live.
  if (b.live && b.body && b.body->isInWorld()) world_->removeRigidBody(b.body.get());

  float volume = 0.f;
  glm::vec3 weighted(0.f);
  for (ColliderSlot* m : b.members) {
    const glm::vec3 p = bt::vec(m->local * bt::vec(m->centroid));
    // The small floor lets members of zero volume, such as flat boxes, still count towards the
    // centre and keeps the division defined.
    const float v = std::max(m->volume, 1e-6f);
    weighted += p * v;
    volume += v;
  }
  // Example: volume 1 at x = 0 and volume 3 at x = 2 give 6 / 4 = 1.5. A custom centre on the
  // component replaces this result.
  b.autoCenter = volume > 0.f ? weighted / volume : glm::vec3(0.f);
  b.center = rb.customCenter_ ? rb.center_ : b.autoCenter;

  // The new compound is built beside the old one. The body still points at the old one until it is
  // given the new shape, so the old one is released after that.
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
  for (std::size_t i = 0; i < b.members.size(); ++i) {
    ColliderSlot* m = b.members[i];
    btTransform t = m->local;
    // Bullet takes a body's origin as its centre of mass, so the children are shifted until that
    // centre lies at the compound's origin.
    t.setOrigin(t.getOrigin() - bt::vec(b.center));
    compound->addChildShape(t, m->shape.get());
    m->childIndex = static_cast<int>(i);
  }
  btCollisionShape* shape = b.members.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get();
  btVector3 inertia(1, 1, 1);
  if (b.members.empty()) {
    inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);  // a solid ball of 0.5 m radius
  } else {
    compound->calculateLocalInertia(rb.mass_, inertia);
  }
  inertia *= rb.inertiaScale_;
  b.inertia = bt::vec(inertia);

  const bool fresh = !b.body;
  if (fresh) {
    // There is no motion state, since readPoses() and writePoses() carry poses both ways. The mass
    // is given even for a kinematic body; applyMassAndGravity() sets it to 0 afterwards.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    // With the world's gravity switched off for it, a body gets just what applyMassAndGravity()
    // gives, so useGravity_ can differ from body to body.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet's own damping is off because applyForces() applies the component's drag; both
    // together would slow the body twice.
    b.body->setDamping(0.f, 0.f);
    b.body->setSleepingThresholds(0.05f, 0.05f);
    // The stored velocities are used just when the Bullet body is first made. On a later rebuild
    // the existing body still holds its own.
    b.body->setLinearVelocity(bt::vec(rb.velocity_));
    b.body->setAngularVelocity(bt::vec(rb.angularVelocity_));
    b.kinematic = rb.kinematic_;
  } else {
    b.body->setCollisionShape(shape);
  }
  b.compound = std::move(compound);
  if (!b.members.empty()) {
    // A Bullet body has a single friction and bounciness, so the member created first decides for
    // the whole compound.
    b.body->setFriction(b.members[0]->component->friction());
    b.body->setRestitution(b.members[0]->component->bounciness());
  }
  const glm::vec3 p = o.position();
  const glm::quat q = o.rotation();
  // The Bullet pose sits at the centre of mass. An unrotated object at (0, 1, 0) with centre (0,
  // 0.5, 0) puts the body at (0, 1.5, 0); writePoses() undoes the same offset.
  const btTransform pose = bt::pose(p + q * b.center, q);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.lastPosition = p;
  b.lastRotation = q;
  const glm::quat inv = glm::inverse(q);
  for (ColliderSlot* w : b.wheels) {
    w->wheel->mount_ = inv * (w->component->object().transformPoint(w->wheel->center) - p);
  }
  b.needsRebuild = false;

  if (b.kinematic != rb.kinematic_) {
    // The mode changed while the body was out of the world (or it is new).
    if (!fresh) {
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.kinematic = rb.kinematic_;
  }
  applyMassAndGravity(b);
  if (b.live) addBodyToWorld(b);
}

void BulletWorld::rebuildNow(BodySlot& b) {
  b.needsRebuild = true;
  // The sync may rebuild this body itself, which clears needsRebuild. It returns early when
  // nothing is dirty, though, as it does not look for this flag, so the next line then rebuilds
  // directly.
  syncStructure();
  if (b.needsRebuild && b.live) rebuildBody(b);
}

void BulletWorld::addBodyToWorld(BodySlot& b) {
  world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // A body that joins asleep would hang in place until touched. Bodies with deactivation disabled
  // keep that state through this call.
  b.body->activate(true);
}

void BulletWorld::removeBodyFromWorld(BodySlot& b) {
  if (b.body && b.body->isInWorld()) world_->removeRigidBody(b.body.get());
}

void BulletWorld::applyMode(BodySlot& b) {
  // Without a Bullet body there is nothing to switch; rebuildBody() takes the mode from the
  // component when it makes one.
  if (!b.body) return;
  RigidBody& rb = *b.component;
  if (b.kinematic == rb.kinematic_) return;
  // Bullet keeps a body's mode in its broadphase entry and islands, so the body leaves the
  // world and joins again; otherwise a body made dynamic can fall through static ground.
  const bool inWorld = b.live && b.body->isInWorld();
  if (inWorld) world_->removeRigidBody(b.body.get());
  // Must change before applyMassAndGravity(), which picks its branch by this field and not by the
  // component's.
  b.kinematic = rb.kinematic_;
  int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  applyMassAndGravity(b);
  if (inWorld) {
    // The object may have been moved while the body was out of step with it.
    SceneObject& o = rb.object();
    const glm::vec3 p = o.position();
    const glm::quat q = o.rotation();
    const btTransform pose = bt::pose(p + q * b.center, q);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastPosition = p;
    b.lastRotation = q;
    addBodyToWorld(b);
  }
}

void BulletWorld::applyMassAndGravity(BodySlot& b) {
  RigidBody& rb = *b.component;
  btRigidBody& body = *b.body;
  // Read before setMassProps(), which changes the static flag itself according to the mass.
  const int flags = body.getCollisionFlags();
  if (b.kinematic) {
    body.setMassProps(0.f, btVector3(0, 0, 0));
    // setMassProps(0) marks the body static; a kinematic body must not be.
    body.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setMassProps(rb.mass_, bt::vec(b.inertia));
    body.setCollisionFlags(flags & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    // Wheeled bodies taxi slowly enough to fall asleep; they must not.
    body.forceActivationState(b.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  }
  body.setGravity(rb.useGravity_ ? bt::vec(gravity_) : btVector3(0, 0, 0));
  // The inertia in world axes depends on the moments just set and on the current rotation, and
  // setMassProps() does not refresh it.
  body.updateInertiaTensor();
}

// Stepping --------------------------------------------------------------------------------

void BulletWorld::fixedStep(float dt) {
  // Written as a negated test so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.f) || !std::isfinite(dt)) return;
  dt_ = dt;
  // Structure comes first so that the poses and forces below reach bodies that are up to date.
  // Poses are read before forces so that a teleported body is already in its new place when its
  // wheels are handled.
  syncStructure();
  readPoses();
  applyForces(dt);
  // maxSubSteps 0: exactly one internal step of dt, no interpolation.
  world_->stepSimulation(dt, 0, dt);
  writePoses();
  for (auto& b : bodies_) {
    if (b && b->live && b->body && !b->wheels.empty()) WheelModel::afterStep(*b, dt);
  }
  collectContacts();
}

void BulletWorld::readPoses() {
  for (auto& bp : bodies_) {
    if (!bp || !bp->live || !bp->body) continue;
    BodySlot& b = *bp;
    SceneObject& o = b.component->object();
    const glm::vec3 p = o.position();
    const glm::quat q = o.rotation();
    if (b.kinematic) {
      // Just the world transform is set here. Bullet derives a kinematic body's velocity from its
      // difference to the interpolation transform, so moving 0.1 in a step of 0.02 counts as speed
      // 5 in contacts. Setting both would make it look still.
      b.body->setWorldTransform(bt::pose(p + q * b.center, q));
    } else if (p != b.lastPosition || q != b.lastRotation) {
      // Game code moved the object (a teleport): the body goes where the object is.
      const btTransform pose = bt::pose(p + q * b.center, q);
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
    }
    b.lastPosition = p;
    b.lastRotation = q;
    if (!b.triggers.empty()) {
      const btTransform objPose = bt::pose(p, q);
      // Triggers follow the object's own pose, without the centre of mass offset, and take the
      // pose from before this step.
      for (ColliderSlot* t : b.triggers) t->object->setWorldTransform(objPose * t->local);
    }
  }
  for (auto& cp : colliders_) {
    // Colliders with an owner are handled through their body. Those without a Bullet object are
    // ownerless wheels or shapes that could not be built.
    if (!cp || !cp->attached || cp->owner || !cp->object) continue;
    ColliderSlot& c = *cp;
    SceneObject& o = c.component->object();
    const glm::mat4 m = o.worldMatrix();
    if (m == c.lastWorld) continue;
    ColliderShape d;
    c.component->describe(d);
    const bool pointsInObjectSpace = d.kind == ColliderShape::Kind::ConvexHull || d.kind == ColliderShape::Kind::TriangleMesh;
    c.object->setWorldTransform(bt::pose(o.transformPoint(pointsInObjectSpace ? glm::vec3(0.f) : c.center), o.rotation()));
    // Needed because the collider sleeps and the world skips sleeping objects when it updates
    // bounds; pairs and rays would otherwise use the old place.
    world_->updateSingleAabb(c.object.get());
    c.lastWorld = m;
  }
}

void BulletWorld::applyForces(float dt) {
  for (auto& bp : bodies_) {
    if (!bp || !bp->live || !bp->body) continue;
    BodySlot& b = *bp;
    RigidBody& rb = *b.component;
    if (b.kinematic) {
      // Forces given to a kinematic body are dropped, so they do not pile up and burst out when it
      // turns dynamic.
      rb.pendingForce_ = rb.pendingTorque_ = glm::vec3(0.f);
      continue;
    }
    btRigidBody& body = *b.body;
    // The game's drag is a rate per second that may be far above 1/dt (100 when parked);
    // dividing keeps the velocity's direction and never overshoots through zero.
    if (rb.drag_ > 0.f) body.setLinearVelocity(body.getLinearVelocity() / (1.f + rb.drag_ * dt));
    // Example: angular drag 100 with dt 0.02 divides by 3, so 6 becomes 2. Multiplying by 1 - 100
    // * 0.02 = -1 would instead reverse the spin.
    if (rb.angularDrag_ > 0.f) body.setAngularVelocity(body.getAngularVelocity() / (1.f + rb.angularDrag_ * dt));
    // The constant force acts again at every step, while the pending one is cleared below after a
    // single use. Either wakes the body when their sum is not zero, as a sleeping body would
    // ignore it.
    const glm::vec3 f = rb.constantForce_ + rb.pendingForce_;
    if (f != glm::vec3(0.f)) {
      body.applyCentralForce(bt::vec(f));
      body.activate();
    }
    if (rb.pendingTorque_ != glm::vec3(0.f)) {
      body.applyTorque(bt::vec(rb.pendingTorque_));
      body.activate();
    }
    rb.pendingForce_ = rb.pendingTorque_ = glm::vec3(0.f);
    // Wheels come last, so the velocity they find is already reduced by drag.
    if (!b.wheels.empty()) WheelModel::beforeStep(*this, b, dt);
  }
}

void BulletWorld::writePoses() {
  for (auto& bp : bodies_) {
    // A kinematic body is led by its object, so nothing is written back. A sleeping body has not
    // moved, and skipping it leaves its object untouched.
    if (!bp || !bp->live || !bp->body || bp->kinematic || !bp->body->isActive()) continue;
    BodySlot& b = *bp;
    SceneObject& o = b.component->object();
    const btTransform& t = b.body->getWorldTransform();
    const glm::quat q = glm::normalize(bt::quat(t.getRotation()));
    o.setRotation(q);
    o.setPosition(bt::vec(t.getOrigin()) - q * b.center);
    // Read back what the object now holds, so only a change by game code looks like a teleport.
    b.lastPosition = o.position();
    b.lastRotation = o.rotation();
  }
}

void BulletWorld::collectContacts() {
  contacts_.beginStep();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    // A manifold can outlast its contact points while the bounds of the two objects still overlap,
    // so an empty one is no contact.
    if (np == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    for (int j = 0; j < np; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderSlot* ca = colliderOf(oa, pt.m_index0);
      ColliderSlot* cb = colliderOf(ob, pt.m_index1);
      if (!ca || !cb) continue;
      const btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      // Velocity of the first object as seen from the second, taken at the midpoint between the
      // two surfaces.
      const btVector3 rel = velocityAt(oa, p) - velocityAt(ob, p);
      // Colliders are passed on by seq and not by pointer, so an event that outlives its collider
      // can be recognised at delivery.
      contacts_.observe(ca->seq, cb->seq, ca->trigger || cb->trigger, pt.getDistance(), bt::vec(p), bt::vec(pt.m_normalWorldOnB),
                        bt::vec(rel));
    }
  }
  // Closes the step opened by beginStep() and adds its events to the queue, where they wait for
  // deliverEvents().
  contacts_.endStep(events_);
}

// Delivery --------------------------------------------------------------------------------

void BulletWorld::deliverEvents(SceneManager& scenes) {
  std::vector<ContactEvent> events;
  // Handlers may reset the world or cause new events. Swapping the list out keeps this loop on its
  // own copy and leaves an empty queue for the next steps.
  events.swap(events_);
  auto slot = [this](std::uint32_t seq) -> ColliderSlot* { return seq < colliders_.size() ? colliders_[seq].get() : nullptr; };
  // Each side goes to the collider's object and, when that is a child, to its body's object.
  auto targets = [](ColliderSlot& s, SceneObject*& first, SceneObject*& second) {
    first = &s.component->object();
    second = s.owner ? &s.owner->component->object() : nullptr;
    if (second == first) second = nullptr;
  };
  for (const ContactEvent& e : events) {
    // Each event is told twice: first to a about b, then to b about a.
    for (int side = 0; side < 2; ++side) {
      ColliderSlot* self = slot(side == 0 ? e.a : e.b);
      ColliderSlot* other = slot(side == 0 ? e.b : e.a);
      if (!self || !other) break;
      SceneObject* t[2];
      targets(*self, t[0], t[1]);
      for (SceneObject* target : t) {
        if (!target || target->destroyed()) continue;
        // A handler may have removed either collider; look them up again.
        self = slot(side == 0 ? e.a : e.b);
        other = slot(side == 0 ? e.b : e.a);
        if (!self || !other) break;
        if (e.trigger) {
          scenes.deliverTrigger(*target, *other->component);
        } else {
          Collision c;
          c.other = other->owner ? &other->owner->component->object() : &other->component->object();
          c.otherCollider = other->component;
          c.thisCollider = self->component;
          c.point = e.point;
          // The stored normal and velocity are seen from side a. Flipping both for side b gives
          // each receiver the same sense, relative to itself.
          c.normal = side == 0 ? e.normal : -e.normal;
          c.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
          scenes.deliverCollision(*target, c);
        }
      }
    }
  }
}

// Queries ---------------------------------------------------------------------------------

bool BulletWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit) {
  return raycastPast(origin, direction, maxDistance, nullptr, hit);
}

bool BulletWorld::raycastPast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const RigidBody* ignore,
                              RayHit& hit) {
  // Lets a ray see colliders and bodies added, hidden or changed since the last step. Moves of
  // objects that are already attached are not read here; they reach Bullet in fixedStep().
  syncStructure();
  return castPast(origin, direction, maxDistance, ignore, hit);
}

void BulletWorld::raycastPastMany(const RayQuery* rays, std::size_t count, const RigidBody* ignore, RayHit* hits, bool* found) {
  // One sync serves the whole batch, as nothing in the loop changes the structure. castPast()
  // itself expects it to have been done.
  syncStructure();
  for (std::size_t i = 0; i < count; ++i)
    found[i] = castPast(rays[i].origin, rays[i].direction, rays[i].maxDistance, ignore, hits[i]);
}

bool BulletWorld::castPast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const RigidBody* ignore,
                           RayHit& hit) {
  const float len = glm::length(direction);
  // A zero direction cannot be normalised. The negated test also refuses a NaN distance, while an
  // infinite one passes and is cut to 1e6 below. The hit is left untouched when false is returned.
  if (!std::isfinite(len) || len < 1e-12f || !(maxDistance > 0.f) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
  const float reach = std::min(maxDistance, 1e6f);
  const glm::vec3 dir = direction / len;
  const btVector3 from = bt::vec(origin);
  const btVector3 to = bt::vec(origin + dir * reach);
  RayFilter ray(from, to, ignore ? ignore->slot_ : nullptr);
  RayCaster::cast(*world_, from, to, ray);
  if (!ray.hasHit()) return false;
  ColliderSlot* c = colliderOf(ray.m_collisionObject, ray.childIndex());
  if (!c) return false;
  hit.collider = c->component;
  hit.object = &c->component->object();
  hit.point = bt::vec(ray.m_hitPointWorld);
  hit.normal = bt::vec(ray.m_hitNormalWorld.normalized());
  // The fraction runs along the shortened ray, so it is scaled by reach and not by maxDistance:
  // 0.25 of a reach of 200 is 50.
  hit.distance = ray.m_closestHitFraction * reach;
  return true;
}

}  // namespace rwd
