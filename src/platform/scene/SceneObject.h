#pragma once
#include <any>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

class Scene;

// A thing in a scene: name, tag, active flag, transform and components. World space is
// right-handed with y up; an object looks along its local -Z ("forward"), +X is its right.
// Objects are owned by their scene; destroy() removes one at the end of the frame.
class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  // The prefab the object was made from ("fueltruck"); empty for an object written out in full.
  const std::string& prefab() const { return prefab_; }
  void setPrefab(std::string p) { prefab_ = std::move(p); }
  // Unique among live objects of the process; never reused.
  int instanceId() const { return id_; }
  Scene* scene() const { return scene_; }

  // The object's own shown flag.
  bool activeSelf() const { return active_; }
  // Shown, and every parent shown: hidden objects and everything under them run no hooks
  // and are not drawn.
  bool activeInHierarchy() const;
  // Shows or hides the object and so everything under it.
  void setActive(bool on);
  bool destroyed() const { return destroyed_; }

  // Transform. Local values are relative to the parent; world values are computed.
  const glm::vec3& localPosition() const { return localPos_; }
  const glm::quat& localRotation() const { return localRot_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  glm::mat4 worldMatrix() const;
  glm::vec3 forward() const;  // world direction of local -Z
  glm::vec3 right() const;    // world direction of local +X
  glm::vec3 up() const;       // world direction of local +Y
  // Maps a point from this object's local space to world space.
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Re-parents the object (null = scene root); keepWorld keeps its world pose.
  void setParent(SceneObject* p, bool keepWorld = true);
  // Finds a descendant by name, depth first, including hidden ones.
  SceneObject* findChild(std::string_view name) const;

  // Adds a component already configured; the scene runs its onCreate when appropriate.
  Behaviour* addComponent(std::unique_ptr<Behaviour> b, const ClassInfo* info);
  // Adds a new component of a registered class T (unregistered classes run no hooks).
  template <class T>
  T* addComponent() {
    ClassRegistry* reg = registry();
    const ClassInfo* info = reg ? reg->infoOf<T>() : nullptr;
    return static_cast<T*>(addComponent(std::make_unique<T>(), info));
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // First component of type T on this object or any descendant (hidden ones included).
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_) {
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (auto* ch : children_) ch->getComponentsInChildren(out);
  }
  // First component of type T here or in a parent.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  // Calls the handler of that name on every component of this object that has one, in
  // component order; returns how many were called (0, silently, when none has it).
  int sendMessage(std::string_view handler, const std::any& arg = {});

  // The class registry of the engine this object lives in.
  ClassRegistry* registry() const;
  // Looks up a live object by instance id; null once destroyed.
  static SceneObject* byId(int id);

 private:
  friend class Scene;
  friend class SceneManager;
  void markTransformDirty();
  void updateWorld() const;
  void activeChanged(bool wasActive);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string prefab_;
  int id_;
  bool active_ = true;
  bool destroyed_ = false;
  glm::vec3 localPos_{0.f};
  glm::quat localRot_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  mutable glm::mat4 world_{1.f};
  mutable bool worldDirty_ = true;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace rwd
