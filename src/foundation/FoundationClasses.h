#pragma once

namespace rwd {

class ClassRegistry;

// Registers the game foundation (loading screens, widget fitting, controls holder) classes that scene files may name; called once at start-up by the
// composition root.
void registerFoundationClasses(ClassRegistry& registry);

}  // namespace rwd
