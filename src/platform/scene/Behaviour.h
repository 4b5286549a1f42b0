#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"

namespace rwd {

class SceneObject;
class Scene;
class Scenes;
struct ClassInfo;
struct Collision;
class Collider;

// Base of every component attached to a scene object: game behaviours and engine components
// (meshes, colliders, widgets) alike. The engine calls the hooks at fixed moments of the frame;
// a class overrides only the hooks it uses, and the registry notes which, so empty hooks are
// never called. Hooks run only while the behaviour is enabled and its object is shown.
class Behaviour {
 public:
  virtual ~Behaviour() = default;

  // Once, when the object is first shown in a loaded scene (at load, or when it is created).
  virtual void onCreate() {}
  // Once, after every onCreate of the scene and before the behaviour's first frame step.
  virtual void onStart() {}
  // Every frame, in the class execution order.
  virtual void onFrame() {}
  // Every fixed physics step of 0.02 s, before the world steps.
  virtual void onPhysicsStep() {}
  // After a physics step, for a contact that began in it; `c` names the other object.
  virtual void onCollision(const Collision& c) {}
  // After a physics step, when one of this object's colliders entered a trigger or a trigger
  // on this object was entered; `other` is the other collider.
  virtual void onTrigger(Collider& other) {}
  // During the GUI pass, after the 3D scene and the widgets are drawn.
  virtual void onGui() {}
  // When a scene has finished loading (also reaches behaviours that survive the change).
  virtual void onSceneLoaded() {}
  // Once, when the behaviour's object is destroyed or its scene is discarded.
  virtual void onDestroy() {}

  SceneObject& object() const { return *object_; }
  const ClassInfo& classInfo() const { return *class_; }
  // Class name as scenes spell it ("JControlledCar").
  const std::string& className() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Engine services (see Engine.h).
  Engine& engine() const { return *engine_; }
  Clock& time() const { return *engine_->clock; }
  Input& input() const { return *engine_->input; }
  Screen& screen() const { return *engine_->screen; }
  Scenes& scenes() const { return *engine_->scenes; }
  Scene& scene() const;

  // Starts a delayed routine owned by this behaviour; it ends with the behaviour's object.
  void startRoutine(Routine r);
  // Calls `fn` after `seconds` of game time, unless this behaviour's object is gone by then.
  void after(float seconds, std::function<void()> fn);
  // Calls this behaviour's named handler after `seconds` of game time ("call X in 0.3 s").
  void invoke(std::string_view handler, float seconds);
  void cancelInvoke(std::string_view handler);
  bool isInvoking(std::string_view handler) const;
  // Calls a handler of this behaviour by name; false when its class has none of that name.
  bool call(std::string_view handler, const std::any& arg = {});

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SceneManager;
  SceneObject* object_ = nullptr;
  const ClassInfo* class_ = nullptr;
  Engine* engine_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  std::uint64_t seq_ = 0;  // creation order, breaks ties in the execution order
};

}  // namespace rwd
