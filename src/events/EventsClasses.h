#pragma once

namespace rwd {

class ClassRegistry;

// Registers the event bus classes that scene files may name ("EventManager"); called once at
// start-up by the composition root.
void registerEventsClasses(ClassRegistry& registry);

}  // namespace rwd
