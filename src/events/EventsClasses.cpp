#include "events/EventsClasses.h"

#include "events/EventManager.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

void registerEventsClasses(ClassRegistry& registry) {
  registry.add<EventManager>("EventManager", [](ClassBuilder<EventManager>& c) {
    c.field("allowSingleton", &EventManager::allowSingleton);
    c.field("allowWarningOutputs", &EventManager::allowWarningOutputs);
    c.field("allowDebugOutputs", &EventManager::allowDebugOutputs);
    c.field("allowAutoCleanUp", &EventManager::allowAutoCleanUp);
    c.handler("Setup", &EventManager::Setup);
  });
}

void clearEventRegistry() { EventManager::clearAtQuit(); }

}  // namespace rwd
