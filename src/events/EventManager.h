#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events/CustomEvent.h"
#include "events/EventListener.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// A named-event bus between scene objects. Objects register for an event type with a handler
// name; dispatchEvent calls that handler by name on every registered object that still exists
// and is shown. With allowSingleton the first manager survives scene changes and later ones
// destroy themselves. Misuse is reported as warnings, never thrown.
class EventManager : public rwd::Behaviour {
 public:
  // The live manager; null when none (it is cleared when that manager is destroyed).
  inline static EventManager* instance = nullptr;
  // A singleton manager has been established and is alive.
  inline static bool _created = false;

  // Scene value: keep one manager across scenes and destroy any later one on its creation.
  bool allowSingleton = true;
  // Scene value: log the misuse warnings.
  bool allowWarningOutputs = true;
  // Scene value: log a line for each dispatch.
  bool allowDebugOutputs = true;
  // Scene value: drop registrations of destroyed objects after each scene load.
  bool allowAutoCleanUp = true;
  // Event type -> registrations, each list in registration order.
  std::map<std::string, std::vector<EventListener>> _listeners;

  // Registers `listener` for `eventType`, calling `function` on dispatch; false (with a warning)
  // when the type is absent, the object absent or destroyed, or already registered for it.
  bool addEventListener(const std::optional<std::string>& eventType, rwd::ObjectRef listener, const std::string& function);
  // Creates an empty list for the type when it has none; always true.
  bool recordEvent(const std::string& eventType);
  // Appends a registration unless the object already has one for the type (then warns, false).
  bool recordListener(const std::string& eventType, rwd::ObjectRef listener, const std::string& function);
  // True when the object is registered for the type; creates an empty list for the type first.
  bool checkForListener(const std::string& eventType, rwd::ObjectRef listener);
  // True when the type has a list, even an empty one.
  bool checkForEvent(const std::string& eventType) const;
  // Removes the object's first registration for the type; false when there is none.
  bool removeEventListener(const std::string& eventType, rwd::ObjectRef listener);
  // Removes every registration of the (still existing) object, from every list.
  void removeAllEventListeners(rwd::ObjectRef listener);
  // Removes the type's list; false when it has none.
  bool deleteEvent(const std::string& eventType);
  // Calls the registered handlers for evt.type() in registration order, on every component of
  // each existing object whose own active flag is set, passing std::any(CustomEvent*) = &evt;
  // always false.
  bool dispatchEvent(CustomEvent& evt);
  // Does nothing; kept for scenes and callers that name it.
  void Setup();

  // Clears the registry of every manager still alive; the app calls it when the game quits.
  static void clearAtQuit();

  // Creation: applies the singleton rules.
  void onCreate() override;
  // After every scene load: drops registrations of destroyed objects (with allowAutoCleanUp).
  void onSceneLoaded() override;
  // Destruction: the manager stops being the live one.
  void onDestroy() override;

 private:
  // Logs a warning when this manager's allowWarningOutputs is set.
  void warn(const std::string& text) const;
  // The manager that established the singleton (instance may since point at another one).
  inline static EventManager* established_ = nullptr;
  // Every manager created and not yet destroyed: instance names only the newest, yet an
  // established singleton outlives a local manager that replaced it, and both quit together.
  inline static std::vector<EventManager*> live_;
};

}  // namespace game
