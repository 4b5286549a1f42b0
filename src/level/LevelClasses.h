#pragma once

namespace rwd {
class ClassRegistry;
}  // namespace rwd

namespace game {

// Registers the level-play classes that scene files may name; called once at start-up by the
// composition root.
void registerLevelClasses(rwd::ClassRegistry& registry);

}  // namespace game
