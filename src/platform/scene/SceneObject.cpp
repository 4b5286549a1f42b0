/*
 * Keeps a tree of objects whose local transforms are stored and whose world matrices are computed
 * on demand and cached. A local change or a new parent marks the whole subtree dirty, and the next
 * read rebuilds the matrices from the topmost dirty ancestor down. Parent and child links are
 * plain pointers, while components are owned by their object. The scene's manager is told of added
 * components and of objects that become shown.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <unordered_map>

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace rwd {

namespace {
int g_nextId = 1;
std::unordered_map<int, SceneObject*>& liveObjects() {
  static std::unordered_map<int, SceneObject*> m;
  return m;
}
}  // namespace

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), id_(g_nextId++) {
  liveObjects()[id_] = this;
}

SceneObject::~SceneObject() { liveObjects().erase(id_); }

SceneObject* SceneObject::byId(int id) {
  auto& m = liveObjects();
  auto it = m.find(id);
  // A destroyed object stays in the table until its destructor runs, so the flag has to be checked
  // as well.
  if (it == m.end() || it->second->destroyed_) return nullptr;
  return it->second;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return !destroyed_;
}

void SceneObject::setActive(bool on) {
  if (active_ == on) return;
  const bool was = activeInHierarchy();
  active_ = on;
  activeChanged(was);
}

void SceneObject::activeChanged(bool wasActive) {
  // Only a change from hidden to shown is reported, and only for this object. Switching on a child
  // of a hidden parent reports nothing, as the child is still hidden.
  if (!wasActive && activeInHierarchy() && scene_) scene_->manager().objectActivated(*this);
}

void SceneObject::markTransformDirty() {
  if (worldDirty_) {
    // Children of a dirty object are dirty already.
    return;
  }
  worldDirty_ = true;
  for (auto* c : children_) c->markTransformDirty();
}

void SceneObject::updateWorld() const {
  if (!worldDirty_) return;
  // Scale applies first, then rotation, then translation: with scale 2, a quarter turn about +Y
  // and position (5, 0, 0), the local point (1, 0, 0) lands at (5, 0, -2).
  glm::mat4 local =
      glm::translate(glm::mat4(1.f), localPos_) * glm::mat4_cast(localRot_) * glm::scale(glm::mat4(1.f), localScale_);
  world_ = parent_ ? parent_->worldMatrix() * local : local;
  worldDirty_ = false;
}

// A set that leaves the value as it was changes nothing: the object is not marked moved (a
// window draws a frame only when something may have changed).
void SceneObject::setLocalPosition(const glm::vec3& p) {
  if (p == localPos_) return;
  localPos_ = p;
  // Clearing the flag gets markTransformDirty past its early return, so it walks the children.
  worldDirty_ = false;
  markTransformDirty();
}
void SceneObject::setLocalRotation(const glm::quat& q) {
  // Compared after normalising, so (2, 0, 0, 0) on an unrotated object counts as no change.
  const glm::quat n = glm::normalize(q);
  if (n == localRot_) return;
  localRot_ = n;
  worldDirty_ = false;
  markTransformDirty();
}
void SceneObject::setLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  worldDirty_ = false;
  markTransformDirty();
}

glm::mat4 SceneObject::worldMatrix() const {
  updateWorld();
  return world_;
}

glm::vec3 SceneObject::position() const { return glm::vec3(worldMatrix()[3]); }

glm::quat SceneObject::rotation() const {
  glm::quat q = localRot_;
  // Multiplies local rotations up to the root instead of splitting the world matrix, so scale has
  // no influence.
  for (const SceneObject* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
  return q;
}

void SceneObject::setPosition(const glm::vec3& world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  // The parent's matrix must be invertible, so no ancestor may have a zero scale. Under an
  // unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0, 0).
  setLocalPosition(glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.f)));
}

void SceneObject::setRotation(const glm::quat& world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 SceneObject::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 SceneObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const { return glm::vec3(worldMatrix() * glm::vec4(local, 1.f)); }
glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.f));
}

void SceneObject::setParent(SceneObject* p, bool keepWorld) {
  if (p == parent_ || p == this) return;
  for (SceneObject* a = p; a; a = a->parent_) {
    if (a == this) return;  // would make a cycle
  }
  // Pose and visibility are read before the links change, since both depend on the old parent.
  // Scale is not saved, so the world size can change even with keepWorld.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const bool wasActive = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  worldDirty_ = false;
  markTransformDirty();
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
  }
  activeChanged(wasActive);
}

SceneObject* SceneObject::findChild(std::string_view n) const {
  for (auto* c : children_) {
    if (c->name_ == n) return c;
    if (auto* f = c->findChild(n)) return f;
  }
  return nullptr;
}

Behaviour* SceneObject::addComponent(std::unique_ptr<Behaviour> b, const ClassInfo* info) {
  Behaviour* raw = b.get();
  raw->object_ = this;
  raw->class_ = info;
  // Needs a non-null scene, unlike registry(). The back pointers are set before the manager hears
  // of the component.
  raw->engine_ = &scene_->engine();
  components_.push_back(std::move(b));
  scene_->manager().behaviourAdded(*raw);
  return raw;
}

ClassRegistry* SceneObject::registry() const { return scene_ ? scene_->engine().registry : nullptr; }

int SceneObject::sendMessage(std::string_view handler, const std::any& arg) {
  int n = 0;
  // Index loop: a handler may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The size is read again each round, so a component added by a handler gets this message too.
    if (components_[i]->call(handler, arg)) ++n;
  }
  return n;
}

}  // namespace rwd
