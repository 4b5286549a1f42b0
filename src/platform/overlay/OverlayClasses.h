#pragma once

namespace rwd {

class ClassRegistry;

// Registers the overlay components that scene files name ("ScreenWidget", "ScreenText");
// the composition root calls it once at start-up.
void registerOverlayClasses(ClassRegistry& registry);

}  // namespace rwd
