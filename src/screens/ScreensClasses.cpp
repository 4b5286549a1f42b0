#include "screens/ScreensClasses.h"

#include "platform/scene/ClassRegistry.h"

namespace rwd {

// Each behaviour of this folder joins here once it has behaviour of its own:
// registry.add<T>("T", [](ClassBuilder<T>& c) { ... });
void registerScreensClasses(ClassRegistry& registry) {}

}  // namespace rwd
