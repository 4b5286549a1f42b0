#pragma once
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Scenes.h"

namespace rwd {

// Owns the running scene and the survivors, changes scenes between frames and runs the
// behaviours' hooks in their execution order. Behaviours see it as Scenes; the rest of this
// class is the frame loop's, for the app and the tests that drive frames.
class SceneManager final : public Scenes {
 public:
  SceneManager(Engine& engine, std::string assetsDir);
  ~SceneManager() override;

  // What `scene` lacks of the objects class `info` needs, one "OBJECT: missing (ROLE)" or
  // "OBJECT: has no COMPONENT (ROLE)" a problem.
  static std::vector<std::string> unmetNeeds(const Scene& scene, const ClassInfo& info);

  // Scenes (see Scenes.h).
  void load(std::string_view name) override;
  void reload() override;
  bool isReady() const override { return pending_.empty() && active_ != nullptr; }
  bool hasActive() const override { return active_ != nullptr; }
  const std::string& activeName() const override;
  SceneObject* find(std::string_view name) const override;
  SceneObject* findIncludingHidden(std::string_view name) const override;
  SceneObject* instantiate(std::string_view prefab, const glm::vec3& position, const glm::quat& rotation) override;
  void dontDestroyOnLoad(SceneObject* o) override;

  // The canonical name of a scene file matching `name` in any case; empty when none.
  std::string resolve(std::string_view name) const;
  bool exists(std::string_view name) const { return !resolve(name).empty(); }
  // Every scene name asked for with load() or reload() in this run, as asked.
  const std::vector<std::string>& requests() const { return requests_; }
  // The error of the last scene that failed to load.
  const std::string& lastError() const { return lastError_; }
  // The running scene (hasActive() must be true).
  Scene& active() const { return *active_; }
  // The scene that survivors live in.
  Scene& persistent() const { return *persistent_; }

  SceneLoader& loader() { return loader_; }
  Engine& engine() const { return engine_; }

  // Engine side --------------------------------------------------------------------------
  // Builds `name` now (start-up); false with `error` set when it cannot be loaded.
  bool loadNow(std::string_view name, std::string& error);
  // Applies a change asked for during the last frame; on a broken file logs the error and
  // loads the fallback scene instead (when one is set and it is not the broken one), else
  // stays on the running scene. Returns true when a new scene became active.
  bool applyPending();
  // The scene a change to a broken scene leads to instead (the menu), so a game never stays
  // on a finished level; none by default.
  void setFallbackScene(std::string name) { fallback_ = std::move(name); }
  // Runs onStart for behaviours that have not started yet.
  void runStarts();
  void runPhysicsStep();
  void runFrame();
  void runGui();
  // Delivers a contact to the hooks of one object (used by the physics service).
  void deliverCollision(SceneObject& target, const Collision& c);
  void deliverTrigger(SceneObject& target, Collider& other);
  // Removes objects destroyed during the frame.
  void endFrame();
  // Discards everything, survivors included (at quit).
  void shutdown();
  // Called after the old scene is discarded and before the new one is built (fresh physics).
  std::function<void()> onSceneDiscarded;
  // Called after a scene became active, with its name.
  std::function<void(const std::string&)> onSceneActivated;
  std::uint64_t behaviourCount() const;

  // Behaviour lifecycle, used by SceneObject and Scene.
  void behaviourAdded(Behaviour& b);
  void objectActivated(SceneObject& o);
  void objectDestroyed(SceneObject& o);
  void scheduleDestroy(SceneObject* o);

 private:
  void create(Behaviour& b);
  void createAll(std::vector<Behaviour*>& list);
  void scanScenes();
  // Builds `name` and makes it the active scene; false (logged) when it cannot be built.
  bool build(const std::string& name);
  template <class Fn>
  void runHook(std::uint32_t bit, Fn&& fn);
  void mergeNew();
  void compact();
  std::vector<SceneObject*> pendingDestroy_;
  std::string lastError_;
  std::vector<std::string> requests_;
  Engine& engine_;
  std::string assetsDir_;
  SceneLoader loader_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pending_;
  std::string fallback_;
  std::map<std::string, std::string> sceneFiles_;  // lower-case name -> canonical name
  bool building_ = false;                          // while a scene is being built, creation waits for the whole scene
  std::vector<Behaviour*> toCreate_;
  std::vector<Behaviour*> toStart_;
  // Classes whose needs were checked in the active scene.
  std::set<const ClassInfo*> needsChecked_;
  std::vector<Behaviour*> live_;      // every created behaviour, sorted by (order, seq)
  std::vector<Behaviour*> incoming_;  // created since the last merge
  std::uint64_t seq_ = 0;
};

}  // namespace rwd
