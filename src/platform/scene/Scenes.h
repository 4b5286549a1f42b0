#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace rwd {

class SceneObject;

// The scenes as behaviours see them: ask for a scene change, find and create objects, keep an
// object across scene changes. Running the frame belongs to the app (SceneManager).
class Scenes {
 public:
  virtual ~Scenes() = default;
  // Asks for a scene change after the current frame; names match without regard to case.
  // Every request is logged with whether the scene exists.
  virtual void load(std::string_view name) = 0;
  // Asks for the running scene to be built again after the current frame.
  virtual void reload() = 0;
  // True when no scene change is waiting and the running scene has been built.
  virtual bool isReady() const = 0;
  // True once a scene has been built.
  virtual bool hasActive() const = 0;
  // The running scene's name; empty before the first scene is built.
  virtual const std::string& activeName() const = 0;
  // Finds a shown object by exact name in the running scene, then among the survivors.
  virtual SceneObject* find(std::string_view name) const = 0;
  // The same, hidden objects included.
  virtual SceneObject* findIncludingHidden(std::string_view name) const = 0;
  // Creates a copy of the prefab assets/prefabs/<name>.json in the running scene; null (and a
  // log line) when the prefab is missing or broken.
  virtual SceneObject* instantiate(std::string_view prefab, const glm::vec3& position, const glm::quat& rotation) = 0;
  // Marks an object (moved to the root) to survive every later scene change.
  virtual void dontDestroyOnLoad(SceneObject* o) = 0;
};

}  // namespace rwd
