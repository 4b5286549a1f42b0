/*
 * Tells the class registry how to reach the event manager: four switches bound through field, one
 * handler, and two values bound through shared. The sample event goes in through addValues instead
 * of add. The quit hook lives here too and passes straight on to the manager.
 */
#include "events/EventsClasses.h"

#include "events/CustomEvents.h"
#include "events/EventManager.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

using namespace rwd;

void registerEventsClasses(ClassRegistry& registry) {
  registry.add<EventManager>("EventManager", [](ClassBuilder<EventManager>& c) {
    c.field("allowSingleton", &EventManager::allowSingleton);
    c.field("allowWarningOutputs", &EventManager::allowWarningOutputs);
    c.field("allowDebugOutputs", &EventManager::allowDebugOutputs);
    c.field("allowAutoCleanUp", &EventManager::allowAutoCleanUp);
    c.handler("Setup", &EventManager::Setup);
    c.shared("instance", &EventManager::instance);
    c.shared("_created", &EventManager::_created);
  });
  // The sample event's name only; events are built in code, never named by a scene.
  registry.addValues<CustomEvents>("CustomEvents",
                                   [](ClassBuilder<CustomEvents>& c) { c.shared("event01", &CustomEvents::event01); });
}

// Takes no object: clearAtQuit is reached through the class, so the caller needs only this file's
// header.
void clearEventRegistry() { EventManager::clearAtQuit(); }

}  // namespace game
