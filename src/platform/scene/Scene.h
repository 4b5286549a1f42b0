#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

class SceneManager;

// The objects of one loaded scene (or of the survivors' scene), in file order.
class Scene {
 public:
  Scene(std::string name, SceneManager& manager);
  ~Scene();  // discards every object; onDestroy runs for behaviours that were created
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const;

  // A new empty object at the root or under `parent`.
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  // First object of that exact name shown in the hierarchy; null when none.
  SceneObject* find(std::string_view name) const;
  // First object of that exact name, shown or hidden.
  SceneObject* findIncludingHidden(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // Every live object, parents before children, in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  // Removes the object and everything under it at the end of the frame.
  void destroy(SceneObject* o);

  // Every component of type T on live objects, hidden ones included.
  template <class T>
  std::vector<T*> componentsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyed()) continue;
      for (auto& c : o->components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    }
    return out;
  }

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class SceneLoader;
  // The frame loop that runs this scene: the engine's, behaviours reach scenes through Scenes.
  SceneManager& manager() const { return *manager_; }
  // Moves an object (and its subtree) from another scene into this one.
  void adopt(Scene& from, SceneObject* root);
  void removeDestroyed();
  // Drops objects created from index `first` on, without running any hook (failed builds).
  void discardFrom(std::size_t first);
  std::string name_;
  SceneManager* manager_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace rwd
