#pragma once

namespace rwd {
class ClassRegistry;
}  // namespace rwd

namespace game {

// Registers the event bus classes that scene files may name ("EventManager"); called once at
// start-up by the composition root.
void registerEventsClasses(rwd::ClassRegistry& registry);

// Clears the live event manager's registry; the composition root calls it when the game quits.
void clearEventRegistry();

}  // namespace game
