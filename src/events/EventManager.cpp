/*
 * Keeps a list of registrations per event type and calls them by handler name on dispatch. An
 * object's identifier is the key, so recordListener holds it at most once per type, and a
 * reference that reads null marks a destroyed object until onSceneLoaded drops it. onCreate and
 * onDestroy maintain the static pointers that decide which manager lives on, and live_ lets
 * clearAtQuit reach them all.
 */
#include "events/EventManager.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace game {

namespace {
std::string keyOf(const rwd::ObjectRef& o) { return std::to_string(o.id()); }
}  // namespace

void EventManager::warn(const std::string& text) const {
  if (allowWarningOutputs) rwd::Log::warning(text);
}

// Joins live_ before anything else, so a duplicate about to be destroyed is listed too until its
// onDestroy. Once a singleton exists, the newcomer's own allowSingleton decides: set, it gives
// way; cleared, it becomes instance while the established manager stays alive.
void EventManager::onCreate() {
  live_.push_back(this);
  if (_created) {
    if (allowSingleton) {
      // The established manager's flag, not the newcomer's, governs this warning.
      if (established_ && established_->allowWarningOutputs) {
        rwd::Log::warning("Only a single instance of " + object().name() + " should exists!");
      }
      scene().destroy(&object());
      return;
    }
    instance = this;
    return;
  }
  if (allowSingleton) {
    scenes().dontDestroyOnLoad(&object());
    established_ = this;
    _created = true;
  }
  instance = this;
}

void EventManager::onDestroy() {
  live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
  // A rejected duplicate never became instance, so its destruction leaves the pointer alone.
  if (instance == this) instance = nullptr;
  // Once the established manager is gone a new one may take its place; otherwise every
  // later manager would destroy itself and the bus would be lost for the rest of the run.
  if (established_ == this) {
    established_ = nullptr;
    _created = false;
  }
}

void EventManager::clearAtQuit() {
  for (EventManager* m : live_) m->_listeners.clear();
}

bool EventManager::addEventListener(const std::optional<std::string>& eventType, rwd::ObjectRef listener,
                                    const std::string& function) {
  if (!eventType || !listener) {
    warn("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  recordEvent(*eventType);
  return recordListener(*eventType, listener, function);
}

bool EventManager::recordEvent(const std::string& eventType) {
  _listeners.try_emplace(eventType);
  return true;
}

bool EventManager::recordListener(const std::string& eventType, rwd::ObjectRef listener, const std::string& function) {
  // Reached directly, a missing object is refused like it is by addEventListener.
  if (!listener) {
    warn("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  if (checkForListener(eventType, listener)) {
    warn("Event Manager: Listener: " + listener->name() + " is already in list for event: " + eventType);
    return false;
  }
  _listeners[eventType].push_back(EventListener{keyOf(listener), listener, function});
  return true;
}

bool EventManager::checkForListener(const std::string& eventType, rwd::ObjectRef listener) {
  auto& list = _listeners[eventType];
  const std::string key = keyOf(listener);
  return std::any_of(list.begin(), list.end(), [&](const EventListener& e) { return e.name == key; });
}

bool EventManager::checkForEvent(const std::string& eventType) const { return _listeners.count(eventType) > 0; }

// Removing the last registration leaves an empty list, so checkForEvent stays true and
// dispatchEvent then calls nobody without a warning; deleteEvent takes the type away.
bool EventManager::removeEventListener(const std::string& eventType, rwd::ObjectRef listener) {
  auto it = _listeners.find(eventType);
  if (it == _listeners.end()) return false;
  const std::string key = keyOf(listener);
  auto& list = it->second;
  auto e = std::find_if(list.begin(), list.end(), [&](const EventListener& l) { return l.name == key; });
  if (e == list.end()) return false;
  list.erase(e);
  return true;
}

void EventManager::removeAllEventListeners(rwd::ObjectRef listener) {
  if (!listener) return;
  const std::string key = keyOf(listener);
  for (auto& [type, list] : _listeners) {
    std::vector<std::size_t> doomed;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].listener && list[i].name == key) doomed.push_back(i);
    }
    // Erased from the back so the remaining indices stay right: with 1 and 3 doomed, erasing 1
    // first would move the entry at 3 to 2.
    for (auto i = doomed.rbegin(); i != doomed.rend(); ++i) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
  }
}

bool EventManager::deleteEvent(const std::string& eventType) { return _listeners.erase(eventType) > 0; }

bool EventManager::dispatchEvent(CustomEvent& evt) {
  auto it = _listeners.find(evt.type());
  if (it == _listeners.end()) {
    warn("Event Manager: Event \"" + evt.type() + "\" triggered has no listeners!");
    return false;
  }
  const std::size_t n = it->second.size();
  if (allowDebugOutputs) {
    rwd::Log::info("Event Manager: Event " + evt.type() + " dispatched to " + std::to_string(n) +
                   (n == 1 ? " listener." : " listeners."));
  }
  // Handlers may add or remove registrations (or delete the list) while this runs: walk a copy,
  // and skip an entry that an earlier handler removed.
  const std::vector<EventListener> walk = it->second;
  // Copied because a handler gets the event by pointer and could call setType, which would send
  // the lookups below to another list.
  const std::string type = evt.type();
  for (const EventListener& entry : walk) {
    // Looked up anew for each entry, since a handler may have deleted the type and with it the
    // list that the first lookup found. An object registered during the walk is not in the copy
    // and waits for the next dispatch.
    auto live = _listeners.find(type);
    if (live == _listeners.end()) break;
    const auto& now = live->second;
    if (std::none_of(now.begin(), now.end(), [&](const EventListener& e) { return e.name == entry.name; })) continue;
    rwd::SceneObject* o = entry.listener.get();
    // A handler called earlier may have destroyed or hidden this object, so both are tested right
    // before the call.
    if (!o || !o->activeSelf()) continue;
    o->sendMessage(entry.function, std::any(&evt));
  }
  return false;
}

void EventManager::Setup() {}

void EventManager::onSceneLoaded() {
  if (!allowAutoCleanUp) return;
  for (auto& [type, list] : _listeners) {
    // Names are gathered first because erasing inside the range-for would invalidate its
    // iterators.
    std::vector<std::string> dead;
    for (const auto& e : list) {
      if (!e.listener) dead.push_back(e.name);
    }
    for (const auto& name : dead) {
      auto e = std::find_if(list.begin(), list.end(), [&](const EventListener& l) { return l.name == name && !l.listener; });
      if (e != list.end()) list.erase(e);
    }
  }
}

}  // namespace game
