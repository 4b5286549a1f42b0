#pragma once

namespace rwd {

class SceneObject;

// A weak reference to a scene object: it reads null once the object is destroyed.
// Scene files set one by the object's name; the loader resolves it after the scene is built.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* o);  // NOLINT: implicit on purpose, refs are assigned from objects
  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  int id() const { return id_; }

 private:
  int id_ = 0;
};

}  // namespace rwd
