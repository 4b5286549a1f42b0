#pragma once

namespace rwd {
class ClassRegistry;
}  // namespace rwd

namespace game {

// Registers the game foundation (loading screens, widget fitting, controls holder) classes that scene files may name; called once at start-up by the
// composition root.
void registerFoundationClasses(rwd::ClassRegistry& registry);

}  // namespace game
