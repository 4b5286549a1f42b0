#pragma once

namespace rwd {
class ClassRegistry;
}  // namespace rwd

namespace game {

// Registers the menu and result screen classes that scene files may name; called once at start-up by the
// composition root.
void registerScreensClasses(rwd::ClassRegistry& registry);

}  // namespace game
