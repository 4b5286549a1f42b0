#include "screens/ScreensClasses.h"

#include "platform/scene/ClassRegistry.h"
#include "screens/SceneButton.h"

namespace rwd {

// Each behaviour of this folder joins here once it has behaviour of its own:
// registry.add<T>("T", [](ClassBuilder<T>& c) { ... });
void registerScreensClasses(ClassRegistry& registry) {
  registry.add<SceneButton>("SceneButton", [](ClassBuilder<SceneButton>& c) {
    c.field("button", &SceneButton::button)
        .field("scene", &SceneButton::scene)
        .field("viaLoading", &SceneButton::viaLoading)
        .field("placement", &SceneButton::placement);
  });
}

}  // namespace rwd
