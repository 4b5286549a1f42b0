#pragma once

namespace rwd {

class ClassRegistry;

// Registers the menu and result screen classes that scene files may name; called once at start-up by the
// composition root.
void registerScreensClasses(ClassRegistry& registry);

}  // namespace rwd
