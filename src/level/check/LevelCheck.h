#pragma once
#include <string>
#include <vector>

namespace rwd {
struct Engine;
class Scene;
class SceneObject;
}  // namespace rwd

namespace game {

// What a level scene must hold for the game to play it: the landing approach, the spawn point,
// the parking bay and its volumes, the aircraft the level builds, the overlay and the driving
// controls the level code looks up by name, and a bay the aircraft can reach. Runs over a level
// that was loaded headless and stepped a few frames (its colliders are in the physics world).
class LevelCheck {
 public:
  explicit LevelCheck(rwd::Engine& engine) : engine_(engine) {}
  // Every problem of `scene` as "object: what is wrong"; empty when the level is playable.
  std::vector<std::string> run(rwd::Scene& scene);

 private:
  void need(const std::string& object, const std::string& message);
  // The named object anywhere in the scene, shown or hidden; a problem when it is missing.
  rwd::SceneObject* require(rwd::Scene& scene, const char* name, const char* role);
  // As require, and the object must carry a screen widget.
  void requireWidget(rwd::Scene& scene, const char* name, const char* role);
  void checkBay(rwd::Scene& scene);
  void checkAircraft(rwd::Scene& scene);
  void checkReach(rwd::Scene& scene, rwd::SceneObject& bay);

  rwd::Engine& engine_;
  std::vector<std::string> problems_;
};

}  // namespace game
