#pragma once

namespace rwd {

class ClassRegistry;

// Registers the overlay components that scene files name ("ScreenWidget", "ScreenText", and the
// "WidgetShowcase" demonstration screen);
// the composition root calls it once at start-up.
void registerOverlayClasses(ClassRegistry& registry);

}  // namespace rwd
