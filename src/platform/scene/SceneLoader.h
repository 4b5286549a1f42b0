#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rwd {

class Scene;
class SceneObject;
class ClassRegistry;

// Builds scene objects from the game's scene and prefab files (JSON). Format:
//   { "objects": [ OBJECT, ... ] }                    assets/scenes/<Name>.json
//   OBJECT                                            assets/prefabs/<name>.json
// with OBJECT = { "name": s, "tag": s, "active": b, "position": [x,y,z],
//   "rotation": [x,y,z] degrees or [x,y,z,w], "scale": [x,y,z], "prefab": s,
//   "components": [ { "class": s, FIELD: value, ... } ], "children": [ OBJECT, ... ],
//   "overrides": [ { "object": "child/grandchild", "class": s, "fields": { FIELD: value, ... } } ] }.
// An object with "prefab" is a copy of that prefab: its own properties replace the prefab's, its
// components and children are added to the prefab's, and each of its "overrides" sets fields of
// the first component of a class on an object of the prefab ("object" is the path of names below
// the prefab's root, empty or left out for the root). An override that finds no such object,
// class, component or field, or a value of the wrong type, is an error naming the override.
// Every error names the file and the JSON path of the offending value.
class SceneLoader {
 public:
  SceneLoader(ClassRegistry& registry, std::string assetsDir);

  // A prefab that a component of the scene cannot work without (ClassInfo::requiredPrefabs).
  struct PrefabNeed {
    std::string where;      // "file: /json/path" of the component
    std::string className;  // the component's class
    std::string prefab;
  };

  // Builds every object of a scene file into `scene`; false with `error` set on bad data
  // (the scene may then hold a part of the objects and must be discarded). The prefabs that
  // its components require are added to `needs` when given.
  bool loadScene(const std::string& file, Scene& scene, std::string& error, std::vector<PrefabNeed>* needs = nullptr);
  // Builds a copy of a prefab under the scene root and takes it back at once: true when the
  // prefab can be built, else false with `error` set. The caller forgets the behaviours made.
  bool tryPrefab(std::string_view prefab, Scene& scene, std::string& error);
  // Builds a copy of a prefab under the scene root; null with `error` set when it fails.
  SceneObject* instantiate(std::string_view prefab, Scene& scene, std::string& error);
  // Reads and checks a prefab (cached); null with `error` when missing or broken.
  const nlohmann::json* prefab(std::string_view name, std::string& error);
  const std::string& assetsDir() const { return assetsDir_; }

 private:
  // Builds the objects of a parsed scene file; false with `error` naming the file and the path.
  bool buildScene(const std::string& file, const nlohmann::json& root, Scene& scene, std::string& error,
                  std::vector<PrefabNeed>* needs);
  struct Build;
  ClassRegistry& registry_;
  std::string assetsDir_;
  std::map<std::string, nlohmann::json, std::less<>> prefabs_;
};

}  // namespace rwd
