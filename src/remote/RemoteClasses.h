#pragma once

namespace rwd {
class ClassRegistry;
}  // namespace rwd

namespace game {

// Registers the remote configuration and ad manager classes that scene files may name; called once at start-up by the
// composition root.
void registerRemoteClasses(rwd::ClassRegistry& registry);

}  // namespace game
