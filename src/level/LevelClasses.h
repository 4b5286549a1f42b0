#pragma once

namespace rwd {

class ClassRegistry;

// Registers the level-play classes that scene files may name; called once at start-up by the
// composition root.
void registerLevelClasses(ClassRegistry& registry);

}  // namespace rwd
