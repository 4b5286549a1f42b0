#pragma once
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

// A live object of the running scene by name, hidden ones included; null before the first scene.
inline rwd::SceneObject* objectNamed(rwd::Engine& e, const std::string& name) {
  return e.scenes && e.scenes->hasActive() ? e.scenes->findIncludingHidden(name) : nullptr;
}

// The first component of type T on the object of that name; null when either is missing.
template <class T>
T* componentOn(rwd::Engine& e, const std::string& name) {
  rwd::SceneObject* o = objectNamed(e, name);
  return o ? o->getComponent<T>() : nullptr;
}

// The running scene itself (tests may walk every object; game code sees only the Scenes interface,
// which the app's SceneManager implements).
inline rwd::Scene& runningScene(rwd::Engine& e) { return static_cast<rwd::SceneManager&>(*e.scenes).active(); }

// The scene that outlives scene changes (test spies live there).
inline rwd::Scene& persistentScene(rwd::Engine& e) { return static_cast<rwd::SceneManager&>(*e.scenes).persistent(); }

// Every scene change asked for so far in this run, oldest first.
inline const std::vector<std::string>& sceneRequests(rwd::Engine& e) {
  return static_cast<rwd::SceneManager&>(*e.scenes).requests();
}
